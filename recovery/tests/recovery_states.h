// States of the main window that the tests keep, and the portraits in them: noise made from a
// seed, so that the same seed always gives the same pixels and another seed other ones.
#pragma once

#include "battle_file/tests/battle_files.h"
#include "recovery/recovery.h"

#include <QString>

#include <vector>

inline CImage SeededPortrait(quint32 seed) {
    return NoisePortrait(QSize(60, 80), seed, /*alpha=*/false);
}

// `units` units of equal initiative, each with the next of one load per seed in turn (none when
// there are no seeds); the first one's turn.
inline RecoveryState BattleOfPortraits(const std::vector<quint32>& seeds, int units) {
    std::vector<CImage> loads;
    for (const quint32 seed : seeds)
        loads.push_back(SeededPortrait(seed));
    RecoveryState state;
    for (int slot = 0; slot < units; ++slot) {
        UnitSnapshot unit =
            MakeUnit(QStringLiteral("Unit %1").arg(slot + 1).toStdU16String(), 10, units - slot);
        if (!loads.empty()) {
            unit.hasPicture = true;
            unit.picture = loads[static_cast<std::size_t>(slot) % loads.size()];
        }
        state.battle.units.push_back(unit);
        state.battle.initiativeOrder.push_back(slot);
    }
    state.battle.current = units > 0 ? 0 : BattleSnapshot::kNoCurrent;
    return state;
}
