// What the battle list and the board's accessible cards say of one unit: the texts of the list's
// columns and the one sentence a screen reader reads for the unit, such as
// "Goblin 2, initiative 14, damage 3 of 7, acting now".
#pragma once

#include <QString>

class CUnit;
struct Condition;

// The name as the roster holds it, every code unit kept.
QString UnitName(const CUnit& unit);
// "base + d20 = result", as the Properties dialog shows the three, and ", group N" for a unit
// that shares its roll.
QString InitiativeText(const CUnit& unit);
// "damage / maximum".
QString DamageText(const CUnit& unit);
// "acting now", "next", "dead" or a combination such as "acting now, dead"; empty for none.
QString StateText(const CUnit& unit);
// The conditions, as "Stunned 1, Blessed, Hexed 2 (secret)": a timed one with its rounds left.
QString ConditionsText(const CUnit& unit);
// "shown" or "hidden", for the players.
QString ShownText(const CUnit& unit);
// The unit in one sentence, its conditions and a hidden mark included. A sentence names a unit by
// its first characters (roster/spoken_name.h).
QString UnitSentence(const CUnit& unit);
// Who acts now and who is next, for the list's status line: "Goblin 2 acts now; next: Orc.".
QString TurnSentence();
// One condition as a tag or a list entry shows it: "Stunned 1", "Blessed".
QString ConditionLabel(const Condition& condition);
