// Units put straight into the roster for the tests that edit them, the roster's initiative state
// to compare before and after, and picture files for portraits.
#pragma once

#include "roster/roster.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <string>

#include <utility>
#include <vector>

inline CUnit* AddTestUnit(const std::u16string& name, int baseIni, int d20) {
    CUnit* u = AppendUnit();
    u->m_strName = name;
    u->m_nBaseIni = baseIni;
    u->m_nD20 = d20;
    u->m_nIni = SaturatingAdd(baseIni, d20);
    BreakTies(u);
    SortByInitiative();
    return u;
}

inline void ClearRoster() {
    g_pCurrent = nullptr;
    while (g_nUnits > 0)
        RemoveUnit(0, [] {});
    g_nRound = 1;
    g_bGroupByName = false;
    g_bSkipDead = false;
}

// (m_nIni, m_nTieRank) of every unit, by card slot.
inline std::vector<std::pair<int, int>> InitiativeBySlot() {
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < g_nUnits; ++i)
        keys.emplace_back(g_bySlot[i]->m_nIni, g_bySlot[i]->m_nTieRank);
    return keys;
}

// Whether g_byIni is in key order, highest first, with every m_nOrder its position plus one.
inline bool InitiativeOrderIsSorted() {
    for (int i = 0; i < g_nUnits; ++i) {
        const CUnit* u = g_byIni[i];
        if (u->m_nOrder != i + 1)
            return false;
        if (i == 0)
            continue;
        const CUnit* ahead = g_byIni[i - 1];
        if (ahead->m_nIni < u->m_nIni ||
            (ahead->m_nIni == u->m_nIni && ahead->m_nTieRank <= u->m_nTieRank))
            return false;
    }
    return true;
}

inline bool WriteSolidPicture(const QString& path, QColor colour) {
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

// What breaks the roster's invariants, or nothing: slots and order numbers in step, both orders
// holding the same units once, and the current unit in the roster or none.
inline std::string RosterProblem() {
    if (g_nUnits < 0 || g_nUnits > kMaxUnits)
        return "unit count out of range";
    bool currentFound = g_pCurrent == nullptr;
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_bySlot[i]->m_nSlot != i)
            return "slot numbers out of step";
        if (g_byIni[i]->m_nOrder != i + 1)
            return "initiative order numbers out of step";
        int found = 0;
        for (int j = 0; j < g_nUnits; ++j) {
            if (g_byIni[j] == g_bySlot[i])
                ++found;
            if (j != i && g_bySlot[j] == g_bySlot[i])
                return "a unit in two card slots";
        }
        if (found != 1)
            return "the two orders hold different units";
        currentFound = currentFound || g_bySlot[i] == g_pCurrent;
    }
    if (!currentFound)
        return "the current unit is not in the roster";
    if (g_nUnits == 0 && g_pCurrent)
        return "an empty roster has a current unit";
    return {};
}
