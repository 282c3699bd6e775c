// Reading a battle file's contents: the JSON checked field by field, then against the battle's
// rules and the states the program itself can reach, and the portraits decoded last.
#include "battle_file/battle_format.h"

#include "battle_file/base64.h"
#include "battle_file/battle_fields.h"
#include "battle_file/battle_file.h"
#include "battle_file/parallel.h"
#include "roster/roster.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

// Tie ranks move by one per user action, so the program never comes near the ends of the 32-bit
// range; a rank beyond this bound could only come from a damaged or made-up file, and the next
// step up or down from it might overflow.
constexpr int kTieRankLimit = 1 << 30;

// The result of a check: the reason when it failed.
using Failure = std::optional<QString>;

QString UnitLabel(int slot) {
    return QCoreApplication::translate("BattleFile", "unit %1").arg(slot + 1);
}

// The reasons given both where a field is read and where the battle's rules find it amiss.
QString TooManyUnits(qsizetype units) {
    const int count = static_cast<int>(std::min<qsizetype>(units, INT_MAX));
    return QCoreApplication::translate("BattleFile", "it holds %n units; a battle has at most %1",
                                       nullptr, count)
        .arg(kMaxUnits);
}
QString OrderNotEveryUnit() {
    return QCoreApplication::translate("BattleFile",
                                       "the initiative order does not name every unit once");
}
QString OrderNamesNoUnit() {
    return QCoreApplication::translate("BattleFile",
                                       "the initiative order names a unit that does not exist");
}
QString CurrentMissing() {
    return QCoreApplication::translate("BattleFile", "the current unit does not exist");
}
QString RoundNotANumber() {
    return QCoreApplication::translate("BattleFile",
                                       "the round is not a whole number of at least 1");
}
QString RoundsNotANumber(const QString& condition) {
    return QCoreApplication::translate("BattleFile",
                                       "%1's \"rounds\" is not a whole number of at least 0")
        .arg(condition);
}
QString TimedByNoUnit(const QString& condition) {
    return QCoreApplication::translate("BattleFile", "%1 is timed by a unit that does not exist")
        .arg(condition);
}
QString NoDuration(const QString& condition) {
    return QCoreApplication::translate("BattleFile", "%1 has a timing although it has no duration")
        .arg(condition);
}
QString GroupNotANumber(const QString& unit) {
    return QCoreApplication::translate("BattleFile",
                                       "%1's group is not a whole number from 1 to %2")
        .arg(unit)
        .arg(kMaxUnits);
}

// Checked before the text is copied out: a longer name is refused, not kept.
Failure NameTooLong(const QString& label, const QString& name) {
    if (name.size() <= kMaxKeptNameLength)
        return std::nullopt;
    return QCoreApplication::translate("BattleFile", "%1's name is longer than %2 characters")
        .arg(label)
        .arg(kMaxKeptNameLength);
}

// Numbers in JSON are doubles; only whole ones within 32 bits stand for the program's numbers.
std::optional<int> ToInt32(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!(d >= std::numeric_limits<std::int32_t>::min() &&
          d <= std::numeric_limits<std::int32_t>::max()) ||
        d != std::trunc(d))
        return std::nullopt;
    return static_cast<int>(d);
}

Failure NotANumber(const QString& what) {
    return QCoreApplication::translate("BattleFile",
                                       "%1 is missing or not a whole number within 32 bits")
        .arg(what);
}

bool FitsKeptCopy(const QSize& size) {
    return size.width() <= 2 * CImage::kLargestDrawWidth &&
           size.height() <= 2 * CImage::kLargestDrawHeight;
}

bool IsPlausibleFileSize(int width, int height) {
    return width > 0 && height > 0 && width <= CImage::kMaxSide && height <= CImage::kMaxSide &&
           static_cast<long long>(width) * height <= CImage::kMaxPixels;
}

// A portrait entry as the file gives it. Each decoder takes it out of a copy of the JSON value
// that no other thread holds (Qt's implicitly shared values may be copied across threads), so
// copying out a large battle's base64 is spread over the cores too.
struct PortraitEntry {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QByteArray> base64;
    std::optional<QString> key;
};

