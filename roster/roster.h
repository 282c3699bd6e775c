// The battle roster: units in card order and in initiative order, and whose turn it is; the
// random draws that decide initiative; and the conversions between numbers and the text the
// user types.
//
// It draws nothing and uses no window service; the board repaints after every change. Every
// operation runs on the user-interface thread.
#pragma once

#include "roster/unit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kMaxUnits = 50;
constexpr int kMaxNameLength = 15;

extern CUnit* g_bySlot[kMaxUnits];
extern CUnit* g_byIni[kMaxUnits];
extern int g_nUnits;
extern CUnit* g_pCurrent;

// Membership. The caller checks g_nUnits < kMaxUnits before appending; the new unit is last in
// both orders and has no m_nOrder until the caller sorts. RemoveUnit runs handOver first when
// the unit is current, so the turn passes on before anything changes; conditions the removed unit
// timed lose their duration and stay until removed, as nothing is left to count them down, and
// it returns them, as "Blessed on Goblin 2".
CUnit* AppendUnit();
std::vector<std::u16string> RemoveUnit(int slot, const std::function<void()>& handOver);

// Initiative.
void SeedRandom(std::uint32_t seed);
int NextRandom();
int RollD20();
void BreakTies(CUnit* x);
void SortByInitiative();
void RenumberOrder();
int ChangeInitiative(CUnit* u, int value);
// Appends a unit with base initiative `baseIni` and ranks it, as Add does: a d20 is drawn for
// every new unit, so the sequence of draws does not depend on whether the roll is used. A unit
// that rolls adds it to its base; one that does not has initiative `fixedIni` and d20 0. The
// caller checks g_nUnits < kMaxUnits first.
CUnit* AppendRankedUnit(int baseIni, bool rolls, int fixedIni);

// Turns, rounds and battles. A battle starts in round 1; the round goes up by one whenever the
// turn passes from the last unit in initiative order to the first. Next Step counts down the
// conditions timed by the end of the turn it ends and by the start of the turn it begins, ends
// those that reach 0 and returns them, as "Stunned on Goblin 2". New Battle starts round 1 again
// and ends every condition with a duration. Both need at least one unit.
extern int g_nRound;
std::vector<std::u16string> NextTurn();
void NewBattle();
// A total a player reports for a unit at New Battle, which stands for that unit's roll: its d20
// becomes the total less its base, as Properties' Result is base + d20, and its place among equal
// results is drawn as a roll's is. The caller keeps `total` at or above the unit's base.
struct ReportedTotal {
    CUnit* unit = nullptr;
    int total = 0;
};
// New Battle, where the units in `reported` take their totals instead of a roll; with none it is
// exactly NewBattle().
void NewBattle(const std::vector<ReportedTotal>& reported);
// Skip the dead: with the option on, Next Step passes over dead units, and the round still goes up
// exactly when the turn passes the top of the order; when every unit is dead no unit acts. The
// unit after the current one (UnitAfterCurrent, ShownUnitAfterCurrent) is then the next living
// one. Off, nothing here changes.
extern bool g_bSkipDead;
// Whether Next Step would pass over the unit.
bool IsSkipped(const CUnit& u);
// The unit acts now, out of turn: the round stays, nothing counts down, and a condition whose end
// of turn was to be passed over no longer is, as the turn it belonged to is over.
void GiveTurnTo(CUnit* u);
// Whether any unit has a condition with a duration, which a Next Step may count down.
bool HasTimedConditions();
// The unit Next Step gives the turn to: the one after the current unit in initiative order, or
// the first while no unit has the turn. Null without units.
const CUnit* UnitAfterCurrent();
// The unit the players see as next: the first after the current unit in initiative order that is
// not hidden from them, wrapping round to the current unit itself last, or the first shown unit
// while no unit has the turn. Null without a shown unit.
const CUnit* ShownUnitAfterCurrent();

// Damage. A unit is dead exactly when it has a maximum and its damage has reached it; the badge's
// left click adds one damage (stopping at the 32-bit end) and its right click takes one away
// unless the damage is 0, each keeping the dead mark to that rule.
bool IsDeadByDamage(int damage, int maxDamage);
void DamageByOne(CUnit* u);
void HealByOne(CUnit* u);
// An amount at once, exactly as that many clicks: a positive amount as left clicks, a negative
// one as right clicks, 0 as none.
void ApplyDamageAmount(CUnit* u, std::int32_t amount);

// Group initiative. Units of one group (the same m_nGroup above 0) share one roll and one
// initiative, and always stand together in the initiative order, in consecutive tie ranks, at the
// place of the member that comes first; each keeps its own base, damage, conditions and turn. A
// group rolls one d20 at New Battle, and acts there on the best result among its members. A unit
// that joins a group takes the group's d20 and initiative, so the order of those already there
// stays as it was. With g_bGroupByName on, Add puts each numbered unit ("Orc1", "Orc2") into the
// group of its name.
extern bool g_bGroupByName;
bool HasGroups();
// The number a new group takes: the smallest that no unit's group uses.
int UnusedGroup();
// The name without its trailing number, or empty when the name has none or is only a number.
std::u16string NumberedNameStem(const std::u16string& name);
// Makes the units one new group, taking the group's initiative and d20 from the one first in the
// order. Units of other groups leave them.
void GroupUnits(const std::vector<CUnit*>& units);
void UngroupUnits(const std::vector<CUnit*>& units);
// Puts a unit into a group, taking its d20 and initiative when it has other members.
void JoinGroup(CUnit* u, int group);
// Puts a numbered unit into the group of its name, a new one when none is there.
void JoinGroupOfName(CUnit* u);
// Turns the option on or off; on, it groups the numbered units of each name that are in no group.
void SetGroupByName(bool on);
// Gathers every group at the place of its first member, in consecutive tie ranks. An order
// without groups is left exactly as it is.
void KeepGroupsTogether();

// Numeric text. A value beyond the 32-bit range stops at the nearest end of it, here and in
// every sum of numbers the user typed, so a huge entry stays huge and never turns negative.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b);
std::int32_t ParseDecimal(const std::u16string& text);
void FormatDecimal(std::int32_t value, std::u16string& text);
std::int32_t ParseInitiativeText(const std::u16string& text);
bool IncrementNameNumber(std::u16string& text);

// The name Add gives a unit from the Name box: cuts the box's own text to kMaxNameLength and
// returns the name, "NoName" for an empty box.
std::u16string TakeEntryName(std::u16string& entryText);
