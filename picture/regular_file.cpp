/*
 * Reads a whole file into memory under a size limit and turns failures into phrases for the user.
 * On Unix the file is opened once, and its type, size, identity and bytes are all taken from that
 * descriptor, so they belong to one file even if the path is replaced meanwhile. Elsewhere the
 * path is checked first and opened afterwards. Failures travel as enum values; the two functions
 * at the end word them, translated in the "Files" context.
 */
#include "picture/regular_file.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

#ifdef Q_OS_UNIX
namespace {

// ENOTDIR counts as missing because a part of the path is not a folder: with a file a.png, opening
// a.png/b.png gives it.
FileReadFailure FailureOfOpen(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileReadFailure::Missing;
    case EACCES:
    case EPERM:
        return FileReadFailure::NoPermission;
    default:
        return FileReadFailure::ReadError;
    }
}

// Reads to the end; a file that grows past the limit while it is read is refused all the same.
FileReadFailure ReadAll(int fd, qint64 expected, qint64 maxBytes, QByteArray& bytes) {
    // Only a hint that saves regrowing: the loop goes by what read returns, so a file that shrank
    // or grew since fstat is still read to its end.
    bytes.reserve(static_cast<qsizetype>(expected));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return FileReadFailure::None;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileReadFailure::ReadError;
        // Checked before appending, so bytes never holds more than maxBytes: with a limit of 100
        // and 90 held, 10 more are taken and 11 refused.
        if (bytes.size() + n > maxBytes)
            return FileReadFailure::TooLarge;
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
}

} // namespace

FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileReadResult result;
    const QByteArray native = QFile::encodeName(path);
    // Opening a named pipe without O_NONBLOCK waits for a writer that may never come.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A folder cannot be opened for reading on some systems; name it as what it is.
        struct stat info = {};
        // Saved first, since the stat below may overwrite errno and the wrong reason would then be
        // reported.
        const int error = errno;
        if (::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            result.failure = FileReadFailure::Directory;
        else
            result.failure = FailureOfOpen(error);
        return result;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        result.failure = FileReadFailure::ReadError;
    else if (S_ISDIR(info.st_mode))
        result.failure = FileReadFailure::Directory;
    else if (!S_ISREG(info.st_mode))
        result.failure = FileReadFailure::NotRegular;
    else if (info.st_size > maxBytes)
        result.failure = FileReadFailure::TooLarge;
    else {
        result.identity = IdentityOfOpenFile(fd);
        result.failure = ReadAll(fd, info.st_size, maxBytes, result.bytes);
    }
    ::close(fd);
    // An empty file succeeds with no bytes, so a caller must look at failure, not at the size of
    // bytes, to tell the two apart.
    if (result.failure != FileReadFailure::None) {
        result.bytes.clear();
        result.identity.reset();
    }
    return result;
}
#else
FileReadResult ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileReadResult result;
    const QFileInfo info(path);
    if (!info.exists())
        result.failure = FileReadFailure::Missing;
    else if (info.isDir())
        result.failure = FileReadFailure::Directory;
    else if (!info.isFile())
        result.failure = FileReadFailure::NotRegular;
    else if (info.size() > maxBytes)
        result.failure = FileReadFailure::TooLarge;
    if (result.failure != FileReadFailure::None)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = file.error() == QFileDevice::PermissionsError
                             ? FileReadFailure::NoPermission
                             : FileReadFailure::ReadError;
        return result;
    }
    // Asking for one byte more than allowed tells a full file from an oversized one: with a limit
    // of 100, 100 bytes pass and 101 do not, even if the file grew after the size check.
    result.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        result.failure = FileReadFailure::ReadError;
    else if (result.bytes.size() > maxBytes)
        result.failure = FileReadFailure::TooLarge;
    if (result.failure != FileReadFailure::None)
        result.bytes.clear();
    return result;
}
#endif

QString ReadFailureReason(FileReadFailure failure, const QString& tooLarge) {
    // Without a default label, a compiler can warn here when an enumerator is added but not
    // worded.
    switch (failure) {
    case FileReadFailure::None:
        return {};
    case FileReadFailure::Missing:
        return QCoreApplication::translate("Files", "the file does not exist");
    case FileReadFailure::NoPermission:
        return QCoreApplication::translate("Files", "permission to read it was denied");
    case FileReadFailure::Directory:
        return QCoreApplication::translate("Files", "it is a folder, not a file");
    case FileReadFailure::NotRegular:
        return QCoreApplication::translate("Files", "it is not a regular file");
    case FileReadFailure::TooLarge:
        return tooLarge;
    case FileReadFailure::ReadError:
        return QCoreApplication::translate("Files", "it could not be read");
    }
    return {};
}

QString WriteErrorReason(int error, const QString& systemText) {
    switch (error) {
    // EDQUOT is a quota running out; it is worded like a full disk.
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("Files", "the disk is full");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Files", "permission to write there was denied");
    case EROFS:
        return QCoreApplication::translate("Files", "the disk is read-only");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("Files", "the folder does not exist");
    default:
        return QCoreApplication::translate("Files", "the system reports \"%1\"").arg(systemText);
    }
}
