/*
 * Covers a unit's defaults and the life of the roster: appending, removing, passing the turn and
 * starting a new battle. Two arrays hold the same units, g_bySlot in card order and g_byIni in
 * initiative order, and each unit stores its own place in both, so the tests compare the arrays
 * with the stored numbers. The turn is the shared g_pCurrent, which a removal must move on before
 * the unit goes. Many tests use Place to set keys without a draw.
 */
#include "roster_fixture.h"

#include <climits>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

// Passed to RemoveUnit, which calls it only when the unit being removed holds the turn.
void HandOver() {
    NextTurn();
}

TEST(Unit, StartsWithItsDefaults) {
    CUnit u;
    EXPECT_TRUE(u.m_strName.empty());
    EXPECT_EQ(u.m_bHasPicture, 0);
    EXPECT_TRUE(u.m_picture.IsNull());
    // Slots count from 0 and orders from 1, so -1 marks a unit that has neither yet.
    EXPECT_EQ(u.m_nSlot, -1);
    EXPECT_EQ(u.m_nOrder, -1);
    EXPECT_EQ(u.m_nDamage, 0);
    EXPECT_EQ(u.m_nMaxDamage, 0);
    EXPECT_EQ(u.m_bDead, 0);
    EXPECT_EQ(u.m_nBaseIni, 0);
    EXPECT_EQ(u.m_nD20, 0);
    EXPECT_EQ(u.m_nIni, 0);
    EXPECT_EQ(u.m_nTieRank, 0);
    EXPECT_EQ(u.m_bPC, 0);
}

TEST(Unit, AMissingPictureLeavesNoPortrait) {
    CUnit u;
    EXPECT_EQ(u.SetPicture(u"/nonexistent/portrait.png"), 0);
    EXPECT_EQ(u.m_bHasPicture, 0);
    EXPECT_TRUE(u.m_picture.IsNull());
}

TEST_F(RosterTest, AppendPutsTheUnitLastInBothOrders) {
    CUnit* a = AppendUnit();
    CUnit* b = AppendUnit();
    EXPECT_EQ(g_nUnits, 2);
    EXPECT_EQ(g_bySlot[1], b);
    EXPECT_EQ(g_byIni[1], b);
    EXPECT_EQ(a->m_nSlot, 0);
    EXPECT_EQ(b->m_nSlot, 1);
    EXPECT_EQ(b->m_nOrder, -1) << "numbered only by the sort that follows";
    EXPECT_EQ(g_pCurrent, nullptr);
}

TEST_F(RosterTest, HoldsFiftyUnits) {
    // Only seven different bases for fifty units make ties likely while the roster fills to its
    // limit.
    for (int i = 0; i < kMaxUnits; ++i)
        Add(u"U", i % 7, /*rolls=*/true);
    EXPECT_EQ(g_nUnits, kMaxUnits);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, RemovingTheOnlyUnitEmptiesTheRoster) {
    for (bool current : {false, true}) {
        ClearRoster();
        Place(u"A", 1, 0);
        if (current)
            NextTurn();
        int handOvers = 0;
        // A lone current unit hands the turn to itself, so the removal must still clear g_pCurrent
        // afterwards, or it would point to a unit no longer in the roster.
        RemoveUnit(0, [&] {
            ++handOvers;
            NextTurn();
        });
        EXPECT_EQ(g_nUnits, 0);
        EXPECT_EQ(g_pCurrent, nullptr);
        EXPECT_EQ(handOvers, current ? 1 : 0);
    }
}

