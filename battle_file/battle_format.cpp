#include "battle_file/battle_format.h"

#include "battle_file/base64.h"
#include "battle_file/battle_file.h"
#include "battle_file/parallel.h"
#include "roster/roster.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

const QLatin1String kFormatName("vornik-battle");

// Each whole-number field of a unit, by its name in the file.
using IntMember = int UnitSnapshot::*;
struct IntField {
    const char* key;
    IntMember member;
};
constexpr IntField kIntFields[] = {
    {"damage", &UnitSnapshot::damage},   {"maxDamage", &UnitSnapshot::maxDamage},
    {"baseIni", &UnitSnapshot::baseIni}, {"d20", &UnitSnapshot::d20},
    {"ini", &UnitSnapshot::ini},         {"tieRank", &UnitSnapshot::tieRank},
};
constexpr IntField kFlagFields[] = {
    {"dead", &UnitSnapshot::dead},
    {"pc", &UnitSnapshot::pc},
};

// Tie ranks move by one per user action, so the program never comes near the ends of the 32-bit
// range; a rank beyond this bound could only come from a damaged or made-up file, and the next
// step up or down from it might overflow.
constexpr int kTieRankLimit = 1 << 30;

bool IsLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// UTF-8 cannot hold half a surrogate pair, so such a unit is stored as the replacement
// character, which is also how the card shows it. The name is copied as it is: fromStdU16String
// would take a U+FEFF or U+FFFE at its start for a byte order mark, dropping the one and swapping
// the bytes of every character after the other.
QString StorableName(const std::u16string& name) {
    QString text = QStringView(name).toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLoneSurrogate(text, i))
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QJsonObject ConditionObject(const ConditionSnapshot& c) {
    QJsonObject object;
    object.insert(QLatin1String("name"), StorableName(c.name));
    if (c.roundsLeft > 0) {
        object.insert(QLatin1String("rounds"), c.roundsLeft);
        object.insert(QLatin1String("timing"),
                      QLatin1String(c.timing == ConditionTiming::StartOfTurn ? "start" : "end"));
        object.insert(QLatin1String("timer"), c.timerSlot);
        if (c.skipsThisTurn)
            object.insert(QLatin1String("skipsThisTurn"), 1);
    }
    if (c.secret)
        object.insert(QLatin1String("secret"), 1);
    return object;
}

QJsonObject UnitObject(const UnitSnapshot& unit, int portrait) {
    QJsonObject object;
    object.insert(QLatin1String("name"), StorableName(unit.name));
    if (portrait >= 0)
        object.insert(QLatin1String("portrait"), portrait);
    for (const IntField& field : kIntFields)
        object.insert(QLatin1String(field.key), unit.*field.member);
    for (const IntField& field : kFlagFields)
        object.insert(QLatin1String(field.key), unit.*field.member);
    // The keys below appear only when they say more than their absence does, so a battle that
    // uses none of them is written as before.
    if (unit.hidden)
        object.insert(QLatin1String("hidden"), 1);
    if (unit.group != 0)
        object.insert(QLatin1String("group"), unit.group);
    if (!unit.conditions.empty()) {
        QJsonArray conditions;
        for (const ConditionSnapshot& c : unit.conditions)
            conditions.append(ConditionObject(c));
        object.insert(QLatin1String("conditions"), conditions);
    }
    return object;
}

// Qt's JSON reader hands a string without escapes to its UTF-8 decoder, which drops a U+FEFF at
// the start as a byte order mark, so a name beginning with one would lose it. Written as an
// escape, the character comes back wherever it stands. In UTF-8 the bytes EF BB BF are that
// character and nothing else, and outside strings the document is ASCII, so every match is inside
// a string.
QByteArray EscapeByteOrderMarks(QByteArray json) {
    return json.replace(QByteArrayView("\xEF\xBB\xBF"), QByteArrayView("\\ufeff"));
}

// Where Qt's compact writer puts an empty list of portraits. Outside strings a quote is never
// escaped and inside them always is, so only the key itself can match.
const QByteArrayView kEmptyPortraits(R"("portraits":[])");

// Qt's JSON writer would take each portrait's base64 through UTF-16 and back, and that copying
// was most of the time of a save that encodes nothing. The portraits go in instead where Qt wrote
// an empty list, as Qt itself writes them: keys in order, no spaces.
QByteArray WithPortraits(const QByteArray& json, const std::vector<const CImage*>& pictures,
                         const std::vector<QByteArray>& base64) {
    const qsizetype slot = json.indexOf(kEmptyPortraits);
    assert(slot >= 0 && "the document has an empty list of portraits to fill");
    const qsizetype listEnd = slot + kEmptyPortraits.size() - 1;
    // An entry's keys and numbers take fewer bytes than this beside its base64.
    constexpr qsizetype kEntryFraming = 64;
    qsizetype size = json.size();
    for (const QByteArray& png : base64)
        size += png.size() + kEntryFraming;
    QByteArray out;
    out.reserve(size);
    out.append(QByteArrayView(json).first(listEnd));
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        if (k > 0)
            out.append(',');
        out.append(R"({"height":)")
            .append(QByteArray::number(pictures[k]->GetHeight()))
            .append(R"(,"png":")")
            .append(base64[k])
            .append(R"(","width":)")
            .append(QByteArray::number(pictures[k]->GetWidth()))
            .append('}');
    }
    out.append(QByteArrayView(json).sliced(listEnd));
    return out;
}

