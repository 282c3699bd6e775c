/*
 * Grouped units must share one initiative and stay side by side in the order, and these tests
 * check that through everything that can move them. GroupsStandTogether reads the live order in
 * g_byIni and is called after each change, whether a join by name, a new battle, a changed
 * initiative or a random move. Draws come from a seeded generator, so a test sets the seed before
 * it adds units. Snapshots are edited by hand only to show which broken groups FindBattleFault
 * reports.
 */
#include "roster/snapshot.h"
#include "roster/tests/roster_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

// Every group shares one initiative and stands in one stretch of the order, in tie ranks that
// follow one another.
::testing::AssertionResult GroupsStandTogether() {
    // For each group, the place of its latest member so far. Comparing every member with the one
    // before it is enough: a stranger in between leaves a gap in the places.
    std::map<int, int> lastPlace;
    for (int k = 0; k < g_nUnits; ++k) {
        const CUnit* u = g_byIni[k];
        // Group 0 means no group, so units that have it need not stand together.
        if (u->m_nGroup == 0)
            continue;
        const auto seen = lastPlace.find(u->m_nGroup);
        if (seen != lastPlace.end()) {
            const CUnit* before = g_byIni[seen->second];
            if (seen->second != k - 1)
                return ::testing::AssertionFailure()
                       << "group " << u->m_nGroup << " split at " << k;
            // The higher tie rank stands first, so a group of three may hold ranks 5, 4, 3; a
            // skipped rank fails even when no unit stands in the gap.
            if (before->m_nIni != u->m_nIni || before->m_nTieRank != u->m_nTieRank + 1)
                return ::testing::AssertionFailure()
                       << "group " << u->m_nGroup << " not in consecutive ranks at " << k;
        }
        lastPlace[u->m_nGroup] = k;
    }
    return ::testing::AssertionSuccess();
}

class GroupTest : public RosterTest {};

TEST_F(GroupTest, NumberedUnitsOfOneNameShareTheFirstRollWhenTheOptionIsOn) {
    SeedRandom(7);
    SetGroupByName(true);
    for (const char16_t* name : {u"Wolf1", u"Orc", u"Wolf2", u"Wolf3", u"Bear"}) {
        // The unit gets a roll of its own here, and joining Wolf1's group then has to replace it
        // with the group's.
        CUnit* u = Add(name, 2, true);
        JoinGroupOfName(u);
    }
    const CUnit* wolf1 = g_bySlot[0];
    for (int slot : {2, 3}) {
        EXPECT_EQ(g_bySlot[slot]->m_nGroup, wolf1->m_nGroup);
        EXPECT_EQ(g_bySlot[slot]->m_nIni, wolf1->m_nIni);
        EXPECT_EQ(g_bySlot[slot]->m_nD20, wolf1->m_nD20);
    }
    // Without this the loop above would accept three wolves that all have group 0.
    EXPECT_NE(wolf1->m_nGroup, 0);
    EXPECT_EQ(g_bySlot[1]->m_nGroup, 0) << "a name without a number stays alone";
    EXPECT_EQ(g_bySlot[4]->m_nGroup, 0);
    EXPECT_TRUE(GroupsStandTogether());
}

// One d20 serves the group and the highest base is added to it: with bases 1 and 5 and a roll of
// 10, both members act on 15. C is outside the group and adds its own roll to its own base.
TEST_F(GroupTest, NewBattleRollsOnceAGroupAndActsOnItsBestMember) {
    SeedRandom(3);
    CUnit* a = Add(u"A", 1, true);
    CUnit* b = Add(u"B", 5, true);
    CUnit* c = Add(u"C", 0, true);
    GroupUnits({a, b});
    NewBattle();
    EXPECT_EQ(a->m_nD20, b->m_nD20);
    EXPECT_EQ(a->m_nIni, b->m_nIni);
    EXPECT_EQ(b->m_nIni, 5 + b->m_nD20) << "the better base sets the group's place";
    EXPECT_EQ(a->m_nBaseIni, 1) << "members keep their own base";
    EXPECT_EQ(c->m_nIni, c->m_nD20);
    EXPECT_TRUE(GroupsStandTogether());

    UngroupUnits({a, b});
    EXPECT_EQ(a->m_nGroup, 0);
    EXPECT_FALSE(HasGroups());
}

TEST_F(GroupTest, ChangingAMembersInitiativeMovesTheWholeGroup) {
    SeedRandom(11);
    CUnit* a = Add(u"A", 1, true);
    CUnit* b = Add(u"B", 1, true);
    Add(u"C", 30, false);
    Add(u"D", 30, false);
    GroupUnits({a, b});
    // A base of 1 and a d20 give at most 21, so the group starts below C and D. Moving b to 30
    // makes a tie of four, in which a must follow b and neither C nor D may come between them.
    ChangeInitiative(b, 30);
    EXPECT_EQ(a->m_nIni, 30);
    EXPECT_TRUE(GroupsStandTogether());
}

