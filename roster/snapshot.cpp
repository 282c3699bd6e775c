/*
 * Converts between the live roster, made of linked units, and snapshots, where every link is a
 * card slot number. Taking a snapshot turns the pointers to timing units, the initiative order and
 * the current unit into slots. Restoring deletes the roster's units, makes new ones and then
 * resolves the slots back into pointers, which holds together only for a battle in which the fault
 * search finds nothing. Units can also be appended to a running battle: first each unit by itself,
 * then, once all are there, their condition timers and their groups, as both refer to other units
 * of the same batch.
 */
#include "roster/snapshot.h"

#include "roster/roster.h"

#include <cassert>

namespace {

UnitSnapshot SnapshotOf(const CUnit& u) {
    UnitSnapshot s;
    s.name = u.m_strName;
    s.hasPicture = u.m_bHasPicture != 0;
    if (s.hasPicture)
        s.picture = u.m_picture;
    s.damage = u.m_nDamage;
    s.maxDamage = u.m_nMaxDamage;
    s.dead = u.m_bDead;
    s.baseIni = u.m_nBaseIni;
    s.d20 = u.m_nD20;
    s.ini = u.m_nIni;
    s.tieRank = u.m_nTieRank;
    s.pc = u.m_bPC;
    s.hidden = u.m_bHidden;
    s.group = u.m_nGroup;
    s.serial = u.m_nSerial;
    s.conditions.reserve(u.m_conditions.size());
    for (const Condition& c : u.m_conditions) {
        ConditionSnapshot k;
        k.name = c.name;
        k.roundsLeft = c.roundsLeft;
        k.timing = c.timing;
        // Relies on m_nSlot being the unit's index in g_bySlot, as restoring looks the timing unit
        // up by this number.
        k.timerSlot = c.timer ? c.timer->m_nSlot : ConditionSnapshot::kNoTimer;
        k.secret = c.secret;
        k.skipsThisTurn = c.skipsThisTurn;
        s.conditions.push_back(std::move(k));
    }
    return s;
}

// The unit's conditions with their timing units from `timerOf`, which gives the unit of a
// snapshot's slot or null; a condition whose timing unit is not there loses its duration.
template <class TimerOf> void FillConditions(CUnit& u, const UnitSnapshot& s, TimerOf timerOf) {
    // Starts from nothing, so a second run on the same unit replaces its conditions: an appended
    // unit is filled once without timers and again when its timing units exist.
    u.m_conditions.clear();
    u.m_conditions.reserve(s.conditions.size());
    for (const ConditionSnapshot& k : s.conditions) {
        Condition c;
        c.name = k.name;
        c.timing = k.timing;
        c.secret = k.secret;
        c.timer = k.roundsLeft > 0 ? timerOf(k.timerSlot) : nullptr;
        c.roundsLeft = k.roundsLeft;
        c.skipsThisTurn = k.skipsThisTurn;
        // Comes after the copies above, so that they cannot put back a duration that was just
        // ended.
        if (!c.timer)
            EndDuration(c);
        u.m_conditions.push_back(std::move(c));
    }
}

// The fields a unit keeps wherever it goes, initiative apart.
void FillKept(CUnit& u, const UnitSnapshot& s) {
    u.m_strName = s.name;
    // A snapshot that says it has a portrait but holds no pixels restores a unit without one,
    // so the flag never claims a picture that is not there.
    u.m_bHasPicture = s.hasPicture && !s.picture.IsNull() ? 1 : 0;
    if (u.m_bHasPicture)
        u.m_picture = s.picture;
    u.m_nDamage = s.damage;
    u.m_nMaxDamage = s.maxDamage;
    u.m_bDead = s.dead;
    u.m_bPC = s.pc;
    u.m_bHidden = s.hidden;
}

// For a restore, which takes initiative, tie rank and group exactly as stored. Appending uses
// FillKept alone, because there the ranking has already set the initiative fields. Serial, slot
// and order are left to the caller.
void Fill(CUnit& u, const UnitSnapshot& s) {
    FillKept(u, s);
    u.m_nBaseIni = s.baseIni;
    u.m_nD20 = s.d20;
    u.m_nIni = s.ini;
    u.m_nTieRank = s.tieRank;
    u.m_nGroup = s.group;
}

BattleFault Fault(BattleFaultKind kind, int slot = -1, int condition = -1, int group = 0) {
    return {kind, slot, condition, group};
}

// The right length, every slot in range and no slot twice together mean that each unit is named
// exactly once, so a missing unit needs no check of its own. With three units and the order 0, 2,
// 2, the length passes and the second 2 is reported; slot 1 is the one left out.
BattleFault OrderFault(const BattleSnapshot& snapshot) {
    const int n = static_cast<int>(snapshot.units.size());
    if (static_cast<int>(snapshot.initiativeOrder.size()) != n)
        return Fault(BattleFaultKind::OrderNotEveryUnit);
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (const int slot : snapshot.initiativeOrder) {
        // Must precede the lookup in `seen`, which the slot indexes.
        if (slot < 0 || slot >= n)
            return Fault(BattleFaultKind::OrderNamesNoUnit, slot);
        if (seen[static_cast<std::size_t>(slot)])
            return Fault(BattleFaultKind::OrderNamesUnitTwice, slot);
        seen[static_cast<std::size_t>(slot)] = true;
    }
    return {};
}

BattleFault ConditionFault(const BattleSnapshot& snapshot) {
    const int n = static_cast<int>(snapshot.units.size());
    for (int slot = 0; slot < n; ++slot) {
        const std::vector<ConditionSnapshot>& conditions =
            snapshot.units[static_cast<std::size_t>(slot)].conditions;
        for (int k = 0; k < static_cast<int>(conditions.size()); ++k) {
            const ConditionSnapshot& c = conditions[static_cast<std::size_t>(k)];
            const bool timed = c.roundsLeft > 0;
            if (c.name.Text().empty())
                return Fault(BattleFaultKind::ConditionUnnamed, slot, k);
            // A negative duration counts as untimed here, so without a timing unit it would pass
            // the checks below.
            if (c.roundsLeft < 0)
                return Fault(BattleFaultKind::ConditionNegative, slot, k);
            // Duration and timing unit must come together: 3 rounds with slot -1 fails, and so
            // does 0 rounds with slot 2. A slot of -2 differs from kNoTimer and would pass as a
            // timing unit, hence the separate lower bound.
            if (timed != (c.timerSlot != ConditionSnapshot::kNoTimer) ||
                c.timerSlot < ConditionSnapshot::kNoTimer || c.timerSlot >= n)
                return Fault(BattleFaultKind::ConditionTimerAmiss, slot, k);
            if (c.skipsThisTurn && !timed)
                return Fault(BattleFaultKind::ConditionSkipUntimed, slot, k);
        }
    }
    return {};
}

// Every group numbered within range, with one initiative, and its members one after another in
// the order: a group apart would be split by the next sort. The order is sound.
BattleFault GroupFault(const BattleSnapshot& snapshot) {
    // Indexed by group number, 1 to kMaxUnits, so entry 0 stays unused. A last place of -1 means
    // that no member has been met yet.
    std::vector<int> lastPlace(static_cast<std::size_t>(kMaxUnits) + 1, -1);
    std::vector<int> initiative(static_cast<std::size_t>(kMaxUnits) + 1, 0);
    const int n = static_cast<int>(snapshot.initiativeOrder.size());
    for (int k = 0; k < n; ++k) {
        const int slot = snapshot.initiativeOrder[static_cast<std::size_t>(k)];
        const UnitSnapshot& u = snapshot.units[static_cast<std::size_t>(slot)];
        if (u.group == 0)
            continue;
        if (u.group < 0 || u.group > kMaxUnits)
            return Fault(BattleFaultKind::GroupOutOfRange, slot);
        const auto g = static_cast<std::size_t>(u.group);
        // Members must follow one another directly. For groups 1, 1, 0, 1 in initiative order, the
        // member at place 3 finds the last place 1 instead of 2, and the group is split.
        if (lastPlace[g] >= 0 && lastPlace[g] != k - 1)
            return Fault(BattleFaultKind::GroupSplit, -1, -1, u.group);
        if (lastPlace[g] >= 0 && initiative[g] != u.ini)
            return Fault(BattleFaultKind::GroupTwoInitiatives, -1, -1, u.group);
        lastPlace[g] = k;
        initiative[g] = u.ini;
    }
    return {};
}

} // namespace

