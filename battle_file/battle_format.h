// The battle file's contents, version 1: JSON with the units in card order, the initiative order,
// the current unit and every distinct portrait once, as PNG.
//
// Turning a battle into bytes and checked bytes into a battle; no file is touched here.
#pragma once

#include "roster/snapshot.h"

#include <QByteArray>

#include <optional>

// Nothing when a portrait could not be encoded. The snapshot must be restorable.
std::optional<QByteArray> SerializeBattle(const BattleSnapshot& battle);
