#include "platform/settings.h"

#include "picture/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings are a few kilobytes; anything near this is not a settings file.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
// Another program's write of a few kilobytes is over long before this.
constexpr int kLockWaitMs = 2000;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    void Reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closing can report a write that failed late, so the last close is checked.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

QString CannotWrite() {
    return QCoreApplication::translate("Settings", "the file or its folder cannot be written");
}

QString WriteReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case ENOENT:
    case ENOTDIR:
        return CannotWrite();
    default:
        return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString FolderIsLink(const QString& folder) {
    return QCoreApplication::translate("Settings",
                                       "the folder \"%1\" is a link, and links are not followed")
        .arg(folder);
}

QString FolderIsNotFolder(const QString& folder) {
    return QCoreApplication::translate("Settings", "\"%1\" is not a folder").arg(folder);
}

// The settings' folder, opened without following a link; none when it does not exist, with the
// reason when it is there but cannot be used.
std::optional<QString> OpenFolder(const QString& folder, Descriptor& fd) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode))
        return FolderIsLink(folder);
    if (!S_ISDIR(info.st_mode))
        return FolderIsNotFolder(folder);
    fd.Reset(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ELOOP)
            return FolderIsLink(folder);
        return error == ENOTDIR ? FolderIsNotFolder(folder) : WriteReason(error);
    }
    return std::nullopt;
}

// The file's bytes, read without following a link and without opening anything but a regular
// file; no bytes and no reason when it does not exist.
std::optional<QString> ReadAt(int folder, const QString& name, QByteArray& bytes) {
    bytes.clear();
    const QByteArray native = QFile::encodeName(name);
    struct stat info = {};
    if (::fstatat(folder, native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::nullopt
                               : std::optional<QString>(
                                     ReadFailureReason(FileReadFailure::ReadError, QString()));
    if (S_ISLNK(info.st_mode))
        return QCoreApplication::translate("Settings", "it is a link, and links are not followed");
    if (S_ISDIR(info.st_mode))
        return ReadFailureReason(FileReadFailure::Directory, QString());
    if (!S_ISREG(info.st_mode))
        return ReadFailureReason(FileReadFailure::NotRegular, QString());
    // Checked again on the open file: the name may have changed hands since.
    Descriptor file(::openat(folder, native.constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        if (error == ELOOP)
            return QCoreApplication::translate("Settings",
                                               "it is a link, and links are not followed");
        return ReadFailureReason(error == EACCES || error == EPERM ? FileReadFailure::NoPermission
                                                                   : FileReadFailure::ReadError,
                                 QString());
    }
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return ReadFailureReason(FileReadFailure::NotRegular, QString());
    if (info.st_size > kMaxSettingsBytes)
        return QCoreApplication::translate("Settings", "it is larger than 1 MB");
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadFailureReason(FileReadFailure::ReadError, QString());
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > kMaxSettingsBytes)
            return QCoreApplication::translate("Settings", "it is larger than 1 MB");
    }
    return std::nullopt;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file under a name nobody can guess, on the disk, then renamed over the old one, and the
// rename itself put on the disk.
std::optional<QString> ReplaceAt(int folder, const QString& name, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(name);
    const QByteArray temporary =
        QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('-') +
                          QString::number(QRandomGenerator::system()->generate64(), 16));
    Descriptor file(::openat(folder, temporary.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (file.Get() < 0)
        return WriteReason(errno);
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) {
        const int error = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        return WriteReason(error);
    }
    if (::renameat(folder, temporary.constData(), folder, target.constData()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        return WriteReason(error);
    }
    // A file system that cannot flush a folder (EINVAL) has nothing more to give.
    if (::fsync(folder) != 0 && errno != EINVAL)
        return WriteReason(errno);
    return std::nullopt;
}

// Holds the folder locked (flock on the folder itself) while one program reads, merges and
// replaces the file, so that two writing at once take turns.
std::optional<QString> LockFolder(int folder) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0)
            return std::nullopt;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return WriteReason(errno);
        if (waited.elapsed() >= kLockWaitMs)
            return QCoreApplication::translate(
                "Settings", "another program has kept it locked for more than 2 seconds");
        QThread::msleep(1);
    }
}

} // namespace

