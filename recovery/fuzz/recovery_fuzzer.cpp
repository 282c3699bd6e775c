// Feeds arbitrary bytes to the recovery-file reader, with portrait files of every kind behind the
// keys it names: a picture, a picture with transparency, bytes that are no PNG, or none at all.
// Any crash, hang, leak or undefined behaviour is a finding, and so is an accepted state that
// cannot stand as a roster, or that the writer cannot write back and read again unchanged.
#include "recovery/recovery.h"
#include "recovery/recovery_format.h"

#include "battle_file/fuzz/roster_moves.h"
#include "roster/snapshot.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

[[noreturn]] void Fail(const char* fault) {
    std::fprintf(stderr, "%s\n", fault);
    std::abort();
}

struct Portraits {
    QByteArray opaque;
    QByteArray transparent;
};

const Portraits& PortraitFiles() {
    static const Portraits files = [] {
        QImage opaque(3, 2, QImage::Format_RGB32);
        opaque.fill(qRgb(200, 40, 10));
        QImage transparent(2, 2, QImage::Format_ARGB32);
        transparent.fill(qRgba(10, 200, 40, 90));
        return Portraits{CImage::FromSourceImage(opaque, 30, 20).EncodedPng(),
                         CImage::FromSourceImage(transparent, 20, 20).EncodedPng()};
    }();
    return files;
}

// Which file a key finds is decided by its first digit, so that every key the mutator makes
// finds something and the seeds' keys find pictures.
std::optional<QByteArray> PortraitFile(const QString& key) {
    if (key.isEmpty())
        return std::nullopt;
    switch (key.front().unicode() % 4) {
    case 0:
        return PortraitFiles().opaque;
    case 1:
        return PortraitFiles().transparent;
    case 2:
        return QByteArray("\x89PNG\r\n\x1a\n damaged");
    default:
        return std::nullopt;
    }
}

void ExpectSameState(const RecoveryState& kept, const RecoveryState& read) {
    const auto& [battle, filePath, unsavedChanges, firstRow, entryName, savedAtMs] = kept;
    if (!IsSameBattle(battle, read.battle))
        Fail("The battle read back differs.");
    if (filePath != read.filePath || unsavedChanges != read.unsavedChanges ||
        firstRow != read.firstRow || entryName != read.entryName || savedAtMs != read.savedAtMs)
        Fail("A field around the battle read back differs.");
}

} // namespace

// The image classes warn about every broken portrait; those warnings would bury the fuzzer's own
// output. The reader's portraits are decoded on several threads, through Qt's image plug-ins,
// which want the application object made first, as the program makes it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
    PortraitFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RecoveryRead read = ParseRecovery(bytes, PortraitFile);
    // A state is only ever given when every check passed, and never together with a reason.
    if (read.state.has_value() == !read.reason.empty())
        Fail("The reader gave a state and a reason, or neither.");
    if (read.newerVersion && read.state)
        Fail("The reader took a newer version's file.");
    // What lists and clears files away must agree with the reader on what it accepts.
    PortraitKeysNamedIn(bytes);
    if (WrittenByNewerVersion(bytes) != read.newerVersion)
        Fail("The reader and WrittenByNewerVersion disagree.");
    if (!read.state)
        return 0;
    const RecoveryState& state = *read.state;
    if (!IsRestorable(state.battle))
        Fail("An accepted battle cannot stand as a roster.");
    const std::optional<RecoverySummary> summary = SummarizeRecovery(bytes);
    if (!summary || summary->units != static_cast<int>(state.battle.units.size()))
        Fail("The summary of an accepted file is missing or counts other units.");
    int previous = -1;
    for (const int slot : read.withoutPortrait) {
        if (slot <= previous || slot >= static_cast<int>(state.battle.units.size()) ||
            state.battle.units[static_cast<std::size_t>(slot)].hasPicture)
            Fail("A unit said to be without its portrait is not one, or has one.");
        previous = slot;
    }

    // Written back as the program keeps it, the state reads as it was.
    std::map<QString, QByteArray> kept;
    const std::optional<QByteArray> written =
        SerializeRecovery(state, [&kept](const CImage& picture) -> std::optional<QString> {
            const QString key = QString::fromLatin1(picture.PixelHash().toHex());
            kept[key] = picture.EncodedPng();
            return key;
        });
    if (!written)
        Fail("An accepted state could not be written back.");
    const RecoveryRead again =
        ParseRecovery(*written, [&kept](const QString& key) -> std::optional<QByteArray> {
            const auto found = kept.find(key);
            if (found == kept.end())
                return std::nullopt;
            return found->second;
        });
    if (!again.state || !again.withoutPortrait.empty())
        Fail("A state the writer wrote was refused, or came back without a portrait.");
    ExpectSameState(state, *again.state);

    RestoreSnapshot(state.battle);
    CheckRoster("restoring the battle");
    ClearRoster();
    return 0;
}
