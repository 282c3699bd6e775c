// Steering the turn: Next Step passing over the dead, the turn given to a unit out of order, and
// New Battle with the totals the players report.
#include "roster/snapshot.h"
#include "roster/tests/roster_fixture.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Runs the turn functions on a small roster held in globals and reads the outcome back from
// g_pCurrent, g_nRound and the units' conditions. PlaceOrder builds the order from a string, one
// character a unit, and Current turns the acting unit into a name, or "-" when none acts. Tests
// that pass over the dead set g_bSkipDead themselves, before the first step. Several also ask for
// a restorable snapshot or a consistent roster, since a wrong turn or a stale condition flag could
// show there first.
class TurnSteeringTest : public RosterTest {
protected:
    // Units A, B, C... in that initiative order, those marked 'x' in `dead` dead.
    static void PlaceOrder(const std::string& dead) {
        // Takes at most six characters, one for each name. Results fall from 100 by one a unit, so
        // no two tie and g_byIni[i] is the unit of dead[i].
        for (std::size_t i = 0; i < dead.size(); ++i) {
            static const char16_t* const names[] = {u"A", u"B", u"C", u"D", u"E", u"F"};
            CUnit* u = Place(names[i], 100 - static_cast<int>(i), 0);
            u->m_nMaxDamage = 5;
            if (dead[i] == 'x') {
                u->m_nDamage = 5;
                u->m_bDead = 1;
            }
        }
    }
    static std::u16string Current() { return g_pCurrent ? g_pCurrent->m_strName.Text() : u"-"; }
};

TEST_F(TurnSteeringTest, NextStepPassesOverTheDeadAndTheRoundGoesUpAtTheTop) {
    struct Case {
        std::string dead; // by initiative order
        // Who acts after each of eight Next Steps, and the round then.
        std::vector<std::pair<std::u16string, int>> steps;
    };
    // In "x.x." the first step starts before the order, passes A and gives B the turn in round 1;
    // from D the scan wraps past the top and dead A to B, so the round becomes 2. In "xx.x" C
    // comes back to itself through the top, which counts a round each time. With no living unit
    // the round stays.
    const std::vector<Case> cases = {
        {"....", {{u"A", 1}, {u"B", 1}, {u"C", 1}, {u"D", 1}, {u"A", 2}, {u"B", 2}, {u"C", 2}}},
        {"x...", {{u"B", 1}, {u"C", 1}, {u"D", 1}, {u"B", 2}, {u"C", 2}, {u"D", 2}, {u"B", 3}}},
        {"...x", {{u"A", 1}, {u"B", 1}, {u"C", 1}, {u"A", 2}, {u"B", 2}, {u"C", 2}, {u"A", 3}}},
        {"x.x.", {{u"B", 1}, {u"D", 1}, {u"B", 2}, {u"D", 2}, {u"B", 3}}},
        {".xx.", {{u"A", 1}, {u"D", 1}, {u"A", 2}, {u"D", 2}}},
        {"xx.x", {{u"C", 1}, {u"C", 2}, {u"C", 3}}},
        {"xxxx", {{u"-", 1}, {u"-", 1}, {u"-", 1}}},
    };
    for (const Case& c : cases) {
        ClearRoster();
        PlaceOrder(c.dead);
        g_bSkipDead = true;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            NextTurn();
            EXPECT_EQ(Current(), c.steps[i].first) << c.dead << " step " << i + 1;
            EXPECT_EQ(g_nRound, c.steps[i].second) << c.dead << " step " << i + 1;
            // The unit the views call next is the one the next step gives the turn to.
            const CUnit* next = UnitAfterCurrent();
            // The last step has no later entry to compare with.
            if (i + 1 < c.steps.size()) {
                EXPECT_EQ(next ? next->m_strName.Text() : u"-", c.steps[i + 1].first) << c.dead;
            }
            EXPECT_TRUE(!g_pCurrent || !g_pCurrent->m_bDead) << c.dead;
            EXPECT_TRUE(RosterIsConsistent()) << c.dead;
        }
    }
}

