/*
 * Paints the board into an off-screen image and checks the result pixel by pixel. The fixture ties
 * that image to a device context, fixes the face colour and the board size, and draws a frame in a
 * colour of its own, so that painting outside the board's inside shows. A test adds units,
 * composes the page and then reads single pixels, or compares a partial redraw with the full
 * repaint that follows it. The second fixture puts conditions and the hidden mark on the middle
 * one of three cards and compares the marked pictures with a plain one.
 */
#include "board/card_marks.h"
#include "board/geometry.h"
#include "board/painting.h"

#include "platform/dc.h"
#include "roster/roster.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr QRgb kFace = 0xFFF0F0F0;
constexpr QRgb kFrame = 0xFFFF00FF; // stands for the board control's own frame
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

class BoardPaintingTest : public ::testing::Test {
protected:
    // Also called by tests in the middle of a loop, after TearDown, to start a case on a fresh
    // image and an empty roster.
    void SetUp() override {
        m_pixels.fill(kFace);
        QPainter painter(&m_pixels);
        painter.setPen(QColor::fromRgb(kFrame));
        painter.drawRect(0, 0, 666, 464);
        // An image can have only one active painter, so this one has to finish before the board's
        // device context draws on the same pixels.
        painter.end();
        SetUpBoardDrawing(&m_board);
        g_clrFace = Rgb(0xF0, 0xF0, 0xF0);
        // Keeps the grey set above: with the flag up, a paint could take the face from the
        // desktop's palette instead, and the comparisons with kFace would depend on the machine.
        g_bFetchFaceColour = false;
        m_board.SetBkColor(g_clrFace);
        g_nBoardWidth = 667;
        g_nBoardHeight = 465;
        UpdateGrid();
    }

    void TearDown() override {
        while (g_nUnits > 0)
            RemoveUnit(0, [] { NextTurn(); });
        g_pCurrent = nullptr;
        // The device context is a member and dies with the fixture, so the global must not go on
        // pointing at it.
        g_pBoardDC = nullptr;
    }

    // Sorting after each unit keeps g_bySlot current, so a test can pick cards by slot at once.
    // The pointer returned is still the same unit after later additions have moved it to another
    // slot.
    static CUnit* AddUnit(const std::u16string& name, int ini = 5, int damage = 0) {
        CUnit* u = AppendUnit();
        u->m_strName = name;
        u->m_nIni = ini;
        u->m_nDamage = damage;
        SortByInitiative();
        return u;
    }

    QRgb At(int x, int y) const { return m_pixels.pixel(x, y); }

    // The x of the right edge of the box whose left edge is at x0 on row y: the first black
    // pixel found scanning right past the text.
    int BoxRightEdge(int x0, int y) const {
        // Callers pass an x0 already well inside the box, such as 40 pixels past the left edge of
        // the initiative box, because a black pixel of the text would end the scan too early.
        for (int x = x0 + 1; x < 667; ++x) {
            if (At(x, y) == kBlack)
                return x;
        }
        // No column of the image is -1, so a missing edge fails the comparison.
        return -1;
    }

    // The right and bottom limits are exclusive, so areas that share a limit share no pixel.
    bool AnyRedIn(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (At(x, y) == kRed)
                    return true;
        return false;
    }

    // Declared before m_board, which is built on its address and is therefore destroyed first.
    QImage m_pixels{667, 465, QImage::Format_RGB32};
    CDC m_board{&m_pixels};
};

