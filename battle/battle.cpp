/*
 * Relays a battle change unaltered; directly connected slots run before Changed returns.
 */
#include "battle/battle.h"

void CBattle::Changed(const BattleChange& change) {
    emit changed(change);
}
