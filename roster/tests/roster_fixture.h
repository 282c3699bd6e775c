// Shared set-up for the roster tests: an empty roster before and after every test, and a unit
// added the way the Add button adds one.
#pragma once

#include "roster/roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void ClearRoster() {
    while (g_nUnits > 0)
        RemoveUnit(g_nUnits - 1, [] { NextTurn(); });
    g_pCurrent = nullptr;
    g_bGroupByName = false;
    g_bSkipDead = false;
}

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRoster(); }
    void TearDown() override { ClearRoster(); }

    // A unit added as Add adds it: the d20 is drawn for every unit and counts only when rolling.
    static CUnit* Add(const char16_t* name, int base, bool rolls) {
        CUnit* u = AppendRankedUnit(base, rolls, /*fixedIni=*/base);
        u->m_strName = name;
        return u;
    }

    // A unit with its key set directly, last in both orders and numbered, without any draw.
    static CUnit* Place(const char16_t* name, int ini, int tieRank) {
        CUnit* u = AppendUnit();
        u->m_strName = name;
        u->m_nIni = ini;
        u->m_nTieRank = tieRank;
        RenumberOrder();
        return u;
    }

    static std::vector<std::u16string> NamesByIni() {
        std::vector<std::u16string> names;
        for (int i = 0; i < g_nUnits; ++i)
            names.push_back(g_byIni[i]->m_strName);
        return names;
    }

    static std::vector<std::u16string> NamesBySlot() {
        std::vector<std::u16string> names;
        for (int i = 0; i < g_nUnits; ++i)
            names.push_back(g_bySlot[i]->m_strName);
        return names;
    }
};

// Fails the calling test unless the roster's standing invariants hold.
inline ::testing::AssertionResult RosterIsConsistent() {
    if (g_nUnits < 0 || g_nUnits > kMaxUnits)
        return ::testing::AssertionFailure() << "unit count " << g_nUnits;
    bool currentFound = g_pCurrent == nullptr;
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_bySlot[i]->m_nSlot != i)
            return ::testing::AssertionFailure()
                   << "slot " << i << " numbered " << g_bySlot[i]->m_nSlot;
        if (g_byIni[i]->m_nOrder != i + 1)
            return ::testing::AssertionFailure()
                   << "position " << i << " numbered " << g_byIni[i]->m_nOrder;
        int inIni = 0;
        for (int j = 0; j < g_nUnits; ++j) {
            if (g_byIni[j] == g_bySlot[i])
                ++inIni;
            if (j != i && g_bySlot[j] == g_bySlot[i])
                return ::testing::AssertionFailure() << "slot " << i << " appears twice";
        }
        if (inIni != 1)
            return ::testing::AssertionFailure()
                   << "slot " << i << " is " << inIni << " times in the initiative order";
        if (g_bySlot[i] == g_pCurrent)
            currentFound = true;
    }
    if (!currentFound)
        return ::testing::AssertionFailure() << "the current unit is not in the roster";
    if (g_nUnits == 0 && g_pCurrent)
        return ::testing::AssertionFailure() << "an empty roster has a current unit";
    return ::testing::AssertionSuccess();
}