TEST_F(TurnSteeringTest, OffTheDeadTakeTheirTurnsAsEver) {
    // g_bSkipDead must be false here, so NextTurn takes the plain path and never looks at m_bDead.
    PlaceOrder("x.x.");
    for (const char16_t* expected : {u"A", u"B", u"C", u"D", u"A"}) {
        NextTurn();
        EXPECT_EQ(Current(), expected);
    }
    EXPECT_EQ(g_nRound, 2);
    EXPECT_EQ(UnitAfterCurrent()->m_strName, u"B");
}

TEST_F(TurnSteeringTest, TheNextShownUnitIsAlsoALivingOne) {
    PlaceOrder("..x.");
    // Being hidden does not cost D its turn, since IsSkipped looks only at m_bDead; it only keeps
    // D out of ShownUnitAfterCurrent.
    g_byIni[3]->m_bHidden = 1;
    g_bSkipDead = true;
    NextTurn();
    NextTurn();
    ASSERT_EQ(Current(), u"B");
    EXPECT_EQ(ShownUnitAfterCurrent()->m_strName, u"A") << "C is dead, D hidden";
}

TEST_F(TurnSteeringTest, ADeadUnitsOwnConditionsWaitAndTheWholeStaysRestorable) {
    PlaceOrder(".x.");
    g_bSkipDead = true;
    CUnit* b = g_byIni[1];
    // With no timer given, AddCondition makes B the timer, so only the start of B's own turn can
    // count this down. Six steps go round A and C three times without one.
    AddCondition(*b, Condition{SharedText(u"Stunned"), 2, ConditionTiming::StartOfTurn, nullptr});
    for (int i = 0; i < 6; ++i) {
        NextTurn();
        ASSERT_TRUE(IsRestorable(TakeSnapshot()));
    }
    ASSERT_EQ(b->m_conditions.size(), 1u);
    EXPECT_EQ(b->m_conditions[0].roundsLeft, 2) << "a unit passed over has no turn to count";
}

TEST_F(TurnSteeringTest, RemovingTheOnlyLivingCurrentUnitLeavesNoUnitActing) {
    PlaceOrder(".xx");
    g_bSkipDead = true;
    NextTurn();
    ASSERT_EQ(Current(), u"A");
    // A step taken while A is still in the order comes back to A, the third of three candidates,
    // so the removal itself has to leave nobody acting.
    RemoveUnit(g_byIni[0]->m_nSlot, [] { NextTurn(); });
    EXPECT_EQ(g_pCurrent, nullptr);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(TurnSteeringTest, GivingTheTurnKeepsTheRoundAndEndsASkippedEnd) {
    PlaceOrder("....");
    NextTurn();
    NextTurn();
    // A round other than the starting 1 shows that GiveTurnTo keeps the count rather than
    // resetting it.
    g_nRound = 3;
    CUnit* b = g_pCurrent;
    ASSERT_EQ(b->m_strName, u"B");
    // Given during B's turn to be counted at its end: that end is passed over once.
    AddCondition(*b, Condition{SharedText(u"Blessed"), 1, ConditionTiming::EndOfTurn, nullptr});
    ASSERT_TRUE(b->m_conditions[0].skipsThisTurn);
    GiveTurnTo(g_byIni[3]);
    EXPECT_EQ(Current(), u"D");
    EXPECT_EQ(g_nRound, 3);
    // GiveTurnTo clears the flag on every unit's conditions. Left set, it would pass over the end
    // of B's next turn, and Blessed would last a turn too long.
    EXPECT_FALSE(b->m_conditions[0].skipsThisTurn);
    EXPECT_EQ(b->m_conditions[0].roundsLeft, 1) << "nothing counts down";
    EXPECT_TRUE(IsRestorable(TakeSnapshot()));
    NextTurn();
    EXPECT_EQ(Current(), u"A");
    EXPECT_EQ(g_nRound, 4) << "the turn passed the top after D";
    // The unit already acting is given the turn again, which returns early and changes nothing.
    GiveTurnTo(g_byIni[0]);
    EXPECT_EQ(Current(), u"A");
    EXPECT_EQ(g_nRound, 4);
}

TEST_F(TurnSteeringTest, NewBattleWithoutReportedTotalsIsNewBattle) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        ClearRoster();
        SeedRandom(seed);
        for (int i = 0; i < 8; ++i)
            Add(u"U", i % 3, /*rolls=*/i != 5);
        // A group sends NewBattle through RollWithGroups, where members share one d20.
        GroupUnits({g_bySlot[1], g_bySlot[2]});
        const BattleSnapshot start = TakeSnapshot();
        SeedRandom(seed + 100);
        NewBattle();
        const BattleSnapshot plain = TakeSnapshot();
        RestoreSnapshot(start);
        // The same seed before both runs gives the same dice. They are drawn in the order of the
        // last battle, so the restored snapshot must bring that order back too.
        SeedRandom(seed + 100);
        NewBattle(std::vector<ReportedTotal>{});
        EXPECT_TRUE(IsSameBattle(TakeSnapshot(), plain)) << seed;
    }
}

