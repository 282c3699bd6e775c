#include "recovery/file_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFileMode = 0600;
constexpr int kRetryMs = 5;

int OpenLockFile(const QByteArray& native, FileLock::Create create) {
    // A lock is only ever a regular file: a named pipe or a device is never opened, so it can
    // neither block the open nor be touched. O_NONBLOCK covers one put there after the look.
    struct stat named = {};
    if (::lstat(native.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (;;) {
        int fd = ::open(native.constData(), O_RDWR | flags);
        // A folder that cannot be written can still be locked through a descriptor for reading.
        if (fd < 0 && (errno == EROFS || errno == EACCES))
            fd = ::open(native.constData(), O_RDONLY | flags);
        if (fd >= 0 || errno != ENOENT || create == FileLock::Create::Never)
            return fd;
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | flags, kFileMode);
        // Made by someone else between the two opens: open theirs.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

// Whether the path still names the file open at fd: a holder may have deleted or replaced it.
bool StillNamesOpenFile(int fd, const QByteArray& native) {
    struct stat open = {};
    struct stat named = {};
    return ::fstat(fd, &open) == 0 && ::lstat(native.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

FileLock::~FileLock() {
    Unlock();
}

FileLock::Outcome FileLock::TryLock(const QString& path, Create create) {
    Unlock();
    const QByteArray native = QFile::encodeName(path);
    const int fd = OpenLockFile(native, create);
    if (fd < 0) {
        m_error = errno;
        if (m_error == ENOENT)
            return Outcome::Missing;
        struct stat info = {};
        if (::lstat(native.constData(), &info) == 0 && info.st_uid != ::geteuid())
            return Outcome::Foreign;
        return Outcome::Unavailable;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Outcome::Unavailable;
    }
    if (info.st_uid != ::geteuid()) {
        ::close(fd);
        return Outcome::Foreign;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
    }
    if (!StillNamesOpenFile(fd, native)) {
        ::close(fd);
        return Outcome::Missing;
    }
    m_fd = fd;
    m_path = path;
    return Outcome::Locked;
}

FileLock::Outcome FileLock::Lock(const QString& path, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Tried before the clock is looked at, so a timeout of 0 still gives one try.
        const Outcome outcome = TryLock(path, Create::IfMissing);
        // A lock file its holder deleted is made again at the next try.
        if ((outcome != Outcome::Busy && outcome != Outcome::Missing) ||
            waited.elapsed() >= timeoutMs)
            return outcome;
        QThread::msleep(kRetryMs);
    }
}

// The unlink comes first: once unlocked, the path could already name a lock file that someone else
// holds, and that one would be deleted.
void FileLock::RemoveAndUnlock() {
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    Unlock();
}

void FileLock::Unlock() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}
