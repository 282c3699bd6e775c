// Battles and battle files that the tests make for themselves: portraits of noise, a battle with
// every kind of field, and a valid file's JSON to spoil one field at a time.
#pragma once

#include "battle_file/battle_format.h"
#include "roster/snapshot.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <climits>

// A kept copy of the given size in noise; with alpha, every level of coverage occurs.
inline CImage NoisePortrait(QSize size, quint32 seed, bool alpha) {
    QImage image(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int a = alpha ? static_cast<int>(random.bounded(256)) : 255;
            const auto channel = [&] { return static_cast<int>(random.bounded(a + 1)); };
            line[x] = qRgba(channel(), channel(), channel(), a);
        }
    }
    return CImage::FromSourceImage(image, size.width() * 3, size.height() * 2);
}

inline UnitSnapshot MakeUnit(std::u16string name, int ini, int tieRank) {
    UnitSnapshot unit;
    unit.name = std::move(name);
    unit.baseIni = ini - 7;
    unit.d20 = 7;
    unit.ini = ini;
    unit.tieRank = tieRank;
    return unit;
}

// Four units: two share one portrait, one has its own with alpha, one has none; every number
// field holds something other than its default, the ends of the 32-bit range and the lowest tie
// rank a reader accepts among them. It is a battle the program can reach: sorted by initiative,
// each dead mark as the damage gives it.
inline BattleSnapshot SampleBattle() {
    const CImage shared = NoisePortrait(QSize(274, 338), 1, /*alpha=*/false);
    BattleSnapshot battle;
    UnitSnapshot orc = MakeUnit(u"Orc", 12, 1);
    orc.hasPicture = true;
    orc.picture = shared;
    orc.damage = 3;
    orc.maxDamage = 9;
    UnitSnapshot orc2 = MakeUnit(u"Orc 2", 12, 0);
    orc2.hasPicture = true;
    orc2.picture = shared;
    orc2.damage = 9;
    orc2.maxDamage = 9;
    orc2.dead = 1;
    UnitSnapshot ghost = MakeUnit(
        u"Ghost \u00e9\u4e2d \U0001F47B and a name far longer than fifteen", INT_MAX, -(1 << 30));
    ghost.hasPicture = true;
    ghost.picture = NoisePortrait(QSize(40, 30), 2, /*alpha=*/true);
    ghost.damage = INT_MIN;
    ghost.maxDamage = INT_MAX;
    ghost.d20 = 0;
    UnitSnapshot hero = MakeUnit(std::u16string(), -5, -3);
    hero.pc = 1;
    battle.units = {orc, orc2, ghost, hero};
    battle.initiativeOrder = {2, 0, 1, 3};
    battle.current = 1;
    return battle;
}

inline QJsonObject SampleJson() {
    return QJsonDocument::fromJson(*SerializeBattle(SampleBattle())).object();
}

// A small battle that holds every key of the format: a round past the first, the option to group
// units of one name and a group of two, a hidden unit, a dead one, a player character, conditions
// of both timings, secret, untimed and skipping the turn they were given in, portraits with and
// without alpha, one shared, the dead passed over, and a log of two steps.
inline BattleSnapshot EveryKeyBattle() {
    const CImage fur = NoisePortrait(QSize(3, 2), 11, /*alpha=*/false);
    BattleSnapshot battle;
    UnitSnapshot wolf = MakeUnit(u"Wolf", 12, 1);
    wolf.hasPicture = true;
    wolf.picture = fur;
    wolf.group = 1;
    wolf.hidden = 1;
    UnitSnapshot wolf2 = MakeUnit(u"Wolf 2", 12, 0);
    wolf2.hasPicture = true;
    wolf2.picture = fur;
    wolf2.group = 1;
    UnitSnapshot hero = MakeUnit(u"Hero", 5, 0);
    hero.pc = 1;
    hero.damage = 2;
    hero.maxDamage = 9;
    UnitSnapshot imp = MakeUnit(u"Imp", 3, 0);
    imp.hasPicture = true;
    imp.picture = NoisePortrait(QSize(2, 2), 12, /*alpha=*/true);
    imp.damage = 4;
    imp.maxDamage = 4;
    imp.dead = 1;
    ConditionSnapshot stunned;
    stunned.name = u"Stunned";
    stunned.roundsLeft = 2;
    stunned.timing = ConditionTiming::StartOfTurn;
    stunned.timerSlot = 2;
    ConditionSnapshot hexed;
    hexed.name = u"Hexed";
    hexed.secret = true;
    ConditionSnapshot prone;
    prone.name = u"Prone";
    prone.roundsLeft = 1;
    prone.timing = ConditionTiming::EndOfTurn;
    prone.timerSlot = 1;
    prone.skipsThisTurn = true;
    wolf.conditions = {stunned, hexed};
    hero.conditions = {prone};
    battle.units = {wolf, wolf2, hero, imp};
    battle.initiativeOrder = {0, 1, 2, 3};
    battle.current = 1;
    battle.round = 3;
    battle.groupByName = true;
    battle.skipDead = true;
    battle.log.entries.Append(
        {1, 1'767'225'600'000, std::u16string(u"Wolf acts now; next: Wolf 2.")});
    battle.log.entries.Append({3, 1'767'225'660'000, std::u16string(u"Imp is dead.")});
    return battle;
}

// The keys a format's document names in the first column of its tables, in backticks.
inline QStringList DocumentedKeys(const QString& document) {
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    const QRegularExpression key(QStringLiteral("`([A-Za-z0-9]+)`"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        const QString firstCell = line.section(u'|', 1, 1);
        for (const QRegularExpressionMatch& match : key.globalMatch(firstCell))
            keys << match.captured(1);
    }
    keys.removeDuplicates();
    return keys;
}