TEST_F(RosterTest, RemovingTheCurrentUnitHandsTheTurnOnFirst) {
    CUnit* a = Place(u"A", 30, 0);
    Place(u"B", 20, 0);
    CUnit* c = Place(u"C", 10, 0);
    g_pCurrent = c;
    CUnit* seenByHandOver = nullptr;
    // The hand-over has to run before the arrays shrink, because NextTurn finds the next unit from
    // the current one's place in them. C is last, so the turn wraps to A.
    RemoveUnit(2, [&] {
        EXPECT_EQ(g_nUnits, 3) << "the hand-over sees the roster unchanged";
        NextTurn();
        seenByHandOver = g_pCurrent;
    });
    EXPECT_EQ(seenByHandOver, a) << "the last unit hands the turn to the first";
    EXPECT_EQ(g_pCurrent, a);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, RemovingAnotherUnitKeepsTheTurn) {
    Place(u"A", 30, 0);
    CUnit* b = Place(u"B", 20, 0);
    Place(u"C", 10, 0);
    RemoveUnit(0, HandOver);
    EXPECT_EQ(g_pCurrent, nullptr);
    g_pCurrent = b;
    // Removing A moved B to slot 0 and C to slot 1, so this removes C.
    RemoveUnit(1, HandOver);
    EXPECT_EQ(g_pCurrent, b);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, RemovingSlotZeroRenumbersSlotsAndOnlyLaterOrders) {
    // Card order A, B, C; initiative order B, A, C.
    Place(u"A", 20, 0);
    CUnit* b = Place(u"B", 30, 0);
    CUnit* c = Place(u"C", 10, 0);
    // The sort numbers B 1, A 2 and C 3. Removing A then lowers C to 2 and shifts both cards down
    // a slot.
    SortByInitiative();
    RemoveUnit(0, HandOver);
    EXPECT_EQ(NamesBySlot(), (Names{u"B", u"C"}));
    EXPECT_EQ(b->m_nSlot, 0);
    EXPECT_EQ(c->m_nSlot, 1);
    EXPECT_EQ(b->m_nOrder, 1) << "ahead of the removed unit: unchanged";
    EXPECT_EQ(c->m_nOrder, 2) << "behind it: one less";
}

TEST_F(RosterTest, RemovalLowersOnlyEqualUnitsAhead) {
    // A, B and C tie at rank 0 after a battle without rolls; D shares nothing.
    CUnit* a = Place(u"A", 5, 0);
    Place(u"B", 5, 0);
    CUnit* c = Place(u"C", 5, 0);
    CUnit* d = Place(u"D", 9, 0);
    // A stands ahead of B with the same initiative, so it drops from 0 to -1; C stands behind and
    // keeps 0. C now outranks A, though the array shows it only after the next sort.
    RemoveUnit(1, HandOver);
    EXPECT_EQ(a->m_nTieRank, -1);
    EXPECT_EQ(c->m_nTieRank, 0);
    EXPECT_EQ(d->m_nTieRank, 0);
    EXPECT_EQ(NamesByIni(), (Names{u"A", u"C", u"D"})) << "no sort after a removal";
    SortByInitiative();
    EXPECT_EQ(NamesByIni(), (Names{u"D", u"C", u"A"}));
}

// A rank at the bottom of the range must not wrap round to the top, which would put the unit
// first among its equals.
TEST_F(RosterTest, StepsDownStopAtTheBottomOfTheRange) {
    // Removing a unit and changing its initiative both take it out of its group of equals, and
    // both lower the ranks of the equals ahead of it.
    const struct {
        const char* what;
        void (*act)(CUnit* behind);
    } cases[] = {
        {"a removal", [](CUnit* behind) { RemoveUnit(behind->m_nSlot, HandOver); }},
        {"a change of initiative", [](CUnit* behind) { ChangeInitiative(behind, 1); }},
    };
    for (const auto& c : cases) {
        ClearRoster();
        CUnit* ahead = Place(u"A", 5, INT_MIN);
        CUnit* behind = Place(u"B", 5, INT_MIN);
        c.act(behind);
        EXPECT_EQ(ahead->m_nTieRank, INT_MIN) << c.what;
        EXPECT_TRUE(RosterIsConsistent()) << c.what;
    }
}

