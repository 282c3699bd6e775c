// Locks that die with their process: an advisory lock (flock) on a file beside what it guards,
// held through an open descriptor for as long as the lock object lives.
//
// The kernel lets go of such a lock the moment its holder ends, however it ends, so a lock never
// has to be judged by the process number or the machine written in it: a number that a new
// process, another PID namespace or another boot reuses cannot make a dead owner look alive, nor
// a live one dead. A lock file may be deleted by its holder; whoever then holds the deleted file
// holds nothing, which TryLock notices and reports as not locked.
#pragma once

#include <QString>

#include <memory>

class FileLock {
public:
    enum class Outcome {
        Locked,      // this object now holds the lock
        Busy,        // another open file holds it: a live owner
        Missing,     // no lock file, and none was to be made
        Foreign,     // the lock file belongs to another user
        Unavailable, // the lock file cannot be opened or made (a read-only or full disk, say),
                     // or is not a regular file, which is never opened
    };
    enum class Create { IfMissing, Never };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `path` without waiting. With Create::IfMissing a missing lock file is
    // made (mode 0600); a link is never followed.
    Outcome TryLock(const QString& path, Create create);
    // Tries until the lock is taken or `timeoutMs` has passed.
    Outcome Lock(const QString& path, int timeoutMs);
    bool IsHeld() const { return m_fd >= 0; }
    // The system's error number of the last open that failed.
    int LastError() const { return m_error; }
    // Deletes the lock file while the lock is still held, then lets go of it.
    void RemoveAndUnlock();
    void Unlock();

private:
    int m_fd = -1;
    int m_error = 0;
    QString m_path;
};
