// The recovery file's contents, version 1: JSON with what the main window shows beside the battle
// (its file, the unsaved mark, the board's page, the Name box) and the battle itself in the battle
// file's layout, except that each portrait names a file kept beside the recovery files instead of
// holding its PNG.
//
// Turning a state into bytes and checked bytes into a state; which files the portraits live in is
// the caller's, through the two functions it passes. The format is described in
// docs/recovery-file.md.
#pragma once

#include "battle_file/battle_format.h"
#include "recovery/recovery.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

constexpr int kRecoveryFileVersion = 1;

// Nothing when a portrait could not be kept. The state's battle must be restorable.
std::optional<QByteArray> SerializeRecovery(const RecoveryState& state, const StorePortrait& store);

// Every check of the battle reader, and of the fields around the battle.
RecoveryRead ParseRecovery(const QByteArray& bytes, const LoadPortrait& load);

// What can be learnt of a recovery file without decoding its portraits: enough to list it and to
// know which portraits it needs.
struct RecoverySummary {
    std::int64_t savedAtMs = 0;
    int units = 0;
    std::vector<QString> portraitKeys;
};
// Nothing when the bytes are not a recovery file of this version.
std::optional<RecoverySummary> SummarizeRecovery(const QByteArray& bytes);

// Whether the bytes are a recovery file that a newer version of Vornik wrote.
bool WrittenByNewerVersion(const QByteArray& bytes);
// The portraits the bytes name: a readable file's own list, else every word of a key's form, so
// that a file damaged or set aside still keeps its portraits.
std::vector<QString> PortraitKeysNamedIn(const QByteArray& bytes);
