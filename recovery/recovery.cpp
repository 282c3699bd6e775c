#include "recovery/recovery.h"

#include "picture/regular_file.h"
#include "recovery/file_lock.h"
#include "recovery/private_files.h"
#include "recovery/recovery_format.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace {

using Clock = std::chrono::steady_clock;

// Steps that come faster than this share one write, and the file is never further behind than
// this and the write itself.
constexpr auto kWriteSpacing = std::chrono::milliseconds(500);
// How long a write or a clean-up waits for another instance to be done with the portraits.
constexpr int kPortraitsLockWaitMs = 5000;
// A recovery file is a few kilobytes and a portrait at most 274 x 338 pixels; anything far larger
// is not ours and is not read whole.
constexpr qint64 kMaxRecoveryBytes = 64LL * 1024 * 1024;
constexpr qint64 kMaxPortraitBytes = 16LL * 1024 * 1024;

const QLatin1String kRecoverySuffix(".recovery");
const QLatin1String kLockSuffix(".lock");
const QLatin1String kTemporarySuffix(".tmp");
const QLatin1String kPortraitsFolder("portraits");
const QLatin1String kPortraitSuffix(".png");
// Held while portraits are added or collected, so that a clean-up never deletes a portrait that
// another instance has just found present and is about to name in its recovery file.
const QLatin1String kPortraitsLockName("portraits.lock");

