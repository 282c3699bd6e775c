// A condition on a unit ("Stunned", "Blessed"), with an optional duration in rounds that counts
// down on the turns of one unit, the timing unit: at the start or at the end of each of its turns.
//
// A duration of N rounds lasts N of the timing unit's turns: a condition with an end-of-turn
// timing given while its timing unit acts does not count that turn, so "1 round" given on a
// goblin's own turn still lasts through its next one.
#pragma once

#include "roster/shared_text.h"

#include <string>

class CUnit;

enum class ConditionTiming { StartOfTurn, EndOfTurn };

struct Condition {
    SharedText name;
    int roundsLeft = 0; // 0: lasts until removed
    ConditionTiming timing = ConditionTiming::EndOfTurn;
    const CUnit* timer = nullptr; // whose turns count it down; null while it has no duration
    bool secret = false;          // hidden from the players
    bool skipsThisTurn = false;   // given during its timer's turn, which does not count
};

// The common conditions, offered for completion; any other name may be typed.
extern const char16_t* const kCommonConditions[15];

// How what the roster reports names a condition on a unit ("Stunned on Goblin 2"): in English
// until the program sets the phrase of the user's language. The unit is named as a sentence for
// a screen reader names it (roster/spoken_name.h), since the report is said aloud.
using ConditionOnUnitPhrase = std::u16string (*)(const std::u16string& condition,
                                                 const std::u16string& unit);
void SetConditionOnUnitPhrase(ConditionOnUnitPhrase phrase);
std::u16string ConditionOnUnit(const std::u16string& condition, const std::u16string& unit);

// Makes the condition last until removed; its timing goes back to the default, so two untimed
// conditions of one name are equal however they were made.
void EndDuration(Condition& condition);

// Gives `unit` the condition. A timed condition without a timer is timed by the unit itself; one
// given while its timer acts does not count that turn's end.
void AddCondition(CUnit& unit, Condition condition);

// Puts `condition` in place of the unit's condition at `index`, keeping its place in the list.
// A new duration, timing or timer is timed as AddCondition times a new condition, from this
// moment; a change of the name or the secrecy alone leaves the count where it was.
void ChangeCondition(CUnit& unit, int index, Condition condition);