bool HasPortrait(const UnitSnapshot& unit) {
    return unit.hasPicture && !unit.picture.IsNull();
}

// The result of a check: the reason when it failed.
using Failure = std::optional<QString>;

QString UnitLabel(int slot) {
    return QCoreApplication::translate("BattleFile", "unit %1").arg(slot + 1);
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

Failure ReadCondition(const QJsonValue& value, const QString& label, int units,
                      ConditionSnapshot& c) {
    if (!value.isObject())
        return QCoreApplication::translate("BattleFile", "%1 is not a condition").arg(label);
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!name.isString() || name.toString().isEmpty())
        return QCoreApplication::translate("BattleFile", "%1 has no name").arg(label);
    c.name = name.toString().toStdU16String();
    const QJsonValue rounds = object.value(QLatin1String("rounds"));
    if (!rounds.isUndefined()) {
        const std::optional<int> number = ToInt32(rounds);
        if (!number || *number < 0)
            return QCoreApplication::translate(
                       "BattleFile", "%1's \"rounds\" is not a whole number of at least 0")
                .arg(label);
        c.roundsLeft = *number;
    }
    const QJsonValue timing = object.value(QLatin1String("timing"));
    const QJsonValue timer = object.value(QLatin1String("timer"));
    if (c.roundsLeft == 0) {
        if (!timing.isUndefined() || !timer.isUndefined() ||
            object.contains(QLatin1String("skipsThisTurn")))
            return QCoreApplication::translate("BattleFile",
                                               "%1 has a timing although it has no duration")
                .arg(label);
    } else {
        if (timing.toString() == QLatin1String("start"))
            c.timing = ConditionTiming::StartOfTurn;
        else if (timing.toString() == QLatin1String("end"))
            c.timing = ConditionTiming::EndOfTurn;
        else
            return QCoreApplication::translate("BattleFile",
                                               "%1's \"timing\" is not \"start\" or \"end\"")
                .arg(label);
        const std::optional<int> slot = ToInt32(timer);
        if (!slot || *slot < 0 || *slot >= units)
            return QCoreApplication::translate("BattleFile",
                                               "%1 is timed by a unit that does not exist")
                .arg(label);
        c.timerSlot = *slot;
        if (Failure failure = ReadOptionalFlag(object, "skipsThisTurn", label, c.skipsThisTurn))
            return failure;
    }
    return ReadOptionalFlag(object, "secret", label, c.secret);
}

Failure ReadConditions(const QJsonObject& object, const QString& label, int units,
                       UnitSnapshot& unit) {
    bool hidden = false;
    if (Failure failure = ReadOptionalFlag(object, "hidden", label, hidden))
        return failure;
    unit.hidden = hidden ? 1 : 0;
    const QJsonValue group = object.value(QLatin1String("group"));
    if (!group.isUndefined()) {
        const std::optional<int> number = ToInt32(group);
        if (!number || *number < 1 || *number > kMaxUnits)
            return QCoreApplication::translate("BattleFile",
                                               "%1's group is not a whole number from 1 to %2")
                .arg(label)
                .arg(kMaxUnits);
        unit.group = *number;
    }
    const QJsonValue conditions = object.value(QLatin1String("conditions"));
    if (conditions.isUndefined())
        return std::nullopt;
    if (!conditions.isArray())
        return QCoreApplication::translate("BattleFile", "%1's conditions are not a list")
            .arg(label);
    const QJsonArray list = conditions.toArray();
    unit.conditions.resize(static_cast<std::size_t>(list.size()));
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (Failure failure =
                ReadCondition(list.at(k),
                              QCoreApplication::translate("BattleFile", "%1's condition %2")
                                  .arg(label)
                                  .arg(k + 1),
                              units, unit.conditions[static_cast<std::size_t>(k)]))
            return failure;
    }
    return std::nullopt;
}

