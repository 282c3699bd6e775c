/*
 * Checks how the roster orders its units: a higher initiative goes first, and among equal
 * initiatives a higher tie rank does. The tests seed the one shared generator, add units or place
 * them with fixed keys, run an operation, then read ranks and positions back through g_byIni.
 * Expected orders depend on how many draws are taken and in what order, so one extra or missing
 * draw in the roster code shifts the rolls and flips after it. DrewExactly pins that count down.
 */
#include "roster_fixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

// The draw that follows `draws` draws from `seed`, to tell whether an operation drew anything.
int DrawAfter(std::uint32_t seed, int draws) {
    SeedRandom(seed);
    for (int i = 0; i < draws; ++i)
        NextRandom();
    return NextRandom();
}

// Whether exactly `draws` draws were taken since the generator was seeded with `seed`.
bool DrewExactly(std::uint32_t seed, int draws) {
    // This draw must come before DrawAfter, which reseeds the generator. A test that needs more
    // draws after this check has to seed again.
    const int next = NextRandom();
    return next == DrawAfter(seed, draws);
}

TEST(Random, FollowsTheLinearCongruentialSequence) {
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int e : expected)
        EXPECT_EQ(NextRandom(), e);

    SeedRandom(1);
    // A roll is the draw modulo 20, plus 1: 41 gives 2, 18467 gives 8 and 26500 gives 1.
    const int rolls[] = {2, 8, 15, 1, 10, 5};
    for (int r : rolls)
        EXPECT_EQ(RollD20(), r);
}

TEST(Random, D20StaysWithinOneToTwenty) {
    SeedRandom(0xDEADBEEF);
    std::set<int> seen;
    for (int i = 0; i < 100000; ++i) {
        const int r = RollD20();
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 20);
        seen.insert(r);
    }
    // With the range asserted above, twenty distinct values mean that each face came up.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(RosterTest, OneDrawSettlesATieBetweenTwo) {
    // Seed 1 draws 41 first (odd: the unit passed wins); seed 3 draws an even number.
    for (std::uint32_t seed : {1u, 3u}) {
        ClearRoster();
        CUnit* y = Place(u"Y", 10, 0);
        CUnit* x = Place(u"X", 10, 0);
        // Looking ahead uses up a draw, so the generator is seeded again before BreakTies. With
        // seed 1 the draw is 41, so x takes rank 1 and y stays at 0; with an even draw x stays at
        // 0 and y moves up to 1.
        const bool odd = (DrawAfter(seed, 0) & 1) != 0;
        SeedRandom(seed);
        BreakTies(x);
        EXPECT_EQ(x->m_nTieRank, odd ? 1 : 0) << "seed " << seed;
        EXPECT_EQ(y->m_nTieRank, odd ? 0 : 1) << "seed " << seed;
        EXPECT_TRUE(DrewExactly(seed, 1)) << "exactly one draw, seed " << seed;
    }
}

TEST_F(RosterTest, NoTieDrawsNothing) {
    Place(u"A", 10, 0);
    Place(u"B", 11, 0);
    CUnit* c = Place(u"C", 12, 0);
    SeedRandom(77);
    BreakTies(c);
    EXPECT_EQ(c->m_nTieRank, 0);
    EXPECT_TRUE(DrewExactly(77, 0));
}

TEST_F(RosterTest, EqualUnitsAddedInTurnGetDistinctRanksInSeededOrder) {
    // Each Add uses up a d20 draw even without rolling. A takes 41, B takes 18467, and the tie
    // between them takes 6334, which is even and leaves B behind A. Dropping the unused d20 draws
    // would change this order.
    SeedRandom(1);
    for (const char16_t* name : {u"A", u"B", u"C", u"D"})
        Add(name, 7, /*rolls=*/false);
    EXPECT_EQ(NamesByIni(), (Names{u"A", u"C", u"B", u"D"}));
    const int ranks[] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_byIni[i]->m_nTieRank, ranks[i]);
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, EqualUnitsAlwaysEndWithRanksZeroToNMinusOne) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        ClearRoster();
        SeedRandom(seed);
        // The group size runs from 2 to 10. Ranks are read in initiative order, so they must also
        // fall by one at each place: seed 10 gives three units with ranks 2, 1, 0.
        const int n = 2 + static_cast<int>(seed % 9);
        for (int i = 0; i < n; ++i)
            Add(u"Orc", 3, /*rolls=*/false);
        std::vector<int> ranks;
        for (int i = 0; i < n; ++i)
            ranks.push_back(g_byIni[i]->m_nTieRank);
        std::vector<int> expected(n);
        for (int i = 0; i < n; ++i)
            expected[i] = n - 1 - i;
        ASSERT_EQ(ranks, expected) << "seed " << seed;
    }
}

