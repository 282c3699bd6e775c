/*
 * Puts the difference between two battle snapshots into words for screen readers. AnnounceChanges
 * listens to the battle's changed signal and hands both snapshots to ChangeSentence, which gathers
 * finished sentences in a list and joins them with spaces. Units are matched by card slot, so they
 * are compared one by one only while both snapshots hold equally many; otherwise the units added
 * or removed are told instead. Where a list would grow long, a count takes its place.
 */
#include "battle_list/change_sentence.h"

#include "battle/battle.h"
#include "battle_list/unit_sentence.h"
#include "platform/filled_text.h"
#include "roster/snapshot.h"
#include "roster/spoken_name.h"
#include "screen_reader/announcer.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace {

// More units than this changed at once are counted, not named: a screen reader's user hears a
// battle opened in one breath and reads the list for the rest.
constexpr std::size_t kMostNamed = 3;

// A count as the translation's plural forms take it; a battle holds far fewer.
template <class Size> int Count(Size n) {
    return static_cast<int>(n);
}

// The view is copied with its length given, so the spoken part of a name needs no terminator where
// it ends.
QString Name(const UnitSnapshot& unit) {
    const std::u16string_view name = SpokenName(unit.name.Text());
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

// A maximum of 0 or less means none is known, and the short form is used. With damage 7 of 12 on a
// dead unit the text grows to "Goblin 2, damage 7 of 12, dead." since the full stop is added last.
QString Damage(const UnitSnapshot& unit) {
    QString text = unit.maxDamage > 0
                       ? QCoreApplication::translate("ChangeSentence", "%1, damage %2 of %3")
                             .arg(Name(unit))
                             .arg(unit.damage)
                             .arg(unit.maxDamage)
                       : QCoreApplication::translate("ChangeSentence", "%1, damage %2")
                             .arg(Name(unit))
                             .arg(unit.damage);
    if (unit.dead)
        text += QCoreApplication::translate("ChangeSentence", ", dead");
    return text + u'.';
}

// What changed of one unit that stayed in its card slot.
void UnitChanges(const UnitSnapshot& was, const UnitSnapshot& is, QStringList& said) {
    // Damage, its maximum and death share one sentence, so a blow that also kills adds one entry
    // here, not two.
    if (was.damage != is.damage || was.maxDamage != is.maxDamage || was.dead != is.dead)
        said << Damage(is);
    if (was.hidden != is.hidden)
        said << (is.hidden
                     ? QCoreApplication::translate("ChangeSentence", "%1 hidden from the players.")
                     : QCoreApplication::translate("ChangeSentence", "%1 shown to the players."))
                    .arg(Name(is));
    if (was.pc != is.pc)
        said << (is.pc ? QCoreApplication::translate("ChangeSentence", "%1 is a player character.")
                       : QCoreApplication::translate("ChangeSentence",
                                                     "%1 is no longer a player character."))
                    .arg(Name(is));
    // Both names go into one arg call, which fills the places in a single pass: a "%2" inside the
    // old name stays as it is.
    if (was.name != is.name)
        said << QCoreApplication::translate("ChangeSentence", "%1 is now %2.")
                    .arg(Name(was), Name(is));
    // One portrait put in place of another leaves hasPicture unchanged, so the pictures themselves
    // are compared as well.
    if (was.hasPicture != is.hasPicture || !was.picture.SharesPixelsWith(is.picture))
        said << (is.hasPicture
                     ? QCoreApplication::translate("ChangeSentence", "%1 has a new portrait.")
                     : QCoreApplication::translate("ChangeSentence", "%1 has no portrait."))
                    .arg(Name(is));
}

// Units that joined a group or left one, named up to a few, else counted.
void GroupChanges(const BattleSnapshot& before, const BattleSnapshot& after, QStringList& said) {
    // The loop below counts over `before` and reads `after` at the same index, so both must hold
    // equally many units. ChangeSentence calls this only then.
    QStringList grouped;
    QStringList ungrouped;
    for (std::size_t i = 0; i < before.units.size(); ++i) {
        const UnitSnapshot& was = before.units[i];
        const UnitSnapshot& is = after.units[i];
        // Group 0 is no group. A unit going from group 1 to group 2 counts as grouped; only a move
        // to 0 counts as ungrouped.
        if (was.group == is.group)
            continue;
        (is.group != 0 ? grouped : ungrouped) << Name(is);
    }
    // Three names are still read out; a fourth turns the list into a count. The two lists are
    // judged apart, so one may be named while the other is counted.
    const auto many = [](const QStringList& names) {
        return static_cast<std::size_t>(names.size()) > kMostNamed;
    };
    const QString comma = QStringLiteral(", ");
    if (!grouped.isEmpty())
        said << (many(grouped) ? QCoreApplication::translate("ChangeSentence", "%n units grouped.",
                                                             nullptr, Count(grouped.size()))
                               : QCoreApplication::translate("ChangeSentence", "Grouped: %1.")
                                     .arg(grouped.join(comma)));
    if (!ungrouped.isEmpty())
        said << (many(ungrouped)
                     ? QCoreApplication::translate("ChangeSentence", "%n units ungrouped.", nullptr,
                                                   Count(ungrouped.size()))
                     : QCoreApplication::translate("ChangeSentence", "Ungrouped: %1.")
                           .arg(ungrouped.join(comma)));
    if (before.groupByName != after.groupByName)
        said << (after.groupByName
                     ? QCoreApplication::translate(
                           "ChangeSentence", "Numbered units of one name roll once as a group.")
                     : QCoreApplication::translate("ChangeSentence", "New units roll alone."));
    if (before.skipDead != after.skipDead)
        said << (after.skipDead
                     ? QCoreApplication::translate("ChangeSentence", "Dead units are passed over.")
                     : QCoreApplication::translate("ChangeSentence",
                                                   "Dead units take their turns."));
}

// Needs equally many units in both snapshots, like GroupChanges. The caller tells three cases
// apart by the result: none, exactly one, or several.
int IniChanges(const BattleSnapshot& before, const BattleSnapshot& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.units.size(); ++i)
        changed += before.units[i].ini != after.units[i].ini ? 1 : 0;
    return changed;
}

} // namespace