TEST_F(BoardPaintingTest, CardOutlinesStandAtTheirPixels) {
    AddUnit(u"Orc");
    ComposeBoard(0);
    const int x = 16, y = 16;
    EXPECT_EQ(At(x, y + 100), kBlack) << "card frame, left";
    EXPECT_EQ(At(x + 146, y + 100), kBlack) << "card frame, right";
    EXPECT_EQ(At(x + 40, y + 208), kBlack) << "card frame, bottom";
    EXPECT_EQ(At(x + 147, y + 100), kFace);
    EXPECT_EQ(At(x + 5, y + 100), kBlack) << "picture frame, left";
    EXPECT_EQ(At(x + 141, y + 100), kBlack) << "picture frame, right";
    EXPECT_EQ(At(x + 60, y + 184), kBlack) << "picture frame, bottom";
    EXPECT_EQ(At(x + 60, y + 15), kBlack) << "picture frame, top";
    // The name "Orc" is boxed at x + 73 - 12, from x + 60 to x + 85.
    EXPECT_EQ(At(x + 60, y + 3), kBlack);
    EXPECT_EQ(At(x + 85, y + 3), kBlack);
    // The name box straddles the top edge of the card, reaching from 5 pixels above it to 11
    // below.
    EXPECT_EQ(At(x + 60, y - 5), kBlack);
    EXPECT_EQ(At(x + 60, y + 11), kBlack);
    // The remove box and its X.
    EXPECT_EQ(At(x + 125, y + 196), kBlack);
    EXPECT_EQ(At(x + 141, y + 196), kBlack);
    EXPECT_EQ(At(x + 127, y + 190), kBlack);
    EXPECT_EQ(At(x + 139, y + 190), kBlack);
    // The middle of the X: the box runs from 125 to 141 and from 188 to 204, so its centre is 133,
    // 196.
    EXPECT_EQ(At(x + 133, y + 196), kBlack);
    // Cells after the last unit stay empty.
    EXPECT_EQ(At(178 + 50, 16 + 100), kFace);
}

// A character is 8 pixels wide, so a second one moves the right edge from 48 to 56 or from 110 to
// 118. A minus sign takes up a place like a digit, and 123 and 250 get no wider box than two
// digits do.
TEST_F(BoardPaintingTest, NumberBoxesGrowWithTheirDigits) {
    const struct {
        const char* what;
        int ini, damage;
        int iniRight, damRight;
    } cases[] = {
        {"one digit each", 5, 7, 16 + 6 + 48, 16 + 110},
        {"two digits of damage", 5, 10, 16 + 6 + 48, 16 + 118},
        {"initiative 99", 99, 0, 16 + 6 + 56, 16 + 110},
        {"initiative 123 shows 99", 123, 250, 16 + 6 + 56, 16 + 118},
        {"initiative -1 keeps its sign", -1, 0, 16 + 6 + 56, 16 + 110},
    };
    for (const auto& c : cases) {
        // Each case needs a card of its own at the first slot, so the roster and the image are
        // reset by hand between cases.
        TearDown();
        SetUp();
        AddUnit(u"U", c.ini, c.damage);
        ComposeBoard(0);
        const int row = 16 + 196;
        EXPECT_EQ(At(16 + 5, row), kBlack) << c.what;
        EXPECT_EQ(BoxRightEdge(16 + 5 + 8 * 5, row), c.iniRight) << c.what;
        EXPECT_EQ(At(16 + 69, row), kBlack) << c.what;
        EXPECT_EQ(BoxRightEdge(16 + 69 + 8 * 4, row), c.damRight) << c.what;
    }
}

// Damage 8 against a maximum of 5 reads as -3. The 11 characters take 88 of the card's 147 pixels,
// which leaves 29 on the left. Red has to appear in that span and must be absent on both sides of
// it, up to the picture frame.
TEST_F(BoardPaintingTest, TheDeadMarkIsCentred) {
    CUnit* u = AddUnit(u"Ghoul", 5, 8);
    u->m_nMaxDamage = 5;
    u->m_bDead = 1;
    ComposeBoard(0);
    // " dead (-3) " has 11 characters, centred from x + 29 to x + 117.
    EXPECT_TRUE(AnyRedIn(16 + 29, 16 + 16, 16 + 117, 16 + 32));
    EXPECT_FALSE(AnyRedIn(16 + 6, 16 + 16, 16 + 29, 16 + 32));
    EXPECT_FALSE(AnyRedIn(16 + 117, 16 + 16, 16 + 140, 16 + 32));
}

