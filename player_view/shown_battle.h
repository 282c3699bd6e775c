// What the players may see of a battle, as values: the one rule every players' screen follows,
// the table's screen and the phones alike.
//
// A unit hidden from the players, a secret condition, damage, a maximum and an initiative number
// never get this far. Nor does a hidden unit's turn: while a hidden unit acts, whose turn it is,
// who is next, the round and the conditions' rounds stay as the last shown unit's turn left them,
// so the players cannot tell that anyone acts unseen. The round moves on when a shown unit starts
// it.
#pragma once

#include "picture/image.h"

#include <QString>

#include <cstdint>
#include <vector>

struct BattleSnapshot;

struct ShownCondition {
    QString name;
    int roundsLeft = 0; // 0: lasts until removed

    bool operator==(const ShownCondition& other) const = default;
};

struct ShownUnit {
    std::uint64_t serial = 0; // the roster's serial, to follow a unit from one battle to the next
    QString name;
    bool hasPicture = false;
    CImage picture; // shares its pixels with the battle's
    bool dead = false;
    std::vector<ShownCondition> conditions;
};

struct ShownBattle {
    static constexpr int kNobody = -1;

    std::vector<ShownUnit> order; // in initiative order, first to act first
    int current = kNobody;        // index into order
    int next = kNobody;           // the first in order while nobody has the turn
    int round = 0;                // 0 while no shown unit has had the turn
};

class CShownBattle {
public:
    // What the players see of that battle, after what they saw of the one before.
    const ShownBattle& Follow(const BattleSnapshot& battle);
    const ShownBattle& Shown() const { return m_shown; }

private:
    ShownBattle m_shown;
};
