#include "roster/roster.h"

#include <algorithm>
#include <limits>

bool g_bGroupByName = false;

namespace {

std::vector<CUnit*> MembersInOrder(int group) {
    std::vector<CUnit*> members;
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_byIni[i]->m_nGroup == group)
            members.push_back(g_byIni[i]);
    }
    return members;
}

// Gives every member the group's initiative and, to those that roll, its d20, then ranks them
// all with the first; the sort gathers them.
void Unite(const std::vector<CUnit*>& members, int initiative, int d20) {
    if (members.empty())
        return;
    for (CUnit* m : members) {
        m->m_nIni = initiative;
        if (m->m_nD20 != 0 && d20 != 0)
            m->m_nD20 = d20;
    }
    CUnit* first = members.front();
    first->m_nTieRank = 0;
    BreakTies(first);
    for (CUnit* m : members)
        m->m_nTieRank = first->m_nTieRank;
    SortByInitiative();
}

// The d20 a group's rolling members share: the first one's in the order, 0 when none rolls.
int SharedD20(const std::vector<CUnit*>& members) {
    for (const CUnit* m : members) {
        if (m->m_nD20 != 0)
            return m->m_nD20;
    }
    return 0;
}

} // namespace

bool HasGroups() {
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_bySlot[i]->m_nGroup != 0)
            return true;
    }
    return false;
}

int UnusedGroup() {
    std::vector<bool> used(static_cast<std::size_t>(kMaxUnits) + 2, false);
    for (int i = 0; i < g_nUnits; ++i) {
        const int g = g_bySlot[i]->m_nGroup;
        if (g > 0 && g < static_cast<int>(used.size()))
            used[static_cast<std::size_t>(g)] = true;
    }
    int g = 1;
    while (used[static_cast<std::size_t>(g)])
        ++g;
    return g;
}

std::u16string NumberedNameStem(const std::u16string& name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9')
        --end;
    if (end == name.size())
        return {};
    return name.substr(0, end);
}

void GroupUnits(const std::vector<CUnit*>& units) {
    if (units.empty())
        return;
    // Out of their old groups first, so a number is free even when every unit had one.
    for (CUnit* u : units)
        u->m_nGroup = 0;
    const int group = UnusedGroup();
    for (CUnit* u : units)
        u->m_nGroup = group;
    const std::vector<CUnit*> members = MembersInOrder(group);
    Unite(members, members.front()->m_nIni, SharedD20(members));
}

void UngroupUnits(const std::vector<CUnit*>& units) {
    // The units keep their initiative; one from the middle of a group steps out after the members
    // that are left, so they still stand together.
    for (CUnit* u : units)
        u->m_nGroup = 0;
    KeepGroupsTogether();
}

void JoinGroup(CUnit* u, int group) {
    std::vector<CUnit*> others = MembersInOrder(group);
    u->m_nGroup = group;
    if (others.empty())
        return;
    const int d20 = SharedD20(others);
    u->m_nIni = others.front()->m_nIni;
    if (u->m_nD20 != 0 && d20 != 0)
        u->m_nD20 = d20;
    // Last of its group: ranked below every member, and the sort gathers it to them.
    u->m_nTieRank = std::numeric_limits<int>::min();
    SortByInitiative();
}

void JoinGroupOfName(CUnit* u) {
    const std::u16string stem = NumberedNameStem(u->m_strName.Text());
    if (stem.empty())
        return;
    // The group of the last unit of that name added, which is the one the user saw grow.
    for (int i = g_nUnits - 1; i >= 0; --i) {
        const CUnit* other = g_bySlot[i];
        if (other != u && other->m_nGroup != 0 &&
            NumberedNameStem(other->m_strName.Text()) == stem) {
            JoinGroup(u, other->m_nGroup);
            return;
        }
    }
    JoinGroup(u, UnusedGroup());
}

void SetGroupByName(bool on) {
    g_bGroupByName = on;
    if (!on)
        return;
    std::vector<std::u16string> stems;
    for (int i = 0; i < g_nUnits; ++i) {
        const CUnit* u = g_bySlot[i];
        std::u16string stem = NumberedNameStem(u->m_strName.Text());
        if (u->m_nGroup == 0 && !stem.empty() &&
            std::find(stems.begin(), stems.end(), stem) == stems.end())
            stems.push_back(std::move(stem));
    }
    for (const std::u16string& stem : stems) {
        std::vector<CUnit*> units;
        for (int i = 0; i < g_nUnits; ++i) {
            CUnit* u = g_bySlot[i];
            if (u->m_nGroup == 0 && NumberedNameStem(u->m_strName.Text()) == stem)
                units.push_back(u);
        }
        GroupUnits(units);
    }
}

void KeepGroupsTogether() {
    const int n = g_nUnits;
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && g_byIni[end]->m_nIni == g_byIni[start]->m_nIni)
            ++end;
        bool grouped = false;
        for (int i = start; i < end && !grouped; ++i)
            grouped = g_byIni[i]->m_nGroup != 0;
        if (grouped) {
            // Each group comes at the place of its first member, the rest keep their order.
            std::vector<CUnit*> run;
            for (int i = start; i < end; ++i) {
                CUnit* u = g_byIni[i];
                if (u->m_nGroup != 0 &&
                    std::find_if(run.begin(), run.end(), [u](const CUnit* placed) {
                        return placed->m_nGroup == u->m_nGroup;
                    }) != run.end())
                    continue;
                run.push_back(u);
                for (int j = i + 1; j < end && u->m_nGroup != 0; ++j) {
                    if (g_byIni[j]->m_nGroup == u->m_nGroup)
                        run.push_back(g_byIni[j]);
                }
            }
            // Ranks count down to 0 at the run's end, so a unit that ties later climbs them one
            // by one as it would climb any ranks.
            const int count = end - start;
            for (int i = 0; i < count; ++i) {
                g_byIni[start + i] = run[static_cast<std::size_t>(i)];
                g_byIni[start + i]->m_nTieRank = count - 1 - i;
            }
        }
        start = end;
    }
    RenumberOrder();
}