TEST_F(BoardPaintingTest, TheTurnFrameIsDrawnAndErasedOnlyOnThePage) {
    for (int i = 0; i < 12; ++i)
        AddUnit(u"U" + std::u16string(1, char16_t(u'a' + i)));
    CUnit* u = g_bySlot[5];
    g_pCurrent = u;
    ComposeBoard(1); // slots 4 to 11; slot 5 stands at column 1, row 0
    const int x = 178, y = 16;
    // The frame lies 8 pixels outside the card and is 2 thick: -8 and -7 are red, -6 is face
    // again. On the far side 146 + 8 = 154 and 208 + 8 = 216.
    EXPECT_EQ(At(x - 8, y - 8), kRed);
    EXPECT_EQ(At(x - 7, y - 7), kRed);
    EXPECT_EQ(At(x + 154, y + 216), kRed);
    EXPECT_EQ(At(x - 6, y - 6), kFace);

    // The 4 is the first slot of the page composed above. It has to match that page, because the
    // card's place is worked out from the distance between the two slots.
    u->EraseTurnFrame(&m_board, 4);
    EXPECT_EQ(At(x - 8, y - 8), kFace);
    EXPECT_EQ(At(x + 153, y + 215), kFace);

    // Slot 1 is in the row just above the page.
    const QImage before = m_pixels.copy();
    // Slot 1 lies before first slot 4, so both calls must leave the image alone. Drawing without
    // the check would put a frame above the page or over another card.
    g_bySlot[1]->DrawTurnFrame(&m_board, 4);
    g_bySlot[1]->EraseTurnFrame(&m_board, 4);
    EXPECT_EQ(m_pixels, before);
}

// Eight units fill the page of 4 by 2. The name has 25 characters, 200 pixels against a card's
// 147, and the turn frame is on the last card, nearest to the right and bottom edges, so whatever
// can spill over is as close to the frame as it gets.
TEST_F(BoardPaintingTest, ARepaintNeverTouchesTheBoardFrame) {
    for (int i = 0; i < 8; ++i)
        AddUnit(u"Very long name for a card", i, 100);
    g_pCurrent = g_bySlot[7];
    ComposeBoard(0);
    for (int x = 0; x < 667; ++x) {
        // ASSERT rather than EXPECT ends the test at the first damaged pixel instead of reporting
        // hundreds.
        ASSERT_EQ(At(x, 0), kFrame) << x;
        ASSERT_EQ(At(x, 464), kFrame) << x;
    }
    for (int y = 0; y < 465; ++y) {
        ASSERT_EQ(At(0, y), kFrame) << y;
        ASSERT_EQ(At(666, y), kFrame) << y;
    }
}

// The badge shrinks by 8 pixels from 10 to 9, and the part it gives up has to be cleared. The
// reverse step then starts from a full repaint, so it can't inherit a fault of the first.
TEST_F(BoardPaintingTest, LoweringDamageFromTenToNineLeavesNoTrace) {
    CUnit* u = AddUnit(u"Orc", 5, 10);
    ComposeBoard(0);
    u->m_nDamage = 9;
    u->RedrawDamageDown(16, 16);
    // Copied before the next ComposeBoard, which paints the reference over the same image.
    const QImage redrawn = m_pixels.copy();
    ComposeBoard(0);
    EXPECT_EQ(redrawn, m_pixels);

    u->m_nDamage = 10;
    u->RedrawDamageUp(16, 16);
    const QImage raised = m_pixels.copy();
    ComposeBoard(0);
    EXPECT_EQ(raised, m_pixels);
}

