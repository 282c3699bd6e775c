#include "roster/roster.h"

#include <cassert>

void NextTurn() {
    assert(g_nUnits >= 1 && "no unit to take the turn");
    if (!g_pCurrent) {
        g_pCurrent = g_byIni[0];
        return;
    }
    int i = 0;
    while (i < g_nUnits && g_byIni[i] != g_pCurrent)
        ++i;
    assert(i < g_nUnits && "the current unit is not in the roster");
    g_pCurrent = g_byIni[(i + 1) % g_nUnits];
}

const CUnit* UnitAfterCurrent() {
    if (g_nUnits <= 0)
        return nullptr;
    if (!g_pCurrent)
        return g_byIni[0];
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_byIni[i] == g_pCurrent)
            return g_byIni[(i + 1) % g_nUnits];
    }
    return nullptr;
}

void NewBattle() {
    assert(g_nUnits >= 1 && "no unit to start a battle with");
    const int n = g_nUnits;
    for (int i = 0; i < n; ++i) {
        CUnit* u = g_byIni[i];
        if (u->m_nD20 != 0)
            u->m_nIni = 0;
        u->m_nTieRank = 0;
    }
    // Rolls go in the order of the last battle; nothing is sorted until every unit has rolled.
    for (int i = 0; i < n; ++i) {
        CUnit* u = g_byIni[i];
        if (u->m_nD20 == 0)
            continue;
        const int r = RollD20();
        u->m_nIni = SaturatingAdd(u->m_nBaseIni, r);
        u->m_nD20 = r;
        BreakTies(u);
    }
    SortByInitiative();
    g_pCurrent = g_byIni[0];
}
