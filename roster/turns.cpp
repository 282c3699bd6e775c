#include "roster/roster.h"
#include "roster/spoken_name.h"

#include <algorithm>
#include <cassert>
#include <limits>

int g_nRound = 1;

namespace {

std::u16string EnglishConditionOnUnit(const std::u16string& condition, const std::u16string& unit) {
    return condition + u" on " + unit;
}

ConditionOnUnitPhrase g_conditionOnUnit = &EnglishConditionOnUnit;

// One tick of the conditions that `timer` counts down at this point of its turn; those it ends
// are added to `ended`.
void CountDown(const CUnit* timer, ConditionTiming timing, std::vector<std::u16string>& ended) {
    for (int i = 0; i < g_nUnits; ++i) {
        CUnit* u = g_bySlot[i];
        auto& conditions = u->m_conditions;
        for (auto it = conditions.begin(); it != conditions.end();) {
            if (it->timer != timer || it->timing != timing || it->roundsLeft <= 0) {
                ++it;
                continue;
            }
            if (it->skipsThisTurn) {
                it->skipsThisTurn = false;
                ++it;
                continue;
            }
            if (--it->roundsLeft > 0) {
                ++it;
                continue;
            }
            ended.push_back(ConditionOnUnit(it->name.Text(), u->m_strName.Text()));
            it = conditions.erase(it);
        }
    }
}

} // namespace

void SetConditionOnUnitPhrase(ConditionOnUnitPhrase phrase) {
    g_conditionOnUnit = phrase ? phrase : &EnglishConditionOnUnit;
}

std::u16string ConditionOnUnit(const std::u16string& condition, const std::u16string& unit) {
    return g_conditionOnUnit(condition, std::u16string(SpokenName(unit)));
}

const char16_t* const kCommonConditions[15] = {
    u"Blinded",  u"Charmed",       u"Deafened",   u"Exhaustion", u"Frightened",
    u"Grappled", u"Incapacitated", u"Invisible",  u"Paralyzed",  u"Petrified",
    u"Poisoned", u"Prone",         u"Restrained", u"Stunned",    u"Unconscious",
};

void EndDuration(Condition& condition) {
    condition.roundsLeft = 0;
    condition.timer = nullptr;
    condition.timing = ConditionTiming::EndOfTurn;
    condition.skipsThisTurn = false;
}

namespace {

// The timing of a condition given to `unit` now.
void TimeFromNow(const CUnit& unit, Condition& condition) {
    if (condition.roundsLeft <= 0) {
        EndDuration(condition);
    } else if (!condition.timer) {
        condition.timer = &unit;
    }
    // Worked out last, because it depends on the timer filled in above. StartOfTurn needs no mark:
    // the start of the current turn has already been counted when the condition is given.
    condition.skipsThisTurn = condition.roundsLeft > 0 && condition.timer == g_pCurrent &&
                              condition.timing == ConditionTiming::EndOfTurn;
}

} // namespace

void AddCondition(CUnit& unit, Condition condition) {
    TimeFromNow(unit, condition);
    unit.m_conditions.push_back(std::move(condition));
}

void ChangeCondition(CUnit& unit, int index, Condition condition) {
    assert(index >= 0 && index < static_cast<int>(unit.m_conditions.size()) &&
           "no condition at that index");
    Condition& old = unit.m_conditions[static_cast<std::size_t>(index)];
    // Filled in before the comparison below; a null timer would otherwise differ from the stored
    // one and look like a new count.
    if (condition.roundsLeft > 0 && !condition.timer)
        condition.timer = &unit;
    const bool sameCount = condition.roundsLeft == old.roundsLeft &&
                           (condition.roundsLeft <= 0 ||
                            (condition.timer == old.timer && condition.timing == old.timing));
    if (sameCount) {
        // A change that leaves the count alone, such as a new name, keeps the old mark. Marking it
        // afresh during the timer's turn would make the condition last one turn longer.
        condition.skipsThisTurn = old.skipsThisTurn;
        if (condition.roundsLeft <= 0)
            EndDuration(condition);
    } else {
        TimeFromNow(unit, condition);
    }
    old = std::move(condition);
}

bool HasTimedConditions() {
    for (int i = 0; i < g_nUnits; ++i) {
        for (const Condition& c : g_bySlot[i]->m_conditions) {
            if (c.roundsLeft > 0)
                return true;
        }
    }
    return false;
}

