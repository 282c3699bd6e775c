#include "recovery/recovery_format.h"

#include "roster/unit.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QLatin1String kFormatName("vornik-recovery");
const QLatin1String kBattleKey("battle");
// No path is longer than the system's limit; a longer text is not the program's own, and showing
// it would freeze the window. The Name box holds at most kMaxKeptNameLength characters.
constexpr qsizetype kMaxPathLength = 4096;

// Qt's JSON reader drops a U+FEFF that starts a string as a byte order mark; written as an escape
// it comes back. Outside strings the document is ASCII, so every match is inside one.
QByteArray EscapeByteOrderMarks(QByteArray json) {
    return json.replace(QByteArrayView("\xEF\xBB\xBF"), QByteArrayView("\\ufeff"));
}

// fromStdU16String would take a U+FEFF or U+FFFE at the start for a byte order mark.
QString TextOf(const std::u16string& text) {
    return QStringView(text).toString();
}

// Only the program's own numbers are accepted: whole, and within the type they are kept in.
template <typename Int> std::optional<Int> WholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The upper bound is exclusive: a 64-bit maximum rounds up to 2^63 as a double.
    if (!(d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          d < static_cast<double>(std::numeric_limits<Int>::max())) ||
        d != std::trunc(d))
        return std::nullopt;
    return static_cast<Int>(d);
}

RecoveryRead Refused(const QString& reason, bool newerVersion = false) {
    RecoveryRead read;
    read.reason = reason.toStdU16String();
    read.newerVersion = newerVersion;
    return read;
}

QString NotValid(const char* key) {
    return QCoreApplication::translate("Recovery", "its \"%1\" is missing or not valid")
        .arg(QLatin1String(key));
}

// A file that names the format but does not parse was cut short or damaged; anything else that
// does not parse was never one.
QString ReasonNotParsed(const QByteArray& bytes) {
    const QByteArray name = QByteArray("\"") + QByteArray(kFormatName.data()) + '"';
    return bytes.contains(name)
               ? QCoreApplication::translate("Recovery", "it is damaged or incomplete")
               : QCoreApplication::translate("Recovery", "it is not a Vornik recovery file");
}

struct CheckedRoot {
    QJsonObject root;
    QString reason; // empty when the file is one this version can read
    bool newerVersion = false;
};

// The top-level object of a recovery file this version can read, or the reason it is not one.
CheckedRoot CheckRoot(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, ReasonNotParsed(bytes)};
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != kFormatName)
        return {{}, QCoreApplication::translate("Recovery", "it is not a Vornik recovery file")};
    const std::optional<int> version = WholeNumber<int>(root.value(QLatin1String("version")));
    if (!version || *version < 1)
        return {
            {},
            QCoreApplication::translate("Recovery", "its format version is missing or not valid")};
    if (*version > kRecoveryFileVersion)
        return {
            {},
            QCoreApplication::translate("Recovery", "it was written by a newer version of Vornik"),
            /*newerVersion=*/true};
    if (!root.value(kBattleKey).isObject())
        return {{}, QCoreApplication::translate("Recovery", "it holds no battle")};
    return {root, QString()};
}

} // namespace

std::optional<QByteArray> SerializeRecovery(const RecoveryState& state,
                                            const StorePortrait& store) {
    const std::optional<QByteArray> battle = SerializeBattle(state.battle, store);
    if (!battle)
        return std::nullopt;
    QJsonObject root;
    root.insert(QLatin1String("format"), kFormatName);
    root.insert(QLatin1String("version"), kRecoveryFileVersion);
    root.insert(QLatin1String("savedAt"), static_cast<double>(state.savedAtMs));
    root.insert(QLatin1String("file"), TextOf(state.filePath));
    root.insert(QLatin1String("unsaved"), state.unsavedChanges);
    root.insert(QLatin1String("firstRow"), state.firstRow);
    // The Name box takes no more than the reader does. A longer text, which no box can hold,
    // would cost the whole battle at the next start, so at worst its tail is what goes.
    assert(state.entryName.size() <= static_cast<std::size_t>(kMaxKeptNameLength) &&
           "the Name box holds no more than a recovery file keeps");
    root.insert(QLatin1String("entryName"),
                TextOf(state.entryName.substr(0, static_cast<std::size_t>(kMaxKeptNameLength))));
    // The battle goes in as the serializer wrote it rather than through a second round of Qt's
    // JSON classes: the last key of the object, after everything a reader checks first.
    QByteArray text = EscapeByteOrderMarks(QJsonDocument(root).toJson(QJsonDocument::Compact));
    assert(text.endsWith('}') && "a compact object ends with its brace");
    text.chop(1);
    text.append(",\"").append(kBattleKey.data()).append("\":").append(*battle).append('}');
    return text;
}