bool UnitSnapshot::operator==(const UnitSnapshot& other) const {
    return name == other.name && hasPicture == other.hasPicture &&
           picture.SharesPixelsWith(other.picture) && damage == other.damage &&
           maxDamage == other.maxDamage && dead == other.dead && baseIni == other.baseIni &&
           d20 == other.d20 && ini == other.ini && tieRank == other.tieRank && pc == other.pc &&
           hidden == other.hidden && group == other.group && conditions == other.conditions;
}

bool IsSameBattle(const BattleSnapshot& a, const BattleSnapshot& b) {
    if (a.units.size() != b.units.size() || a.initiativeOrder != b.initiativeOrder ||
        a.current != b.current || a.round != b.round || a.groupByName != b.groupByName ||
        a.skipDead != b.skipDead)
        return false;
    // The sizes were found equal above, so one index serves both lists. Pixels are compared last,
    // after all the other fields of the unit have matched.
    for (std::size_t i = 0; i < a.units.size(); ++i) {
        const UnitSnapshot& x = a.units[i];
        const UnitSnapshot& y = b.units[i];
        if (!(x.name == y.name) || x.hasPicture != y.hasPicture || x.damage != y.damage ||
            x.maxDamage != y.maxDamage || x.dead != y.dead || x.baseIni != y.baseIni ||
            x.d20 != y.d20 || x.ini != y.ini || x.tieRank != y.tieRank || x.pc != y.pc ||
            x.hidden != y.hidden || x.group != y.group || x.conditions != y.conditions ||
            !x.picture.HasSamePixelsAs(y.picture))
            return false;
    }
    return true;
}