TEST_F(TurnSteeringTest, ReportedTotalsStandAsResultsAndTiesAreDrawn) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        ClearRoster();
        SeedRandom(seed);
        CUnit* aria = Add(u"Aria", 3, true);
        CUnit* bo = Add(u"Bo", 0, false);
        CUnit* cyd = Add(u"Cyd", 5, true);
        Add(u"Goblin1", 2, true);
        Add(u"Goblin2", 2, true);
        Add(u"Ogre", 12, false);
        CUnit* wolf = Add(u"Wolf", 4, true);
        Add(u"Wolf2", 1, true);
        GroupUnits({wolf, g_bySlot[7]});
        // Two totals equal to the ogre's fixed 12, and a wolf's own report in its pack.
        NewBattle({{aria, 12}, {bo, 12}, {cyd, 5}, {wolf, 30}});
        EXPECT_EQ(aria->m_nIni, 12);
        // The d20 is worked back from the total: 12 less a base of 3.
        EXPECT_EQ(aria->m_nD20, 9) << "Result = Base + d20, as Properties shows it";
        EXPECT_EQ(bo->m_nD20, 12);
        // Cyd's total equals the base, so the d20 is 0, which otherwise marks a unit that does not
        // roll; the report alone makes NewBattle take the total.
        EXPECT_EQ(cyd->m_nD20, 0);
        EXPECT_EQ(cyd->m_nIni, 5);
        EXPECT_EQ(wolf->m_nIni, 30);
        // Wolf2 can reach at most 1 + 20 = 21 by itself, so 30 can only be the pack's best.
        EXPECT_EQ(g_bySlot[7]->m_nIni, 30) << "the pack acts on its best";
        EXPECT_EQ(g_pCurrent, g_byIni[0]);
        EXPECT_EQ(g_nRound, 1);
        EXPECT_TRUE(RosterIsConsistent()) << seed;
        EXPECT_TRUE(IsRestorable(TakeSnapshot())) << seed;
        for (int i = 0; i + 1 < g_nUnits; ++i) {
            const CUnit* x = g_byIni[i];
            const CUnit* y = g_byIni[i + 1];
            // Equal results must have strictly falling tie ranks. Members of one group are
            // excepted, because only the first of them draws a rank.
            EXPECT_TRUE(
                x->m_nIni > y->m_nIni ||
                (x->m_nIni == y->m_nIni && (x->m_nTieRank > y->m_nTieRank ||
                                            (x->m_nGroup != 0 && x->m_nGroup == y->m_nGroup))))
                << seed << ": equal results share no rank";
        }
    }
}

TEST_F(TurnSteeringTest, NewBattlePassingOverTheDeadStartsWithTheFirstLiving) {
    PlaceOrder("x..");
    g_bSkipDead = true;
    NewBattle();
    EXPECT_EQ(Current(), u"B");
    // With everyone dead the search for a living unit runs off the end of the order, so the battle
    // starts with no current unit.
    g_byIni[1]->m_bDead = 1;
    g_byIni[2]->m_bDead = 1;
    NewBattle();
    EXPECT_EQ(g_pCurrent, nullptr);
    EXPECT_TRUE(IsRestorable(TakeSnapshot()));
}

} // namespace