TEST_F(BoardPaintingTest, EveryBadgeRedrawLeavesTheBoardAsARepaintDrawsIt) {
    // Portraits under every status line, neighbours on both sides, and the turn frame around the
    // clicked card: whatever a shorter badge or dead mark uncovers has to come back.
    QTemporaryDir dir;
    const QString portrait = dir.filePath("portrait.png");
    QImage blue(20, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(portrait));
    const struct {
        const char* what;
        int damage, maxDamage, dead;
        int step; // +1 for the left button, -1 for the right
    } cases[] = {
        {"-1 up to 0", -1, 0, 0, +1},
        {"-1 down to -2", -1, 0, 0, -1},
        {"-10 up to -9", -10, 0, 0, +1},
        {"-10 down to -11", -10, 0, 0, -1},
        {"9 up to 10", 9, 0, 0, +1},
        {"9 down to 8", 9, 0, 0, -1},
        {"10 up to 11", 10, 0, 0, +1},
        {"10 down to 9", 10, 0, 0, -1},
        {"-100 up to -99, over the remove box", -100, 0, 0, +1},
        {"-1000000 up to -999999, over the next card", -1000000, 0, 0, +1},
        {"the dead mark gains an excess and grows shorter", 5, 5, 1, +1},
        {"the dead mark's excess loses a digit", 15, 5, 1, -1},
        {"a dead unit comes alive over its portrait", 5, 5, 1, -1},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        for (const char16_t* name : {u"Left", u"Clicked", u"Right"})
            ASSERT_EQ(AddUnit(name)->SetPicture(portrait.toStdU16String()), 1);
        // Picked by slot, not by name: the three have equal initiative, and the case only needs a
        // card with neighbours on both sides.
        CUnit* u = g_bySlot[1];
        g_pCurrent = u;
        u->m_nDamage = c.damage;
        u->m_nMaxDamage = c.maxDamage;
        u->m_bDead = c.dead;
        ComposeBoard(0);

        // As the mouse buttons count it.
        const CPoint corner = CardOrigin(1, 0);
        if (c.step > 0) {
            ++u->m_nDamage;
            // A maximum of 0 means that damage can't kill. The dead flag has to be set before the
            // redraw, which draws the dead mark from it.
            if (u->m_nMaxDamage != 0 && u->m_nDamage >= u->m_nMaxDamage)
                u->m_bDead = 1;
            u->RedrawDamageUp(corner.x, corner.y);
        } else {
            --u->m_nDamage;
            // 5 of 5 counts as dead, so one step down to 4 revives the unit, and the redraw must
            // bring back the portrait under the mark.
            if (u->m_nMaxDamage != 0 && u->m_nDamage < u->m_nMaxDamage)
                u->m_bDead = 0;
            u->RedrawDamageDown(corner.x, corner.y);
        }
        const QImage redrawn = m_pixels.copy();
        ComposeBoard(0);
        EXPECT_TRUE(redrawn == m_pixels) << c.what;
    }
}

TEST_F(BoardPaintingTest, AHugeNameDrawsItsVisiblePartOnly) {
    AddUnit(std::u16string(100000, u'W'));
    ComposeBoard(0);
    EXPECT_EQ(At(16, 16 + 100), kBlack) << "the card is still drawn";
    EXPECT_EQ(At(0, 6), kFrame);
}

// Condition tags and the hidden mark, on the middle one of three cards with portraits, the turn
// frame around it.
class CardMarksTest : public BoardPaintingTest {
protected:
    struct Marks {
        std::vector<Condition> conditions;
        bool hidden = false;
    };

    // A duration of 0 rounds stands for a condition without a time limit, whose tag shows the name
    // alone.
    static Condition Tag(std::u16string name, int rounds = 0, bool secret = false) {
        Condition c;
        c.name = std::move(name);
        c.roundsLeft = rounds;
        c.secret = secret;
        return c;
    }
    static std::vector<Condition> Many(int count) {
        return std::vector<Condition>(static_cast<std::size_t>(count), Tag(u"Poisoned", 3));
    }

    void SetUp() override {
        // The base has to run first: it sets up the image and the grid on which the cards below
        // are placed.
        BoardPaintingTest::SetUp();
        const QString portrait = m_dir.filePath("portrait.png");
        QImage blue(20, 30, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(portrait));
        for (const char16_t* name : {u"Left", u"Marked", u"Right"})
            ASSERT_EQ(AddUnit(name)->SetPicture(portrait.toStdU16String()), 1);
        m_pMarked = g_bySlot[1];
        g_pCurrent = m_pMarked;
    }