PortraitEntry EntryOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const QJsonValue png = object.value(QLatin1String("png"));
    PortraitEntry entry;
    entry.width = ToInt32(object.value(QLatin1String("width")));
    entry.height = ToInt32(object.value(QLatin1String("height")));
    if (png.isString())
        entry.base64 = png.toString().toLatin1();
    const QJsonValue key = object.value(QLatin1String("file"));
    if (key.isString())
        entry.key = key.toString();
    return entry;
}

// The decoded portrait, or what is wrong with it as a phrase that follows "unit N's portrait".
struct DecodedPortrait {
    CImage picture;
    QString fault;
};

// The entry's PNG: its base64 inline, or the bytes kept under its key when the portraits live
// outside the text (`load` is then set).
std::optional<QByteArray> PngOf(const PortraitEntry& entry, const LoadPortrait* load) {
    if (!load)
        return entry.base64 ? DecodeBase64(*entry.base64) : std::nullopt;
    return entry.key ? (*load)(*entry.key) : std::nullopt;
}

DecodedPortrait Decode(const QJsonValue& value, const LoadPortrait* load) {
    const QString unreadable = QCoreApplication::translate("BattleFile", "cannot be read");
    const PortraitEntry entry = EntryOf(value);
    if (!entry.width || !entry.height || !IsPlausibleFileSize(*entry.width, *entry.height))
        return {CImage(), unreadable};
    std::optional<QByteArray> png = PngOf(entry, load);
    if (!png)
        return {CImage(),
                load ? QCoreApplication::translate("BattleFile", "is missing or cannot be read")
                     : unreadable};
    QBuffer buffer(&*png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // The header alone tells the size, so an oversized portrait is never decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        return {CImage(), unreadable};
    if (!FitsKeptCopy(size)) {
        return {CImage(), QCoreApplication::translate("BattleFile", "is larger than %1 x %2")
                              .arg(2 * CImage::kLargestDrawWidth)
                              .arg(2 * CImage::kLargestDrawHeight)};
    }
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return {CImage(), unreadable};
    // The picture keeps the file's PNG, which decodes to its pixels, so saving it again encodes
    // nothing.
    CImage picture = CImage::FromSourceImage(image, *entry.width, *entry.height, *png);
    if (picture.IsNull())
        return {CImage(), unreadable};
    return {std::move(picture), QString()};
}

// Decodes every portrait that a unit names, each once and all at the same time, and gives each
// unit its own; units that name one entry share one picture. The first unit, in card order,
// whose portrait fails names the failure.
Failure DecodePortraits(const QJsonArray& entries, const std::vector<int>& portraitOf,
                        std::vector<UnitSnapshot>& units, const LoadPortrait* load,
                        std::vector<int>* withoutPortrait) {
    std::vector<int> needed;
    std::vector<int> neededIndexOf(static_cast<std::size_t>(entries.size()), -1);
    std::vector<QJsonValue> work;
    for (const int index : portraitOf) {
        if (index < 0 || neededIndexOf[static_cast<std::size_t>(index)] >= 0)
            continue;
        neededIndexOf[static_cast<std::size_t>(index)] = static_cast<int>(needed.size());
        needed.push_back(index);
        work.push_back(entries.at(index));
    }
    std::vector<DecodedPortrait> decoded(needed.size());
    ForEachInParallel(static_cast<int>(needed.size()), [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        try {
            decoded[k] = Decode(work[k], load);
        } catch (const std::bad_alloc&) {
            decoded[k] = {CImage(),
                          QCoreApplication::translate(
                              "BattleFile", "cannot be read: there is not enough memory")};
        }
    });
    for (std::size_t slot = 0; slot < units.size(); ++slot) {
        const int index = portraitOf[slot];
        if (index < 0)
            continue;
        const DecodedPortrait& portrait =
            decoded[static_cast<std::size_t>(neededIndexOf[static_cast<std::size_t>(index)])];
        if (!portrait.fault.isEmpty() && withoutPortrait) {
            withoutPortrait->push_back(static_cast<int>(slot));
            continue;
        }
        if (!portrait.fault.isEmpty())
            return QCoreApplication::translate("BattleFile", "%1's portrait %2")
                .arg(UnitLabel(static_cast<int>(slot)), portrait.fault);
        units[slot].hasPicture = true;
        units[slot].picture = portrait.picture;
    }
    return std::nullopt;
}

// Checks that the unit's fields are ones the program itself can reach: a tie rank far from where
// it could overflow, and a dead mark that follows the damage rule.
Failure CheckReachable(const UnitSnapshot& unit, const QString& label) {
    if (unit.tieRank < -kTieRankLimit || unit.tieRank > kTieRankLimit) {
        return QCoreApplication::translate("BattleFile",
                                           "%1's \"tieRank\" is not between %2 and %3")
            .arg(label)
            .arg(-kTieRankLimit)
            .arg(kTieRankLimit);
    }
    const bool deadByDamage = IsDeadByDamage(unit.damage, unit.maxDamage);
    if (unit.dead != 0 && !deadByDamage) {
        return unit.maxDamage == 0
                   ? QCoreApplication::translate(
                         "BattleFile", "%1 is marked dead although it has no maximum damage")
                         .arg(label)
                   : QCoreApplication::translate(
                         "BattleFile", "%1 is marked dead although its damage is below its maximum")
                         .arg(label);
    }
    if (unit.dead == 0 && deadByDamage)
        return QCoreApplication::translate(
                   "BattleFile", "%1 is marked alive although its damage has reached its maximum")
            .arg(label);
    return std::nullopt;
}

// An optional 0 or 1; absent is 0.
Failure ReadOptionalFlag(const QJsonObject& object, const char* key, const QString& label,
                         bool& flag) {
    const QJsonValue value = object.value(QLatin1String(key));
    flag = false;
    if (value.isUndefined())
        return std::nullopt;
    const std::optional<int> number = ToInt32(value);
    if (!number || (*number != 0 && *number != 1))
        return QCoreApplication::translate("BattleFile", "%1's \"%2\" is not 0 or 1")
            .arg(label, QLatin1String(key));
    flag = *number == 1;
    return std::nullopt;
}

Failure ReadCondition(const QJsonValue& value, const QString& label, ConditionSnapshot& c) {
    if (!value.isObject())
        return QCoreApplication::translate("BattleFile", "%1 is not a condition").arg(label);
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!name.isString())
        return QCoreApplication::translate("BattleFile", "%1 has no name").arg(label);
    if (Failure failure = NameTooLong(label, name.toString()))
        return failure;
    c.name = name.toString().toStdU16String();
    const QJsonValue rounds = object.value(QLatin1String("rounds"));
    if (!rounds.isUndefined()) {
        const std::optional<int> number = ToInt32(rounds);
        if (!number)
            return RoundsNotANumber(label);
        c.roundsLeft = *number;
    }
    const QJsonValue timing = object.value(QLatin1String("timing"));
    const QJsonValue timer = object.value(QLatin1String("timer"));
    // A negative duration is left to the battle's rules, which refuse it whatever else it has.
    if (c.roundsLeft == 0) {
        if (!timing.isUndefined() || !timer.isUndefined() ||
            object.contains(QLatin1String("skipsThisTurn")))
            return NoDuration(label);
    } else if (c.roundsLeft > 0) {
        if (timing.toString() == QLatin1String("start"))
            c.timing = ConditionTiming::StartOfTurn;
        else if (timing.toString() == QLatin1String("end"))
            c.timing = ConditionTiming::EndOfTurn;
        else
            return QCoreApplication::translate("BattleFile",
                                               "%1's \"timing\" is not \"start\" or \"end\"")
                .arg(label);
        const std::optional<int> slot = ToInt32(timer);
        if (!slot)
            return TimedByNoUnit(label);
        c.timerSlot = *slot;
        if (Failure failure = ReadOptionalFlag(object, "skipsThisTurn", label, c.skipsThisTurn))
            return failure;
    }
    return ReadOptionalFlag(object, "secret", label, c.secret);
}

