// Reading a whole file that the user named, safely: only regular files, never blocking on a named
// pipe or a device, and never more than a limit that is checked before anything is read.
//
// It says why a read failed but shows nothing; the caller turns the reason into words.
#pragma once

#include <QByteArray>
#include <QString>

enum class FileReadFailure {
    None,
    Missing,
    NoPermission,
    Directory,
    NotRegular,
    TooLarge,
    ReadError,
};

struct FileReadResult {
    QByteArray bytes;
    FileReadFailure failure = FileReadFailure::None;
};

FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes);
