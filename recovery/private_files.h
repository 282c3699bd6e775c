// Files only their owner may read, in a folder only their owner may change, written so that a
// crash at any moment leaves either the old file or the new one whole, never a mix: the text goes
// to a temporary file beside the target, reaches the disk, and is then renamed over it.
//
// The folder is trusted only once it is a real folder of the user's own that nobody else may
// write: then nobody else can put a file or a link into it, and what it holds is ours. Even so a
// file is only ever created new (never through a link or over a file already there), under a
// name nobody can guess, and only regular files are ever deleted.
//
// Plain POSIX calls, since durability needs fsync on the file and on its folder, which Qt's file
// classes leave out. Failures come back as phrases for the user; nothing is shown here.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Makes the folder, and any missing above it, when it does not exist; the folder itself is made
// with mode 0700. A folder that exists is used only when it is a real folder (not a link), owned
// by the user and not writable by anyone else; otherwise the reason says what is wrong.
std::optional<QString> MakePrivateFolder(const QString& path);
// The same check for a folder that is only to be read: the reason it cannot be trusted, if any.
// A folder that does not exist is no reason.
std::optional<QString> UntrustedFolderReason(const QString& path);

// Whether the temporary file is flushed to the disk before it is renamed. `Later` leaves that to
// one SyncFileSystem for many files, which must come before the rename.
enum class FileSync { Now, Later };

// Writes the bytes to a new file (mode 0600) named `stem` and a random tail, and returns its path
// in `temporary`; with FileSync::Now it is on the disk on return.
std::optional<QString> WriteTemporary(const QString& stem, const QByteArray& bytes, FileSync sync,
                                      QString& temporary);
// Renames the temporary file over `path`; the temporary file is deleted when that fails.
std::optional<QString> RenameOver(const QString& temporary, const QString& path);

// WriteTemporary with FileSync::Now, then RenameOver. The folder's own entry is not flushed:
// SyncFolder does that, once for many files.
std::optional<QString> WriteFileDurably(const QString& path, const QString& stem,
                                        const QByteArray& bytes);

// Flushes the folder's entries, so that renames and deletions in it survive a crash.
std::optional<QString> SyncFolder(const QString& path);
// Flushes everything written to the file system that holds the folder: one flush for many files.
std::optional<QString> SyncFileSystem(const QString& folder);

// Deletes the path only when it names a regular file of the user's own; never a link, a folder or
// anything else. Returns whether something was deleted.
bool RemoveOwnFile(const QString& path);