Failure ReadConditions(const QJsonObject& object, const QString& label, UnitSnapshot& unit) {
    bool hidden = false;
    if (Failure failure = ReadOptionalFlag(object, "hidden", label, hidden))
        return failure;
    unit.hidden = hidden ? 1 : 0;
    const QJsonValue group = object.value(QLatin1String("group"));
    if (!group.isUndefined()) {
        // No group is written as none at all.
        const std::optional<int> number = ToInt32(group);
        if (!number || *number < 1)
            return GroupNotANumber(label);
        unit.group = *number;
    }
    const QJsonValue conditions = object.value(QLatin1String("conditions"));
    if (conditions.isUndefined())
        return std::nullopt;
    if (!conditions.isArray())
        return QCoreApplication::translate("BattleFile", "%1's conditions are not a list")
            .arg(label);
    const QJsonArray list = conditions.toArray();
    // Before any of them is read, as every step of the battle would copy them all.
    if (list.size() > kMaxConditionsPerUnit)
        return QCoreApplication::translate("BattleFile",
                                           "%1 has %2 conditions; a unit has at most %3")
            .arg(label)
            .arg(list.size())
            .arg(kMaxConditionsPerUnit);
    unit.conditions.resize(static_cast<std::size_t>(list.size()));
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (Failure failure =
                ReadCondition(list.at(k),
                              QCoreApplication::translate("BattleFile", "%1's condition %2")
                                  .arg(label)
                                  .arg(k + 1),
                              unit.conditions[static_cast<std::size_t>(k)]))
            return failure;
    }
    return std::nullopt;
}

