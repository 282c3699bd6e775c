// What one pass of the event loop announces is said together once the keyboard settles, and only
// its last few sentences: steps that follow one another without a pass between keep no more.
#include "screen_reader/announcer.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Said(QWidget* window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return !AnnouncementPending(window); }));
    return LastAnnouncement(window);
}

TEST(AnnouncerTest, SaysAPassTogetherAndKeepsOnlyItsNewestSentences) {
    QWidget window;
    Announce(&window, u"Round 2.");
    Announce(&window, u"");
    Announce(&window, u"Orc acts now.");
    EXPECT_TRUE(AnnouncementPending(&window));
    EXPECT_EQ(Said(&window), u"Round 2. Orc acts now.");

    Announce(&window, u"Orc, damage 1.");
    EXPECT_EQ(Said(&window), u"Orc, damage 1.") << "a new pass starts anew";

    for (int i = 1; i <= 10'000; ++i)
        Announce(&window, u"Step " + std::u16string(QString::number(i).toStdU16String()) + u'.');
    EXPECT_EQ(Said(&window), u"Step 9997. Step 9998. Step 9999. Step 10000.");
}

} // namespace
