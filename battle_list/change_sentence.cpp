#include "battle_list/change_sentence.h"

#include "battle_list/unit_sentence.h"
#include "roster/snapshot.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace {

// More units than this changed at once are counted, not named: a screen reader's user hears a
// battle opened in one breath and reads the list for the rest.
constexpr std::size_t kMostNamed = 3;

QString Name(const UnitSnapshot& unit) {
    return QString::fromStdU16String(unit.name.Text());
}

QString Damage(const UnitSnapshot& unit) {
    QString text = unit.maxDamage > 0
                       ? QStringLiteral("%1, damage %2 of %3")
                             .arg(Name(unit))
                             .arg(unit.damage)
                             .arg(unit.maxDamage)
                       : QStringLiteral("%1, damage %2").arg(Name(unit)).arg(unit.damage);
    if (unit.dead)
        text += QStringLiteral(", dead");
    return text + u'.';
}

// What changed of one unit that stayed in its card slot.
void UnitChanges(const UnitSnapshot& was, const UnitSnapshot& is, QStringList& said) {
    if (was.damage != is.damage || was.maxDamage != is.maxDamage || was.dead != is.dead)
        said << Damage(is);
    if (was.hidden != is.hidden)
        said << (is.hidden ? QStringLiteral("%1 hidden from the players.")
                           : QStringLiteral("%1 shown to the players."))
                    .arg(Name(is));
    if (was.name != is.name)
        said << QStringLiteral("%1 is now %2.").arg(Name(was), Name(is));
    if (was.hasPicture != is.hasPicture || !was.picture.SharesPixelsWith(is.picture))
        said << (is.hasPicture ? QStringLiteral("%1 has a new portrait.")
                               : QStringLiteral("%1 has no portrait."))
                    .arg(Name(is));
}

int IniChanges(const BattleSnapshot& before, const BattleSnapshot& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.units.size(); ++i)
        changed += before.units[i].ini != after.units[i].ini ? 1 : 0;
    return changed;
}

} // namespace

std::u16string ChangeSentence(const BattleSnapshot& before, const BattleSnapshot& after,
                              const std::vector<std::u16string>& ended) {
    QStringList said;
    if (after.round != before.round)
        said << QStringLiteral("Round %1.").arg(after.round);
    const bool turnPassed = after.current != before.current;
    if (turnPassed)
        said << TurnSentence();
    if (!ended.empty()) {
        QStringList names;
        for (const std::u16string& each : ended)
            names << QString::fromStdU16String(each);
        said << QStringLiteral("Ended: ") + names.join(QStringLiteral(", ")) + u'.';
    }
    const std::size_t common = std::min(before.units.size(), after.units.size());
    if (before.units.size() == after.units.size()) {
        QStringList units;
        for (std::size_t i = 0; i < common; ++i)
            UnitChanges(before.units[i], after.units[i], units);
        if (static_cast<std::size_t>(units.size()) > kMostNamed)
            said << QStringLiteral("%1 changes.").arg(units.size());
        else
            said << units;
        const int reranked = IniChanges(before, after);
        if (reranked == 1) {
            for (std::size_t i = 0; i < common; ++i) {
                if (before.units[i].ini == after.units[i].ini)
                    continue;
                const auto place = std::find(after.initiativeOrder.begin(),
                                             after.initiativeOrder.end(), static_cast<int>(i));
                said << QStringLiteral("%1, initiative %2, place %3 of %4.")
                            .arg(Name(after.units[i]))
                            .arg(after.units[i].ini)
                            .arg(place - after.initiativeOrder.begin() + 1)
                            .arg(after.units.size());
            }
        } else if (reranked > 1 && !after.initiativeOrder.empty() && !turnPassed) {
            said << QStringLiteral("New order: %1 first.")
                        .arg(Name(after.units[after.initiativeOrder.front()]));
        }
    } else if (after.units.size() > before.units.size() + kMostNamed) {
        said << QStringLiteral("%1 units added.").arg(after.units.size() - before.units.size());
    } else if (after.units.size() > before.units.size()) {
        // Units are added at the end of the card order.
        for (std::size_t i = before.units.size(); i < after.units.size(); ++i)
            said << QStringLiteral("%1 added, initiative %2.")
                        .arg(Name(after.units[i]))
                        .arg(after.units[i].ini);
    } else {
        // The units after a removed one move up a card; the first that differs is the one gone.
        std::size_t gone = 0;
        while (gone < after.units.size() && before.units[gone].name == after.units[gone].name)
            ++gone;
        const std::size_t count = before.units.size() - after.units.size();
        if (count > kMostNamed)
            said << QStringLiteral("%1 units removed.").arg(count);
        for (std::size_t i = gone; count <= kMostNamed && i < gone + count; ++i)
            said << QStringLiteral("%1 removed.").arg(Name(before.units[i]));
    }
    if (after.units.empty() && !before.units.empty())
        said << TurnSentence();
    return said.join(u' ').toStdU16String();
}
