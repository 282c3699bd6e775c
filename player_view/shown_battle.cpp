/*
 * Turns a battle snapshot into the values the players may see and remembers the last result,
 * because a hidden unit's turn is shown as the turn before it. Follow copies the units that are
 * not hidden, in initiative order, then takes the turn and the round from the battle, or from the
 * remembered result while a hidden unit acts. Snapshots must therefore arrive in the order they
 * happened, since a skipped one leaves an older turn to go on from.
 */
#include "player_view/shown_battle.h"

#include "roster/snapshot.h"

#include <algorithm>
#include <map>

namespace {

int IndexOf(const std::vector<ShownUnit>& order, std::uint64_t serial) {
    const auto found = std::find_if(order.begin(), order.end(), [serial](const ShownUnit& unit) {
        return unit.serial == serial;
    });
    return found == order.end() ? ShownBattle::kNobody : static_cast<int>(found - order.begin());
}

ShownUnit ShownOf(const UnitSnapshot& unit) {
    ShownUnit shown;
    shown.serial = unit.serial;
    shown.name = QString::fromStdU16String(unit.name.Text());
    shown.hasPicture = unit.hasPicture && !unit.picture.IsNull();
    if (shown.hasPicture)
        shown.picture = unit.picture;
    shown.dead = unit.dead != 0;
    for (const ConditionSnapshot& condition : unit.conditions) {
        if (!condition.secret)
            shown.conditions.push_back({QString::fromStdU16String(condition.name.Text()),
                                        std::max(0, condition.roundsLeft)});
    }
    return shown;
}

} // namespace

const ShownBattle& CShownBattle::Follow(const BattleSnapshot& battle) {
    ShownBattle shown;
    const int currentSlot = battle.current;
    const bool hiddenActs = currentSlot >= 0 &&
                            currentSlot < static_cast<int>(battle.units.size()) &&
                            battle.units[currentSlot].hidden != 0;
    // Runs parallel to shown.order: entry i is the battle's slot of shown unit i, which turns the
    // current slot into an index among the shown units. With the order 2, 0, 1 and slot 0 hidden,
    // slot 1 gets index 1.
    std::vector<int> shownSlots;
    for (const int slot : battle.initiativeOrder) {
        if (battle.units[slot].hidden)
            continue;
        shownSlots.push_back(slot);
        shown.order.push_back(ShownOf(battle.units[slot]));
    }
    if (!hiddenActs) {
        for (std::size_t i = 0; i < shownSlots.size(); ++i) {
            if (shownSlots[i] == currentSlot)
                shown.current = static_cast<int>(i);
        }
        if (shown.current != ShownBattle::kNobody)
            shown.round = battle.round;
    } else if (m_shown.current != ShownBattle::kNobody) {
        // The last shown turn goes on for the players, as long as its unit is still there.
        const std::uint64_t serial = m_shown.order[m_shown.current].serial;
        // Serial 0 is not looked up, so a unit without a serial loses the turn here, just as one
        // that has left the order does.
        shown.current = serial != 0 ? IndexOf(shown.order, serial) : ShownBattle::kNobody;
        if (shown.current != ShownBattle::kNobody) {
            shown.round = m_shown.round;
            // Counted on the hidden unit's turn, the rounds would give it away.
            std::map<std::uint64_t, const std::vector<ShownCondition>*> before;
            for (const ShownUnit& unit : m_shown.order)
                before.emplace(unit.serial, &unit.conditions);
            for (ShownUnit& unit : shown.order) {
                const auto kept = before.find(unit.serial);
                if (kept != before.end())
                    unit.conditions = *kept->second;
            }
        }
    }
    // As on the board: the first in order while nobody has the turn, the unit itself when it is
    // the only one.
    if (!shown.order.empty())
        shown.next = (shown.current + 1) % static_cast<int>(shown.order.size());
    // Replaced last, because the branch for a hidden turn reads the old order, partly through
    // pointers into it.
    m_shown = std::move(shown);
    return m_shown;
}