TEST_F(RosterTest, NextTurnWalksTheInitiativeOrderAndWraps) {
    Place(u"Solo", 3, 0);
    // With no current unit, the turn goes to the first in initiative order.
    NextTurn();
    EXPECT_EQ(g_pCurrent, g_byIni[0]);
    NextTurn();
    EXPECT_EQ(g_pCurrent, g_byIni[0]) << "a lone unit keeps the turn";

    Place(u"B", 2, 0);
    Place(u"C", 1, 0);
    NextTurn();
    EXPECT_EQ(g_pCurrent->m_strName, u"B");
    NextTurn();
    EXPECT_EQ(g_pCurrent->m_strName, u"C");
    NextTurn();
    EXPECT_EQ(g_pCurrent->m_strName, u"Solo");
}

TEST_F(RosterTest, AUnitAddedAheadWaitsForTheWrap) {
    SeedRandom(9);
    Add(u"A", 10, /*rolls=*/false);
    Add(u"B", 5, /*rolls=*/false);
    NextTurn();
    NextTurn();
    ASSERT_EQ(g_pCurrent->m_strName, u"B");
    // The new unit goes in at the front and pushes B from second to third. B is still last, so the
    // next turn wraps round to the new unit.
    Add(u"Fast", 50, /*rolls=*/false);
    EXPECT_EQ(g_pCurrent->m_strName, u"B") << "adding never takes the turn";
    NextTurn();
    EXPECT_EQ(g_pCurrent->m_strName, u"Fast");
}

// Placed units have a d20 of 0, which marks them as not rolled: a new battle keeps their
// initiative of 5 or 8 rather than working it out again from the base of 0.
TEST_F(RosterTest, NewBattleWithoutRollsDrawsNothingAndResetsRanks) {
    CUnit* a = Place(u"A", 5, 3);
    CUnit* b = Place(u"B", 5, -2);
    CUnit* c = Place(u"C", 8, 1);
    a->m_nDamage = 4;
    SeedRandom(11);
    // Reading the first draw and seeding again lets the check after NewBattle show that it took
    // none.
    const int firstDraw = NextRandom();
    SeedRandom(11);
    NewBattle();
    EXPECT_EQ(NextRandom(), firstDraw);
    EXPECT_EQ(a->m_nTieRank, 0);
    EXPECT_EQ(b->m_nTieRank, 0);
    EXPECT_EQ(c->m_nTieRank, 0);
    EXPECT_EQ(NamesByIni(), (Names{u"C", u"B", u"A"})) << "the exchange with C reverses A and B";
    EXPECT_EQ(g_pCurrent, c);
    EXPECT_EQ(a->m_nIni, 5);
    EXPECT_EQ(a->m_nDamage, 4) << "wounds carry over";
}

TEST_F(RosterTest, NewBattleRerollsFromTheBase) {
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        ClearRoster();
        CUnit* u = Place(u"Rogue", 20, 0);
        u->m_nBaseIni = 3;
        // A d20 other than 0 is what makes NewBattle roll again. The placed initiative of 20 is
        // then replaced by 3 plus the new roll, from 4 to 23.
        u->m_nD20 = 17;
        SeedRandom(seed);
        NewBattle();
        ASSERT_GE(u->m_nD20, 1);
        ASSERT_LE(u->m_nD20, 20);
        ASSERT_EQ(u->m_nIni, 3 + u->m_nD20);
        ASSERT_EQ(g_pCurrent, u);
    }
}

TEST_F(RosterTest, NewBattleWithAHugeBaseSaturates) {
    CUnit* u = Place(u"Titan", 0, 0);
    u->m_nBaseIni = INT32_MAX;
    u->m_nD20 = 1;
    // No seed is needed, since even the lowest roll of 1 takes the sum past INT32_MAX.
    NewBattle();
    EXPECT_EQ(u->m_nIni, INT32_MAX);
}

} // namespace
