// Reading a whole file that the user named, safely: only regular files, never blocking on a named
// pipe or a device, and never more than a limit that is checked before anything is read.
//
// It says why a read failed but shows nothing; the caller turns the reason into words. Pictures
// and battle files both come in through here.
#pragma once

#include "picture/file_identity.h"

#include <QByteArray>
#include <QString>

#include <optional>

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
    // The file as it was opened, before it was read: a change made while it is read shows as a
    // changed file later. None where the platform gives no identity.
    std::optional<FileIdentity> identity;
};

FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes);

// Why a file could not be read or written, as a phrase for "Cannot open "NAME": ..." and the
// like. `tooLarge` words the size limit of the kind of file at hand; a write error is the
// system's error number, with the toolkit's text for the errors without words of their own.
QString ReadFailureReason(FileReadFailure failure, const QString& tooLarge);
QString WriteErrorReason(int error, const QString& systemText);