Failure ReadUnit(const QJsonValue& value, int slot, int portraits, UnitSnapshot& unit,
                 int& portrait) {
    const QString label = UnitLabel(slot);
    if (!value.isObject())
        return QCoreApplication::translate("BattleFile", "%1 is not a unit").arg(label);
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!name.isString())
        return QCoreApplication::translate("BattleFile", "%1 has no name").arg(label);
    if (Failure failure = NameTooLong(label, name.toString()))
        return failure;
    unit.name = name.toString().toStdU16String();
    for (const BattleIntField& field : kBattleIntFields) {
        const std::optional<int> number = ToInt32(object.value(QLatin1String(field.key)));
        if (!number)
            return NotANumber(QCoreApplication::translate("BattleFile", "%1's \"%2\"")
                                  .arg(label, QLatin1String(field.key)));
        unit.*field.member = *number;
    }
    for (const BattleIntField& field : kBattleFlagFields) {
        const std::optional<int> flag = ToInt32(object.value(QLatin1String(field.key)));
        if (!flag || (*flag != 0 && *flag != 1))
            return QCoreApplication::translate("BattleFile", "%1's \"%2\" is not 0 or 1")
                .arg(label, QLatin1String(field.key));
        unit.*field.member = *flag;
    }
    if (Failure failure = CheckReachable(unit, label))
        return failure;
    if (Failure failure = ReadConditions(object, label, unit))
        return failure;
    portrait = -1;
    const QJsonValue index = object.value(QLatin1String("portrait"));
    if (index.isUndefined())
        return std::nullopt;
    const std::optional<int> i = ToInt32(index);
    if (!i || *i < 0 || *i >= portraits)
        return QCoreApplication::translate("BattleFile", "%1 names a portrait that does not exist")
            .arg(label);
    portrait = *i;
    return std::nullopt;
}

// The order as the file lists it; whether it names every unit once is the battle's rule.
Failure ReadInitiativeOrder(const QJsonValue& value, std::vector<int>& order) {
    if (!value.isArray())
        return OrderNotEveryUnit();
    for (const QJsonValue entry : value.toArray()) {
        const std::optional<int> slot = ToInt32(entry);
        if (!slot)
            return OrderNamesNoUnit();
        order.push_back(*slot);
    }
    return std::nullopt;
}

