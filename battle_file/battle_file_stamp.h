// What a battle file held when this program last read or wrote it, and whether the file still
// holds that, so a save can tell another program's save of the file from its own.
//
// It only compares: reading and writing battles is battle_file.h's, and what to do about a
// changed file is the caller's.
#pragma once

#include "picture/file_identity.h"

#include <optional>
#include <string>
#include <string_view>

// The file's identity, and a digest of its bytes for when the identity has changed, so a file
// merely touched or written again with the same bytes is not taken for another program's battle.
struct BattleFileStamp {
    std::optional<FileIdentity> identity;
    std::string digest;

    bool operator==(const BattleFileStamp&) const = default;
};

BattleFileStamp StampOf(std::optional<FileIdentity> identity, std::string_view bytes);
// The stamp of what the path holds now; nothing when it holds no regular file that can be read.
std::optional<BattleFileStamp> StampOfFile(const std::u16string& path);

// Whether the path still holds what a stamp recorded. The bytes are read and compared only when
// the file's identity differs from the stamp's. Gone: no regular file is there now.
enum class BattleFileChange { Unchanged, Changed, Gone };
BattleFileChange ChangeSince(const std::u16string& path, const BattleFileStamp& stamp);