RecoveryRead ParseRecovery(const QByteArray& bytes, const LoadPortrait& load) {
    const auto [root, reason, newerVersion] = CheckRoot(bytes);
    if (!reason.isEmpty())
        return Refused(reason, newerVersion);
    RecoveryState state;
    const std::optional<std::int64_t> savedAt =
        WholeNumber<std::int64_t>(root.value(QLatin1String("savedAt")));
    if (!savedAt)
        return Refused(NotValid("savedAt"));
    state.savedAtMs = *savedAt;
    const QJsonValue file = root.value(QLatin1String("file"));
    if (!file.isString() || file.toString().size() > kMaxPathLength)
        return Refused(NotValid("file"));
    state.filePath = file.toString().toStdU16String();
    const QJsonValue unsaved = root.value(QLatin1String("unsaved"));
    if (!unsaved.isBool())
        return Refused(NotValid("unsaved"));
    state.unsavedChanges = unsaved.toBool();
    const std::optional<int> firstRow = WholeNumber<int>(root.value(QLatin1String("firstRow")));
    if (!firstRow || *firstRow < 0)
        return Refused(NotValid("firstRow"));
    state.firstRow = *firstRow;
    const QJsonValue entryName = root.value(QLatin1String("entryName"));
    if (!entryName.isString())
        return Refused(NotValid("entryName"));
    if (entryName.toString().size() > kMaxKeptNameLength)
        return Refused(QCoreApplication::translate(
                           "Recovery", "the text of its Name box is longer than %1 characters")
                           .arg(kMaxKeptNameLength));
    state.entryName = entryName.toString().toStdU16String();

    // A portrait file that is gone costs its units their picture, not the battle.
    std::vector<int> withoutPortrait;
    BattleFileRead battle =
        ParseBattleObject(root.value(kBattleKey).toObject(), load, &withoutPortrait);
    if (!battle.battle)
        return Refused(QStringView(battle.reason).toString());
    state.battle = std::move(*battle.battle);
    RecoveryRead read;
    read.state = std::move(state);
    read.withoutPortrait = std::move(withoutPortrait);
    return read;
}

std::optional<RecoverySummary> SummarizeRecovery(const QByteArray& bytes) {
    const CheckedRoot checked = CheckRoot(bytes);
    if (!checked.reason.isEmpty())
        return std::nullopt;
    const QJsonObject& root = checked.root;
    RecoverySummary summary;
    summary.savedAtMs = WholeNumber<std::int64_t>(root.value(QLatin1String("savedAt"))).value_or(0);
    const QJsonObject battle = root.value(kBattleKey).toObject();
    summary.units = static_cast<int>(battle.value(QLatin1String("units")).toArray().size());
    for (const QJsonValue entry : battle.value(QLatin1String("portraits")).toArray()) {
        const QJsonValue key = entry.toObject().value(QLatin1String("file"));
        if (key.isString())
            summary.portraitKeys.push_back(key.toString());
    }
    return summary;
}

bool WrittenByNewerVersion(const QByteArray& bytes) {
    return CheckRoot(bytes).newerVersion;
}

std::vector<QString> PortraitKeysNamedIn(const QByteArray& bytes) {
    if (const std::optional<RecoverySummary> summary = SummarizeRecovery(bytes))
        return summary->portraitKeys;
    // A damaged file is searched for what looks like a key: keeping a portrait too many is cheap,
    // one too few loses it.
    constexpr qsizetype kKeyLength = 64;
    const auto isKeyCharacter = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    };
    std::vector<QString> keys;
    qsizetype run = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && isKeyCharacter(bytes[i])) {
            ++run;
            continue;
        }
        if (run == kKeyLength)
            keys.push_back(QString::fromLatin1(bytes.mid(i - run, run)));
        run = 0;
    }
    return keys;
}