// A key is a hex digest and nothing else, so a damaged or made-up file can never name a path
// outside the portraits folder.
bool IsPortraitKey(const QString& key) {
    constexpr qsizetype kSha256HexLength = 64;
    return key.size() == kSha256HexLength && std::all_of(key.begin(), key.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

QString LockPathOf(const QString& recoveryPath) {
    return recoveryPath.chopped(kRecoverySuffix.size()) + kLockSuffix;
}

// Links are left out: the folder is ours alone, so a link in it was never made by Vornik.
QStringList FilesIn(const QString& folder, const QString& pattern) {
    const QStringList names = QDir(folder).entryList(
        {pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    QStringList paths;
    for (const QString& name : names)
        paths.append(QDir(folder).filePath(name));
    return paths;
}

QStringList RecoveryFilesIn(const QString& folder) {
    return FilesIn(folder, QLatin1String("*") + kRecoverySuffix);
}

// Every file that may name portraits: the recovery files, and those set aside as bad.
QStringList RecoveryFilesOfAnyKindIn(const QString& folder) {
    return RecoveryFilesIn(folder) +
           FilesIn(folder, QLatin1String("*") + kRecoverySuffix + QLatin1String(".bad-*"));
}

// Deletes the temporary files that a write of `target` left behind when it was cut short.
void RemoveTemporariesOf(const QString& target) {
    const QFileInfo info(target);
    for (const QString& path :
         FilesIn(info.absolutePath(), info.fileName() + kTemporarySuffix + QLatin1String("*")))
        RemoveOwnFile(path);
}

QString LockFailureReason(const FileLock& lock, FileLock::Outcome outcome, const QString& folder) {
    switch (outcome) {
    case FileLock::Outcome::Locked:
        return {};
    case FileLock::Outcome::Busy:
        return QCoreApplication::translate("Recovery",
                                           "another Vornik kept the recovery folder busy");
    case FileLock::Outcome::Foreign:
        return QCoreApplication::translate("Recovery",
                                           "another user's files are in the folder \"%1\"")
            .arg(folder);
    case FileLock::Outcome::Missing:
    case FileLock::Outcome::Unavailable:
        break;
    }
    const int error = lock.LastError();
    const QString cannot =
        QCoreApplication::translate("Recovery", "the folder \"%1\" cannot be written").arg(folder);
    return error == 0 ? cannot
                      : cannot + QStringLiteral(": ") +
                            WriteErrorReason(error, QString::fromLocal8Bit(std::strerror(error)));
}

// What the path names when it is there but is no regular file; a link counts as what it is, not
// as what it leads to.
std::optional<LockNotAFile::Kind> KindOfNonFile(const QString& path) {
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return LockNotAFile::Kind::Folder;
    if (S_ISFIFO(info.st_mode))
        return LockNotAFile::Kind::NamedPipe;
    return LockNotAFile::Kind::Other;
}

QString Q(const std::u16string& text) {
    // As the characters stand: a leading U+FEFF in a path is no byte order mark.
    return QStringView(text).toString();
}

} // namespace

std::u16string DefaultRecoveryFolder() {
    // The base directory specification has relative paths ignored.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir(state).filePath(QStringLiteral("vornik")).toStdU16String();
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local/state/vornik")).toStdU16String();
}

std::u16string EarlierRecoveryFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return {};
    // The program's local data folder, named after the program itself, whatever the binary is
    // called now.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !data.isEmpty() && QDir::isAbsolutePath(data)
                             ? data
                             : QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("vornik")).toStdU16String();
}

struct RecoveryStore::Impl {
    QString folder;
    QString portraits;
    QString ownPath;
    FileLock ownLock;
    // Recovery files of ended instances that FindStale offered, by path, with their locks held;
    // in a folder where no lock can be made (read-only), with a lock that holds nothing.
    std::map<QString, std::unique_ptr<FileLock>> staleLocks;
    // Recovery files whose lock another user's file holds, as the last FindStale found them.
    std::vector<QString> foreign;
    // Recovery files whose lock is not a regular file, likewise.
    std::vector<LockNotAFile> locksNotFiles;
    bool on = false;

    std::thread writer;
    mutable std::mutex mutex;
    std::condition_variable wake;    // the writer waits on it for work
    std::condition_variable written; // Flush waits on it for the writer
    std::shared_ptr<RecoveryState> pending;
    std::int64_t kept = 0; // states handed to Keep
    std::int64_t done = 0; // the newest of them that the writer has finished with
    bool flushing = false;
    bool stopping = false;
    bool dropPending = false;
    Clock::time_point lastWrite;
    std::optional<QString> lastFailure;

    std::atomic<std::int64_t> bytesWritten{0};
    std::atomic<std::int64_t> writeCount{0};
    // Set by the portrait keeper, which runs on several threads during one write.
    std::mutex portraitMutex;
    std::mutex portraitWriteMutex;
    std::optional<QString> portraitFailure;
    // Portraits this write has put in temporary files, by key, to be renamed once they are on the
    // disk; each one's temporary path.
    std::map<QString, QString> newPortraits;

    std::optional<QString> Start();
    void Run();
    std::optional<QString> Write(const RecoveryState& state);
    std::optional<QString> KeepPortrait(const CImage& picture);
    void StopWriter(bool writePending);
    std::optional<QString> CommitNewPortraits();
    FileLock* HeldLockOf(const QString& path);
    bool IsTrusted() const;
    void ClearEndedWithoutFiles();
    void CollectPortraits();
};

void RecoveryStore::Impl::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return pending || stopping; });
        if (!pending || (stopping && dropPending))
            break;
        wake.wait_until(lock, lastWrite + kWriteSpacing, [&] { return flushing || stopping; });
        if (stopping && dropPending)
            break;
        std::shared_ptr<RecoveryState> state = std::move(pending);
        const std::int64_t generation = kept;
        lock.unlock();
        std::optional<QString> failure = Write(*state);
        // The battle's last share of its pictures may go here, off the window's thread.
        state.reset();
        lock.lock();
        lastWrite = Clock::now();
        lastFailure = std::move(failure);
        done = generation;
        if (done == kept)
            flushing = false;
        written.notify_all();
    }
    done = kept;
    written.notify_all();
}

