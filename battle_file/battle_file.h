// Battle files: a whole battle written to a file that the user names, and read back into a
// battle only when every check has passed, so a bad file never reaches the roster.
//
// Everything here is values and texts: it neither changes the roster nor shows anything. The
// caller takes the snapshot, puts a read battle back (RestoreSnapshot, or its own merging for
// added units) and shows the messages that these functions word. The format is described in
// docs/battle-file.md.
#pragma once

#include "battle_file/battle_file_stamp.h"
#include "roster/snapshot.h"

#include <optional>
#include <string>
#include <string_view>

constexpr int kBattleFileVersion = 1;
// A battle of fifty units with fifty portraits stays far below this.
constexpr long long kMaxBattleFileBytes = 64LL * 1024 * 1024;

constexpr char16_t kBattleFileExtension[] = u".vornik";
// For CFileDialog: "Vornik battles (*.vornik)" and "All Files (*)", in the user's language.
std::u16string BattleFileFilter();

// A battle that passed every check, or the reason that the file was refused. The reason is a
// phrase that completes "Cannot open "NAME": ...".
struct BattleFileRead {
    std::optional<BattleSnapshot> battle;
    std::u16string reason;
    // What the file held as it was read; ReadBattleFile gives it with every battle it reads.
    std::optional<BattleFileStamp> stamp;
};

// Reads only regular files, never blocks on a pipe or a device, and refuses a file larger than
// kMaxBattleFileBytes before reading it.
BattleFileRead ReadBattleFile(const std::u16string& path);

// The checks of ReadBattleFile on bytes already in memory; touches no file.
BattleFileRead ParseBattle(std::string_view bytes);

// Writes the battle through a temporary file that replaces the named one only once it is
// complete and on the disk, and flushes the folder after the rename, so a failure or a crash
// leaves either the file that was there or the new one. Returns nothing when the battle was saved,
// else the reason, a phrase that completes "Cannot save "NAME": ...". The snapshot must be
// restorable. The second form also gives the stamp of the file it wrote.
std::optional<std::u16string> WriteBattleFile(const std::u16string& path,
                                              const BattleSnapshot& battle);
std::optional<std::u16string>
WriteBattleFile(const std::u16string& path, const BattleSnapshot& battle, BattleFileStamp& written);

// A save that writes the file only when it still holds what a stamp recorded (or holds no battle
// file at all any more): the check and the write are one step against every other window that
// saves the file, however close together they save. Without a stamp it writes as WriteBattleFile.
struct BattleFileSave {
    enum class Outcome { Saved, ChangedOnDisk, Failed };
    Outcome outcome = Outcome::Failed;
    // Failed: the phrase that completes "Cannot save "NAME": ...".
    std::u16string reason;
    // Saved: the stamp of the file written.
    BattleFileStamp written;
};
BattleFileSave SaveBattleFile(const std::u16string& path, const BattleSnapshot& battle,
                              const BattleFileStamp* unlessChangedSince);

// The path with ".vornik" added when its file name has no extension of its own.
std::u16string WithBattleExtension(const std::u16string& path);

// The path made absolute against the current folder and cleaned of "." and "..", as every path
// kept for a battle is: the current folder may be another one by the time the path is used again,
// after a restart say. An empty path stays empty.
std::u16string AbsoluteBattlePath(const std::u16string& path);

// The file name without its folder, as captions and prompts show it.
std::u16string BattleFileName(const std::u16string& path);

// The texts of the message boxes for a refused file and a failed save, each a full sentence.
std::u16string OpenFailureMessage(const std::u16string& path, const std::u16string& reason);
std::u16string SaveFailureMessage(const std::u16string& path, const std::u16string& reason);
