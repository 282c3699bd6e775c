#include "battle_file/battle_file.h"

#include "battle_file/battle_format.h"
#include "picture/regular_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <new>

const char16_t kBattleFileFilter[] = u"Vornik battles|*.vornik|All Files|*||";

namespace {

QString ReasonOf(FileReadFailure failure) {
    switch (failure) {
    case FileReadFailure::None:
        return {};
    case FileReadFailure::Missing:
        return QStringLiteral("the file does not exist");
    case FileReadFailure::NoPermission:
        return QStringLiteral("permission to read it was denied");
    case FileReadFailure::Directory:
        return QStringLiteral("it is a folder, not a file");
    case FileReadFailure::NotRegular:
        return QStringLiteral("it is not a regular file");
    case FileReadFailure::TooLarge:
        return QStringLiteral("it is larger than 64 MB");
    case FileReadFailure::ReadError:
        return QStringLiteral("it could not be read");
    }
    return {};
}

// The system's error number says more than the toolkit's text; the text is the fallback.
QString ReasonOfWriteError(int error, const QString& systemText) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission to write there was denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    default:
        return QStringLiteral("the system reports \"%1\"").arg(systemText);
    }
}

std::optional<QString> ReasonNotToWrite(const QFileInfo& target) {
    if (target.exists() && target.isDir())
        return QStringLiteral("it is a folder, not a file");
    if (target.exists() && !target.isFile())
        return QStringLiteral("it is not a regular file");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder \"%1\" does not exist").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("\"%1\" is not a folder").arg(folder.filePath());
    return std::nullopt;
}

std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (std::optional<QString> reason = ReasonNotToWrite(target))
        return reason;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return ReasonOfWriteError(errno, file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return ReasonOfWriteError(error, file.errorString());
    }
    errno = 0;
    if (!file.commit())
        return ReasonOfWriteError(errno, file.errorString());
    return std::nullopt;
}

constexpr char16_t kNoMemory[] = u"there is not enough memory";

} // namespace

BattleFileRead ReadBattleFile(const std::u16string& path) {
    try {
        const FileReadResult file =
            ReadRegularFile(QString::fromStdU16String(path), kMaxBattleFileBytes);
        if (file.failure != FileReadFailure::None) {
            BattleFileRead read;
            read.reason = ReasonOf(file.failure).toStdU16String();
            return read;
        }
        return ParseBattle(
            std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())));
    } catch (const std::bad_alloc&) {
        BattleFileRead read;
        read.reason = kNoMemory;
        return read;
    }
}

std::optional<std::u16string> WriteBattleFile(const std::u16string& path,
                                              const BattleSnapshot& battle) {
    try {
        const std::optional<QByteArray> bytes = SerializeBattle(battle);
        if (!bytes)
            return u"a portrait could not be stored";
        if (std::optional<QString> reason =
                WriteAtomically(QString::fromStdU16String(path), *bytes))
            return reason->toStdU16String();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

std::u16string WithBattleExtension(const std::u16string& path) {
    const QString name = QFileInfo(QString::fromStdU16String(path)).fileName();
    // A leading dot marks a hidden file, not an extension.
    if (name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + kBattleFileExtension;
}

std::u16string BattleFileName(const std::u16string& path) {
    return QFileInfo(QString::fromStdU16String(path)).fileName().toStdU16String();
}

std::u16string OpenFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return u"Cannot open \"" + BattleFileName(path) + u"\": " + reason + u".";
}

std::u16string SaveFailureMessage(const std::u16string& path, const std::u16string& reason) {
    return u"Cannot save \"" + BattleFileName(path) + u"\": " + reason + u".";
}
