// Recovery: the battle as it stands after every step, kept on disk without being asked, so that a
// crash, a kill or a flat battery loses at most the last second of it and the next start can
// offer it back.
//
// Every running Vornik keeps its own recovery file in the user's state folder and holds a lock
// beside it while it runs; a recovery file whose lock nobody holds belongs to an instance that
// ended without closing properly. A recovery file is small text: each distinct portrait is
// stored once beside it, named by a hash of its pixels, and written only the first time.
//
// Writing happens on a thread of its own: Keep hands over a state and returns at once, and
// bursts of steps are coalesced so the file is never more than about a second behind.
#pragma once

#include "roster/snapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the main window shows of a battle beyond the roster, kept with it.
struct RecoveryState {
    BattleSnapshot battle;
    std::u16string filePath;     // the battle's file; empty for none
    bool unsavedChanges = false; // the caption's "*"
    int firstRow = 0;            // the board's page
    std::u16string entryName;    // the Name box's text
    std::int64_t savedAtMs = 0;  // when it was kept, ms since 1970 UTC; set by Keep
};

// Paths and reasons are UTF-16 text, as the main window holds all text.

// A recovery file that was read, or the reason it could not be: a phrase that completes
// "The recovery file ... cannot be used: ...".
struct RecoveryRead {
    std::optional<RecoveryState> state;
    std::u16string reason;
    // Refused only because a newer version of Vornik wrote it: it is left as it is, for that one.
    bool newerVersion = false;
    // The card-order slots of the units that came back without their portrait, whose file was
    // missing or could not be read.
    std::vector<int> withoutPortrait;
};

// A recovery file left behind by an instance that is no longer running.
struct StaleRecovery {
    std::u16string path;
    std::int64_t savedAtMs = 0;
    int units = 0;
};

// A recovery file passed over because its lock is not a regular file: no instance can hold such a
// lock, nor can it tell whether another one holds it.
struct LockNotAFile {
    enum class Kind { Folder, NamedPipe, Other };
    std::u16string path; // the recovery file
    std::u16string lock;
    Kind kind = Kind::Other;
};

// The folder for recovery files: $XDG_STATE_HOME/vornik when XDG_STATE_HOME is set to an absolute
// path, else ~/.local/state/vornik, as the base directory specification has it.
std::u16string DefaultRecoveryFolder();
// Where earlier versions kept recovery files while XDG_STATE_HOME was not set: the program's local
// data folder, $XDG_DATA_HOME/vornik or ~/.local/share/vornik. Empty while XDG_STATE_HOME is set,
// since they used the same folder then.
std::u16string EarlierRecoveryFolder();

class RecoveryStore {
public:
    explicit RecoveryStore(const std::u16string& folder);
    // Writes whatever is still pending, then stops the writer.
    ~RecoveryStore();

    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Creates the folder (mode 0700) when missing, takes this instance's lock and starts the
    // writer. Returns the reason when recovery cannot work here (a folder that cannot be made or
    // written, or one that is not the user's alone); the store then keeps nothing, and says so
    // only through this. What an earlier run left can still be found and read while it is off.
    std::optional<std::u16string> Start();
    bool IsOn() const;

    // Hands the state to the writer and returns at once; from then on the writer reads it, so
    // the caller leaves it as it is. A later Keep before the write replaces it. Nothing happens
    // while the store is off.
    void Keep(std::shared_ptr<RecoveryState> state);
    // Returns once everything handed to Keep is on disk (or has failed to get there).
    void Flush();
    // A normal end: stops the writer without writing what is pending, deletes this instance's
    // recovery file and lock, and every portrait no kept recovery file refers to.
    void Remove();
    // The reason the last write failed, if it did; cleared by a write that succeeds.
    std::optional<std::u16string> LastWriteFailure() const;

    // The recovery files of instances no longer running, newest first; never this instance's.
    // Each one found is locked by this store until it is discarded, adopted or released, so two
    // starting instances never both offer one. Nothing is found in a folder that is not the
    // user's alone.
    std::vector<StaleRecovery> FindStale();
    // The recovery files the last FindStale passed over because another user's file holds their
    // lock.
    std::vector<std::u16string> HeldByOtherUsers() const;
    // The recovery files the last FindStale passed over because their lock is a folder, a named
    // pipe or anything else but a regular file.
    std::vector<LockNotAFile> LocksNotFiles() const;
    RecoveryRead Read(const std::u16string& path) const;
    // Deletes a stale recovery file with its lock, and the portraits nothing refers to any more.
    void Discard(const std::u16string& path);
    // Renames a bad recovery file aside (never deletes it, nor the portraits it names) and
    // returns its new path; empty when it could not be renamed.
    std::u16string MoveAside(const std::u16string& path);
    // Lets go of the locks FindStale took on files that stay for a later start.
    void ReleaseStale();

    // For tests: the files of this instance, how many bytes the writer has written in all, and
    // how many times it has written the recovery file.
    std::u16string OwnFilePath() const;
    std::int64_t BytesWritten() const;
    std::int64_t WriteCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
