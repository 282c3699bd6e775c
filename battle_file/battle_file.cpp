#include "battle_file/battle_file.h"

#include "battle_file/battle_format.h"
#include "picture/regular_file.h"
#include "platform/filled_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::u16string BattleFileFilter() {
    return QCoreApplication::translate("Files", "Vornik battles|*.vornik|All Files|*||")
        .toStdU16String();
}

namespace {

std::optional<QString> ReasonNotToWrite(const QFileInfo& target) {
    if (target.exists() && target.isDir())
        return QCoreApplication::translate("Files", "it is a folder, not a file");
    if (target.exists() && !target.isFile())
        return QCoreApplication::translate("Files", "it is not a regular file");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QCoreApplication::translate("Files", "the folder \"%1\" does not exist")
            .arg(folder.filePath());
    if (!folder.isDir())
        return QCoreApplication::translate("Files", "\"%1\" is not a folder")
            .arg(folder.filePath());
    return std::nullopt;
}

// QSaveFile puts the file on the disk before its rename, but not the folder entry the rename
// changed: after a crash the folder could still name the old file. A file system that cannot
// flush a folder (EINVAL) has nothing more to give.
std::optional<QString> SyncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    // Where the rename happened: the folder of the file a link leads to.
    const QFileInfo target(path);
    const QString folder =
        target.canonicalPath().isEmpty() ? target.absolutePath() : target.canonicalPath();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0 && errno != EINVAL)
            error = errno;
        ::close(fd);
    }
    if (error != 0)
        return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
#else
    Q_UNUSED(path);
#endif
    return std::nullopt;
}

#ifdef Q_OS_UNIX
// Every save of a battle file holds a lock file beside it, ".NAME.lock", from the check that the
// file is still what this window last saw until the new file has replaced it: two windows saving
// at once then take turns, and the second sees the first one's save. The lock is on a file of its
// own because the save replaces the battle file with a new one, which a lock on the old one would
// not cover. The holder deletes the lock file before it lets go; whoever locked the deleted file
// meanwhile holds nothing and tries again. Any user who may write the folder may take it.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (m_fd < 0)
            return;
        ::unlink(m_native.constData());
        ::close(m_fd);
    }

    // Nothing once the lock is held, else why it could not be taken.
    std::optional<QString> Take(const QString& target) {
        const QFileInfo info(target);
        // Beside the file a link leads to, where the save's rename happens.
        const QString real =
            info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
        const QFileInfo file(real);
        const QString name = QLatin1Char('.') + file.fileName() + QStringLiteral(".lock");
        m_native = QFile::encodeName(QDir(file.absolutePath()).filePath(name));
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const int fd = Open();
            if (fd < 0) {
                const int error = errno;
                if (error == ELOOP || error == EISDIR || error == ENXIO)
                    return NotALockFile(name);
                return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
            }
            struct stat opened = {};
            if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
                ::close(fd);
                return NotALockFile(name);
            }
            int locked;
            do {
                locked = ::flock(fd, LOCK_EX | LOCK_NB);
            } while (locked != 0 && errno == EINTR);
            const int error = errno;
            if (locked == 0 && NamesOpenFile(fd)) {
                m_fd = fd;
                return std::nullopt;
            }
            ::close(fd);
            if (locked != 0 && error != EWOULDBLOCK)
                return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
            if (waited.elapsed() >= kWaitMs)
                return QCoreApplication::translate(
                           "Files",
                           "another window or program is still saving it after %1 seconds; "
                           "try again later")
                    .arg(kWaitMs / 1000);
            QThread::msleep(kRetryMs);
        }
    }

private:
    // A save of fifty portraits on a slow disk takes well under a second.
    static constexpr int kWaitMs = 3000;
    static constexpr unsigned long kRetryMs = 1;

    int Open() const {
        // Never through a link, and never waiting on a pipe or a device put there.
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int fd = ::open(m_native.constData(), O_RDWR | O_CREAT | flags, 0666);
        // Another user's lock file, which a read-only descriptor can lock as well. Without one,
        // the folder could not be written, and that is the reason to give.
        if (fd < 0 && errno == EACCES) {
            fd = ::open(m_native.constData(), O_RDONLY | flags);
            if (fd < 0)
                errno = EACCES;
        }
        return fd;
    }

    // Whether the lock file is still the one open at fd: its last holder may have deleted it.
    bool NamesOpenFile(int fd) const {
        struct stat open = {};
        struct stat named = {};
        return ::fstat(fd, &open) == 0 && ::lstat(m_native.constData(), &named) == 0 &&
               open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    }

    static QString NotALockFile(const QString& name) {
        return QCoreApplication::translate(
                   "Files", "\"%1\" beside it is not a regular file, so no other window can "
                            "be kept from saving it at the same time")
            .arg(name);
    }

    int m_fd = -1;
    QByteArray m_native;
};
#else
class SaveLock {
public:
    std::optional<QString> Take(const QString&) { return std::nullopt; }
};
#endif

