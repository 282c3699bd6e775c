#include "roster/roster.h"

#include <cassert>
#include <utility>

namespace {

std::uint32_t g_randomState = 0;

bool RanksBelow(const CUnit* a, const CUnit* b) {
    if (a->m_nIni != b->m_nIni)
        return a->m_nIni < b->m_nIni;
    return a->m_nTieRank < b->m_nTieRank;
}

} // namespace

void SeedRandom(std::uint32_t seed) {
    g_randomState = seed;
}

int NextRandom() {
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

int RollD20() {
    return NextRandom() % 20 + 1;
}

void BreakTies(CUnit* x) {
    for (int i = 0; i < g_nUnits; ++i) {
        CUnit* y = g_bySlot[i];
        if (y->m_nSlot == x->m_nSlot || y->m_nIni != x->m_nIni || y->m_nTieRank != x->m_nTieRank)
            continue;
        // The winner climbs one rank and may meet a unit already there; the nested call settles
        // that tie in turn, so the climb ends when no two equal units share a rank.
        if (NextRandom() & 1) {
            x->m_nTieRank = y->m_nTieRank + 1;
            BreakTies(x);
        } else {
            y->m_nTieRank = x->m_nTieRank + 1;
            BreakTies(y);
        }
    }
}

void SortByInitiative() {
    // Equal keys are never exchanged, so units that tie keep the order this pattern gives them.
    for (int i = 0; i + 1 < g_nUnits; ++i) {
        for (int j = i + 1; j < g_nUnits; ++j) {
            if (RanksBelow(g_byIni[i], g_byIni[j]))
                std::swap(g_byIni[i], g_byIni[j]);
        }
    }
    KeepGroupsTogether();
}

CUnit* AppendRankedUnit(int baseIni, bool rolls, int fixedIni) {
    CUnit* u = AppendUnit();
    u->m_nBaseIni = baseIni;
    u->m_nIni = fixedIni;
    const int roll = RollD20();
    if (rolls) {
        u->m_nIni = SaturatingAdd(baseIni, roll);
        u->m_nD20 = roll;
    }
    BreakTies(u);
    SortByInitiative();
    return u;
}

void RenumberOrder() {
    for (int i = 0; i < g_nUnits; ++i)
        g_byIni[i]->m_nOrder = i + 1;
}

int ChangeInitiative(CUnit* u, int value) {
    const int n = g_nUnits;
    const int p = u->m_nOrder;
    assert(p >= 1 && p <= n && g_byIni[p - 1] == u && "initiative order is not numbered");

    // As in a removal, units ahead with the old value step down, never past the range's end.
    for (int i = 0; i <= p - 2; ++i) {
        CUnit* ahead = g_byIni[i];
        if (ahead->m_nIni == u->m_nIni)
            ahead->m_nTieRank = SaturatingSubtract(ahead->m_nTieRank, 1);
    }
    for (int i = p - 1; i <= n - 2; ++i)
        g_byIni[i] = g_byIni[i + 1];
    g_byIni[n - 1] = u;

    // The unit re-enters at rank 0 even when its value is unchanged, so its place among equals
    // is drawn anew.
    u->m_nIni = value;
    u->m_nTieRank = 0;
    BreakTies(u);
    // A group moves as one: the others take the new value and the place the draw gave the unit.
    if (u->m_nGroup != 0) {
        for (int i = 0; i < n; ++i) {
            CUnit* m = g_byIni[i];
            if (m == u || m->m_nGroup != u->m_nGroup)
                continue;
            m->m_nIni = value;
            m->m_nTieRank = u->m_nTieRank;
            if (m->m_nD20 != 0 && u->m_nD20 != 0)
                m->m_nD20 = u->m_nD20;
        }
    }
    SortByInitiative();
    return u->m_nOrder;
}