TEST_F(RosterTest, SeededAddsPredictRollsAndOrder) {
    SeedRandom(2026);
    CUnit* orc1 = Add(u"Orc1", 2, /*rolls=*/true);
    CUnit* orc2 = Add(u"Orc2", 2, /*rolls=*/true);
    CUnit* elf = Add(u"Elf", 5, /*rolls=*/true);
    CUnit* troll = Add(u"Troll", 0, /*rolls=*/true);
    // Orc1 has 2 + 15 = 17, Orc2 has 2 + 19 = 21, the elf 5 + 10 = 15 and the troll 0 + 15 = 15,
    // so only the last two need a flip.
    EXPECT_EQ(NamesByIni(), (Names{u"Orc2", u"Orc1", u"Troll", u"Elf"}));
    EXPECT_EQ(orc1->m_nD20, 15);
    EXPECT_EQ(orc2->m_nIni, 21);
    EXPECT_EQ(elf->m_nIni, 15);
    EXPECT_EQ(troll->m_nIni, 15);
    EXPECT_EQ(troll->m_nTieRank, 1) << "the troll won its flip against the elf";
    EXPECT_EQ(NamesBySlot(), (Names{u"Orc1", u"Orc2", u"Elf", u"Troll"}));
}

TEST_F(RosterTest, SortIsTheExchangePatternAndNotStable) {
    Place(u"X", 5, 0);
    Place(u"Y", 5, 0);
    Place(u"Z", 9, 0);
    // Z is exchanged directly with X at the front, which carries X behind Y. A stable sort would
    // give Z, X, Y instead.
    SortByInitiative();
    EXPECT_EQ(NamesByIni(), (Names{u"Z", u"Y", u"X"}));
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, SortOfOneOrNone) {
    SortByInitiative();
    EXPECT_EQ(g_nUnits, 0);
    CUnit* u = AppendUnit();
    // Even with nothing to compare, the sort must number the unit, whose order is -1 until then.
    SortByInitiative();
    EXPECT_EQ(u->m_nOrder, 1);
}

TEST_F(RosterTest, ChangeToAFreeValueTakesRankZeroAndItsPlace) {
    CUnit* a = Place(u"A", 10, 2);
    CUnit* b = Place(u"B", 10, 1);
    CUnit* c = Place(u"C", 10, 0);
    Place(u"D", 4, 0);
    SeedRandom(5);
    // The result is the unit's new position, counted from 1. Leaving the group at 10 closes the
    // gap in its ranks: A goes from 2 to 1 and B from 1 to 0.
    EXPECT_EQ(ChangeInitiative(c, 7), 3);
    EXPECT_EQ(NamesByIni(), (Names{u"A", u"B", u"C", u"D"}));
    EXPECT_EQ(a->m_nTieRank, 1) << "units ahead with the old value step down";
    EXPECT_EQ(b->m_nTieRank, 0);
    EXPECT_EQ(c->m_nTieRank, 0);
    EXPECT_EQ(c->m_nIni, 7);
    EXPECT_TRUE(DrewExactly(5, 0)) << "no tie, no draw";

    EXPECT_EQ(ChangeInitiative(b, 30), 1);
    EXPECT_EQ(NamesByIni(), (Names{u"B", u"A", u"C", u"D"}));
    EXPECT_EQ(b->m_nBaseIni, 0) << "base and d20 are left alone";
    EXPECT_TRUE(RosterIsConsistent());
}

TEST_F(RosterTest, ChangeAfterABattleFollowsTheSeededDraws) {
    SeedRandom(2026);
    Add(u"Orc1", 2, /*rolls=*/true);
    Add(u"Orc2", 2, /*rolls=*/true);
    Add(u"Elf", 5, /*rolls=*/true);
    Add(u"Troll", 0, /*rolls=*/true);
    NewBattle();
    EXPECT_EQ(NamesByIni(), (Names{u"Orc1", u"Troll", u"Orc2", u"Elf"}));
    // The elf is last after the new battle. No other unit can exceed 2 + 20 = 22, so 30 puts it
    // first without a tie, and the others keep their relative order.
    EXPECT_EQ(ChangeInitiative(g_byIni[3], 30), 1);
    EXPECT_EQ(NamesByIni(), (Names{u"Elf", u"Orc1", u"Troll", u"Orc2"}));
}

TEST_F(RosterTest, ChangeToTheSameValueRedrawsThePlaceAmongEquals) {
    // Over many seeds the unit lands both first and last of its group.
    std::set<int> orders;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        ClearRoster();
        Place(u"A", 8, 2);
        Place(u"B", 8, 1);
        CUnit* c = Place(u"C", 8, 0);
        SeedRandom(seed);
        // The unit leaves its group and joins it again, so C, placed last with rank 0, can return
        // at position 1, 2 or 3.
        orders.insert(ChangeInitiative(c, 8));
        ASSERT_TRUE(RosterIsConsistent());
        std::set<int> ranks;
        for (int i = 0; i < g_nUnits; ++i)
            ranks.insert(g_byIni[i]->m_nTieRank);
        ASSERT_EQ(ranks.size(), 3u) << "ranks stay distinct, seed " << seed;
    }
    EXPECT_TRUE(orders.count(1) && orders.count(3));
}

} // namespace