std::optional<QString> RecoveryStore::Impl::Write(const RecoveryState& state) {
    if (!IsRestorable(state.battle))
        return QCoreApplication::translate("Recovery", "the battle cannot stand as a roster");
    FileLock portraitsLock;
    const FileLock::Outcome outcome =
        portraitsLock.Lock(QDir(folder).filePath(kPortraitsLockName), kPortraitsLockWaitMs);
    if (outcome != FileLock::Outcome::Locked)
        return LockFailureReason(portraitsLock, outcome, folder);
    {
        const std::lock_guard<std::mutex> guard(portraitMutex);
        portraitFailure.reset();
        newPortraits.clear();
    }
    std::optional<QByteArray> text;
    try {
        text = SerializeRecovery(state,
                                 [this](const CImage& picture) { return KeepPortrait(picture); });
    } catch (const std::bad_alloc&) {
        text.reset();
        const std::lock_guard<std::mutex> guard(portraitMutex);
        portraitFailure = QCoreApplication::translate("Recovery", "there is not enough memory");
    }
    if (!text) {
        const std::lock_guard<std::mutex> guard(portraitMutex);
        for (const auto& [key, temporary] : newPortraits)
            RemoveOwnFile(temporary);
        newPortraits.clear();
        portraitsLock.RemoveAndUnlock();
        return portraitFailure.value_or(
            QCoreApplication::translate("Recovery", "a portrait could not be stored"));
    }
    // A recovery file must never name a portrait that a crash could still take away.
    std::optional<QString> portraitsFailure = CommitNewPortraits();
    // The lock file goes with the lock, so a normal end leaves none behind; whoever was waiting
    // on it notices and makes a new one.
    portraitsLock.RemoveAndUnlock();
    if (portraitsFailure)
        return portraitsFailure;
    if (std::optional<QString> failure =
            WriteFileDurably(ownPath, ownPath + kTemporarySuffix, *text))
        return failure;
    bytesWritten += text->size();
    ++writeCount;
    return SyncFolder(folder);
}

// One flush of the file system for all the portraits of a write, however many, rather than one
// each: on a slow disk fifty flushes take longer than the window may fall behind. Only then are
// they renamed to the names a recovery file may give.
std::optional<QString> RecoveryStore::Impl::CommitNewPortraits() {
    std::map<QString, QString> added;
    {
        const std::lock_guard<std::mutex> guard(portraitMutex);
        added.swap(newPortraits);
    }
    if (added.empty())
        return std::nullopt;
    std::optional<QString> failure = SyncFileSystem(portraits);
    for (const auto& [key, temporary] : added) {
        if (failure) {
            RemoveOwnFile(temporary);
            continue;
        }
        failure = RenameOver(temporary, QDir(portraits).filePath(key + kPortraitSuffix));
    }
    if (failure)
        return failure;
    return SyncFolder(portraits);
}

std::optional<QString> RecoveryStore::Impl::KeepPortrait(const CImage& picture) {
    const QByteArray hash = picture.PixelHash();
    if (hash.isEmpty())
        return std::nullopt;
    const QString key = QString::fromLatin1(hash.toHex());
    const QString path = QDir(portraits).filePath(key + kPortraitSuffix);
    // Same name, same pixels: a portrait already there is never written again.
    if (QFileInfo::exists(path))
        return key;
    const QByteArray png = picture.EncodedPng();
    if (png.isEmpty())
        return std::nullopt;
    // Two loads of the same pixels may be kept at once on two threads; the second one to get
    // here finds the first one's file and writes nothing.
    const std::lock_guard<std::mutex> writing(portraitWriteMutex);
    {
        const std::lock_guard<std::mutex> guard(portraitMutex);
        if (newPortraits.count(key) != 0)
            return key;
    }
    QString temporary;
    if (std::optional<QString> failure =
            WriteTemporary(path + kTemporarySuffix, png, FileSync::Later, temporary)) {
        const std::lock_guard<std::mutex> guard(portraitMutex);
        portraitFailure = failure;
        return std::nullopt;
    }
    bytesWritten += png.size();
    const std::lock_guard<std::mutex> guard(portraitMutex);
    newPortraits.emplace(key, temporary);
    return key;
}

void RecoveryStore::Impl::StopWriter(bool writePending) {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        stopping = true;
        dropPending = !writePending;
        flushing = writePending;
    }
    wake.notify_all();
    if (writer.joinable())
        writer.join();
}

