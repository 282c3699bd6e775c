#include "battle_file/battle_file.h"

#include "battle_file/battle_format.h"
#include "picture/regular_file.h"
#include "platform/filled_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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

std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (std::optional<QString> reason = ReasonNotToWrite(target))
        return reason;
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
    try {
        const std::optional<QByteArray> bytes = SerializeBattle(battle);
        if (!bytes)
            return QCoreApplication::translate("Files", "a portrait could not be stored")
                .toStdU16String();
        if (std::optional<QString> reason =
                WriteAtomically(QString::fromStdU16String(path), *bytes))
            return reason->toStdU16String();
        written =
            StampOf(IdentityOfPath(path),
                    std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}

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

std::u16string OpenFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return Filled(QCoreApplication::translate("BattleFile", "Cannot open \"%1\": %2."),
                  BattleFileName(path), reason);
}

std::u16string SaveFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return Filled(QCoreApplication::translate("BattleFile", "Cannot save \"%1\": %2."),
                  BattleFileName(path), reason);
}
