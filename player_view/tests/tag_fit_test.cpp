// How condition tags fit under a name: a shortened tag keeps its rounds, tags wrap onto the lines
// the space holds, and only what fits on none of them is counted in a "+N".
#include "player_view/tag_fit.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The line counts from 0 at the top of the area.
struct Shown {
    QString text; // "*" stands for the part an ellipsis took the place of
    int line;
};

// Compares exactly unless the pattern has a star; then the text must start with what stands before
// the first star and end with what stands after it.
bool Matches(const QString& text, const QString& pattern) {
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0)
        return text == pattern;
    const QString head = pattern.left(star);
    const QString tail = pattern.mid(star + 1);
    // The length test keeps head and tail from sharing characters: "Conc*… 3" asks for four
    // characters in front and three behind, so a text shorter than seven never matches.
    return text.size() >= head.size() + tail.size() && text.startsWith(head) && text.endsWith(tail);
}

TEST(TagFitTest, ShortenedTagsKeepTheirRoundsAndOnlyWhatFitsOnNoLineIsCounted) {
    QFont font;
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    // The tags "Hexed 1" to "Hexed 6" are all as wide as one another; a line is measured in them.
    std::vector<Tag> hexed;
    for (int rounds = 1; rounds <= 6; ++rounds)
        hexed.push_back({QStringLiteral("Hexed"), rounds});
    // The box width and the gap are measured from the fitter's own result on a line with room to
    // spare, so the rows below hold whatever padding it puts around a text.
    const std::vector<FittedTag> two =
        FitTags({hexed[0], hexed[1]}, font, QRect(0, 0, 10000, TagLineHeight(font)));
    ASSERT_EQ(two.size(), 2u);
    const int box = two[0].box.width();
    // QRect::right() is left plus width minus one, hence the extra one: a box at 0 that is 50 wide
    // has its right edge at 49, and a neighbour at 54 gives a gap of 4.
    const int spacing = two[1].box.left() - two[0].box.right() - 1;
    // Rounded up, since the area's width is in whole pixels and must not cut the count short.
    const int count = static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("+9"))));
    // Two tags a line, and beside them on the last line room for the count but not a third tag.
    const int pair = 2 * box + 2 * spacing + count;
    const Tag concentrating{QStringLiteral("Concentrating on Hypnotic Pattern"), 3};
    const auto first = [&](int n) { return std::vector<Tag>(hexed.begin(), hexed.begin() + n); };

    struct Row {
        const char* what;
        std::vector<Tag> tags;
        int width;
        int lines; // the area's height in tag lines
        std::vector<Shown> shown;
    };
    // In the width of a pair, two boxes and the gap between them leave one gap and the count's
    // width, so a "+1" fits there while a third box, which is wider than the count, does not.
    const Row rows[] = {
        {"what fits on one line stays on it", first(2), pair, 2, {{"Hexed 1", 0}, {"Hexed 2", 0}}},
        {"a third tag takes the second line",
         first(3),
         pair,
         2,
         {{"Hexed 1", 0}, {"Hexed 2", 0}, {"Hexed 3", 1}}},
        {"on one line the third is counted",
         first(3),
         pair,
         1,
         {{"Hexed 1", 0}, {"Hexed 2", 0}, {"+1", 0}}},
        {"only what fits on neither line is counted",
         first(6),
         pair,
         2,
         {{"Hexed 1", 0}, {"Hexed 2", 0}, {"Hexed 3", 1}, {"Hexed 4", 1}, {"+2", 1}}},
        {"a long tag loses its name's end, not its rounds",
         {concentrating},
         pair,
         1,
         {{"Conc*\u2026 3", 0}}},
        {"digits ending a name are part of the name",
         {{QStringLiteral("Curse of the Twelfth Rank 12"), 4}},
         pair,
         1,
         {{"Curse*\u2026 4", 0}}},
        {"an untimed tag ending in digits has no rounds to keep",
         {{QStringLiteral("Ward of the Thirtieth Rank 30"), 0}},
         pair,
         1,
         {{"Ward*\u2026", 0}}},
        {"a long first tag and the count beside it on one line",
         {concentrating, hexed[0]},
         pair,
         1,
         {{"Conc*\u2026 3", 0}, {"+1", 0}}},
        {"a long first tag takes the first line, the rest the second",
         {concentrating, hexed[0], hexed[1]},
         pair,
         2,
         {{"Conc*\u2026 3", 0}, {"Hexed 1", 1}, {"Hexed 2", 1}}},
        {"a long tag after a short one goes down and is shortened there",
         {hexed[0], concentrating, hexed[1]},
         pair,
         2,
         {{"Hexed 1", 0}, {"Conc*\u2026 3", 1}, {"+1", 1}}},
        {"a line too narrow for any tag still counts them", first(2), count + 1, 1, {{"+2", 0}}},
        {"an area lower than a line holds nothing", first(2), pair, 0, {}},
    };
    const int step = TagLineHeight(font) + TagLineGap(font);
    for (const Row& row : rows) {
        // The area starts away from the origin, so boxes laid out from 0,0 instead of its corner
        // fail. No lines means a height one pixel short of a line.
        const QRect area(40, 30, row.width,
                         row.lines == 0 ? TagLineHeight(font) - 1
                                        : TagLinesHeight(font, row.lines));
        const std::vector<FittedTag> fitted = FitTags(row.tags, font, area);
        // Stops the test when the counts differ, because the loop indexes both lists with i.
        ASSERT_EQ(fitted.size(), row.shown.size()) << row.what;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            const FittedTag& tag = fitted[i];
            EXPECT_TRUE(Matches(tag.text, row.shown[i].text))
                << row.what << ": " << tag.text.toStdString();
            EXPECT_EQ(tag.more, row.shown[i].text.startsWith(u'+')) << row.what;
            EXPECT_EQ(tag.box.top(), area.top() + row.shown[i].line * step) << row.what;
            EXPECT_TRUE(area.contains(tag.box)) << row.what << ": " << tag.text.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(tag.text), tag.box.width()) << row.what;
            if (i > 0) {
                EXPECT_FALSE(tag.box.intersects(fitted[i - 1].box)) << row.what;
            }
        }
    }
}

} // namespace