Failure ReadUnit(const QJsonValue& value, int slot, int portraits, int units, UnitSnapshot& unit,
                 int& portrait) {
    const QString label = UnitLabel(slot);
    if (!value.isObject())
        return QCoreApplication::translate("BattleFile", "%1 is not a unit").arg(label);
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!name.isString())
        return QCoreApplication::translate("BattleFile", "%1 has no name").arg(label);
    unit.name = name.toString().toStdU16String();
    for (const IntField& field : kIntFields) {
        const std::optional<int> number = ToInt32(object.value(QLatin1String(field.key)));
        if (!number)
            return NotANumber(QCoreApplication::translate("BattleFile", "%1's \"%2\"")
                                  .arg(label, QLatin1String(field.key)));
        unit.*field.member = *number;
    }
    for (const IntField& field : kFlagFields) {
        const std::optional<int> flag = ToInt32(object.value(QLatin1String(field.key)));
        if (!flag || (*flag != 0 && *flag != 1))
            return QCoreApplication::translate("BattleFile", "%1's \"%2\" is not 0 or 1")
                .arg(label, QLatin1String(field.key));
        unit.*field.member = *flag;
    }
    if (Failure failure = CheckReachable(unit, label))
        return failure;
    if (Failure failure = ReadConditions(object, label, units, unit))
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

Failure ReadInitiativeOrder(const QJsonValue& value, int units, std::vector<int>& order) {
    if (!value.isArray() || value.toArray().size() != units)
        return QCoreApplication::translate("BattleFile",
                                           "the initiative order does not name every unit once");
    std::vector<bool> named(static_cast<std::size_t>(units), false);
    for (const QJsonValue entry : value.toArray()) {
        const std::optional<int> slot = ToInt32(entry);
        if (!slot || *slot < 0 || *slot >= units)
            return QCoreApplication::translate(
                "BattleFile", "the initiative order names a unit that does not exist");
        if (named[static_cast<std::size_t>(*slot)])
            return QCoreApplication::translate("BattleFile", "the initiative order names %1 twice")
                .arg(UnitLabel(*slot));
        named[static_cast<std::size_t>(*slot)] = true;
        order.push_back(*slot);
    }
    return std::nullopt;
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

// A group shares one initiative and always stands together in the order; members apart, or at
// two initiatives, are no state the program makes.
Failure CheckGroupsTogether(const BattleSnapshot& battle) {
    std::vector<int> lastPlace(static_cast<std::size_t>(kMaxUnits) + 1, -1);
    const std::vector<int>& order = battle.initiativeOrder;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const UnitSnapshot& unit = battle.units[static_cast<std::size_t>(order[k])];
        if (unit.group == 0)
            continue;
        int& last = lastPlace[static_cast<std::size_t>(unit.group)];
        if (last >= 0) {
            const UnitSnapshot& before =
                battle.units[static_cast<std::size_t>(order[static_cast<std::size_t>(last)])];
            if (last + 1 != static_cast<int>(k))
                return QCoreApplication::translate("BattleFile",
                                                   "the initiative order splits group %1")
                    .arg(unit.group);
            if (before.ini != unit.ini)
                return QCoreApplication::translate("BattleFile", "group %1 has two initiatives")
                    .arg(unit.group);
        }
        last = static_cast<int>(k);
    }
    return std::nullopt;
}

// A battle starts in round 1, and only Next Step raises the round, which gives the turn to a unit
// that keeps it until the last unit is removed, and that removal starts round 1 again.
Failure CheckRoundReachable(const BattleSnapshot& battle) {
    if (battle.round == 1)
        return std::nullopt;
    if (battle.units.empty())
        return QCoreApplication::translate("BattleFile",
                                           "it is in round %1 although it holds no units")
            .arg(battle.round);
    if (battle.current == BattleSnapshot::kNoCurrent)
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
    if (unitArray.size() > kMaxUnits) {
        return QCoreApplication::translate("BattleFile",
                                           "it holds %1 units; a battle has at most %2")
            .arg(unitArray.size())
            .arg(kMaxUnits);
    }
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
                ReadUnit(unitArray.at(slot), slot, static_cast<int>(portraitArray.size()), n,
                         battle.units[k], portraitOf[k]))
            return failure;
    }
    if (Failure failure = ReadInitiativeOrder(root.value(QLatin1String("initiativeOrder")), n,
                                              battle.initiativeOrder))
        return failure;
    if (Failure failure = CheckSortedByInitiative(battle))
        return failure;
    if (Failure failure = CheckGroupsTogether(battle))
        return failure;
    const std::optional<int> current = ToInt32(root.value(QLatin1String("current")));
    if (!current || *current < BattleSnapshot::kNoCurrent || *current >= n)
        return QCoreApplication::translate("BattleFile", "the current unit does not exist");
    battle.current = *current;
    const QJsonValue round = root.value(QLatin1String("round"));
    if (!round.isUndefined()) {
        const std::optional<int> number = ToInt32(round);
        if (!number || *number < 1)
            return QCoreApplication::translate("BattleFile",
                                               "the round is not a whole number of at least 1");
        battle.round = *number;
    }
    bool groupByName = false;
    if (Failure failure =
            ReadOptionalFlag(root, "groupByName",
                             QCoreApplication::translate("BattleFile", "the battle"), groupByName))
        return failure;
    battle.groupByName = groupByName;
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
    return bytes.left(1024).contains(QByteArray("\"") + QByteArray(kFormatName.data()) + '"');
}