namespace {

// Next Step with the dead passed over: the turn goes to the first living unit after the current
// one, the round going up if it passes the top of the order on the way; with no living unit, no
// unit acts and the round stays.
std::vector<std::u16string> NextLivingTurn() {
    std::vector<std::u16string> ended;
    const CUnit* ending = g_pCurrent;
    const int n = g_nUnits;
    int i = -1;
    if (ending) {
        i = static_cast<int>(std::find(g_byIni, g_byIni + n, ending) - g_byIni);
        assert(i < n && "the current unit is not in the roster");
    }
    CUnit* next = nullptr;
    bool passesTop = false;
    for (int step = 1; step <= n && !next; ++step) {
        passesTop = passesTop || (i >= 0 && i + step >= n);
        CUnit* candidate = g_byIni[(i + step) % n];
        if (!IsSkipped(*candidate))
            next = candidate;
    }
    g_pCurrent = next;
    if (next && passesTop && g_nRound < std::numeric_limits<int>::max())
        ++g_nRound;
    if (ending)
        CountDown(ending, ConditionTiming::EndOfTurn, ended);
    if (g_pCurrent)
        CountDown(g_pCurrent, ConditionTiming::StartOfTurn, ended);
    return ended;
}

} // namespace

bool g_bSkipDead = false;

bool IsSkipped(const CUnit& u) {
    return g_bSkipDead && u.m_bDead != 0;
}

void GiveTurnTo(CUnit* u) {
    assert(u && "a unit of the roster to give the turn to");
    if (u == g_pCurrent)
        return;
    for (int i = 0; i < g_nUnits; ++i) {
        for (Condition& c : g_bySlot[i]->m_conditions)
            c.skipsThisTurn = false;
    }
    g_pCurrent = u;
}

std::vector<std::u16string> NextTurn() {
    assert(g_nUnits >= 1 && "no unit to take the turn");
    if (g_bSkipDead)
        return NextLivingTurn();
    std::vector<std::u16string> ended;
    const CUnit* ending = g_pCurrent;
    if (!g_pCurrent) {
        g_pCurrent = g_byIni[0];
    } else {
        int i = 0;
        while (i < g_nUnits && g_byIni[i] != g_pCurrent)
            ++i;
        assert(i < g_nUnits && "the current unit is not in the roster");
        g_pCurrent = g_byIni[(i + 1) % g_nUnits];
        if (i + 1 == g_nUnits && g_nRound < std::numeric_limits<int>::max())
            ++g_nRound;
        CountDown(ending, ConditionTiming::EndOfTurn, ended);
    }
    CountDown(g_pCurrent, ConditionTiming::StartOfTurn, ended);
    return ended;
}

namespace {

// The first unit after the current one in initiative order that `counts` takes, wrapping round
// to the current unit itself last; the first such unit in order while no unit has the turn.
template <typename Counts> const CUnit* FirstAfterCurrent(Counts counts) {
    // Left at -1 while no unit has the turn, so that step 1 lands on index 0. With four units and
    // current at 2, the steps visit 3, 0, 1, 2.
    int current = -1;
    for (int i = 0; i < g_nUnits && g_pCurrent && current < 0; ++i) {
        if (g_byIni[i] == g_pCurrent)
            current = i;
    }
    if (g_pCurrent && current < 0)
        return nullptr;
    for (int step = 1; step <= g_nUnits; ++step) {
        const CUnit* u = g_byIni[(current + step) % g_nUnits];
        if (counts(*u))
            return u;
    }
    return nullptr;
}

} // namespace

const CUnit* UnitAfterCurrent() {
    return FirstAfterCurrent([](const CUnit& u) { return !IsSkipped(u); });
}

const CUnit* ShownUnitAfterCurrent() {
    return FirstAfterCurrent([](const CUnit& u) { return u.m_bHidden == 0 && !IsSkipped(u); });
}