FileLock* RecoveryStore::Impl::HeldLockOf(const QString& path) {
    const auto found = staleLocks.find(path);
    if (found != staleLocks.end())
        return found->second.get();
    if (path == ownPath || !path.endsWith(kRecoverySuffix))
        return nullptr;
    if (std::optional<LockNotAFile::Kind> kind = KindOfNonFile(LockPathOf(path))) {
        locksNotFiles.push_back({path.toStdU16String(), LockPathOf(path).toStdU16String(), *kind});
        return nullptr;
    }
    auto lock = std::make_unique<FileLock>();
    switch (lock->TryLock(LockPathOf(path), FileLock::Create::IfMissing)) {
    case FileLock::Outcome::Locked:
        break;
    case FileLock::Outcome::Foreign:
        foreign.push_back(path);
        return nullptr;
    case FileLock::Outcome::Busy:
    case FileLock::Outcome::Missing:
        return nullptr;
    case FileLock::Outcome::Unavailable:
        // Where no lock can be made, no instance can write either: the battle is still offered,
        // and nothing can take it away meanwhile.
        if (on)
            return nullptr;
        break;
    }
    return staleLocks.emplace(path, std::move(lock)).first->second.get();
}

bool RecoveryStore::Impl::IsTrusted() const {
    return !UntrustedFolderReason(folder) && !UntrustedFolderReason(portraits);
}

// An instance that ended before its first write leaves a lock, and maybe a temporary file, that
// no recovery file goes with.
void RecoveryStore::Impl::ClearEndedWithoutFiles() {
    for (const QString& lockPath : FilesIn(folder, QLatin1String("*") + kLockSuffix)) {
        const QString recovery = lockPath.chopped(kLockSuffix.size()) + kRecoverySuffix;
        if (QFileInfo(lockPath).fileName() == kPortraitsLockName || recovery == ownPath ||
            QFileInfo::exists(recovery))
            continue;
        FileLock lock;
        if (lock.TryLock(lockPath, FileLock::Create::Never) != FileLock::Outcome::Locked)
            continue;
        RemoveTemporariesOf(recovery);
        lock.RemoveAndUnlock();
    }
}

// Keeps every portrait that any recovery file names: of a running instance or an ended one, and
// set aside as bad or not. A file that cannot be read as this version's is searched for portrait
// names all the same; one that a newer version wrote may name portraits in a way this version
// cannot see, so then nothing is collected at all.
void RecoveryStore::Impl::CollectPortraits() {
    if (!IsTrusted())
        return;
    FileLock portraitsLock;
    if (portraitsLock.Lock(QDir(folder).filePath(kPortraitsLockName), kPortraitsLockWaitMs) !=
        FileLock::Outcome::Locked)
        return;
    // Portraits are only ever written under this lock, so a temporary one found now was left by a
    // write that never finished.
    for (const QString& path : FilesIn(portraits, QLatin1String("*") + kPortraitSuffix +
                                                      kTemporarySuffix + QLatin1String("*")))
        RemoveOwnFile(path);
    std::set<QString> named;
    for (const QString& path : RecoveryFilesOfAnyKindIn(folder)) {
        const FileReadResult file = ReadRegularFile(path, kMaxRecoveryBytes);
        if (file.failure == FileReadFailure::Missing)
            continue;
        if (file.failure != FileReadFailure::None || WrittenByNewerVersion(file.bytes)) {
            portraitsLock.RemoveAndUnlock();
            return;
        }
        for (const QString& key : PortraitKeysNamedIn(file.bytes))
            named.insert(key);
    }
    bool removed = false;
    for (const QString& path : FilesIn(portraits, QLatin1String("*") + kPortraitSuffix)) {
        const QString key = QFileInfo(path).fileName().chopped(kPortraitSuffix.size());
        if (named.count(key) == 0)
            removed = RemoveOwnFile(path) || removed;
    }
    if (removed)
        SyncFolder(portraits);
    portraitsLock.RemoveAndUnlock();
}