std::optional<QString> ReplaceWith(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return WriteErrorReason(errno, file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return WriteErrorReason(error, file.errorString());
    }
    errno = 0;
    if (!file.commit())
        return WriteErrorReason(errno, file.errorString());
    return SyncFolderOf(path);
}

std::u16string NoMemory() {
    return QCoreApplication::translate("Files", "there is not enough memory").toStdU16String();
}

} // namespace

BattleFileRead ReadBattleFile(const std::u16string& path) {
    try {
        const FileReadResult file =
            ReadRegularFile(QString::fromStdU16String(path), kMaxBattleFileBytes);
        if (file.failure != FileReadFailure::None) {
            BattleFileRead read;
            read.reason =
                ReadFailureReason(file.failure,
                                  QCoreApplication::translate("Files", "it is larger than 64 MB"))
                    .toStdU16String();
            return read;
        }
        const std::string_view bytes(file.bytes.constData(),
                                     static_cast<std::size_t>(file.bytes.size()));
        BattleFileRead read = ParseBattle(bytes);
        if (read.battle)
            read.stamp = StampOf(file.identity, bytes);
        return read;
    } catch (const std::bad_alloc&) {
        BattleFileRead read;
        read.reason = NoMemory();
        return read;
    }
}

std::optional<std::u16string> WriteBattleFile(const std::u16string& path,
                                              const BattleSnapshot& battle) {
    BattleFileStamp written;
    return WriteBattleFile(path, battle, written);
}

std::optional<std::u16string> WriteBattleFile(const std::u16string& path,
                                              const BattleSnapshot& battle,
                                              BattleFileStamp& written) {
    BattleFileSave save = SaveBattleFile(path, battle, nullptr);
    if (save.outcome != BattleFileSave::Outcome::Saved)
        return save.reason;
    written = std::move(save.written);
    return std::nullopt;
}

BattleFileSave SaveBattleFile(const std::u16string& path, const BattleSnapshot& battle,
                              const BattleFileStamp* unlessChangedSince) {
    BattleFileSave save;
    save.outcome = BattleFileSave::Outcome::Failed;
    try {
        // Encoded before the lock is taken: the portraits are the slow part of a first save.
        const std::optional<QByteArray> bytes = SerializeBattle(battle);
        if (!bytes) {
            save.reason = QCoreApplication::translate("Files", "a portrait could not be stored")
                              .toStdU16String();
            return save;
        }
        const QString name = QString::fromStdU16String(path);
        if (std::optional<QString> reason = ReasonNotToWrite(QFileInfo(name))) {
            save.reason = reason->toStdU16String();
            return save;
        }
        SaveLock lock;
        if (std::optional<QString> reason = lock.Take(name)) {
            save.reason = reason->toStdU16String();
            return save;
        }
        if (unlessChangedSince &&
            ChangeSince(path, *unlessChangedSince) == BattleFileChange::Changed) {
            save.outcome = BattleFileSave::Outcome::ChangedOnDisk;
            return save;
        }
        if (std::optional<QString> reason = ReplaceWith(name, *bytes)) {
            save.reason = reason->toStdU16String();
            return save;
        }
        // Still under the lock, so the identity is the one of the file just written.
        save.written =
            StampOf(IdentityOfPath(path),
                    std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        save.outcome = BattleFileSave::Outcome::Saved;
        return save;
    } catch (const std::bad_alloc&) {
        save.reason = NoMemory();
        return save;
    }
}

// Only the last dot of the file name counts: "goblins" gives -1 and ".goblins" gives 0, so both
// gain the extension, while "goblins.txt" gives 7 and is kept.
std::u16string WithBattleExtension(const std::u16string& path) {
    const QString name = QFileInfo(QString::fromStdU16String(path)).fileName();
    // A leading dot marks a hidden file, not an extension.
    if (name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + kBattleFileExtension;
}

std::u16string AbsoluteBattlePath(const std::u16string& path) {
    if (path.empty())
        return path;
    // As the characters stand: a leading U+FEFF in a path is no byte order mark.
    return QDir::cleanPath(QFileInfo(QStringView(path).toString()).absoluteFilePath())
        .toStdU16String();
}

std::u16string BattleFileName(const std::u16string& path) {
    return QFileInfo(QString::fromStdU16String(path)).fileName().toStdU16String();
}

// The sentence supplies the full stop, so a reason must come without one; the same holds for
// SaveFailureMessage.
std::u16string OpenFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return Filled(QCoreApplication::translate("BattleFile", "Cannot open \"%1\": %2."),
                  BattleFileName(path), reason);
}

std::u16string SaveFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return Filled(QCoreApplication::translate("BattleFile", "Cannot save \"%1\": %2."),
                  BattleFileName(path), reason);
}
