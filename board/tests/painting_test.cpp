#include "board/geometry.h"
#include "board/painting.h"

#include "platform/dc.h"
#include "roster/roster.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QRgb kFace = 0xFFF0F0F0;
constexpr QRgb kFrame = 0xFFFF00FF; // stands for the board control's own frame
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

class BoardPaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pixels.fill(kFace);
        QPainter painter(&m_pixels);
        painter.setPen(QColor::fromRgb(kFrame));
        painter.drawRect(0, 0, 666, 464);
        painter.end();
        SetUpBoardDrawing(&m_board);
        g_clrFace = Rgb(0xF0, 0xF0, 0xF0);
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
        g_pBoardDC = nullptr;
    }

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
        for (int x = x0 + 1; x < 667; ++x) {
            if (At(x, y) == kBlack)
                return x;
        }
        return -1;
    }

    bool AnyRedIn(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (At(x, y) == kRed)
                    return true;
        return false;
    }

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
    EXPECT_EQ(At(x + 60, y - 5), kBlack);
    EXPECT_EQ(At(x + 60, y + 11), kBlack);
    // The remove box and its X.
    EXPECT_EQ(At(x + 125, y + 196), kBlack);
    EXPECT_EQ(At(x + 141, y + 196), kBlack);
    EXPECT_EQ(At(x + 127, y + 190), kBlack);
    EXPECT_EQ(At(x + 139, y + 190), kBlack);
    EXPECT_EQ(At(x + 133, y + 196), kBlack);
    // Cells after the last unit stay empty.
    EXPECT_EQ(At(178 + 50, 16 + 100), kFace);
}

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
    EXPECT_EQ(At(x - 8, y - 8), kRed);
    EXPECT_EQ(At(x - 7, y - 7), kRed);
    EXPECT_EQ(At(x + 154, y + 216), kRed);
    EXPECT_EQ(At(x - 6, y - 6), kFace);

    u->EraseTurnFrame(&m_board, 4);
    EXPECT_EQ(At(x - 8, y - 8), kFace);
    EXPECT_EQ(At(x + 153, y + 215), kFace);

    // Slot 1 is in the row just above the page.
    const QImage before = m_pixels.copy();
    g_bySlot[1]->DrawTurnFrame(&m_board, 4);
    g_bySlot[1]->EraseTurnFrame(&m_board, 4);
    EXPECT_EQ(m_pixels, before);
}

TEST_F(BoardPaintingTest, ARepaintNeverTouchesTheBoardFrame) {
    for (int i = 0; i < 8; ++i)
        AddUnit(u"Very long name for a card", i, 100);
    g_pCurrent = g_bySlot[7];
    ComposeBoard(0);
    for (int x = 0; x < 667; ++x) {
        ASSERT_EQ(At(x, 0), kFrame) << x;
        ASSERT_EQ(At(x, 464), kFrame) << x;
    }
    for (int y = 0; y < 465; ++y) {
        ASSERT_EQ(At(0, y), kFrame) << y;
        ASSERT_EQ(At(666, y), kFrame) << y;
    }
}

TEST_F(BoardPaintingTest, LoweringDamageFromTenToNineLeavesNoTrace) {
    CUnit* u = AddUnit(u"Orc", 5, 10);
    ComposeBoard(0);
    u->m_nDamage = 9;
    u->RedrawDamageDown(16, 16);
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
            if (u->m_nMaxDamage != 0 && u->m_nDamage >= u->m_nMaxDamage)
                u->m_bDead = 1;
            u->RedrawDamageUp(corner.x, corner.y);
        } else {
            --u->m_nDamage;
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

} // namespace
