#include "battle_file/battle_file_stamp.h"

#include "battle_file/battle_file.h"
#include "picture/regular_file.h"

#include <QString>

// Header-only: the hash is inlined where it is used, and nothing is linked.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

// A 128-bit XXH3 of the bytes: no attacker is to be kept out, only another program's save told
// from ours, and at tens of gigabytes a second it costs a save of fifty portraits well under a
// millisecond, where a cryptographic digest cost most of the save.
std::string DigestOf(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return std::string(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest);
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
