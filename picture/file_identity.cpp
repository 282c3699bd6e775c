/*
 * Reads a file's identity from the system's stat data, by descriptor or by path, with one shared
 * conversion that turns away whatever is not a regular file. Outside Unix both lookups give none.
 */
#include "picture/file_identity.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
std::optional<FileIdentity> IdentityOfStat(const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    FileIdentity identity;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    identity.size = static_cast<long long>(info.st_size);
    identity.modifiedSeconds = static_cast<long long>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<long long>(info.st_mtim.tv_nsec);
    return identity;
}
#endif

} // namespace

#ifdef Q_OS_UNIX
std::optional<FileIdentity> IdentityOfOpenFile(int fd) {
    struct stat info = {};
    // Asks the descriptor, so the answer stays with the opened file even if its path now names
    // another.
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

std::optional<FileIdentity> IdentityOfPath(const std::u16string& path) {
    if (path.empty())
        return std::nullopt;
    const QByteArray native = QFile::encodeName(QString::fromStdU16String(path));
    struct stat info = {};
    // Follows symbolic links, so a link gives its target's identity.
    if (::stat(native.constData(), &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}
#else
std::optional<FileIdentity> IdentityOfOpenFile(int /*fd*/) {
    return std::nullopt;
}

// Without an identity, CImage::LoadSharing falls back to a full load.
std::optional<FileIdentity> IdentityOfPath(const std::u16string& /*path*/) {
    return std::nullopt;
}
#endif