// The order holds card slots, and the position found in it counts from 0, hence the 1 added. With
// the order 2, 0, 1 the unit at slot 0 is found at position 1 and reads "place 2 of 3". `slot`
// must be an index into battle.units.
std::u16string InitiativeSentence(const BattleSnapshot& battle, std::size_t slot) {
    const auto place = std::find(battle.initiativeOrder.begin(), battle.initiativeOrder.end(),
                                 static_cast<int>(slot));
    return QCoreApplication::translate("ChangeSentence", "%1, initiative %2, place %3 of %4.")
        .arg(Name(battle.units[slot]))
        .arg(battle.units[slot].ini)
        .arg(place - battle.initiativeOrder.begin() + 1)
        .arg(battle.units.size())
        .toStdU16String();
}

// Each part appended is a whole sentence with its own full stop, so the parts can be joined by a
// space in whatever combination occurs. With no part the result is empty.
std::u16string ChangeSentence(const BattleSnapshot& before, const BattleSnapshot& after,
                              const std::vector<std::u16string>& ended) {
    QStringList said;
    if (after.round != before.round)
        said << QCoreApplication::translate("ChangeSentence", "Round %1.").arg(after.round);
    // Kept for later: once the turn has been told, the new order is not told on top of it.
    // TurnSentence takes no snapshot, so its words do not come from `before` or `after`.
    const bool turnPassed = after.current != before.current;
    if (turnPassed)
        said << TurnSentence();
    if (!ended.empty()) {
        QStringList names;
        for (const std::u16string& each : ended)
            names << QString::fromStdU16String(each);
        said << QCoreApplication::translate("ChangeSentence", "Ended: %1.")
                    .arg(names.join(QStringLiteral(", ")));
    }
    const std::size_t common = std::min(before.units.size(), after.units.size());
    // Equal counts are taken to mean the same units in the same slots.
    if (before.units.size() == after.units.size()) {
        // Gathered apart from `said`, because the number of sentences decides whether they are
        // read out or counted.
        QStringList units;
        for (std::size_t i = 0; i < common; ++i)
            UnitChanges(before.units[i], after.units[i], units);
        // Sentences are counted here, not units: one unit hurt, hidden, renamed and given a
        // portrait at once makes "4 changes."
        if (static_cast<std::size_t>(units.size()) > kMostNamed)
            said << QCoreApplication::translate("ChangeSentence", "%n changes.", nullptr,
                                                Count(units.size()));
        else
            said << units;
        GroupChanges(before, after, said);
        // One changed initiative is told with the unit's new place. With several, only the unit
        // now at the front is named.
        const int reranked = IniChanges(before, after);
        if (reranked == 1) {
            for (std::size_t i = 0; i < common; ++i) {
                if (before.units[i].ini == after.units[i].ini)
                    continue;
                said << QString::fromStdU16String(InitiativeSentence(after, i));
            }
        } else if (reranked > 1 && !after.initiativeOrder.empty() && !turnPassed) {
            said << QCoreApplication::translate("ChangeSentence", "New order: %1 first.")
                        .arg(Name(after.units[after.initiativeOrder.front()]));
        }
    } else if (after.units.size() > before.units.size() + kMostNamed) {
        // Going from 2 units to 5 names the three new ones; going from 2 to 6 says that 4 were
        // added.
        said << QCoreApplication::translate("ChangeSentence", "%n units added.", nullptr,
                                            Count(after.units.size() - before.units.size()));
    } else if (after.units.size() > before.units.size()) {
        // Units are added at the end of the card order.
        for (std::size_t i = before.units.size(); i < after.units.size(); ++i)
            said << QCoreApplication::translate("ChangeSentence", "%1 added, initiative %2.")
                        .arg(Name(after.units[i]))
                        .arg(after.units[i].ini);
    } else {
        // The units left keep their card order: walking both battles, a unit that is not next in
        // the one after is gone.
        std::vector<std::size_t> gone;
        // With A, B, C before and A, C after, A matches and moves j on, B does not match C and is
        // noted as gone, then C matches. `gone` ends as just index 1.
        for (std::size_t i = 0, j = 0; i < before.units.size(); ++i) {
            if (j < after.units.size() && before.units[i].name == after.units[j].name)
                ++j;
            else
                gone.push_back(i);
        }
        const std::size_t count = before.units.size() - after.units.size();
        // A unit that stayed but was renamed also fails to match, and so does what follows it.
        // From A, B, C to A, D the walk notes both B and C though one unit left, so the names are
        // not used and the count is said.
        if (count > kMostNamed || gone.size() != count) {
            said << QCoreApplication::translate("ChangeSentence", "%n units removed.", nullptr,
                                                Count(count));
        } else {
            for (const std::size_t i : gone)
                said << QCoreApplication::translate("ChangeSentence", "%1 removed.")
                            .arg(Name(before.units[i]));
        }
    }
    if (after.units.empty() && !before.units.empty())
        said << TurnSentence();
    return said.join(u' ').toStdU16String();
}

// The window is the connection's context object, so Qt drops the connection when the window is
// destroyed and the lambda never runs with a dead pointer.
void AnnounceChanges(const CBattle& battle, QWidget* window) {
    QObject::connect(&battle, &CBattle::changed, window, [window](const BattleChange& change) {
        // Without both snapshots there is nothing to compare, and the change passes unsaid.
        if (!change.before || !change.after)
            return;
        std::u16string sentence = ChangeSentence(*change.before, *change.after, change.ended);
        // These names come after everything else and can stand alone: the space between is added
        // only when a sentence precedes them.
        if (!change.uncounted.empty()) {
            std::u16string names;
            for (std::size_t i = 0; i < change.uncounted.size(); ++i)
                names += (i ? u", " : u"") + change.uncounted[i];
            if (!sentence.empty())
                sentence += u' ';
            sentence += Filled(
                QCoreApplication::translate("ChangeSentence", "No longer counted: %1."), names);
        }
        Announce(window, sentence);
    });
}
