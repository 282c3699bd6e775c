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
// timed lose their duration and stay until removed, as nothing is left to count them down.
CUnit* AppendUnit();
void RemoveUnit(int slot, const std::function<void()>& handOver);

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
// conditions timed by the end of the turn it ends and by the start of the turn it begins, and
// ends those that reach 0 (ConditionsEndedByLastTurn). New Battle starts round 1 again and ends
// every condition with a duration. Both need at least one unit.
extern int g_nRound;
void NextTurn();
void NewBattle();
// Whether any unit has a condition with a duration, which a Next Step may count down.
bool HasTimedConditions();
// What the last NextTurn ended, as "Stunned on Goblin 2".
const std::vector<std::u16string>& ConditionsEndedByLastTurn();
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
