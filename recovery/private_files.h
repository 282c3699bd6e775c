// Files only their owner may read, written so that a crash at any moment leaves either the old
// file or the new one whole, never a mix: the text goes to a temporary file beside the target,
// reaches the disk, and is then renamed over it.
//
// Plain POSIX calls, since durability needs fsync on the file and on its folder, which Qt's file
// classes leave out. Failures come back as phrases for the user; nothing is shown here.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Makes the folder, and any missing above it, when it does not exist; the folder itself is made
// with mode 0700. A folder that exists keeps its mode.
std::optional<QString> MakePrivateFolder(const QString& path);

// Writes the bytes to `temporary` (mode 0600), flushes them to the disk and renames the result
// over `path`. The folder's own entry is not flushed: SyncFolder does that, once for many files.
std::optional<QString> WriteFileDurably(const QString& path, const QString& temporary,
                                        const QByteArray& bytes);

// Flushes the folder's entries, so that renames and deletions in it survive a crash.
std::optional<QString> SyncFolder(const QString& path);
