/*
 * Drives the roster through long random mixes of adding, removing, passing the turn, starting a
 * battle and changing initiative. One generator chooses the actions while the roster draws from
 * its own, so the choices don't use up the roster's draws. The invariants are checked after each
 * step, and the key order only after steps that should leave the units sorted.
 */
#include "roster_fixture.h"

#include <random>

namespace {

// Comparing neighbours is enough to prove the whole order. Two units with the same initiative and
// rank pass either way round.
bool InKeyOrder() {
    for (int i = 0; i + 1 < g_nUnits; ++i) {
        const CUnit* a = g_byIni[i];
        const CUnit* b = g_byIni[i + 1];
        if (a->m_nIni < b->m_nIni || (a->m_nIni == b->m_nIni && a->m_nTieRank < b->m_nTieRank))
            return false;
    }
    return true;
}

// A long seeded run of everything the program does to the roster, checking the invariants after
// every step. A failure names the seed and step so it can be replayed.
TEST_F(RosterTest, RandomOperationsKeepTheRosterConsistent) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ClearRoster();
        std::mt19937 choose(seed);
        SeedRandom(seed);
        for (int step = 0; step < 2000; ++step) {
            const int action = static_cast<int>(choose() % 6);
            // A removal lowers ranks without sorting, so equal units may then stand out of key
            // order until a later sort. Adding to a full roster does nothing, but the check still
            // holds there: the add that filled it sorted it.
            const bool sorts = action != 2 && action != 3 && g_nUnits > 0;
            if (action <= 1 && g_nUnits < kMaxUnits) {
                // Bases from -2 to 7 keep the range narrow, so ties are frequent.
                Add(u"U", static_cast<int>(choose() % 10) - 2, choose() % 2 == 0);
            } else if (action == 2 && g_nUnits > 0) {
                RemoveUnit(static_cast<int>(choose() % g_nUnits), [] { NextTurn(); });
            } else if (action == 3 && g_nUnits > 0) {
                NextTurn();
            } else if (action == 4 && g_nUnits > 0) {
                NewBattle();
            } else if (action == 5 && g_nUnits > 0) {
                CUnit* u = g_byIni[choose() % g_nUnits];
                ChangeInitiative(u, static_cast<int>(choose() % 12));
            }
            ASSERT_TRUE(RosterIsConsistent()) << "seed " << seed << " step " << step;
            if (sorts) {
                ASSERT_TRUE(InKeyOrder()) << "seed " << seed << " step " << step;
            }
        }
    }
}

} // namespace