// Why the battle the file describes cannot stand, in the words of the file's fields.
QString ReasonFor(const BattleFault& fault, const BattleSnapshot& battle) {
    const QString unit = UnitLabel(fault.slot);
    const QString condition = QCoreApplication::translate("BattleFile", "%1's condition %2")
                                  .arg(unit)
                                  .arg(fault.condition + 1);
    switch (fault.kind) {
    case BattleFaultKind::None:
        break;
    case BattleFaultKind::TooManyUnits:
        return TooManyUnits(battle.units.size());
    case BattleFaultKind::OrderNotEveryUnit:
        return OrderNotEveryUnit();
    case BattleFaultKind::OrderNamesNoUnit:
        return OrderNamesNoUnit();
    case BattleFaultKind::OrderNamesUnitTwice:
        return QCoreApplication::translate("BattleFile", "the initiative order names %1 twice")
            .arg(unit);
    case BattleFaultKind::RoundBelowOne:
        return RoundNotANumber();
    case BattleFaultKind::ConditionUnnamed:
        return QCoreApplication::translate("BattleFile", "%1 has no name").arg(condition);
    case BattleFaultKind::ConditionNegative:
        return RoundsNotANumber(condition);
    case BattleFaultKind::ConditionTimerAmiss:
        return TimedByNoUnit(condition);
    case BattleFaultKind::ConditionSkipUntimed:
        return NoDuration(condition);
    case BattleFaultKind::GroupOutOfRange:
        return GroupNotANumber(unit);
    case BattleFaultKind::GroupSplit:
        return QCoreApplication::translate("BattleFile", "the initiative order splits group %1")
            .arg(fault.group);
    case BattleFaultKind::GroupTwoInitiatives:
        return QCoreApplication::translate("BattleFile", "group %1 has two initiatives")
            .arg(fault.group);
    case BattleFaultKind::CurrentMissing:
        return CurrentMissing();
    }
    return {};
}

// Every sort ranks higher initiative first, and nothing else moves a unit in the order, so a
// lower initiative ahead of a higher one is never the program's own. Among equal initiatives the
// tie ranks may stand in any order: removals and New Battle leave them so.
Failure CheckSortedByInitiative(const BattleSnapshot& battle) {
    const std::vector<int>& order = battle.initiativeOrder;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const int ahead = order[k - 1];
        const int behind = order[k];
        if (battle.units[static_cast<std::size_t>(ahead)].ini <
            battle.units[static_cast<std::size_t>(behind)].ini) {
            return QCoreApplication::translate(
                       "BattleFile",
                       "the initiative order puts %1 ahead of %2, whose initiative is "
                       "higher")
                .arg(UnitLabel(ahead), UnitLabel(behind));
        }
    }
    return std::nullopt;
}

// A battle starts in round 1, and only Next Step raises the round, which gives the turn to a unit
// that keeps it until the last unit is removed, and that removal starts round 1 again.
// Passing over the dead, a battle whose units are all dead has no unit acting in any round.
bool EveryUnitPassedOver(const BattleSnapshot& battle) {
    return battle.skipDead && std::all_of(battle.units.begin(), battle.units.end(),
                                          [](const UnitSnapshot& u) { return u.dead != 0; });
}

// The option that passes Next Step over dead units, absent when off.
Failure ReadSkipDead(const QJsonObject& root, BattleSnapshot& battle) {
    bool skipDead = false;
    if (Failure failure = ReadOptionalFlag(
            root, "skipDead", QCoreApplication::translate("BattleFile", "the battle"), skipDead))
        return failure;
    battle.skipDead = skipDead;
    return std::nullopt;
}

Failure CheckRoundReachable(const BattleSnapshot& battle) {
    if (battle.round == 1)
        return std::nullopt;
    if (battle.units.empty())
        return QCoreApplication::translate("BattleFile",
                                           "it is in round %1 although it holds no units")
            .arg(battle.round);
    if (battle.current == BattleSnapshot::kNoCurrent && !EveryUnitPassedOver(battle))
        return QCoreApplication::translate("BattleFile",
                                           "it is in round %1 although no unit has the turn")
            .arg(battle.round);
    return std::nullopt;
}