CSettings::CSettings() {
    // Where QSettings keeps a user's settings, under the names the program gave itself.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString organization = QCoreApplication::organizationName();
    if (!organization.isEmpty())
        folder = QDir(folder).filePath(organization);
    m_folder = QDir::cleanPath(folder);
    m_name = QCoreApplication::applicationName() + QStringLiteral(".conf");
    m_scratch = std::make_unique<QTemporaryDir>();

    Descriptor fd;
    QByteArray bytes;
    m_readProblem = OpenFolder(m_folder, fd);
    if (!m_readProblem && fd.Get() >= 0)
        m_readProblem = ReadAt(fd.Get(), m_name, bytes);
    if (!m_readProblem && !Load(bytes))
        m_readProblem =
            QCoreApplication::translate("Settings", "no temporary file could be made to read it");
    if (m_readProblem || !m_values)
        Load(QByteArray());
}

// Defined here because the header only declares QSettings, and destroying the unique_ptr needs the
// full type.
CSettings::~CSettings() = default;

bool CSettings::Load(const QByteArray& bytes) {
    m_values.reset();
    if (!m_scratch->isValid())
        return false;
    // A new name for every load: QSettings keeps what it read of a file by its name.
    const QString path = m_scratch->filePath(QString::number(++m_loads) + QStringLiteral(".conf"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        return false;
    copy.close();
    m_values = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return true;
}

std::u16string CSettings::GetString(const std::u16string& key) const {
    return m_values ? m_values->value(Q(key)).toString().toStdU16String() : std::u16string();
}

std::vector<std::u16string> CSettings::GetStringList(const std::u16string& key) const {
    std::vector<std::u16string> values;
    if (!m_values)
        return values;
    for (const QString& value : m_values->value(Q(key)).toStringList())
        values.push_back(value.toStdU16String());
    return values;
}

std::optional<std::u16string> CSettings::SetString(const std::u16string& key,
                                                   const std::u16string& value) {
    return Set(Q(key), Q(value));
}

std::optional<std::u16string> CSettings::SetStringList(const std::u16string& key,
                                                       const std::vector<std::u16string>& values) {
    QStringList list;
    for (const std::u16string& value : values)
        list << Q(value);
    return Set(Q(key), list);
}

std::optional<std::u16string> CSettings::Set(const QString& key, const QVariant& value) {
    m_changed[key] = value;
    if (m_values)
        m_values->setValue(key, value);
    return Write();
}

std::optional<std::u16string> CSettings::ReadProblem() const {
    if (!m_readProblem)
        return std::nullopt;
    return m_readProblem->toStdU16String();
}

std::u16string CSettings::FileName() const {
    return QDir(m_folder).filePath(m_name).toStdU16String();
}

std::optional<std::u16string> CSettings::Write() {
    const auto reason = [](const QString& text) { return text.toStdU16String(); };
    // What could not be read is not replaced by what little this object knows.
    if (m_readProblem)
        return reason(*m_readProblem);
    struct stat info = {};
    if (::lstat(QFile::encodeName(m_folder).constData(), &info) != 0) {
        const QFileInfo folder(m_folder);
        if (!QDir().mkpath(folder.absolutePath()))
            return reason(CannotWrite());
        if (::mkdir(QFile::encodeName(m_folder).constData(), kFolderMode) != 0 && errno != EEXIST)
            return reason(WriteReason(errno));
    }
    Descriptor folder;
    if (std::optional<QString> problem = OpenFolder(m_folder, folder))
        return reason(*problem);
    if (folder.Get() < 0)
        return reason(CannotWrite());
    if (std::optional<QString> problem = LockFolder(folder.Get()))
        return reason(*problem);
    // Another program may have written other keys since this object read the file: they stay.
    QByteArray bytes;
    if (std::optional<QString> problem = ReadAt(folder.Get(), m_name, bytes))
        return reason(*problem);
    if (!Load(bytes))
        return reason(QCoreApplication::translate("Settings", "no temporary file could be made"));
    for (const auto& [key, value] : m_changed)
        m_values->setValue(key, value);
    m_values->sync();
    if (m_values->status() != QSettings::NoError)
        return reason(QCoreApplication::translate("Settings", "no temporary file could be made"));
    QFile written(m_values->fileName());
    if (!written.open(QIODevice::ReadOnly))
        return reason(QCoreApplication::translate("Settings", "no temporary file could be made"));
    if (std::optional<QString> problem = ReplaceAt(folder.Get(), m_name, written.readAll()))
        return reason(*problem);
    return std::nullopt;
}
