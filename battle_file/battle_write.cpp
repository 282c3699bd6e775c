// Writing a battle file's contents: the fields as JSON, and every distinct portrait once, encoded
// in parallel and put in place after the text.
#include "battle_file/battle_format.h"

#include "battle_file/battle_fields.h"
#include "battle_file/parallel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <cassert>
#include <new>
#include <vector>

namespace {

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
    for (const BattleIntField& field : kBattleIntFields)
        object.insert(QLatin1String(field.key), unit.*field.member);
    for (const BattleIntField& field : kBattleFlagFields)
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

// Written only when on, so a battle without the option is written exactly as before it.
void WriteSkipDead(const BattleSnapshot& battle, QJsonObject& root) {
    if (battle.skipDead)
        root.insert(QLatin1String("skipDead"), 1);
}

// Everything of the battle but its portraits, which go in the list "portraits", left empty here;
// `distinct` gets each distinct picture once, in the order the units name them.
// The log, only where the battle has one, so a battle without it is written as it always was.
void WriteLog(const BattleLog& log, QJsonObject& root) {
    if (log.empty())
        return;
    QJsonArray entries;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const BattleLogEntry& entry = log[i];
        QJsonObject object;
        object.insert(QLatin1String("round"), entry.round);
        object.insert(QLatin1String("time"),
                      QDateTime::fromMSecsSinceEpoch(entry.msecsSinceEpoch, QTimeZone::utc())
                          .toString(Qt::ISODateWithMs));
        object.insert(QLatin1String("text"), QString::fromStdU16String(entry.sentence));
        entries.append(object);
    }
    root.insert(QLatin1String("log"), entries);
}

QJsonObject BattleWithoutPortraits(const BattleSnapshot& battle,
                                   std::vector<const CImage*>& distinct) {
    assert(IsRestorable(battle) && "only a battle that can stand as a roster is saved");
    assert(IsWithinKeptLimits(battle) && "every way into a battle keeps to what its reader takes");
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
    root.insert(QLatin1String("format"), kBattleFormatName);
    root.insert(QLatin1String("version"), kBattleFileVersion);
    root.insert(QLatin1String("units"), units);
    root.insert(QLatin1String("initiativeOrder"), order);
    root.insert(QLatin1String("current"), battle.current);
    if (battle.round != 1)
        root.insert(QLatin1String("round"), battle.round);
    if (battle.groupByName)
        root.insert(QLatin1String("groupByName"), 1);
    WriteSkipDead(battle, root);
    WriteLog(battle.log.entries, root);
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
