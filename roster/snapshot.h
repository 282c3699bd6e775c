// A copy of the whole battle, taken from the roster and put back into it as one: every unit's
// fields in card order, the initiative order and whose turn it is.
//
// It holds values, not units, so it stays valid whatever later happens to the roster, and its
// portraits and names share their pixels and characters with the units they were taken from.
// Knowing nothing of windows, it leaves the board's page and any repaint to the caller.
#pragma once

#include "picture/image.h"
#include "roster/battle_log.h"
#include "roster/condition.h"
#include "roster/shared_text.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CUnit;

// A condition as a snapshot keeps it: its timing unit by card slot.
struct ConditionSnapshot {
    static constexpr int kNoTimer = -1;

    SharedText name;
    int roundsLeft = 0;
    ConditionTiming timing = ConditionTiming::EndOfTurn;
    int timerSlot = kNoTimer;
    bool secret = false;
    bool skipsThisTurn = false;

    bool operator==(const ConditionSnapshot& other) const = default;
};

struct UnitSnapshot {
    SharedText name; // shares its characters with the unit it was taken from
    bool hasPicture = false;
    CImage picture;
    int damage = 0;
    int maxDamage = 0;
    int dead = 0;
    int baseIni = 0;
    int d20 = 0;
    int ini = 0;
    int tieRank = 0;
    int pc = 0;
    int hidden = 0;
    int group = 0;
    std::vector<ConditionSnapshot> conditions;
    // The unit's serial where the roster took the snapshot, which a restore gives the unit made
    // again; 0 where it came from elsewhere (a file), for a new one. No part of the battle, so
    // not compared.
    std::uint64_t serial = 0;

    // Equal when every field is, and both portraits are absent or share one load's pixels.
    bool operator==(const UnitSnapshot& other) const;
};

struct BattleSnapshot {
    static constexpr int kNoCurrent = -1;

    std::vector<UnitSnapshot> units;  // card order
    std::vector<int> initiativeOrder; // card slots, first to act first
    int current = kNoCurrent;         // card slot of the unit whose turn it is
    int round = 1;
    bool groupByName = false;
    bool skipDead = false; // Next Step passes over dead units
    // What happened so far. The roster does not hold it: TakeSnapshot leaves it empty and
    // RestoreSnapshot passes it by, and the window that keeps the history carries it from one
    // battle to the next. No part of what makes two battles equal.
    KeptLog log;

    bool operator==(const BattleSnapshot& other) const = default;
};

BattleSnapshot TakeSnapshot();

// The battle with the log it goes on with, as a snapshot taken from the roster lacks it.
inline BattleSnapshot WithLog(BattleSnapshot battle, KeptLog log) {
    battle.log = std::move(log);
    return battle;
}

// True when the two battles are the same to the user: equal in every field, with portraits of the
// same pixels, even where one came from a file and the other from the load it was saved from.
bool IsSameBattle(const BattleSnapshot& a, const BattleSnapshot& b);

// What keeps a snapshot from standing as a roster. A battle can stand with at most kMaxUnits
// units, an initiative order that names every slot exactly once, a round of at least 1,
// conditions with a name, no negative duration, a timing unit that exists exactly when they have
// a duration and a skipped turn only when they have one; groups numbered from 1 to kMaxUnits,
// each with one initiative and standing together in the order; and a current unit that exists
// (or none, as an empty battle must have). These are the battle's rules wherever it comes from:
// the program's own steps, undo, recovery or a file, whose reader names the fault as its reason.
enum class BattleFaultKind {
    None,
    TooManyUnits,
    OrderNotEveryUnit,   // the order is not as long as the units
    OrderNamesNoUnit,    // `slot`, a slot no unit has
    OrderNamesUnitTwice, // `slot`
    RoundBelowOne,
    ConditionUnnamed,     // `slot`'s condition `condition`
    ConditionNegative,    // a negative duration
    ConditionTimerAmiss,  // a timing unit without a duration, or none or one that does not exist
    ConditionSkipUntimed, // a skipped turn without a duration
    GroupOutOfRange,      // `slot`'s group
    GroupSplit,           // `group`
    GroupTwoInitiatives,  // `group`
    CurrentMissing,
};
struct BattleFault {
    BattleFaultKind kind = BattleFaultKind::None;
    int slot = -1;
    int condition = -1;
    int group = 0;

    explicit operator bool() const { return kind != BattleFaultKind::None; }
};

// The first fault found, in the order above; none for a battle that can stand.
BattleFault FindBattleFault(const BattleSnapshot& snapshot);
// True when the snapshot can stand as a roster: it has no fault.
bool IsRestorable(const BattleSnapshot& snapshot);

// True when no name is longer than kMaxKeptNameLength and no unit has more than
// kMaxConditionsPerUnit conditions: what the files' readers take, and so all that their writers
// may write.
bool IsWithinKeptLimits(const BattleSnapshot& snapshot);

// Replaces every unit of the roster with the snapshot's, numbering slots and orders afresh.
// The caller checks IsRestorable first.
void RestoreSnapshot(const BattleSnapshot& snapshot);

// Appends a new unit made from a snapshot of one, as Add would add it: it keeps the name, the
// portrait, the damage, the maximum, the dead mark, the base initiative, the PC mark, the hidden
// mark and the conditions (timed by `timers`, the new units by the snapshot's slots, where a
// condition's timing unit is among them; else they lose their duration); a unit
// that rolled draws a new d20, one that did not keeps its initiative; and it takes its place in
// the initiative order by a fresh tie-break. The turn stays where it is. The caller checks
// g_nUnits < kMaxUnits first.
CUnit* AppendUnitFrom(const UnitSnapshot& unit);
// Times the conditions of units appended from a battle's units; `added` holds the new unit of
// each of the battle's slots, in its card order.
void TimeAppendedConditions(const std::vector<UnitSnapshot>& units,
                            const std::vector<CUnit*>& added);
// Groups units appended from a battle's units as the battle grouped them, each group a new one
// here; the first member of each keeps its roll and the others join it.
void GroupAppendedUnits(const std::vector<UnitSnapshot>& units, const std::vector<CUnit*>& added);
