// What the players see of a battle as the turns pass, with hidden units first, last and between:
// a hidden unit's turn changes nothing they see, and nothing of a hidden unit or a secret
// condition ever reaches them.
#include "player_view/shown_battle.h"

#include "roster/snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Units A, B, C, ... in that initiative order; the letters in `hidden` are hidden. Each unit
// carries a secret condition and a shown one counted by its own rounds.
BattleSnapshot Battle(const std::u16string& letters, const std::u16string& hidden) {
    BattleSnapshot battle;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        UnitSnapshot unit;
        unit.name = letters.substr(i, 1);
        unit.serial = 1000 + letters[i];
        unit.hidden = hidden.find(letters[i]) != std::u16string::npos;
        unit.damage = 7;
        unit.maxDamage = 20;
        ConditionSnapshot secret;
        secret.name = std::u16string(u"Secret");
        secret.secret = true;
        ConditionSnapshot shown;
        shown.name = std::u16string(u"Blessed");
        shown.roundsLeft = 3;
        unit.conditions = {secret, shown};
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(static_cast<int>(i));
    }
    return battle;
}

// "B>C r2": B acts, C is next, round 2; "-" where nobody acts yet; the names shown in order.
std::string Seen(const ShownBattle& shown) {
    std::string text;
    for (const ShownUnit& unit : shown.order)
        text += unit.name.toStdString();
    const auto name = [&](int index) {
        return index == ShownBattle::kNobody ? std::string("-")
                                             : shown.order[index].name.toStdString();
    };
    return text + " " + name(shown.current) + ">" + name(shown.next) + " r" +
           std::to_string(shown.round);
}

TEST(ShownBattleTest, AHiddenUnitsTurnLeavesNoTraceFirstLastOrBetween) {
    struct Step {
        int current; // slot, -1 for nobody
        int round;
        const char* seen;
    };
    struct Row {
        const char* what;
        std::u16string hidden;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"the first hidden",
         u"A",
         {{-1, 1, "BCD ->B r0"},
          {0, 1, "BCD ->B r0"},
          {1, 1, "BCD B>C r1"},
          {3, 1, "BCD D>B r1"},
          {0, 2, "BCD D>B r1"},
          {1, 2, "BCD B>C r2"}}},
        {"the last hidden",
         u"D",
         {{0, 1, "ABC A>B r1"}, {2, 1, "ABC C>A r1"}, {3, 1, "ABC C>A r1"}, {0, 2, "ABC A>B r2"}}},
        {"first and last hidden",
         u"AD",
         {{0, 1, "BC ->B r0"},
          {1, 1, "BC B>C r1"},
          {2, 1, "BC C>B r1"},
          {3, 1, "BC C>B r1"},
          {0, 2, "BC C>B r1"},
          {1, 2, "BC B>C r2"}}},
        {"everyone hidden", u"ABCD", {{0, 1, " ->- r0"}, {3, 4, " ->- r0"}}},
    };
    for (const Row& row : rows) {
        CShownBattle players;
        for (const Step& step : row.steps) {
            BattleSnapshot battle = Battle(u"ABCD", row.hidden);
            battle.current = step.current;
            battle.round = step.round;
            EXPECT_EQ(Seen(players.Follow(battle)), step.seen)
                << row.what << ", slot " << step.current << " in round " << step.round;
        }
    }
}

TEST(ShownBattleTest, RoundsCountedOnAHiddenTurnShowWhenAShownUnitActs) {
    CShownBattle players;
    BattleSnapshot battle = Battle(u"ABC", u"B");
    battle.current = 0;
    players.Follow(battle);
    battle.current = 1;
    battle.units[0].conditions[1].roundsLeft = 2;
    EXPECT_EQ(players.Follow(battle).order[0].conditions[0].roundsLeft, 3);
    battle.current = 2;
    EXPECT_EQ(players.Follow(battle).order[0].conditions[0].roundsLeft, 2);
}

TEST(ShownBattleTest, NoSecretConditionAndNoOtherBattlesTurnReachThePlayers) {
    CShownBattle players;
    BattleSnapshot battle = Battle(u"AB", u"");
    battle.current = 1;
    players.Follow(battle);
    // Another battle opened while its hidden unit acts: nobody's turn shows, not the last one's.
    BattleSnapshot other = Battle(u"XY", u"X");
    other.current = 0;
    const ShownBattle& shown = players.Follow(other);
    EXPECT_EQ(Seen(shown), "Y ->Y r0");
    ASSERT_EQ(shown.order[0].conditions.size(), 1u);
    EXPECT_EQ(shown.order[0].conditions[0], (ShownCondition{"Blessed", 3}));
}

} // namespace