namespace {

// The total reported for the unit, if any.
const ReportedTotal* ReportedFor(const std::vector<ReportedTotal>& reported, const CUnit* u) {
    for (const ReportedTotal& r : reported) {
        if (r.unit == u)
            return &r;
    }
    return nullptr;
}

// A reported total in place of a roll, as Properties makes a Result of base + d20.
void TakeReported(CUnit* u, const ReportedTotal& r) {
    u->m_nD20 = SaturatingSubtract(r.total, u->m_nBaseIni);
    u->m_nIni = r.total;
}

// New Battle's rolls when some units share them: one d20 a group, drawn when the order of the last
// battle first comes to one of its members, and the group's best result for every member. A
// reported total is its unit's own and takes part in its group's best.
void RollWithGroups(const std::vector<ReportedTotal>& reported) {
    const int n = g_nUnits;
    std::vector<int> rollOfGroup(static_cast<std::size_t>(kMaxUnits) + 1, 0);
    std::vector<CUnit*> order(g_byIni, g_byIni + n);
    for (CUnit* u : order) {
        if (const ReportedTotal* r = ReportedFor(reported, u)) {
            TakeReported(u, *r);
            continue;
        }
        if (u->m_nD20 == 0)
            continue;
        int r = 0;
        const int g = u->m_nGroup;
        const bool shared = g > 0 && g <= kMaxUnits;
        if (shared && rollOfGroup[static_cast<std::size_t>(g)] != 0) {
            r = rollOfGroup[static_cast<std::size_t>(g)];
        } else {
            r = RollD20();
            if (shared)
                rollOfGroup[static_cast<std::size_t>(g)] = r;
        }
        u->m_nIni = SaturatingAdd(u->m_nBaseIni, r);
        u->m_nD20 = r;
    }
    std::vector<int> bestOfGroup(static_cast<std::size_t>(kMaxUnits) + 1,
                                 std::numeric_limits<int>::min());
    for (const CUnit* u : order) {
        if (u->m_nGroup > 0 && u->m_nGroup <= kMaxUnits) {
            int& best = bestOfGroup[static_cast<std::size_t>(u->m_nGroup)];
            best = std::max(best, u->m_nIni);
        }
    }
    std::vector<bool> ranked(static_cast<std::size_t>(kMaxUnits) + 1, false);
    for (CUnit* u : order) {
        const int g = u->m_nGroup;
        if (g > 0 && g <= kMaxUnits) {
            u->m_nIni = bestOfGroup[static_cast<std::size_t>(g)];
            // The group draws its place among equals once; the sort gathers the rest to it.
            if (ranked[static_cast<std::size_t>(g)])
                continue;
            ranked[static_cast<std::size_t>(g)] = true;
        } else if (u->m_nD20 == 0 && !ReportedFor(reported, u)) {
            continue;
        }
        BreakTies(u);
    }
}

} // namespace

void NewBattle() {
    NewBattle({});
}

void NewBattle(const std::vector<ReportedTotal>& reported) {
    assert(g_nUnits >= 1 && "no unit to start a battle with");
    const int n = g_nUnits;
    for (int i = 0; i < n; ++i) {
        CUnit* u = g_byIni[i];
        if (u->m_nD20 != 0 || ReportedFor(reported, u))
            u->m_nIni = 0;
        u->m_nTieRank = 0;
    }
    if (HasGroups()) {
        RollWithGroups(reported);
    } else {
        // Rolls go in the order of the last battle; nothing is sorted until every unit has rolled.
        for (int i = 0; i < n; ++i) {
            CUnit* u = g_byIni[i];
            if (const ReportedTotal* r = ReportedFor(reported, u)) {
                TakeReported(u, *r);
                BreakTies(u);
                continue;
            }
            if (u->m_nD20 == 0)
                continue;
            const int r = RollD20();
            u->m_nIni = SaturatingAdd(u->m_nBaseIni, r);
            u->m_nD20 = r;
            BreakTies(u);
        }
    }
    SortByInitiative();
    g_pCurrent = g_byIni[0];
    // Passing over the dead, the battle starts with the first living unit, or with none acting.
    if (g_bSkipDead) {
        const auto living =
            std::find_if(g_byIni, g_byIni + n, [](CUnit* u) { return !IsSkipped(*u); });
        g_pCurrent = living == g_byIni + n ? nullptr : *living;
    }
    g_nRound = 1;
    for (int i = 0; i < n; ++i) {
        auto& conditions = g_byIni[i]->m_conditions;
        std::erase_if(conditions, [](const Condition& c) { return c.roundsLeft > 0; });
    }
}
