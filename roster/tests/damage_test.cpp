/*
 * Checks how clicks and amounts change a unit's damage and dead mark, on bare CUnit objects
 * without a roster. Single clicks are held to a table and then to IsDeadByDamage across the
 * extremes of int. Amounts are compared with the same number of clicks, so the clicks are the
 * reference for ApplyDamageAmount, and both must stop at the ends of the range.
 */
#include "roster/roster.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

enum class Click { Left, Right };

void Apply(Click click, CUnit* u) {
    switch (click) {
    case Click::Left:
        DamageByOne(u);
        return;
    case Click::Right:
        HealByOne(u);
        return;
    }
}

TEST(Damage, EachClickMovesTheDamageByOneAndTheDeadMarkFollows) {
    struct Case {
        const char* what;
        int damage;
        int maxDamage;
        int dead;
        Click click;
        int damageAfter;
        int deadAfter;
    };
    // A maximum of 0 means none, so 10 damage leaves that unit alive. A maximum of -2 does count:
    // 0 damage is already past it, and the unit stays dead.
    const Case cases[] = {
        {"a hit that reaches the maximum kills", 4, 5, 0, Click::Left, 5, 1},
        {"a hit beyond the maximum keeps the unit dead", 5, 5, 1, Click::Left, 6, 1},
        {"without a maximum no hit kills", 9, 0, 0, Click::Left, 10, 0},
        {"damage stops at the top of the range", INT_MAX, 0, 0, Click::Left, INT_MAX, 0},
        {"a heal below the maximum revives", 5, 5, 1, Click::Right, 4, 0},
        {"a heal that stays at the maximum keeps the unit dead", 6, 5, 1, Click::Right, 5, 1},
        {"no damage heals no further", 0, 0, 0, Click::Right, 0, 0},
        {"damage stops at the bottom of the range", INT_MIN, 0, 0, Click::Right, INT_MIN, 0},
        {"a negative maximum is reached at no damage", 0, -2, 1, Click::Right, 0, 1},
    };
    for (const Case& c : cases) {
        CUnit u;
        u.m_nDamage = c.damage;
        u.m_nMaxDamage = c.maxDamage;
        u.m_bDead = c.dead;
        Apply(c.click, &u);
        EXPECT_EQ(u.m_nDamage, c.damageAfter) << c.what;
        EXPECT_EQ(u.m_bDead, c.deadAfter) << c.what;
    }
}

// A battle file is refused when its dead mark contradicts the rule, so no click may ever leave a
// unit in such a state, whatever its numbers.
TEST(Damage, NoClickLeavesTheDeadMarkContradictingTheRule) {
    // The values sit at the ends of int and around zero, where adding or subtracting one could
    // overflow or cross the rule.
    const int values[] = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
    for (const int damage : values) {
        for (const int maxDamage : values) {
            for (const Click click : {Click::Left, Click::Right}) {
                CUnit u;
                u.m_nDamage = damage;
                u.m_nMaxDamage = maxDamage;
                // The unit starts with a mark that fits the rule, so a mismatch afterwards comes
                // from the click.
                u.m_bDead = IsDeadByDamage(damage, maxDamage) ? 1 : 0;
                Apply(click, &u);
                EXPECT_EQ(u.m_bDead, IsDeadByDamage(u.m_nDamage, maxDamage) ? 1 : 0)
                    << "damage " << damage << ", maximum " << maxDamage << ", "
                    << (click == Click::Left ? "left" : "right") << " click";
            }
        }
    }
}

// An amount is a shortcut for clicks, so it must leave every field exactly as that many clicks do,
// at the ends of the range and across the dead mark.
TEST(Damage, AnAmountEqualsThatManyClicks) {
    struct Case {
        int damage;
        int maxDamage;
        int dead;
        int amount;
    };
    // {12, 10, 1, -2} heals to 10 and stays dead, while -3 goes on to 9 and revives. Some rows
    // start with a mark that contradicts the numbers, such as {5, 5, 0, 0}: no clicks happen, so
    // an amount of 0 must leave that mark alone.
    const Case cases[] = {
        {0, 10, 0, 27},  {0, 10, 0, 10},   {3, 10, 0, 6},          {12, 10, 1, -2},
        {12, 10, 1, -3}, {12, 10, 1, -40}, {0, 0, 0, 5},           {4, 0, 0, -9},
        {0, 0, 0, -3},   {-5, 0, 0, -4},   {-5, 3, 0, 2},          {0, -2, 1, -1},
        {0, -2, 0, -1},  {5, 5, 0, 0},     {INT_MAX - 3, 0, 0, 7}, {INT_MIN + 2, 0, 0, -5},
        {7, 7, 0, -1},   {6, 7, 1, 1},     {1, 1, 0, -1},          {2, 1, 0, -1},
    };
    for (const Case& c : cases) {
        CUnit byAmount;
        CUnit byClicks;
        for (CUnit* u : {&byAmount, &byClicks}) {
            u->m_nDamage = c.damage;
            u->m_nMaxDamage = c.maxDamage;
            u->m_bDead = c.dead;
        }
        ApplyDamageAmount(&byAmount, c.amount);
        // Negating works for the small amounts of this table but would overflow for INT_MIN, which
        // the next test passes without counting clicks.
        const int clicks = c.amount < 0 ? -c.amount : c.amount;
        for (int i = 0; i < clicks; ++i)
            Apply(c.amount > 0 ? Click::Left : Click::Right, &byClicks);
        EXPECT_EQ(byAmount.m_nDamage, byClicks.m_nDamage)
            << "damage " << c.damage << ", maximum " << c.maxDamage << ", amount " << c.amount;
        EXPECT_EQ(byAmount.m_bDead, byClicks.m_bDead)
            << "damage " << c.damage << ", maximum " << c.maxDamage << ", amount " << c.amount;
    }
}

TEST(Damage, AnAmountBeyondTheRangeStopsAtItsEnds) {
    CUnit u;
    u.m_nDamage = 5;
    u.m_nMaxDamage = 10;
    ApplyDamageAmount(&u, INT_MAX);
    EXPECT_EQ(u.m_nDamage, INT_MAX);
    EXPECT_EQ(u.m_bDead, 1);
    // INT_MAX plus INT_MIN is -1, so this heal would pass zero by one if it did not stop there.
    ApplyDamageAmount(&u, INT_MIN);
    EXPECT_EQ(u.m_nDamage, 0);
    EXPECT_EQ(u.m_bDead, 0);
    // Zero stops a heal only from above. Damage that is already negative goes further down, here
    // to the bottom of the range.
    u.m_nDamage = -7;
    ApplyDamageAmount(&u, INT_MIN);
    EXPECT_EQ(u.m_nDamage, INT_MIN);
}

} // namespace
