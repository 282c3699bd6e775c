// Rounds, conditions that count down on a timing unit's turns, and units hidden from the players.
#include "roster/snapshot.h"
#include "roster_fixture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Each test starts from the same three units, whose order a, b, c is also their slot order 0, 1,
// 2. Most tests pass the turn with NextTurn or TurnTo and then read what is left in m_conditions,
// so the position of the turn when a condition is given matters as much as its duration.
class ConditionsTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        // ClearRoster resets the turn and the options but does not assign the round, so it is set
        // here for tests that compare it with a fixed number.
        g_nRound = 1;
        // Three units in order a, b, c; none has the turn yet.
        a = Place(u"a", 30, 0);
        b = Place(u"b", 20, 0);
        c = Place(u"c", 10, 0);
    }

    // A null `timer` with rounds above 0 asks AddCondition or ChangeCondition to let the bearer
    // count for itself; with 0 rounds the condition is untimed and has no timer at all.
    static Condition Timed(const char16_t* name, int rounds, ConditionTiming timing,
                           const CUnit* timer) {
        Condition condition;
        condition.name = name;
        condition.roundsLeft = rounds;
        condition.timing = timing;
        condition.timer = timer;
        return condition;
    }
    // The names come in list order, so comparing the result checks the places of the conditions as
    // well as which ones remain.
    static std::vector<std::u16string> Names(const CUnit* u) {
        std::vector<std::u16string> names;
        for (const Condition& condition : u->m_conditions)
            names.push_back(condition.name);
        return names;
    }
    // Passes the turn until `u` has it.
    // What the last of the turns ended.
    static std::vector<std::u16string> TurnTo(const CUnit* u) {
        // Each pass of the loop overwrites this list, so whatever ended on the way to `u` is not
        // returned.
        std::vector<std::u16string> ended;
        // The turn passes at least once: with `u` already acting this goes a full round and stops
        // at `u` again. `u` must be in the roster, or the loop has no end.
        do
            ended = NextTurn();
        while (g_pCurrent != u);
        return ended;
    }

public:
    // The pointers are public because the table in DurationsEndOnTheRightTurn forms
    // `&ConditionsTest::c`. Each TEST_F body belongs to a derived class, and C++ does not let a
    // derived class form a member pointer to a protected member through the base's name.
    CUnit* a = nullptr;
    CUnit* b = nullptr;
    CUnit* c = nullptr;
};

// The steps share one roster and run in order, each going on from the round the last one left.
// From the first turn to the removal of c the turn wraps three times, at "back to a", at "around
// again" and at the removal itself, which takes the round from 1 to 4.
TEST_F(ConditionsTest, TheRoundGoesUpWhenTheTurnWrapsAndStartsAgainWithANewBattle) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int round;
    };
    const Step steps[] = {
        {"the first turn", [] { NextTurn(); }, 1},
        {"b", [] { NextTurn(); }, 1},
        {"c, dead, still takes its turn",
         [&] {
             c->m_bDead = 1;
             NextTurn();
         },
         1},
        {"back to a", [] { NextTurn(); }, 2},
        {"around again", [&] { TurnTo(a); }, 3},
        {"removing the last in order while it acts wraps the turn",
         [&] {
             TurnTo(c);
             RemoveUnit(c->m_nSlot, [] { NextTurn(); });
             // The unit has left the roster, so the fixture's pointer to it is dropped before the
             // later steps run.
             c = nullptr;
         },
         4},
        {"New Battle", [] { NewBattle(); }, 1},
        {"the last unit gone",
         [&] {
             TurnTo(b);
             NextTurn();
             RemoveUnit(0, [] { NextTurn(); });
             RemoveUnit(0, [] { NextTurn(); });
         },
         1},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(g_nRound, step.round) << step.what;
    }
    // The steps above emptied the roster, so d is alone. The first NextTurn gives it the turn; the
    // second wraps from d to d, where adding one to INT_MAX would overflow a signed int.
    g_nRound = INT_MAX;
    Place(u"d", 1, 0);
    NextTurn();
    NextTurn();
    EXPECT_EQ(g_nRound, INT_MAX) << "the round stops at the end of the range";
}