BattleFileRead Refused(const QString& reason) {
    BattleFileRead read;
    read.reason = reason.toStdU16String();
    return read;
}

BattleFileRead Checked(const QJsonObject& root, const LoadPortrait* load,
                       std::vector<int>* withoutPortrait = nullptr) {
    if (root.value(QLatin1String("format")).toString() != kFormatName)
        return Refused(QCoreApplication::translate("BattleFile", "it is not a Vornik battle file"));
    BattleSnapshot battle;
    if (Failure failure = ReadBattle(root, battle, load, withoutPortrait))
        return Refused(*failure);
    assert(IsRestorable(battle) && "every check of a restorable battle was made above");
    BattleFileRead read;
    read.battle = std::move(battle);
    return read;
}

// Everything of the battle but its portraits, which go in the list "portraits", left empty here;
// `distinct` gets each distinct picture once, in the order the units name them.
QJsonObject BattleWithoutPortraits(const BattleSnapshot& battle,
                                   std::vector<const CImage*>& distinct) {
    assert(IsRestorable(battle) && "only a battle that can stand as a roster is saved");
    QJsonArray units;
    for (const UnitSnapshot& unit : battle.units) {
        int portrait = -1;
        if (HasPortrait(unit)) {
            const auto same = [&unit](const CImage* p) {
                return p->SharesPixelsWith(unit.picture);
            };
            const auto found = std::find_if(distinct.begin(), distinct.end(), same);
            portrait = static_cast<int>(found - distinct.begin());
            if (found == distinct.end())
                distinct.push_back(&unit.picture);
        }
        units.append(UnitObject(unit, portrait));
    }
    QJsonArray order;
    for (const int slot : battle.initiativeOrder)
        order.append(slot);

    QJsonObject root;
    root.insert(QLatin1String("format"), kFormatName);
    root.insert(QLatin1String("version"), kBattleFileVersion);
    root.insert(QLatin1String("units"), units);
    root.insert(QLatin1String("initiativeOrder"), order);
    root.insert(QLatin1String("current"), battle.current);
    if (battle.round != 1)
        root.insert(QLatin1String("round"), battle.round);
    if (battle.groupByName)
        root.insert(QLatin1String("groupByName"), 1);
    root.insert(QLatin1String("portraits"), QJsonArray());
    return root;
}

} // namespace

std::optional<QByteArray> SerializeBattle(const BattleSnapshot& battle) {
    std::vector<const CImage*> distinct;
    const QJsonObject root = BattleWithoutPortraits(battle, distinct);

    // Each picture encodes itself once and keeps the result, so only a battle's first save with
    // a new portrait spends time here.
    std::vector<QByteArray> base64(distinct.size());
    ForEachInParallel(static_cast<int>(distinct.size()), [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        try {
            base64[k] = distinct[k]->EncodedPng().toBase64();
        } catch (const std::bad_alloc&) {
            base64[k].clear();
        }
    });
    if (std::any_of(base64.begin(), base64.end(), [](const QByteArray& b) { return b.isEmpty(); }))
        return std::nullopt;
    // Base64 holds no byte order mark, so escaping before the portraits go in misses none.
    return WithPortraits(EscapeByteOrderMarks(QJsonDocument(root).toJson(QJsonDocument::Compact)),
                         distinct, base64);
}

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

std::optional<QByteArray> SerializeBattle(const BattleSnapshot& battle,
                                          const StorePortrait& store) {
    std::vector<const CImage*> distinct;
    QJsonObject root = BattleWithoutPortraits(battle, distinct);
    std::vector<std::optional<QString>> keys(distinct.size());
    // A portrait is kept only the first time, but that first time may mean encoding it.
    ForEachInParallel(static_cast<int>(distinct.size()), [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        try {
            keys[k] = store(*distinct[k]);
        } catch (const std::bad_alloc&) {
            keys[k].reset();
        }
    });
    QJsonArray portraits;
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        if (!keys[k])
            return std::nullopt;
        QJsonObject entry;
        entry.insert(QLatin1String("width"), distinct[k]->GetWidth());
        entry.insert(QLatin1String("height"), distinct[k]->GetHeight());
        entry.insert(QLatin1String("file"), *keys[k]);
        portraits.append(entry);
    }
    root.insert(QLatin1String("portraits"), portraits);
    return EscapeByteOrderMarks(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

BattleFileRead ParseBattleObject(const QJsonObject& root, const LoadPortrait& load,
                                 std::vector<int>* withoutPortrait) {
    return Checked(root, &load, withoutPortrait);
}
