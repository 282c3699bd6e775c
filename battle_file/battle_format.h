// The battle file's contents, version 1: JSON with the units in card order, the initiative order,
// the current unit and every distinct portrait once, as PNG.
//
// Turning a battle into bytes and checked bytes into a battle; no file is touched here.
#pragma once

#include "battle_file/battle_file.h"
#include "roster/snapshot.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QJsonObject;

// Nothing when a portrait could not be encoded. The snapshot must be restorable.
std::optional<QByteArray> SerializeBattle(const BattleSnapshot& battle);

// A battle whose portraits live outside its text, in files of their own, so that writing it again
// and again costs only its fields. The text is the battle file's layout except that a portrait
// entry holds "file", the key that `store` gave its picture, in place of "png". Both functions
// may be called from several threads at once, each with a different picture or key.
//
// Keeps the picture's PNG and returns its key; nothing when it could not be kept.
using StorePortrait = std::function<std::optional<QString>(const CImage& picture)>;
// The PNG kept under the key; nothing when the key names no portrait that can be read.
using LoadPortrait = std::function<std::optional<QByteArray>(const QString& key)>;

// Nothing when a portrait could not be kept. The snapshot must be restorable.
std::optional<QByteArray> SerializeBattle(const BattleSnapshot& battle, const StorePortrait& store);
// The checks of ParseBattle on a battle already parsed as JSON, taking the portraits from `load`.
// Given `withoutPortrait`, a portrait that is missing or cannot be read refuses nothing: its units
// come without it and their card-order slots are added there.
BattleFileRead ParseBattleObject(const QJsonObject& root, const LoadPortrait& load,
                                 std::vector<int>* withoutPortrait = nullptr);
