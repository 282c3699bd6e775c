// What a screen reader says after a change of the battle, in the order a game master needs it:
// the round, whose turn it is, the conditions that ended, then what changed of each unit (its
// damage, its hidden mark, its initiative, its portrait), the units added or removed, and the
// new order after a new battle. "Round 3. Goblin 2 acts now; next: Orc. Ended: Stunned on Orc."
// Each unit is named by its first characters (roster/spoken_name.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CBattle;
class QWidget;
struct BattleSnapshot;

// Every change of the battle from now on is said to screen readers for `window`, as the sentence
// below, and the conditions it left uncounted after it; nothing is said of the first battle the
// window shows. Until the window ends.
void AnnounceChanges(const CBattle& battle, QWidget* window);

// `after` is the battle the roster holds now; `ended` names the conditions the change ended, as
// the battle list's status line names them. Empty when nothing a player of the battle hears of
// changed. Many units changed at once (a battle opened) are counted rather than named.
std::u16string ChangeSentence(const BattleSnapshot& before, const BattleSnapshot& after,
                              const std::vector<std::u16string>& ended);

// "Goblin 2, initiative 14, place 3 of 5.": the unit at card slot `slot`, as a change of its
// initiative is said.
std::u16string InitiativeSentence(const BattleSnapshot& battle, std::size_t slot);