BattleSnapshot TakeSnapshot() {
    BattleSnapshot snapshot;
    snapshot.units.reserve(static_cast<std::size_t>(g_nUnits));
    for (int i = 0; i < g_nUnits; ++i)
        snapshot.units.push_back(SnapshotOf(*g_bySlot[i]));
    snapshot.initiativeOrder.reserve(static_cast<std::size_t>(g_nUnits));
    // Three cards of which the third acts first, then the first and the second, give 2, 0, 1.
    for (int i = 0; i < g_nUnits; ++i)
        snapshot.initiativeOrder.push_back(g_byIni[i]->m_nSlot);
    snapshot.current = g_pCurrent ? g_pCurrent->m_nSlot : BattleSnapshot::kNoCurrent;
    snapshot.round = g_nRound;
    snapshot.groupByName = g_bGroupByName;
    snapshot.skipDead = g_bSkipDead;
    return snapshot;
}

BattleFault FindBattleFault(const BattleSnapshot& snapshot) {
    const int n = static_cast<int>(snapshot.units.size());
    if (n > kMaxUnits)
        return Fault(BattleFaultKind::TooManyUnits);
    // Has to pass before GroupFault runs, which uses the order's slots as indexes into the units
    // without checking them.
    if (BattleFault fault = OrderFault(snapshot))
        return fault;
    if (snapshot.round < 1)
        return Fault(BattleFaultKind::RoundBelowOne);
    if (BattleFault fault = ConditionFault(snapshot))
        return fault;
    if (BattleFault fault = GroupFault(snapshot))
        return fault;
    // With no units, n is 0 and kNoCurrent is the one value that passes.
    if (snapshot.current < BattleSnapshot::kNoCurrent || snapshot.current >= n)
        return Fault(BattleFaultKind::CurrentMissing);
    return {};
}

bool IsRestorable(const BattleSnapshot& snapshot) {
    return !FindBattleFault(snapshot);
}

// Separate from the fault search: a battle can be restorable and still exceed these limits.
bool IsWithinKeptLimits(const BattleSnapshot& snapshot) {
    const auto fits = [](const SharedText& name) {
        return name.size() <= static_cast<std::size_t>(kMaxKeptNameLength);
    };
    for (const UnitSnapshot& unit : snapshot.units) {
        if (!fits(unit.name) ||
            unit.conditions.size() > static_cast<std::size_t>(kMaxConditionsPerUnit))
            return false;
        for (const ConditionSnapshot& condition : unit.conditions) {
            if (!fits(condition.name))
                return false;
        }
    }
    return true;
}

