/*
 * Makes stamps of file contents and compares a path with one. ChangeSince tries the cheap test
 * first, the file's identity, and reads and hashes the bytes only when that does not settle it.
 * Reads here use the same size limit as opening a battle, so a file too large to open gets no
 * stamp either.
 */
#include "battle_file/battle_file_stamp.h"

#include "battle_file/battle_file.h"
#include "picture/regular_file.h"

#include <QCryptographicHash>
#include <QString>

namespace {

// The result is the 32 raw bytes of the SHA-256, not hex text, so it is for comparing and not for
// showing.
std::string DigestOf(std::string_view bytes) {
    return QCryptographicHash::hash(
               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Sha256)
        .toStdString();
}

} // namespace

BattleFileStamp StampOf(std::optional<FileIdentity> identity, std::string_view bytes) {
    return BattleFileStamp{identity, DigestOf(bytes)};
}

BattleFileChange ChangeSince(const std::u16string& path, const BattleFileStamp& stamp) {
    const std::optional<FileIdentity> identity = IdentityOfPath(path);
    // Two empty optionals compare equal, so the identity must be present before a match means
    // anything; otherwise the digest decides.
    if (identity && identity == stamp.identity)
        return BattleFileChange::Unchanged;
    const FileReadResult file =
        ReadRegularFile(QString::fromStdU16String(path), kMaxBattleFileBytes);
    switch (file.failure) {
    case FileReadFailure::None:
        return DigestOf(std::string_view(file.bytes.constData(),
                                         static_cast<std::size_t>(file.bytes.size()))) ==
                       stamp.digest
                   ? BattleFileChange::Unchanged
                   : BattleFileChange::Changed;
    case FileReadFailure::Missing:
    case FileReadFailure::Directory:
    case FileReadFailure::NotRegular:
        return BattleFileChange::Gone;
    // Something may still be there but its bytes cannot be compared, so it is reported as changed
    // rather than assumed to be the same.
    case FileReadFailure::NoPermission:
    case FileReadFailure::TooLarge:
    case FileReadFailure::ReadError:
        return BattleFileChange::Changed;
    }
    return BattleFileChange::Changed;
}

std::optional<BattleFileStamp> StampOfFile(const std::u16string& path) {
    const FileReadResult file =
        ReadRegularFile(QString::fromStdU16String(path), kMaxBattleFileBytes);
    if (file.failure != FileReadFailure::None)
        return std::nullopt;
    return StampOf(file.identity, std::string_view(file.bytes.constData(),
                                                   static_cast<std::size_t>(file.bytes.size())));
}
