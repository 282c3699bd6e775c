/*
 * Pins down the text and number helpers behind the roster's entry fields: strict and lenient
 * parsing, formatting, saturating arithmetic, counting up a number in a name, and cutting a name
 * to length. Most tests run a table of inputs against exact results, with the edges of the 32-bit
 * range among them. The last test chains TakeEntryName and IncrementNameNumber on one box, since
 * each changes the text the other then reads.
 */
#include "roster/roster.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Digits alone can't give a negative result, so -1 is free to mean refusal. Saturating must not
// end the scan: forty nines give INT32_MAX, but the same run followed by a letter is still
// refused.
TEST(ParseDecimal, ReadsDigitsAndRefusesEverythingElse) {
    const struct {
        const char* what;
        std::u16string text;
        std::int32_t expected;
    } cases[] = {
        {"empty is zero", u"", 0},
        {"zero", u"0", 0},
        {"twenty", u"20", 20},
        {"leading zeros", u"007", 7},
        {"letter after digit", u"2a", -1},
        {"minus sign", u"-1", -1},
        {"space before", u" 1", -1},
        {"space after", u"1 ", -1},
        {"largest value", u"2147483647", INT32_MAX},
        {"one past the largest saturates", u"2147483648", INT32_MAX},
        {"forty digits saturate", std::u16string(40, u'9'), INT32_MAX},
        {"letter after a huge run", std::u16string(40, u'9') + u"x", -1},
        {"arabic-indic digit is no digit", u"\u0663", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.what;
}

// The text starts out filled to show that it is replaced, not appended to. INT32_MIN is a case of
// its own because its magnitude doesn't fit in 32 bits, so the value can't simply be negated.
TEST(FormatDecimal, ReplacesTheTextWithTheDigits) {
    const struct {
        std::int32_t value;
        std::u16string expected;
    } cases[] = {
        {0, u"0"},
        {7, u"7"},
        {120, u"120"},
        {INT32_MAX, u"2147483647"},
        {-1, u"-1"},
        {-25, u"-25"},
        {INT32_MIN, u"-2147483648"},
    };
    for (const auto& c : cases) {
        std::u16string text = u"old text is replaced";
        FormatDecimal(c.value, text);
        EXPECT_EQ(text, c.expected) << "value " << c.value;
    }
}

// Each step multiplies the running value by ten and adds the character's code less that of '0',
// without refusing anything. In "-5" the minus sign counts 45 - 48 = -3, giving -30 + 5 = -25; in
// " 7" the space counts -16, giving -160 + 7 = -153.
TEST(ParseInitiativeText, SumsEveryCharacterByItsCode) {
    const struct {
        const char* what;
        std::u16string text;
        std::int32_t expected;
    } cases[] = {
        {"empty is zero", u"", 0},
        {"zero", u"0", 0},
        {"fifteen", u"15", 15},
        {"leading zeros", u"007", 7},
        {"minus sign counts -3", u"-5", -25},
        {"space counts -16", u" 7", -153},
        {"huge run saturates high", std::u16string(30, u'9'), INT32_MAX},
        {"run of minus signs saturates low", std::u16string(30, u'-'), INT32_MIN},
        {"huge code after a saturated run stays defined", std::u16string(12, u'9') + u"\uFFFF",
         INT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInitiativeText(c.text), c.expected) << c.what;
}

TEST(SaturatingArithmetic, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(SaturatingAdd(2, 3), 5);
    EXPECT_EQ(SaturatingAdd(-1, 20), 19);
    EXPECT_EQ(SaturatingAdd(INT32_MAX, 20), INT32_MAX);
    EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
    // Opposite signs can't overflow, so this is the exact sum.
    EXPECT_EQ(SaturatingAdd(INT32_MAX, INT32_MIN), -1);
    // The true result is one more than INT32_MAX. Subtracting by adding the negated operand would
    // fail here, as INT32_MIN has no 32-bit negative.
    EXPECT_EQ(SaturatingSubtract(0, INT32_MIN), INT32_MAX);
    EXPECT_EQ(SaturatingSubtract(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(SaturatingSubtract(7, 3), 4);
}

// Only digits at the very end count, so "12 " stays as it is. Leading zeros absorb a carry and
// keep the width, as in 099 to 100, while a run of nines grows by one digit.
TEST(IncrementNameNumber, CountsUpTheLastRunOfDigits) {
    const struct {
        std::u16string before;
        std::u16string after;
        bool changed;
    } cases[] = {
        {u"Orc09", u"Orc10", true},
        {u"Orc007", u"Orc008", true},
        {u"Orc00", u"Orc01", true},
        {u"Orc099", u"Orc100", true},
        {u"Orc99", u"Orc100", true},
        {u"Orc_9", u"Orc_10", true},
        {u"9", u"10", true},
        {u"7", u"8", true},
        {u"A1B2", u"A1B3", true},
        {u"Orc", u"Orc", false},
        {u"12 ", u"12 ", false},
        {u"NPC", u"NPC", false},
        {u"", u"", false},
        // Runs beyond 32 bits count exactly, digit by digit.
        {u"Orc2147483647", u"Orc2147483648", true},
        {u"X99999999999999", u"X100000000000000", true},
        {u"00000000000000009", u"00000000000000010", true},
    };
    for (const auto& c : cases) {
        std::u16string text = c.before;
        EXPECT_EQ(IncrementNameNumber(text), c.changed);
        EXPECT_EQ(text, c.after);
    }
}

TEST(TakeEntryName, CutsTheBoxAndNamesEmptyBoxesNoName) {
    std::u16string box = u"";
    EXPECT_EQ(TakeEntryName(box), u"NoName");
    EXPECT_EQ(box, u"");

    // This name is exactly 15 characters, the limit. Counting up makes it 16, so the next take
    // cuts the final 0 from the box too, and counting goes on from 1 to 2 rather than from 10 to
    // 11.
    box = u"Goblin_Archer_9";
    EXPECT_EQ(TakeEntryName(box), u"Goblin_Archer_9");
    ASSERT_TRUE(IncrementNameNumber(box));
    EXPECT_EQ(box, u"Goblin_Archer_10");
    EXPECT_EQ(TakeEntryName(box), u"Goblin_Archer_1");
    ASSERT_TRUE(IncrementNameNumber(box));
    EXPECT_EQ(box, u"Goblin_Archer_2");

    box = u"AVeryLongNameOfAGiant";
    EXPECT_EQ(TakeEntryName(box), u"AVeryLongNameOf");
    EXPECT_EQ(box, u"AVeryLongNameOf");
}

} // namespace