RecoveryStore::RecoveryStore(const std::u16string& folder) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->folder = QDir::cleanPath(QDir(Q(folder)).absolutePath());
    m_pImpl->portraits = QDir(m_pImpl->folder).filePath(kPortraitsFolder);
    m_pImpl->ownPath =
        QDir(m_pImpl->folder)
            .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kRecoverySuffix);
}

RecoveryStore::~RecoveryStore() {
    if (m_pImpl->on)
        m_pImpl->StopWriter(/*writePending=*/true);
}

std::optional<std::u16string> RecoveryStore::Start() {
    if (std::optional<QString> reason = m_pImpl->Start())
        return reason->toStdU16String();
    return std::nullopt;
}

std::optional<QString> RecoveryStore::Impl::Start() {
    Impl& d = *this;
    if (d.on)
        return std::nullopt;
    if (std::optional<QString> reason = MakePrivateFolder(d.folder))
        return reason;
    if (std::optional<QString> reason = MakePrivateFolder(d.portraits))
        return reason;
    const FileLock::Outcome outcome =
        d.ownLock.TryLock(LockPathOf(d.ownPath), FileLock::Create::IfMissing);
    if (outcome != FileLock::Outcome::Locked)
        return LockFailureReason(d.ownLock, outcome, d.folder);
    {
        // A store may start again after Remove.
        const std::lock_guard<std::mutex> guard(d.mutex);
        d.pending.reset();
        d.done = d.kept;
        d.flushing = false;
        d.stopping = false;
        d.dropPending = false;
    }
    try {
        d.writer = std::thread([&d] { d.Run(); });
    } catch (const std::system_error&) {
        d.ownLock.RemoveAndUnlock();
        return QCoreApplication::translate("Recovery", "no thread could be started to write it");
    }
    d.on = true;
    return std::nullopt;
}

bool RecoveryStore::IsOn() const {
    return m_pImpl->on;
}

void RecoveryStore::Keep(std::shared_ptr<RecoveryState> state) {
    Impl& d = *m_pImpl;
    if (!d.on || !state)
        return;
    state->savedAtMs = QDateTime::currentMSecsSinceEpoch();
    {
        const std::lock_guard<std::mutex> guard(d.mutex);
        // The replaced state goes when this one leaves the function, outside the lock.
        d.pending.swap(state);
        ++d.kept;
    }
    d.wake.notify_one();
}

void RecoveryStore::Flush() {
    Impl& d = *m_pImpl;
    if (!d.on)
        return;
    std::unique_lock<std::mutex> lock(d.mutex);
    const std::int64_t target = d.kept;
    if (d.done >= target)
        return;
    d.flushing = true;
    d.wake.notify_one();
    d.written.wait(lock, [&] { return d.done >= target; });
}

void RecoveryStore::Remove() {
    Impl& d = *m_pImpl;
    if (!d.on)
        return;
    d.StopWriter(/*writePending=*/false);
    d.on = false;
    RemoveOwnFile(d.ownPath);
    RemoveTemporariesOf(d.ownPath);
    SyncFolder(d.folder);
    // Only now: while the lock is held nobody may take the file for an ended instance's.
    d.ownLock.RemoveAndUnlock();
    d.CollectPortraits();
}

std::optional<std::u16string> RecoveryStore::LastWriteFailure() const {
    const std::lock_guard<std::mutex> guard(m_pImpl->mutex);
    if (!m_pImpl->lastFailure)
        return std::nullopt;
    return m_pImpl->lastFailure->toStdU16String();
}

