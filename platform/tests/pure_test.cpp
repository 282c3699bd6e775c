// The platform's calculations that need no window: dialog units, the display check and the file
// dialog's filters.
#include "platform/dialog_template.h"
#include "platform/display_check.h"
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, RoundToTheNearestPixelWithHalvesAwayFromZero) {
    struct Row {
        const char* what;
        int units;
        DialogUnit unit;
        int pixels;
    };
    // The unit is a fraction, numerator first: 3 * 7 / 4 = 5.25 gives 5, 478 * 7 / 4 = 836.5 gives
    // 837 and 252 * 15 / 8 = 472.5 gives 473. The negative row, -2 * 3 / 4 = -1.5, must give -2,
    // which adding a half and rounding down would turn into -1.
    const Row rows[] = {
        {"a quarter rounds down", 3, {7, 4}, 5},
        {"three quarters round up", 53, {7, 4}, 93},
        {"a half rounds up", 478, {7, 4}, 837},
        {"a vertical half rounds up", 252, {15, 8}, 473},
        {"an eighth rounds down", 111, {15, 8}, 208},
        {"exact", 248, {15, 8}, 465},
        {"a negative half rounds away", -2, {3, 4}, -2},
        {"zero", 0, {7, 4}, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DialogUnitsToPixels(row.units, row.unit), row.pixels) << row.what;
}

TEST(DisplayCheck, SpeaksOnlyWhenNoDisplayAndNoPlatformIsSet) {
    struct Row {
        const char* what;
        DisplayEnvironment env;
        bool speaks;
    };
    // Any one of the three values is enough to silence the message.
    const Row rows[] = {
        {"nothing set", {}, true},
        {"an X display", {std::string(":0"), std::nullopt, std::nullopt}, false},
        {"a Wayland display", {std::nullopt, std::string("wayland-0"), std::nullopt}, false},
        {"a chosen platform", {std::nullopt, std::nullopt, std::string("offscreen")}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NoDisplayMessage(row.env, "vornik").has_value(), row.speaks) << row.what;

    // The second argument is the program's name as it should appear in the suggested command line.
    const std::string message = *NoDisplayMessage({}, "/opt/vornik");
    EXPECT_NE(message.find("QT_QPA_PLATFORM=vnc:addr=127.0.0.1:port=5900 /opt/vornik"),
              std::string::npos)
        << message;
}

TEST(DisplayCheck, NamesTheVncAddressToConnectTo) {
    const auto address = [](const char* platform) {
        return VncAddressMessage({std::nullopt, std::nullopt, std::string(platform)});
    };
    EXPECT_FALSE(address("offscreen").has_value());
    // A port that is given is used; without one, the row below expects 5900.
    EXPECT_NE(address("vnc:addr=127.0.0.1:port=5901")->find("127.0.0.1:5901"), std::string::npos);
    EXPECT_NE(address("vnc:addr=127.0.0.1")->find("127.0.0.1:5900"), std::string::npos);
}

TEST(FileFilter, ParsesPairsAndGivesTheToolkitEachEntryOnce) {
    // The text is split at each bar and read in pairs. The name keeps its outer spaces while the
    // pattern loses them, and "unfinished" is dropped because its pattern is empty.
    const auto entries = ParseFileFilter(u" Text (*.txt) | *.txt| Any (*.*)|*.*|unfinished||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (FileFilterEntry{u" Text (*.txt) ", u"*.txt"}));
    EXPECT_EQ(entries[1], (FileFilterEntry{u" Any (*.*)", u"*.*"}));
    // The toolkit's form trims the name and does not add the pattern a second time, as the name
    // already shows it in brackets.
    EXPECT_EQ(ToolkitNameFilter(entries[0]), u"Text (*.txt)");
    EXPECT_EQ(ToolkitNameFilter(entries[1]), u"Any (*)") << "every file, with or without a dot";
    EXPECT_TRUE(ParseFileFilter(u"").empty());
}

} // namespace
