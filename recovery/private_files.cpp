/*
 * Makes and checks folders, and puts bytes on the disk in two steps: a new temporary file, then a
 * rename over the target. WriteFileDurably joins both steps for one file. A caller with many files
 * runs WriteTemporary for each with FileSync::Later, then SyncFileSystem once, then RenameOver for
 * each. SyncFolder comes last, after the renames or deletions it is to make lasting. The functions
 * share no state, and those that return an optional phrase leave it empty when there is nothing to
 * report.
 */
#include "recovery/private_files.h"

#include "picture/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        // After Close the number is -1, so the descriptor is not closed a second time here.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two copies would both close the same number, and by the second close it might already belong
    // to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Closing can report a write that failed late, so the last close is checked.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, qsizetype size) {
    // One write may take only part of the bytes: of 10 with 4 taken, the next round starts 4
    // further on with 6 left. With no bytes at all the loop is skipped and the result is true.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString SystemReason(int error) {
    return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
}

// Sixteen hex digits from the system's generator: a name nobody can make in advance.
QString RandomTail() {
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

} // namespace

std::optional<QString> UntrustedFolderReason(const QString& path) {
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode))
        return QCoreApplication::translate("Recovery", "\"%1\" is a link, not a folder of your own")
            .arg(path);
    if (!S_ISDIR(info.st_mode))
        return QCoreApplication::translate("Recovery", "\"%1\" is not a folder").arg(path);
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate("Recovery", "the folder \"%1\" belongs to another user")
            .arg(path);
    // Either bit is enough to refuse: mode 0755 has neither and passes, while 0775 has the group's
    // bit and does not.
    if ((info.st_mode & kWritableByOthers) != 0)
        return QCoreApplication::translate("Recovery", "other users may change the folder \"%1\"")
            .arg(path);
    return std::nullopt;
}

std::optional<QString> MakePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    struct stat existing = {};
    // lstat sees a link itself, so even one that leads nowhere counts as existing and is turned
    // down by the check at the end.
    if (::lstat(native.constData(), &existing) != 0) {
        if (!QDir().mkpath(info.absolutePath()))
            return QCoreApplication::translate("Recovery", "the folder \"%1\" cannot be made")
                .arg(path);
        // The last folder is made apart from its parents so that it has its narrow mode from the
        // start. EEXIST is let through to the check below.
        if (::mkdir(native.constData(), kFolderMode) != 0 && errno != EEXIST)
            return errno == ENOSPC
                       ? QCoreApplication::translate("Recovery", "the disk is full")
                       : QCoreApplication::translate("Recovery", "the folder \"%1\" cannot be made")
                             .arg(path);
    }
    // Checked after the mkdir as well: another user may have made it first.
    return UntrustedFolderReason(path);
}

std::optional<QString> WriteTemporary(const QString& stem, const QByteArray& bytes, FileSync sync,
                                      QString& temporary) {
    temporary = stem + QLatin1Char('-') + RandomTail();
    const QByteArray native = QFile::encodeName(temporary);
    Descriptor file(::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           kFileMode));
    if (file.Get() < 0)
        return SystemReason(errno);
    const bool written = WriteAll(file.Get(), bytes.constData(), bytes.size());
    // The order matters: the flush needs the descriptor still open, and Close runs only once the
    // steps before it have succeeded.
    if (!written || (sync == FileSync::Now && ::fsync(file.Get()) != 0) || !file.Close()) {
        // Kept before the unlink, which may set errno itself.
        const int error = errno;
        ::unlink(native.constData());
        return SystemReason(error);
    }
    return std::nullopt;
}

std::optional<QString> RenameOver(const QString& temporary, const QString& path) {
    const QByteArray native = QFile::encodeName(temporary);
    // rename swaps the name in one step but cannot cross file systems, so the temporary file has
    // to be on the target's own.
    if (::rename(native.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(native.constData());
        return SystemReason(error);
    }
    return std::nullopt;
}

std::optional<QString> WriteFileDurably(const QString& path, const QString& stem,
                                        const QByteArray& bytes) {
    QString temporary;
    if (std::optional<QString> failure = WriteTemporary(stem, bytes, FileSync::Now, temporary))
        return failure;
    return RenameOver(temporary, path);
}

std::optional<QString> SyncFolder(const QString& path) {
    Descriptor folder(::open(QFile::encodeName(path).constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // When the open fails fsync is not reached, so errno is that of the step that failed.
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0)
        return SystemReason(errno);
    return std::nullopt;
}

std::optional<QString> SyncFileSystem(const QString& folder) {
    Descriptor fd(::open(QFile::encodeName(folder).constData(),
                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0)
        return SystemReason(errno);
#ifdef __linux__
    // Any descriptor on the file system will do, so the folder's own stands for all the files
    // written there.
    if (::syncfs(fd.Get()) != 0)
        return SystemReason(errno);
#else
    ::sync();
#endif
    return std::nullopt;
}

bool RemoveOwnFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return ::unlink(native.constData()) == 0;
}
