/*
 * Turns the difference between two snapshots of a battle into one log entry. The spoken sentence
 * is asked for first; only when it is empty are the units compared, so a silent change still
 * leaves a row.
 */
#include "battle_log/log_entry.h"

#include "battle_list/change_sentence.h"
#include "platform/filled_text.h"
#include "roster/snapshot.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The units in both battles whose conditions, or anything else, differ, by their names now.
std::u16string ChangedUnits(const BattleSnapshot& before, const BattleSnapshot& after,
                            bool conditionsOnly) {
    QStringList names;
    // Units are paired by their place in the list, and only places present in both snapshots are
    // compared: with 3 units before and 4 after, n is 3 and the fourth is not named.
    const std::size_t n = std::min(before.units.size(), after.units.size());
    for (std::size_t i = 0; i < n; ++i) {
        const UnitSnapshot& was = before.units[i];
        const UnitSnapshot& now = after.units[i];
        const bool changed = conditionsOnly ? was.conditions != now.conditions : !(was == now);
        if (changed)
            names << QString::fromStdU16String(now.name);
    }
    return names.join(QStringLiteral(", ")).toStdU16String();
}

} // namespace

std::optional<BattleLogEntry> LogEntryFor(const BattleSnapshot& before, const BattleSnapshot& after,
                                          const std::vector<std::u16string>& ended,
                                          std::int64_t msecsSinceEpoch) {
    std::u16string sentence = ChangeSentence(before, after, ended);
    if (sentence.empty()) {
        // Conditions come before other differences: when one unit's conditions and another's name
        // changed in the same step, only the first unit is named.
        if (const std::u16string units = ChangedUnits(before, after, true); !units.empty())
            sentence =
                Filled(QCoreApplication::translate("BattleLog", "Conditions changed: %1."), units);
        else if (const std::u16string others = ChangedUnits(before, after, false); !others.empty())
            sentence = Filled(QCoreApplication::translate("BattleLog", "Changed: %1."), others);
        else if (!IsSameBattle(before, after))
            sentence =
                QCoreApplication::translate("BattleLog", "The battle changed.").toStdU16String();
        else
            return std::nullopt;
    }
    BattleLogEntry entry;
    // The round is the one the step led to, not the one it started in.
    entry.round = after.round;
    entry.msecsSinceEpoch = msecsSinceEpoch;
    entry.sentence = std::move(sentence);
    return entry;
}