    // Replaces the marks of the previous call completely, so calls don't build on one another, and
    // PaintWith({}) gives the plain card. The marks stay on m_pMarked afterwards, where the layout
    // functions can be asked about them. The result is a copy, as the next call paints over
    // m_pixels.
    QImage PaintWith(const Marks& marks) {
        m_pMarked->m_conditions.clear();
        for (const Condition& c : marks.conditions)
            AddCondition(*m_pMarked, c);
        m_pMarked->m_bHidden = marks.hidden;
        ComposeBoard(0);
        return m_pixels.copy();
    }

    static bool SameIn(const QImage& a, const QImage& b, const QRect& area) {
        return a.copy(area) == b.copy(area);
    }

    // Slot 1 stands at 178, 16. This has to stay above m_portrait, which is initialised from it.
    // The portrait's frame is at 5 and 141 across and at 15 and 184 down, which leaves 135 by 168
    // pixels inside.
    const CPoint m_corner = CardOrigin(1, 0);
    // Inside the portrait's frame.
    const QRect m_portrait{m_corner.x + 6, m_corner.y + 16, 135, 168};
    QTemporaryDir m_dir;
    CUnit* m_pMarked = nullptr;
};

TEST_F(CardMarksTest, MarksStayInTheirBoxesInsideThePortraitAndLeaveTheRestAsItWas) {
    const struct {
        const char* what;
        Marks marks;
    } cases[] = {
        {"an untimed condition", {{Tag(u"Prone")}}},
        {"a timed condition", {{Tag(u"Stunned", 1)}}},
        {"a secret condition", {{Tag(u"Cursed", 0, /*secret=*/true)}}},
        {"a name longer than a tag", {{Tag(std::u16string(500, u'W'), 12)}}},
        {"more conditions than fit", {Many(40)}},
        {"hidden", {{}, /*hidden=*/true}},
        {"hidden with conditions", {Many(9), /*hidden=*/true}},
    };
    const QImage plain = PaintWith({});
    // Narrower than the portrait: it starts at 34, below the lines where the dead mark is drawn,
    // and keeps a pixel free at the sides.
    const CRect area{m_corner.x + 7, m_corner.y + 34, m_corner.x + 140, m_corner.y + 183};
    for (const auto& c : cases) {
        const QImage marked = PaintWith(c.marks);
        std::vector<CRect> boxes;
        // The tags are laid out afresh from the marks PaintWith just left on the unit, so these
        // are the boxes of the card in the picture.
        for (const CardTag& tag : LayOutConditionTags(&m_board, *m_pMarked, m_corner))
            boxes.push_back(tag.box);
        if (c.marks.hidden)
            boxes.push_back(HiddenMarkBox(&m_board, m_corner));
        // Without this a layout that returned nothing would pass the box checks below, as they
        // would have no box to look at.
        ASSERT_EQ(boxes.empty(), c.marks.conditions.empty() && !c.marks.hidden) << c.what;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const CRect& box = boxes[i];
            EXPECT_TRUE(box.left >= area.left && box.top >= area.top && box.right <= area.right &&
                        box.bottom <= area.bottom)
                << c.what << ": box " << i << " leaves the portrait";
            // Comparing with earlier boxes only takes each pair once. Boxes that merely touch
            // don't overlap, since right and bottom are exclusive.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_TRUE(box.left >= boxes[j].right || boxes[j].left >= box.right ||
                            box.top >= boxes[j].bottom || boxes[j].top >= box.bottom)
                    << c.what << ": boxes " << j << " and " << i << " overlap";
            EXPECT_FALSE(SameIn(plain, marked, QRect(box.left, box.top, box.Width(), box.Height())))
                << c.what << ": box " << i << " is not drawn";
        }
        // Nothing outside the boxes changes: not the portrait around them, and so neither the
        // name, the badges, the remove box, the turn frame nor the neighbours.
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const bool inBox = std::any_of(boxes.begin(), boxes.end(), [&](const CRect& b) {
                    return b.PtInRect(CPoint{x, y});
                });
                if (!inBox && plain.pixel(x, y) != marked.pixel(x, y)) {
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " changed";
                    // Ends the outer loop as well, so a case reports its first changed pixel and
                    // not thousands.
                    y = plain.height();
                    break;
                }
            }
    }
    EXPECT_TRUE(PaintWith({}) == plain) << "clearing the marks gives back the plain card";
}

