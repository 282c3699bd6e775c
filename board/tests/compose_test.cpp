// A repaint of a page gives the pixels the board has always shown: every page of a battle with
// every kind of card (portraits opaque, see-through and none, the dead with and without excess
// damage, names far longer than a card, conditions and the hidden mark, the turn on the page and
// off it), on boards of both sizes and at two device pixels to one, over whatever the board
// showed before, its own frame left as it was.
#include "board/geometry.h"
#include "board/painting.h"

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/retained_pixels.h"
#include "roster/roster.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr QRgb kFrame = 0xFFFF00FF; // stands for the board control's own frame

// The page as a repaint has always composed it: on an image of its own filled with the face,
// every card of the page and the turn frame, then copied to the board inside its frame.
void ComposeAsEver(CDC& board, int firstRow) {
    const int firstSlot = g_nColumns * firstRow;
    CDC page;
    page.CreateCompatibleDC(&board);
    CBitmap image;
    ASSERT_TRUE(image.CreateCompatibleBitmap(&board, g_nBoardWidth, g_nBoardHeight));
    CBitmap* previous = page.SelectObject(&image);
    page.FillSolidRect(0, 0, g_nBoardWidth, g_nBoardHeight, g_clrFace);
    page.SelectFont(g_fontCards);
    CDC* const boardDC = g_pBoardDC;
    g_pBoardDC = &page;
    const int end = std::min({firstSlot + g_nColumns * g_nRows, g_nUnits, kMaxUnits});
    for (int s = firstSlot; s < end; ++s)
        g_bySlot[s]->PaintCard(firstSlot);
    if (g_pCurrent)
        g_pCurrent->DrawTurnFrame(&page, firstSlot);
    g_pBoardDC = boardDC;
    board.BitBlt(1, 1, g_nBoardWidth - 2, g_nBoardHeight - 2, &page, 1, 1);
    page.SelectObject(previous);
}

Condition Tag(const std::u16string& name, int rounds) {
    Condition condition;
    condition.name = name;
    condition.roundsLeft = rounds;
    return condition;
}

class BoardComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_clrFace = Rgb(0xF0, 0xF0, 0xF0);
        g_bFetchFaceColour = false;
        const QString opaque = m_dir.filePath("opaque.jpg");
        QImage photo(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        ASSERT_TRUE(photo.save(opaque, "JPG", 90));
        const QString seeThrough = m_dir.filePath("see-through.png");
        QImage clear(60, 80, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        {
            QPainter painter(&clear);
            painter.setBrush(QColor(20, 90, 200, 160));
            painter.drawEllipse(clear.rect().adjusted(5, 5, -5, -5));
        }
        ASSERT_TRUE(clear.save(seeThrough));
        const std::u16string names[] = {
            u"Orc",
            std::u16string(100000, u'W'),
            u"A name long enough to run far past its card on both sides",
            u"Goblin",
            u"Ghoul",
            std::u16string(300, u'x'),
            u"Wolf",
        };
        for (int i = 0; i < 30; ++i) {
            CUnit* u = AppendUnit();
            u->m_strName = names[i % std::size(names)];
            u->m_nIni = 40 - i;
            u->m_nDamage = i * 3 % 17;
            u->m_nMaxDamage = 12;
            u->m_bDead = u->m_nDamage >= 12 || i % 9 == 4;
            if (i % 3 != 2) {
                const QString& picture = i % 3 == 0 ? opaque : seeThrough;
                ASSERT_EQ(u->SetPicture(picture.toStdU16String()), 1);
            }
            if (i % 4 == 1)
                AddCondition(*u, Tag(u"Poisoned", 3));
            if (i % 5 == 2)
                for (int c = 0; c < 6; ++c)
                    AddCondition(*u, Tag(u"Stunned", c));
            u->m_bHidden = i % 6 == 5;
            SortByInitiative();
        }
    }

    void TearDown() override {
        while (g_nUnits > 0)
            RemoveUnit(0, [] { NextTurn(); });
        g_pCurrent = nullptr;
        g_pBoardDC = nullptr;
    }

    static void SizeBoard(QSize logical) {
        g_nBoardWidth = logical.width();
        g_nBoardHeight = logical.height();
        UpdateGrid();
    }

    // What the board showed before: noise everywhere but its frame, so that any pixel a repaint
    // leaves shows.
    static QImage Noise(QSize logical, qreal ratio) {
        QImage image(logical * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xFF000000u | random.generate();
        }
        QPainter painter(&image);
        painter.setPen(QColor::fromRgb(kFrame));
        painter.drawRect(QRectF(0.5, 0.5, logical.width() - 1, logical.height() - 1));
        return image;
    }

    static std::string Differences(const QImage& actual, const QImage& expected) {
        if (actual.size() != expected.size())
            return "sizes differ";
        int count = 0;
        QRect bounds;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    ++count;
                    bounds |= QRect(x, y, 1, 1);
                }
        if (count == 0)
            return {};
        return std::to_string(count) + " pixels differ, all within " +
               std::to_string(bounds.width()) + "x" + std::to_string(bounds.height()) + " at " +
               std::to_string(bounds.x()) + "," + std::to_string(bounds.y());
    }

    // Every page in turn, the turn on each card of a few, then back to the first page.
    template <typename Check> void ForEveryPage(Check check) {
        const int lastRow = ScrollRangeMaximum();
        for (const CUnit* current :
             {static_cast<CUnit*>(nullptr), g_bySlot[0], g_bySlot[7], g_bySlot[g_nUnits - 1]}) {
            g_pCurrent = const_cast<CUnit*>(current);
            for (int row = 0; row <= lastRow; ++row)
                check(row);
            check(0);
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(BoardComposeTest, EveryPageHasThePixelsItAlwaysHad) {
    const struct {
        const char* what;
        QSize size;
        qreal ratio;
    } boards[] = {
        {"the restored board", {667, 465}, 1.0},
        {"a maximised board", {1309, 917}, 1.0},
        {"at two device pixels to one", {667, 465}, 2.0},
    };
    for (const auto& b : boards) {
        SizeBoard(b.size);
        QImage pixels = Noise(b.size, b.ratio);
        QImage expected = pixels.copy();
        CDC board(&pixels);
        CDC reference(&expected);
        SetUpBoardDrawing(&board);
        board.SetBkColor(g_clrFace);
        reference.SelectFont(g_fontCards);
        ForEveryPage([&](int row) {
            ComposeBoard(row);
            ComposeAsEver(reference, row);
            EXPECT_EQ(Differences(pixels, expected), "")
                << b.what << ", page from row " << row << ", turn on "
                << (g_pCurrent ? g_pCurrent->m_nSlot : -1);
        });
        g_pBoardDC = nullptr;
    }
}

TEST_F(BoardComposeTest, TheBoardsOwnPixelsHaveThePixelsTheyAlwaysHad) {
    // The board window's pixels, which start plain (one colour under the frame) and remember the
    // portrait last put in a place.
    SizeBoard({667, 465});
    RetainedPixels retained(nullptr, g_clrFace, /*blackFrame=*/true);
    retained.Resize(QSize(g_nBoardWidth, g_nBoardHeight), 1.0);
    const std::unique_ptr<CDC> board = retained.NewSurface();
    auto shown = [&] {
        QImage image(g_nBoardWidth, g_nBoardHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        retained.PaintOnto(painter, image.rect());
        return image;
    };
    QImage expected = shown();
    CDC reference(&expected);
    reference.SelectFont(g_fontCards);
    SetUpBoardDrawing(board.get());
    ForEveryPage([&](int row) {
        ComposeBoard(row);
        ComposeAsEver(reference, row);
        EXPECT_EQ(Differences(shown(), expected), "")
            << "page from row " << row << ", turn on " << (g_pCurrent ? g_pCurrent->m_nSlot : -1);
    });
}

} // namespace