// A long session of everything that moves units in the order, over many seeds: no group is ever
// split, whatever ties the draws make, and a snapshot always restores.
TEST_F(GroupTest, NoSequenceOfMovesSplitsAGroup) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        ClearRoster();
        SeedRandom(seed);
        // The moves are picked by a generator apart from the roster's own draws, both started from
        // the seed that a failure prints.
        std::mt19937 pick(seed);
        // Gives 0 to n - 1. `n` must be above 0, since the remainder by 0 is undefined; that is
        // why the moves which pick a unit first check that there is one.
        const auto below = [&pick](int n) {
            return static_cast<int>(pick() % static_cast<std::uint32_t>(n));
        };
        SetGroupByName(true);
        for (int move = 0; move < 300; ++move) {
            const int kind = below(8);
            switch (kind) {
            case 0:
            case 1:
                if (g_nUnits < kMaxUnits) {
                    // Few bases, so ties are common.
                    const std::u16string name = below(2) ? u"Orc" : u"Elf";
                    // The name is set before joining because the group is found by it. Bases are 0
                    // to 2, and about one unit in five does not roll and stands on its base alone.
                    CUnit* u = Add(u"", below(3), below(5) != 0);
                    u->m_strName = name + static_cast<char16_t>(u'1' + below(9));
                    JoinGroupOfName(u);
                }
                break;
            case 2:
                if (g_nUnits > 0)
                    NewBattle();
                break;
            case 3:
                if (g_nUnits > 1) {
                    // The same slot may be drawn more than once, and the set keeps each unit once.
                    // One to four draws can thus give a group of a single unit, or take members
                    // out of groups they already have.
                    std::set<CUnit*> chosen;
                    for (int i = below(4) + 1; i > 0; --i)
                        chosen.insert(g_bySlot[below(g_nUnits)]);
                    GroupUnits({chosen.begin(), chosen.end()});
                }
                break;
            case 4:
                if (g_nUnits > 0)
                    UngroupUnits({g_bySlot[below(g_nUnits)]});
                break;
            case 5:
                if (g_nUnits > 0)
                    RemoveUnit(below(g_nUnits), [] { NextTurn(); });
                break;
            case 6:
                // The range 0 to 24 overlaps what rolled units can have, so a moved group often
                // lands among ties.
                if (g_nUnits > 0)
                    ChangeInitiative(g_bySlot[below(g_nUnits)], below(25));
                break;
            case 7: {
                // Undo and redo put back a battle as it was taken.
                const BattleSnapshot taken = TakeSnapshot();
                ASSERT_TRUE(IsRestorable(taken)) << "seed " << seed << ", move " << move;
                RestoreSnapshot(taken);
                EXPECT_TRUE(TakeSnapshot() == taken);
                break;
            }
            }
            // Checking after every move makes the failure name the move that broke the order, not
            // a later one.
            ASSERT_TRUE(GroupsStandTogether())
                << "seed " << seed << ", move " << move << " kind " << kind;
            ASSERT_TRUE(RosterIsConsistent()) << "seed " << seed << ", move " << move;
        }
    }
}

// All three tie on initiative 10, and their ranks put them in the order A, B, C. Each edit first
// mends the fault before it, so the snapshot holds one fault at a time and the kind reported can
// only come from that one.
TEST_F(GroupTest, ASplitOrOutOfRangeGroupCannotBeRestored) {
    Place(u"A", 10, 2);
    Place(u"B", 10, 1);
    Place(u"C", 10, 0);
    BattleSnapshot battle = TakeSnapshot();
    battle.units[0].group = 1;
    battle.units[2].group = 1;
    EXPECT_FALSE(IsRestorable(battle)) << "B stands between the two members";
    EXPECT_EQ(FindBattleFault(battle).kind, BattleFaultKind::GroupSplit);
    EXPECT_EQ(FindBattleFault(battle).group, 1);
    battle.units[1].group = 1;
    EXPECT_TRUE(IsRestorable(battle));
    battle.units[1].ini = 9;
    EXPECT_FALSE(IsRestorable(battle)) << "members of one group with two initiatives";
    EXPECT_EQ(FindBattleFault(battle).kind, BattleFaultKind::GroupTwoInitiatives);
    battle.units[1].ini = 10;
    battle.units[0].group = kMaxUnits + 1;
    EXPECT_FALSE(IsRestorable(battle));
    EXPECT_EQ(FindBattleFault(battle).kind, BattleFaultKind::GroupOutOfRange);
    EXPECT_EQ(FindBattleFault(battle).slot, 0);
    battle.units[0].group = -1;
    EXPECT_FALSE(IsRestorable(battle));
}

// Without groups the order, the ranks and the draws are those of a roster that never heard of
// them, so nobody who leaves the option off sees a change.
TEST_F(GroupTest, WithTheOptionOffNumberedUnitsRollAlone) {
    SeedRandom(5);
    std::vector<int> rolls;
    for (const char16_t* name : {u"Orc1", u"Orc2", u"Orc3"}) {
        CUnit* u = Add(name, 0, true);
        // ClearRoster turned the option off, so no unit joins here and each keeps its own draw.
        if (g_bGroupByName)
            JoinGroupOfName(u);
        rolls.push_back(u->m_nD20);
    }
    EXPECT_FALSE(HasGroups());
    // Starting the same seed again and drawing once must give the first unit's roll, which shows
    // that nothing else was drawn ahead of it.
    SeedRandom(5);
    EXPECT_EQ(RollD20(), rolls[0]);
}

} // namespace
