// The battle file's name for its format and for a unit's number fields, which its reader and its
// writer share.
#pragma once

#include "roster/snapshot.h"

#include <QLatin1String>

inline constexpr QLatin1String kBattleFormatName("vornik-battle");

// Each whole-number field of a unit, by its name in the file.
using IntMember = int UnitSnapshot::*;
struct BattleIntField {
    const char* key;
    IntMember member;
};
inline constexpr BattleIntField kBattleIntFields[] = {
    {"damage", &UnitSnapshot::damage},   {"maxDamage", &UnitSnapshot::maxDamage},
    {"baseIni", &UnitSnapshot::baseIni}, {"d20", &UnitSnapshot::d20},
    {"ini", &UnitSnapshot::ini},         {"tieRank", &UnitSnapshot::tieRank},
};
inline constexpr BattleIntField kBattleFlagFields[] = {
    {"dead", &UnitSnapshot::dead},
    {"pc", &UnitSnapshot::pc},
};