// Only a condition that counts down at the end of its timing unit's turn, given while that unit
// acts, skips the turn; the end of that turn ends the skip, and only Next Step moves the turn.
Failure CheckSkipsReachable(const BattleSnapshot& battle) {
    for (std::size_t slot = 0; slot < battle.units.size(); ++slot) {
        const std::vector<ConditionSnapshot>& conditions = battle.units[slot].conditions;
        for (std::size_t k = 0; k < conditions.size(); ++k) {
            const ConditionSnapshot& c = conditions[k];
            if (!c.skipsThisTurn)
                continue;
            const QString label = QCoreApplication::translate("BattleFile", "%1's condition %2")
                                      .arg(UnitLabel(static_cast<int>(slot)))
                                      .arg(k + 1);
            if (c.timing == ConditionTiming::StartOfTurn)
                return QCoreApplication::translate(
                           "BattleFile", "%1 skips this turn although it counts down at the start "
                                         "of a turn")
                    .arg(label);
            if (c.timerSlot != battle.current)
                return QCoreApplication::translate(
                           "BattleFile",
                           "%1 skips this turn although its timing unit is not acting "
                           "now")
                    .arg(label);
        }
    }
    return std::nullopt;
}

QString LogNotAList() {
    const int most = static_cast<int>(BattleLog::kMaxEntries);
    return QCoreApplication::translate("BattleFile", "its log is not a list of at most %n entries",
                                       nullptr, most);
}

// The log is optional: a battle without one has none. An entry is its round, its UTC time and
// its sentence; no log of ours is longer than the bound.
Failure ReadLog(const QJsonObject& root, BattleLog& log) {
    const QJsonValue value = root.value(QLatin1String("log"));
    if (value.isUndefined())
        return std::nullopt;
    const qsizetype most = static_cast<qsizetype>(BattleLog::kMaxEntries);
    if (!value.isArray() || value.toArray().size() > most)
        return LogNotAList();
    const QJsonArray entries = value.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject object = entries.at(i).toObject();
        const std::optional<int> round = ToInt32(object.value(QLatin1String("round")));
        const QDateTime time = QDateTime::fromString(object.value(QLatin1String("time")).toString(),
                                                     Qt::ISODateWithMs);
        const QJsonValue text = object.value(QLatin1String("text"));
        if (!entries.at(i).isObject() || !round || *round < 1 || !time.isValid() ||
            !text.isString())
            return QCoreApplication::translate("BattleFile", "entry %1 of its log is damaged")
                .arg(i + 1);
        BattleLogEntry entry;
        entry.round = *round;
        entry.msecsSinceEpoch = time.toMSecsSinceEpoch();
        entry.sentence = text.toString().toStdU16String();
        log.Append(std::move(entry));
    }
    return std::nullopt;
}

