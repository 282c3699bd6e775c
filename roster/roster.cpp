#include "roster/roster.h"

#include <cassert>

CUnit* g_bySlot[kMaxUnits];
CUnit* g_byIni[kMaxUnits];
int g_nUnits = 0;
CUnit* g_pCurrent = nullptr;

namespace {

int PositionInInitiative(const CUnit* u) {
    for (int k = 0; k < g_nUnits; ++k) {
        if (g_byIni[k] == u)
            return k;
    }
    assert(false && "unit missing from the initiative order");
    return -1;
}

} // namespace

CUnit* AppendUnit() {
    assert(g_nUnits < kMaxUnits && "the roster is full");
    CUnit* u = new CUnit;
    g_bySlot[g_nUnits] = u;
    g_byIni[g_nUnits] = u;
    u->m_nSlot = g_nUnits;
    ++g_nUnits;
    return u;
}

std::vector<std::u16string> RemoveUnit(int slot, const std::function<void()>& handOver) {
    assert(slot >= 0 && slot < g_nUnits && "no unit in that slot");
    CUnit* u = g_bySlot[slot];
    const int k = PositionInInitiative(u);

    // The hand-over sees the roster unchanged, so the turn goes to the unit after u.
    if (u == g_pCurrent)
        handOver();
    // Passing over the dead, the hand-over may come back to the unit itself, the only one alive.
    if (u == g_pCurrent)
        g_pCurrent = nullptr;
    // The last unit gone, the next one added starts a battle of its own.
    if (g_nUnits == 1) {
        g_pCurrent = nullptr;
        g_nRound = 1;
    }

    for (int j = k + 1; j < g_nUnits; ++j) {
        g_byIni[j - 1] = g_byIni[j];
        --g_byIni[j - 1]->m_nOrder;
    }
    // Units ahead of u that shared its initiative won their flips against it; they step down so
    // that the ranks of the group stay close together. Nothing bounds how often that happens in a
    // long battle, so the step stops at the end of the range rather than wrap.
    for (int j = 0; j < k; ++j) {
        CUnit* ahead = g_byIni[j];
        if (ahead->m_nIni == u->m_nIni)
            ahead->m_nTieRank = SaturatingSubtract(ahead->m_nTieRank, 1);
    }

    std::vector<std::u16string> uncounted;
    for (int j = 0; j < g_nUnits; ++j) {
        CUnit* holder = g_bySlot[j];
        for (Condition& c : holder->m_conditions) {
            if (c.timer != u)
                continue;
            EndDuration(c);
            // The unit's own conditions go with it; only those it timed on others are left.
            if (holder != u)
                uncounted.push_back(ConditionOnUnit(c.name.Text(), holder->m_strName.Text()));
        }
    }
    const int t = u->m_nSlot;
    delete u;
    for (int j = t + 1; j < g_nUnits; ++j) {
        g_bySlot[j - 1] = g_bySlot[j];
        --g_bySlot[j - 1]->m_nSlot;
    }
    --g_nUnits;
    return uncounted;
}
