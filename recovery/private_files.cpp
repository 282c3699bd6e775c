#include "recovery/private_files.h"

#include "picture/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Closing can report a write that failed late, so the last close is checked.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, qsizetype size) {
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

} // namespace

std::optional<QString> MakePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return std::nullopt;
    if (info.exists())
        return QStringLiteral("\"%1\" is not a folder").arg(path);
    const QString parent = info.absolutePath();
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    if (!QDir().mkpath(parent) ||
        (::mkdir(native.constData(), kFolderMode) != 0 && errno != EEXIST))
        return QStringLiteral("the folder \"%1\" cannot be made").arg(path);
    if (!QFileInfo(path).isDir())
        return QStringLiteral("\"%1\" is not a folder").arg(path);
    return std::nullopt;
}

std::optional<QString> WriteFileDurably(const QString& path, const QString& temporary,
                                        const QByteArray& bytes) {
    const QByteArray nativeTemporary = QFile::encodeName(temporary);
    Descriptor file(
        ::open(nativeTemporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
    if (file.Get() < 0)
        return WriteErrorReason(errno, QString::fromLocal8Bit(std::strerror(errno)));
    if (!WriteAll(file.Get(), bytes.constData(), bytes.size()) || ::fsync(file.Get()) != 0 ||
        !file.Close()) {
        const int error = errno;
        ::unlink(nativeTemporary.constData());
        return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (::rename(nativeTemporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(nativeTemporary.constData());
        return WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
    }
    return std::nullopt;
}

std::optional<QString> SyncFolder(const QString& path) {
    Descriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0)
        return WriteErrorReason(errno, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}
