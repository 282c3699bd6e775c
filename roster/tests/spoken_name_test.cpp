// A sentence names a unit by its first hundred characters: a surrogate pair is one character and
// is never split.
#include "roster/spoken_name.h"

#include "roster/condition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpokenNameTest, KeepsTheFirstHundredCharactersWhole) {
    const std::u16string pair = u"\U0001F409"; // two code units
    const std::u16string a99(99, u'a');
    struct Case {
        const char* what;
        std::u16string name;
        std::u16string spoken;
    };
    const Case cases[] = {
        {"an empty name", u"", u""},
        {"a short name", u"Goblin 2", u"Goblin 2"},
        {"exactly a hundred", std::u16string(100, u'a'), std::u16string(100, u'a')},
        {"one more is cut", std::u16string(101, u'a'), std::u16string(100, u'a')},
        {"a pair as the hundredth character is kept", a99 + pair + u"b", a99 + pair},
        {"a pair after the hundredth is left out", a99 + u"b" + pair, a99 + u"b"},
        {"a lone half counts as one", u"\xD800" + a99 + u"b", u"\xD800" + a99},
        {"a lone half last is kept", a99 + u"\xD83D", a99 + u"\xD83D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(SpokenName(c.name)), c.spoken) << c.what;

    std::u16string pairs;
    for (int i = 0; i < 150; ++i)
        pairs += pair;
    EXPECT_EQ(SpokenName(pairs).size(), 200u) << "a hundred pairs are a hundred characters";
}

// What ended or is no longer counted is said aloud with the unit's name.
TEST(SpokenNameTest, AConditionOnAUnitNamesItAsASentenceDoes) {
    EXPECT_EQ(ConditionOnUnit(u"Stunned", u"Orc"), u"Stunned on Orc");
    EXPECT_EQ(ConditionOnUnit(u"Stunned", std::u16string(250'000, u'o')),
              u"Stunned on " + std::u16string(100, u'o'));
}

} // namespace