TEST_F(CardMarksTest, TagsReadTheNameAndRoundsLeftAndCountWhatDoesNotFit) {
    const struct {
        const char* what;
        std::vector<Condition> conditions;
        std::vector<std::u16string> texts; // the last one only, when it ends with "..."
    } cases[] = {
        {"untimed: the name alone", {Tag(u"Prone")}, {u"Prone"}},
        {"timed: the rounds left after the name", {Tag(u"Stunned", 1)}, {u"Stunned 1"}},
        {"in the order given", {Tag(u"Blessed", 10), Tag(u"Prone")}, {u"Blessed 10", u"Prone"}},
        {"a long name loses its end but not its rounds",
         {Tag(std::u16string(500, u'W'), 12)},
         {u"\u2026 12"}},
    };
    for (const auto& c : cases) {
        // The layout reads the conditions straight from the unit, so nothing has to be painted
        // here.
        m_pMarked->m_conditions = c.conditions;
        const std::vector<CardTag> tags = LayOutConditionTags(&m_board, *m_pMarked, m_corner);
        ASSERT_EQ(tags.size(), c.texts.size()) << c.what;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const std::u16string& want = c.texts[i];
            // How many letters fit depends on the font, so only the end is fixed: the ellipsis and
            // the rounds, with at least one character before them.
            if (want.front() == u'\u2026')
                EXPECT_TRUE(tags[i].text.ends_with(want) && tags[i].text.size() > want.size())
                    << c.what;
            else
                EXPECT_TRUE(tags[i].text == want) << c.what << ": tag " << i;
        }
    }

    for (const int count : {12, 40, 5000}) {
        m_pMarked->m_conditions = Many(count);
        const std::vector<CardTag> tags = LayOutConditionTags(&m_board, *m_pMarked, m_corner);
        // At least two tags are needed for tags.size() - 2 below, which would wrap around for a
        // single one.
        ASSERT_GT(tags.size(), 1u) << count;
        ASSERT_LT(tags.size(), 12u) << count;
        std::u16string more;
        // The last tag is the counter itself, so size - 1 conditions are named and the rest is
        // count - size + 1. With 5 tags for 12 conditions, 4 would be named and the counter would
        // read +8.
        FormatDecimal(count - static_cast<int>(tags.size()) + 1, more);
        EXPECT_TRUE(tags.back().text == u"+" + more) << count;
        EXPECT_TRUE(tags[tags.size() - 2].text == u"Poisoned 3") << count;
    }
}

// The two sides of a pair differ in one respect only, so a difference inside the portrait must
// come from it. 40 and 41 conditions show the same named tags and differ in the counter alone.
TEST_F(CardMarksTest, WhatATagSaysShowsInItsPixels) {
    const struct {
        const char* what;
        Marks one, other;
    } cases[] = {
        {"rounds left", {{Tag(u"Stunned", 1)}}, {{Tag(u"Stunned", 2)}}},
        {"a duration", {{Tag(u"Stunned")}}, {{Tag(u"Stunned", 1)}}},
        {"a secret", {{Tag(u"Cursed")}}, {{Tag(u"Cursed", 0, /*secret=*/true)}}},
        {"the count of the rest", {Many(40)}, {Many(41)}},
        {"the hidden mark", {{Tag(u"Prone")}}, {{Tag(u"Prone")}, /*hidden=*/true}},
    };
    for (const auto& c : cases) {
        const QImage one = PaintWith(c.one);
        const QImage other = PaintWith(c.other);
        EXPECT_FALSE(SameIn(one, other, m_portrait)) << c.what;
    }
}

} // namespace