// A duration falls by one at the start or end of its timer's turn, and the condition goes when it
// reaches 0. An end of the very turn it was given on does not count. Two rounds to b's own end,
// given before any turn, run: a, b, c (b ended, 1 left), a, b, which is five steps with the
// condition still there; the sixth ends b's turn and removes it.
TEST_F(ConditionsTest, DurationsEndOnTheRightTurn) {
    using UnitOfTheTest = CUnit* ConditionsTest::*;
    struct Case {
        const char* what;
        ConditionTiming timing;
        UnitOfTheTest timer; // null: the unit itself
        int rounds;
        UnitOfTheTest givenDuring; // null: before any turn
        int stepsToLast;           // Next Steps after which it is still there
                                   // (the order is a, b, c; it is on b)
    };
    using T = ConditionTiming;
    const Case cases[] = {
        {"1 round, own end, given before", T::EndOfTurn, nullptr, 1, nullptr, 2},
        {"1 round, own start, given before", T::StartOfTurn, nullptr, 1, nullptr, 1},
        {"2 rounds, own end", T::EndOfTurn, nullptr, 2, nullptr, 5},
        {"1 round, own end, given on its own turn", T::EndOfTurn, nullptr, 1, &ConditionsTest::b,
         3},
        {"1 round, own start, given on its own turn", T::StartOfTurn, nullptr, 1,
         &ConditionsTest::b, 2},
        {"until the end of the caster's next turn", T::EndOfTurn, &ConditionsTest::c, 1,
         &ConditionsTest::c, 3},
        {"the caster's start, given on the target's turn", T::StartOfTurn, &ConditionsTest::c, 1,
         &ConditionsTest::b, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // With no current unit the next turn goes to a, so every row counts its steps from the
        // same place whatever the row before it did.
        g_pCurrent = nullptr;
        b->m_conditions.clear();
        if (k.givenDuring)
            TurnTo(this->*k.givenDuring);
        const CUnit* timer = k.timer ? this->*k.timer : b;
        // A row without a timer passes null rather than b, so that the assertion below proves
        // AddCondition filled in the bearer.
        AddCondition(*b, Timed(u"Stunned", k.rounds, k.timing, k.timer ? timer : nullptr));
        ASSERT_EQ(b->m_conditions.back().timer, timer);
        for (int step = 0; step < k.stepsToLast; ++step) {
            NextTurn();
            ASSERT_EQ(Names(b).size(), 1u) << "still there after step " << step + 1;
        }
        const std::vector<std::u16string> ended = NextTurn();
        EXPECT_TRUE(b->m_conditions.empty()) << "ended at step " << k.stepsToLast + 1;
        // The text names the unit that bore the condition, not the one that timed it: it is b in
        // the rows timed by c too.
        EXPECT_EQ(ended, std::vector<std::u16string>{u"Stunned on b"});
    }
}

// A changed duration counts from the change, as a condition given then would; a change of the
// name or the secrecy alone leaves the count alone.
TEST_F(ConditionsTest, AChangedConditionKeepsItsPlaceAndCountsANewDurationFromNow) {
    struct Case {
        const char* what;
        int rounds;
        ConditionTiming timing;
        bool secret;
        int stepsToLast; // Next Steps after the change (on b's turn) it is still there
        bool skips;
    };
    using T = ConditionTiming;
    // All changes are made on b's turn. In the second row b's present end is skipped, so the steps
    // run c, a, b, c (2 to 1), a, b, and the seventh removes it. In the third row c and a pass,
    // and b's start on the third step removes it.
    const Case cases[] = {
        {"the secrecy alone: b's end counts, as before", 1, T::EndOfTurn, true, 0, false},
        {"a new duration on b's own turn skips this end", 2, T::EndOfTurn, false, 6, true},
        {"a new timing counts from b's next start", 1, T::StartOfTurn, false, 2, false},
        {"no duration: until removed", 0, T::StartOfTurn, false, 9, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        g_pCurrent = nullptr;
        b->m_conditions.clear();
        // Untimed conditions on both sides of the changed one would show it being moved to either
        // end of the list, and they must outlast it.
        AddCondition(*b, Timed(u"Prone", 0, T::EndOfTurn, nullptr));
        AddCondition(*b, Timed(u"Stunned", 1, T::EndOfTurn, nullptr));
        AddCondition(*b, Timed(u"Blessed", 0, T::EndOfTurn, nullptr));
        TurnTo(b);
        // The change names no timer, as when a condition is first given; a duration still has to
        // end up timed by b.
        Condition changed = Timed(u"Stunned", k.rounds, k.timing, nullptr);
        changed.secret = k.secret;
        ChangeCondition(*b, 1, changed);
        ASSERT_EQ(Names(b), (std::vector<std::u16string>{u"Prone", u"Stunned", u"Blessed"}));
        // This reference is read only before the turn passes again, since removing a condition
        // from the vector can leave it pointing at another one or at none.
        const Condition& now = b->m_conditions[1];
        EXPECT_EQ(now.secret, k.secret);
        EXPECT_EQ(now.skipsThisTurn, k.skips);
        EXPECT_EQ(now.timer, k.rounds > 0 ? b : nullptr);
        if (k.rounds == 0) {
            EXPECT_EQ(now.timing, T::EndOfTurn) << "an untimed condition has the plain timing";
        }
        for (int step = 0; step < k.stepsToLast; ++step) {
            NextTurn();
            ASSERT_EQ(Names(b).size(), 3u) << "still there after step " << step + 1;
        }
        // An untimed condition has no last step; the nine turns above, three full rounds, are the
        // whole check.
        if (k.rounds == 0)
            continue;
        NextTurn();
        EXPECT_EQ(Names(b), (std::vector<std::u16string>{u"Prone", u"Blessed"}))
            << "ended at step " << k.stepsToLast + 1;
    }
}

// All three are given before any turn, so a's first start and first end both count. Each is
// counted at its own point of a's turn, and removing one must not disturb its neighbours in the
// list.
TEST_F(ConditionsTest, SeveralConditionsCountDownApartAndUntimedOnesStay) {
    AddCondition(*a, Timed(u"Blessed", 0, ConditionTiming::EndOfTurn, nullptr));
    AddCondition(*a, Timed(u"Prone", 1, ConditionTiming::EndOfTurn, nullptr));
    AddCondition(*a, Timed(u"Poisoned", 2, ConditionTiming::StartOfTurn, nullptr));
    EXPECT_EQ(a->m_conditions[0].timer, nullptr) << "no duration, no timer";
    NextTurn(); // a starts: Poisoned 2 -> 1
    EXPECT_EQ(a->m_conditions[2].roundsLeft, 1);
    NextTurn(); // a ends: Prone ends
    EXPECT_EQ(Names(a), (std::vector<std::u16string>{u"Blessed", u"Poisoned"}));
    const std::vector<std::u16string> ended = TurnTo(a); // a starts again: Poisoned ends
    EXPECT_EQ(Names(a), std::vector<std::u16string>{u"Blessed"});
    EXPECT_EQ(ended, std::vector<std::u16string>{u"Poisoned on a"});
    // Nine turns are three rounds of three units, so a starts and ends its turn several times with
    // only the untimed condition left.
    for (int i = 0; i < 9; ++i)
        NextTurn();
    EXPECT_EQ(Names(a), std::vector<std::u16string>{u"Blessed"});
}

// Stunned and Charmed both begin with three rounds, but Charmed loses its timer and so becomes
// untimed. That is why NewBattle, which drops conditions that still have a duration, removes
// Stunned and keeps Charmed.
TEST_F(ConditionsTest, NewBattleEndsDurationsAndARemovedTimerLeavesThemUntimed) {
    AddCondition(*a, Timed(u"Blessed", 0, ConditionTiming::EndOfTurn, nullptr));
    AddCondition(*a, Timed(u"Stunned", 3, ConditionTiming::EndOfTurn, nullptr));
    AddCondition(*b, Timed(u"Charmed", 3, ConditionTiming::EndOfTurn, c));
    RemoveUnit(c->m_nSlot, [] { NextTurn(); });
    ASSERT_EQ(b->m_conditions.size(), 1u);
    EXPECT_EQ(b->m_conditions[0].timer, nullptr);
    EXPECT_EQ(b->m_conditions[0].roundsLeft, 0) << "nothing is left to count it down";
    NewBattle();
    EXPECT_EQ(Names(a), std::vector<std::u16string>{u"Blessed"});
    EXPECT_EQ(Names(b), std::vector<std::u16string>{u"Charmed"});
}

TEST_F(ConditionsTest, SnapshotsKeepRoundsConditionsAndTheHiddenMark) {
    b->m_bHidden = 1;
    TurnTo(b);
    AddCondition(*b, Timed(u"Stunned", 2, ConditionTiming::EndOfTurn, c));
    AddCondition(*c, Timed(u"Hexed", 2, ConditionTiming::EndOfTurn, nullptr));
    c->m_conditions.back().secret = true;
    AddCondition(*a, Timed(u"Concentrating", 0, ConditionTiming::EndOfTurn, nullptr));
    // Passing from b to a goes through c's end, which takes Stunned and Hexed from 2 to 1, and
    // wraps into round 2. The snapshot therefore holds durations partly run down.
    TurnTo(a);
    const BattleSnapshot kept = TakeSnapshot();
    EXPECT_EQ(kept.round, 2);
    EXPECT_TRUE(IsRestorable(kept));
    // c's next end removes both timed conditions and the turn wraps again, so the roster differs
    // from the snapshot before it is put back.
    TurnTo(c);
    NextTurn();
    RestoreSnapshot(kept);
    EXPECT_EQ(TakeSnapshot(), kept);
    EXPECT_EQ(g_nRound, 2);
    // Restoring makes new units, so from here they are found by slot and not through a, b and c.
    EXPECT_EQ(g_bySlot[1]->m_bHidden, 1);
    ASSERT_EQ(g_bySlot[1]->m_conditions.size(), 1u);
    ASSERT_EQ(g_bySlot[2]->m_conditions.size(), 1u);
    EXPECT_EQ(g_bySlot[1]->m_conditions[0].timer, g_bySlot[2]) << "the timer is the new unit";
    EXPECT_TRUE(g_bySlot[2]->m_conditions[0].secret);

    struct Bad {
        const char* what;
        std::function<void(BattleSnapshot&)> spoil;
    };
    // Each row breaks one rule. Unit 0 bears only the untimed Concentrating and unit 1 bears
    // Stunned timed by slot 2, so a duration and a timer slot must be present together or absent
    // together. With three units the slots run from 0 to 2.
    const Bad bad[] = {
        {"round 0", [](BattleSnapshot& s) { s.round = 0; }},
        {"an empty name", [](BattleSnapshot& s) { s.units[0].conditions[0].name = u""; }},
        {"negative rounds", [](BattleSnapshot& s) { s.units[1].conditions[0].roundsLeft = -1; }},
        {"a duration without a timer",
         [](BattleSnapshot& s) { s.units[1].conditions[0].timerSlot = -1; }},
        {"a timer without a duration",
         [](BattleSnapshot& s) { s.units[0].conditions[0].timerSlot = 0; }},
        {"a timer beyond the units",
         [](BattleSnapshot& s) { s.units[1].conditions[0].timerSlot = 3; }},
    };
    for (const Bad& k : bad) {
        // A fresh copy for each row keeps one fault from hiding the next.
        BattleSnapshot spoilt = kept;
        k.spoil(spoilt);
        EXPECT_FALSE(IsRestorable(spoilt)) << k.what;
    }

    // Units added from a battle keep their conditions, timed by the added units; a timer left
    // out, as when the roster fills up, leaves its conditions untimed.
    for (const std::size_t taken : {2u, 3u}) {
        ClearRoster();
        // The unit already there shifts the added ones by one slot: the timer kept as slot 2 lands
        // in slot 3, so timers have to be found through `added` and not by their old numbers.
        Place(u"x", 5, 0);
        std::vector<CUnit*> added;
        for (std::size_t slot = 0; slot < taken; ++slot)
            added.push_back(AppendUnitFrom(kept.units[slot]));
        // This comes after every unit is appended because b's timer c stands later in the list
        // than b. `added` follows the order of `kept.units` and may be shorter.
        TimeAppendedConditions(kept.units, added);
        EXPECT_EQ(added[1]->m_bHidden, 1);
        ASSERT_EQ(added[1]->m_conditions.size(), 1u);
        EXPECT_EQ(added[1]->m_conditions[0].timer, taken == 3 ? added[2] : nullptr);
        EXPECT_EQ(added[1]->m_conditions[0].roundsLeft, taken == 3 ? 1 : 0) << "one taken by c";
        EXPECT_FALSE(added[1]->m_conditions[0].skipsThisTurn) << "the turn is elsewhere";
    }
}

TEST_F(ConditionsTest, TheShownNextUnitPassesOverHiddenOnesAndWrapsRound) {
    struct Row {
        const char* what;
        std::vector<CUnit*> hidden;
        CUnit* current;
        const CUnit* next; // as the players see it
    };
    // The search starts after the current unit, goes round the order once and may come back to the
    // current unit itself, as when c alone is shown; with nobody shown it gives null.
    const Row rows[] = {
        {"before the first turn, the first shown unit", {a}, nullptr, b},
        {"a hidden unit after the current one is passed over", {b}, a, c},
        {"a hidden current unit still passes the mark on", {b}, b, c},
        {"past the last unit to the first shown one", {a}, c, b},
        {"the only shown unit with the turn is its own next", {a, b}, c, c},
        {"no unit shown", {a, b, c}, a, nullptr},
    };
    for (const Row& row : rows) {
        for (CUnit* u : {a, b, c})
            u->m_bHidden = std::find(row.hidden.begin(), row.hidden.end(), u) != row.hidden.end();
        // The turn is set directly, so no round goes up and no condition counts down.
        g_pCurrent = row.current;
        EXPECT_EQ(ShownUnitAfterCurrent(), row.next) << row.what;
        // m_nOrder counts from 1, so it is already the index of the next place: a has 1 and gives
        // g_byIni[1], which is b; c has 3, and 3 % 3 wraps to a.
        EXPECT_EQ(UnitAfterCurrent(), row.current ? g_byIni[(row.current->m_nOrder) % 3] : a)
            << row.what << ": Next Step itself does not skip them";
    }
}

} // namespace