void RestoreSnapshot(const BattleSnapshot& snapshot) {
    assert(IsRestorable(snapshot) && "the snapshot cannot stand as a roster");
    // Both arrays point to the same units, so they are deleted through one of them only. Any CUnit
    // pointer kept from before the restore is invalid from here on.
    for (int i = 0; i < g_nUnits; ++i) {
        delete g_bySlot[i];
        g_bySlot[i] = nullptr;
        g_byIni[i] = nullptr;
    }
    g_nUnits = 0;
    g_pCurrent = nullptr;

    const int n = static_cast<int>(snapshot.units.size());
    for (int i = 0; i < n; ++i) {
        auto* u = new CUnit(snapshot.units[static_cast<std::size_t>(i)].serial);
        Fill(*u, snapshot.units[static_cast<std::size_t>(i)]);
        u->m_nSlot = i;
        g_bySlot[i] = u;
    }
    for (int k = 0; k < n; ++k) {
        CUnit* u = g_bySlot[snapshot.initiativeOrder[static_cast<std::size_t>(k)]];
        // Orders count from 1, slots from 0. Nothing is sorted: the stored order is taken as it
        // stands, along with the stored tie ranks.
        u->m_nOrder = k + 1;
        g_byIni[k] = u;
    }
    g_nUnits = n;
    // Waits until all units exist, since a condition on the first card may be timed by the last
    // one.
    for (int i = 0; i < n; ++i)
        FillConditions(*g_bySlot[i], snapshot.units[static_cast<std::size_t>(i)],
                       [](int slot) { return slot >= 0 ? g_bySlot[slot] : nullptr; });
    if (snapshot.current != BattleSnapshot::kNoCurrent)
        g_pCurrent = g_bySlot[snapshot.current];
    g_nRound = snapshot.round;
    g_bGroupByName = snapshot.groupByName;
    g_bSkipDead = snapshot.skipDead;
}

CUnit* AppendUnitFrom(const UnitSnapshot& unit) {
    assert(g_nUnits < kMaxUnits && "no room for another unit");
    // A d20 of 0 marks a unit that did not roll. A unit with base 3, d20 12 and initiative 15 that
    // now draws 7 gets 10; one with initiative 15 and d20 0 keeps 15.
    CUnit* u = AppendRankedUnit(unit.baseIni, /*rolls=*/unit.d20 != 0, /*fixedIni=*/unit.ini);
    FillKept(*u, unit);
    // Its timing units may not be appended yet, so all durations are dropped for now;
    // TimeAppendedConditions fills the conditions again from the same snapshot.
    FillConditions(*u, unit, [](int) -> CUnit* { return nullptr; });
    return u;
}

// Run after the whole batch is appended, with added[i] made from units[i]. A condition timed by
// slot 1 then gets added[1]; if only one unit was added, it finds none and stays without a
// duration.
void TimeAppendedConditions(const std::vector<UnitSnapshot>& units,
                            const std::vector<CUnit*>& added) {
    const auto timerOf = [&](int slot) -> CUnit* {
        return slot >= 0 && static_cast<std::size_t>(slot) < added.size()
                   ? added[static_cast<std::size_t>(slot)]
                   : nullptr;
    };
    for (std::size_t i = 0; i < added.size() && i < units.size(); ++i) {
        FillConditions(*added[i], units[i], timerOf);
        // The turn is elsewhere: a new unit's own turn has not begun.
        for (Condition& c : added[i]->m_conditions)
            c.skipsThisTurn = false;
    }
}

// Translates the battle's group numbers into ones free in this roster. If groups 1 and 2 are taken
// here, the batch's group 1 becomes 3 and its next group 4.
void GroupAppendedUnits(const std::vector<UnitSnapshot>& units, const std::vector<CUnit*>& added) {
    std::vector<int> groupHere(static_cast<std::size_t>(kMaxUnits) + 1, 0);
    for (std::size_t i = 0; i < added.size() && i < units.size(); ++i) {
        const int g = units[i].group;
        // Ungrouped units stay so, and a number beyond the table is passed over before it can
        // index it.
        if (g <= 0 || g > kMaxUnits)
            continue;
        int& here = groupHere[static_cast<std::size_t>(g)];
        if (here == 0)
            here = UnusedGroup();
        // Joining at once makes the number count as used, so the next call of UnusedGroup gives
        // another group a different one.
        JoinGroup(added[i], here);
    }
}