std::vector<StaleRecovery> RecoveryStore::FindStale() {
    Impl& d = *m_pImpl;
    std::vector<StaleRecovery> found;
    d.foreign.clear();
    d.locksNotFiles.clear();
    if (!d.IsTrusted())
        return found;
    d.ClearEndedWithoutFiles();
    for (const QString& path : RecoveryFilesIn(d.folder)) {
        if (!d.HeldLockOf(path))
            continue;
        const FileReadResult file = ReadRegularFile(path, kMaxRecoveryBytes);
        // Its owner may have ended normally between the listing and the lock.
        if (file.failure == FileReadFailure::Missing) {
            d.staleLocks[path]->RemoveAndUnlock();
            d.staleLocks.erase(path);
            continue;
        }
        StaleRecovery stale;
        stale.path = path.toStdU16String();
        if (const std::optional<RecoverySummary> summary = SummarizeRecovery(file.bytes)) {
            stale.savedAtMs = summary->savedAtMs;
            stale.units = summary->units;
        } else {
            // A bad file is still offered, so that the user hears of it and it can go aside.
            stale.savedAtMs = QFileInfo(path).lastModified().toMSecsSinceEpoch();
        }
        found.push_back(stale);
    }
    std::stable_sort(
        found.begin(), found.end(),
        [](const StaleRecovery& a, const StaleRecovery& b) { return a.savedAtMs > b.savedAtMs; });
    return found;
}

RecoveryRead RecoveryStore::Read(const std::u16string& text) const {
    const QString path = Q(text);
    const QString portraits = m_pImpl->portraits;
    const LoadPortrait load = [portraits](const QString& key) -> std::optional<QByteArray> {
        if (!IsPortraitKey(key))
            return std::nullopt;
        const QString path = QDir(portraits).filePath(key + kPortraitSuffix);
        if (QFileInfo(path).isSymLink())
            return std::nullopt;
        FileReadResult file = ReadRegularFile(path, kMaxPortraitBytes);
        if (file.failure != FileReadFailure::None)
            return std::nullopt;
        return std::move(file.bytes);
    };
    try {
        const FileReadResult file = ReadRegularFile(path, kMaxRecoveryBytes);
        if (file.failure != FileReadFailure::None) {
            RecoveryRead read;
            read.reason =
                ReadFailureReason(file.failure,
                                  QCoreApplication::translate(
                                      "Recovery", "it is far too large to be a recovery file"))
                    .toStdU16String();
            return read;
        }
        return ParseRecovery(file.bytes, load);
    } catch (const std::bad_alloc&) {
        RecoveryRead read;
        read.reason =
            QCoreApplication::translate("Recovery", "there is not enough memory").toStdU16String();
        return read;
    }
}

void RecoveryStore::Discard(const std::u16string& text) {
    const QString path = Q(text);
    Impl& d = *m_pImpl;
    FileLock* lock = d.HeldLockOf(path);
    if (!lock)
        return;
    RemoveOwnFile(path);
    RemoveTemporariesOf(path);
    SyncFolder(d.folder);
    lock->RemoveAndUnlock();
    d.staleLocks.erase(path);
    d.CollectPortraits();
}

std::u16string RecoveryStore::MoveAside(const std::u16string& text) {
    const QString path = Q(text);
    Impl& d = *m_pImpl;
    FileLock* lock = d.HeldLockOf(path);
    if (!lock)
        return {};
    const QString stem =
        path + QStringLiteral(".bad-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside))
        return {};
    SyncFolder(d.folder);
    lock->RemoveAndUnlock();
    d.staleLocks.erase(path);
    return aside.toStdU16String();
}

std::vector<std::u16string> RecoveryStore::HeldByOtherUsers() const {
    std::vector<std::u16string> paths;
    for (const QString& path : m_pImpl->foreign)
        paths.push_back(path.toStdU16String());
    return paths;
}

std::vector<LockNotAFile> RecoveryStore::LocksNotFiles() const {
    return m_pImpl->locksNotFiles;
}

void RecoveryStore::ReleaseStale() {
    m_pImpl->staleLocks.clear();
}

std::u16string RecoveryStore::OwnFilePath() const {
    return m_pImpl->ownPath.toStdU16String();
}

std::int64_t RecoveryStore::BytesWritten() const {
    return m_pImpl->bytesWritten.load();
}

std::int64_t RecoveryStore::WriteCount() const {
    return m_pImpl->writeCount.load();
}