Failure ReadBattle(const QJsonObject& root, BattleSnapshot& battle, const LoadPortrait* load,
                   std::vector<int>* withoutPortrait = nullptr) {
    const std::optional<int> version = ToInt32(root.value(QLatin1String("version")));
    if (!version || *version < 1)
        return QCoreApplication::translate("BattleFile",
                                           "its format version is missing or not valid");
    if (*version > kBattleFileVersion)
        return QCoreApplication::translate("BattleFile",
                                           "it was written by a newer version of Vornik");

    const QJsonValue units = root.value(QLatin1String("units"));
    if (!units.isArray())
        return QCoreApplication::translate("BattleFile", "it holds no list of units");
    const QJsonArray unitArray = units.toArray();
    // Before any of them is read: the battle's rule, and the reader's guard.
    if (unitArray.size() > kMaxUnits)
        return TooManyUnits(unitArray.size());
    const QJsonValue portraits = root.value(QLatin1String("portraits"));
    if (!portraits.isArray())
        return QCoreApplication::translate("BattleFile", "it holds no list of portraits");
    const QJsonArray portraitArray = portraits.toArray();
    const int n = static_cast<int>(unitArray.size());
    battle.units.resize(static_cast<std::size_t>(n));
    std::vector<int> portraitOf(static_cast<std::size_t>(n), -1);
    for (int slot = 0; slot < n; ++slot) {
        const std::size_t k = static_cast<std::size_t>(slot);
        if (Failure failure =
                ReadUnit(unitArray.at(slot), slot, static_cast<int>(portraitArray.size()),
                         battle.units[k], portraitOf[k]))
            return failure;
    }
    if (Failure failure = ReadInitiativeOrder(root.value(QLatin1String("initiativeOrder")),
                                              battle.initiativeOrder))
        return failure;
    const std::optional<int> current = ToInt32(root.value(QLatin1String("current")));
    if (!current)
        return CurrentMissing();
    battle.current = *current;
    const QJsonValue round = root.value(QLatin1String("round"));
    if (!round.isUndefined()) {
        const std::optional<int> number = ToInt32(round);
        if (!number)
            return RoundNotANumber();
        battle.round = *number;
    }
    bool groupByName = false;
    if (Failure failure =
            ReadOptionalFlag(root, "groupByName",
                             QCoreApplication::translate("BattleFile", "the battle"), groupByName))
        return failure;
    battle.groupByName = groupByName;
    if (Failure failure = ReadSkipDead(root, battle))
        return failure;
    if (Failure failure = ReadLog(root, battle.log.entries))
        return failure;
    // The rules of every battle; then those of a battle the program itself can have made.
    if (const BattleFault fault = FindBattleFault(battle))
        return ReasonFor(fault, battle);
    if (Failure failure = CheckSortedByInitiative(battle))
        return failure;
    if (Failure failure = CheckRoundReachable(battle))
        return failure;
    if (Failure failure = CheckSkipsReachable(battle))
        return failure;
    // The costliest check comes last, once everything else is known to be sound.
    return DecodePortraits(portraitArray, portraitOf, battle.units, load, withoutPortrait);
}

// A file that begins like a battle file but does not parse was cut short or damaged; anything
// else that does not parse was never one.
bool LooksLikeBattleFile(const QByteArray& bytes) {
    return bytes.left(1024).contains(QByteArray("\"") + QByteArray(kBattleFormatName.data()) + '"');
}

BattleFileRead Refused(const QString& reason) {
    BattleFileRead read;
    read.reason = reason.toStdU16String();
    return read;
}

BattleFileRead Checked(const QJsonObject& root, const LoadPortrait* load,
                       std::vector<int>* withoutPortrait = nullptr) {
    if (root.value(QLatin1String("format")).toString() != kBattleFormatName)
        return Refused(QCoreApplication::translate("BattleFile", "it is not a Vornik battle file"));
    BattleSnapshot battle;
    if (Failure failure = ReadBattle(root, battle, load, withoutPortrait))
        return Refused(*failure);
    assert(IsRestorable(battle) && "every check of a restorable battle was made above");
    BattleFileRead read;
    read.battle = std::move(battle);
    return read;
}

} // namespace

BattleFileRead ParseBattle(std::string_view bytes) {
    if (static_cast<long long>(bytes.size()) > kMaxBattleFileBytes)
        return Refused(QCoreApplication::translate("BattleFile", "it is larger than 64 MB"));
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        return Refused(
            LooksLikeBattleFile(data)
                ? QCoreApplication::translate("BattleFile", "it is damaged or incomplete")
                : QCoreApplication::translate("BattleFile", "it is not a Vornik battle file"));
    }
    if (!document.isObject())
        return Refused(QCoreApplication::translate("BattleFile", "it is not a Vornik battle file"));
    return Checked(document.object(), /*load=*/nullptr);
}

BattleFileRead ParseBattleObject(const QJsonObject& root, const LoadPortrait& load,
                                 std::vector<int>* withoutPortrait) {
    return Checked(root, &load, withoutPortrait);
}
