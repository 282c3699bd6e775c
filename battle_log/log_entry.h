// The entry a step leaves in the battle's log: the sentence a screen reader hears for it, or,
// for a change that is not said aloud (a condition given, a name changed), the units it changed.
#pragma once

#include "roster/battle_log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BattleSnapshot;

// Nothing when the step changed nothing of the battle. `ended` as ChangeSentence takes it.
std::optional<BattleLogEntry> LogEntryFor(const BattleSnapshot& before, const BattleSnapshot& after,
                                          const std::vector<std::u16string>& ended,
                                          std::int64_t msecsSinceEpoch);
