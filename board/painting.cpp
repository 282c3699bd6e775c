#include "board/painting.h"

#include "board/card_marks.h"
#include "board/geometry.h"
#include "picture/image.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "roster/roster.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

CDC* g_pBoardDC = nullptr;
CFont g_fontCards;
Colour g_clrFace = Rgb(240, 240, 240);
Colour g_clrFaceText = Rgb(0, 0, 0);
bool g_bFetchFaceColour = true;

namespace {

constexpr int kCardFontTenths = 100;
constexpr int kBoxHeight = 16;
// Offsets from a card's top edge of its status line and of its bottom row of boxes.
constexpr int kStatusTop = 16;
constexpr int kBadgeTop = 188;
// The portrait's place on its card.
constexpr int kPortraitLeft = 5;
constexpr int kPortraitTop = 15;
constexpr int kPortraitWidth = CImage::kLargestDrawWidth;
constexpr int kPortraitHeight = CImage::kLargestDrawHeight;

// Text runs are placed in 64 bits: a name of any length centred on a card starts far to the left.
// Only the characters that fall on the surface are drawn, and box edges far outside are pulled
// in to just beyond it, where they stay invisible.
int PullIn(std::int64_t x, int surfaceWidth) {
    return static_cast<int>(std::clamp<std::int64_t>(x, -2, std::int64_t{surfaceWidth} + 2));
}

int SurfaceWidth(const CDC* dc) {
    const SurfacePixels* pixels = dc->GetPixels();
    return pixels ? static_cast<int>(pixels->DeviceSize().width() / pixels->Ratio()) : 0;
}

void DrawVisibleText(CDC* dc, const std::u16string& text, std::int64_t x, int y) {
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t width = SurfaceWidth(dc);
    const std::int64_t first = std::clamp<std::int64_t>((-x) / kCharWidth - 1, 0, length);
    const std::int64_t last = std::clamp<std::int64_t>((width - x) / kCharWidth + 1, 0, length);
    if (first >= last)
        return;
    dc->TextOut(
        static_cast<int>(x + first * kCharWidth), y,
        text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

void DrawBoxedTextAt(CDC* dc, const std::u16string& text, std::int64_t x, int y) {
    DrawVisibleText(dc, text, x, y);
    const int width = SurfaceWidth(dc);
    const int left = PullIn(x - 1, width);
    const int right =
        PullIn(x + std::int64_t{kCharWidth} * static_cast<std::int64_t>(text.size()), width);
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
    dc->LineTo(right, y + kBoxHeight);
    dc->LineTo(left, y + kBoxHeight);
    dc->LineTo(left, y);
}

// The left edge that centres n characters on a card whose left edge is x.
std::int64_t CentredOnCard(int x, std::size_t n) {
    return std::int64_t{x} + kCardWidth / 2 -
           std::int64_t{kCharWidth / 2} * static_cast<std::int64_t>(n);
}

void Outline(CDC* dc, int left, int top, int right, int bottom) {
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
}

// The card's texts in the user's language. Each has the room of its English text on the card,
// counted in characters, so a translation is no longer than it.
std::u16string CardText(const char* text) {
    return QCoreApplication::translate("Board", text).toStdU16String();
}

std::u16string Labelled(const std::u16string& label, int value) {
    std::u16string digits;
    FormatDecimal(std::min(value, 99), digits);
    return label + digits;
}

std::u16string DamageText(const CUnit& u) {
    return Labelled(CardText(QT_TRANSLATE_NOOP("Board", "Dam:")), u.m_nDamage);
}

// The line under the card's top edge: the dead mark, or an empty stretch over a card without a
// portrait, or nothing over a portrait.
void DrawStatusLine(CDC* dc, const CUnit& u, int x, int y) {
    constexpr int kTwelveCharsLeft = 25;
    if (u.m_bDead) {
        const std::int32_t excess = SaturatingSubtract(u.m_nDamage, u.m_nMaxDamage);
        if (excess == 0) {
            dc->TextOut(x + kTwelveCharsLeft, y + kStatusTop,
                        CardText(QT_TRANSLATE_NOOP("Board", "    dead    ")));
            return;
        }
        std::u16string digits;
        FormatDecimal(excess, digits);
        const std::u16string text = QCoreApplication::translate("Board", " dead (-%1) ")
                                        .arg(QString::fromStdU16String(digits))
                                        .toStdU16String();
        DrawVisibleText(dc, text, CentredOnCard(x, text.size()), y + kStatusTop);
        return;
    }
    if (!u.m_bHasPicture)
        dc->TextOut(x + kTwelveCharsLeft, y + kStatusTop, std::u16string(12, u' '));
}

void DrawStatusLineInRed(CDC* dc, const CUnit& u, int x, int y) {
    const Colour text = dc->SetTextColor(BoardRed());
    const Colour background = dc->SetBkColor(g_clrFace);
    DrawStatusLine(dc, u, x, y);
    dc->SetBkColor(background);
    dc->SetTextColor(text);
}

void DrawDoubleFrame(CDC* dc, int x, int y, bool innerFirst) {
    auto outer = [&] { Outline(dc, x - 8, y - 8, x + 154, y + 216); };
    auto inner = [&] { Outline(dc, x - 7, y - 7, x + 153, y + 215); };
    if (innerFirst) {
        inner();
        outer();
    } else {
        outer();
        inner();
    }
}

// An off-screen image that matches the board, filled with a background and given the card font.
// Card painting draws on it through g_pBoardDC while it lives; the board's own surface is
// g_pBoardDC again once it goes.
class OffscreenBoard {
public:
    OffscreenBoard(int width, int height, Colour background) : m_pBoard(g_pBoardDC) {
        m_surface.CreateCompatibleDC(m_pBoard);
        m_image.CreateCompatibleBitmap(m_pBoard, width, height);
        m_pPrevious = m_surface.SelectObject(&m_image);
        m_surface.FillSolidRect(0, 0, width, height, background);
        m_surface.SelectFont(g_fontCards);
        g_pBoardDC = &m_surface;
    }
    ~OffscreenBoard() {
        m_surface.SelectObject(m_pPrevious);
        g_pBoardDC = m_pBoard;
    }
    OffscreenBoard(const OffscreenBoard&) = delete;
    OffscreenBoard& operator=(const OffscreenBoard&) = delete;

    CDC* Board() const { return m_pBoard; }
    CDC* Surface() { return &m_surface; }

private:
    CDC* m_pBoard;
    CDC m_surface;
    CBitmap m_image;
    CBitmap* m_pPrevious = nullptr;
};

// A repaint draws straight into the board, as a page drawn in one go never shows half-drawn: the
// window shows it once the repaint is over, and is told of the change once. What a surface of its
// own would have been given is given to the board instead, and put back after: the surface's pen,
// font, colours and place, and the clip that keeps the board's frame as it is.
class BoardState {
public:
    explicit BoardState(CDC* board)
        : m_pBoard(board), m_pen(board->SelectPen(CPen{})), m_font(board->SelectFont(CFont{})),
          m_text(board->GetTextColor()), m_background(board->GetBkColor()),
          m_current(board->MoveTo(0, 0)) {
        board->HoldChanges();
    }
    ~BoardState() {
        m_pBoard->ReleaseChanges();
        m_pBoard->RemoveClip();
        m_pBoard->SelectPen(m_pen);
        m_pBoard->SelectFont(m_font);
        m_pBoard->SetTextColor(m_text);
        m_pBoard->SetBkColor(m_background);
        m_pBoard->MoveTo(m_current.x, m_current.y);
    }
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;

private:
    CDC* m_pBoard;
    CPen m_pen;
    CFont m_font;
    Colour m_text;
    Colour m_background;
    CPoint m_current;
};

// Fills the board with the face, except where a portrait of the page will cover every pixel: an
// opaque picture that lands pixel for pixel (at a whole number of device pixels to a logical
// one) leaves nothing of what was under it. The face is the text background after, as after any
// fill.
void FillAroundPortraits(CDC* board, int firstSlot) {
    QRegion face(0, 0, g_nBoardWidth, g_nBoardHeight);
    const qreal ratio = board->DevicePixelRatio();
    if (ratio == std::floor(ratio)) {
        const int end = std::min({firstSlot + g_nColumns * g_nRows, g_nUnits, kMaxUnits});
        const QSize device(qRound(kPortraitWidth * ratio), qRound(kPortraitHeight * ratio));
        for (int s = firstSlot; s < end; ++s) {
            const CUnit& u = *g_bySlot[s];
            const CPoint corner = CardCorner(u.m_nSlot, firstSlot);
            if (!u.m_bHasPicture || corner.x >= g_nBoardWidth || corner.y >= g_nBoardHeight)
                continue;
            const QImage drawn = u.m_picture.Drawing(device, ratio);
            if (drawn.isNull() || drawn.hasAlphaChannel() || drawn.size() != device)
                continue;
            face -= QRect(corner.x + kPortraitLeft, corner.y + kPortraitTop, kPortraitWidth,
                          kPortraitHeight);
        }
    }
    for (const QRect& rect : face)
        board->FillSolidRect(rect.x(), rect.y(), rect.width(), rect.height(), g_clrFace);
    board->SetBkColor(g_clrFace);
}

// The cards of the page that starts at firstSlot and the turn frame, in the order a repaint draws
// them, on the surface that g_pBoardDC points at.
void PaintPage(int firstSlot, CDC* surface) {
    const int end = std::min({firstSlot + g_nColumns * g_nRows, g_nUnits, kMaxUnits});
    for (int s = firstSlot; s < end; ++s)
        g_bySlot[s]->PaintCard(firstSlot);
    if (g_pCurrent)
        g_pCurrent->DrawTurnFrame(surface, firstSlot);
}

// After a click on the badge, the status line and the badge are drawn again as a repaint draws
// them. Either may come out shorter than before (10 down to 9, -10 up to -9, a dead mark losing a
// digit), and what shows beneath its old end then is a repaint's to say: the portrait, the remove
// box, the card frame, a neighbour or the turn frame. So the page is composed off-screen as a
// repaint composes it, and only the two text lines that a click changes are copied, each across
// the board.
void RedrawDamage(const CUnit& u, int x, int y) {
    const int column = (x - kBoardMargin) / kCellWidth;
    const int row = (y - kBoardMargin) / kCellHeight;
    const int firstSlot = u.m_nSlot - row * g_nColumns - column;
    assert(CardCorner(u.m_nSlot, firstSlot) == (CPoint{x, y}) &&
           "the corner is where the unit's card stands on the page");
    OffscreenBoard page(g_nBoardWidth, g_nBoardHeight, g_clrFace);
    PaintPage(firstSlot, page.Surface());
    // A line of board text fits the height of the box drawn around it.
    constexpr int kLineHeight = kBoxHeight + 1;
    for (const int top : {y + kStatusTop, y + kBadgeTop}) {
        // The board's outermost ring is its own frame.
        const int from = std::max(top, 1);
        const int to = std::min(top + kLineHeight, g_nBoardHeight - 1);
        if (from < to)
            page.Board()->BitBlt(1, from, g_nBoardWidth - 2, to - from, page.Surface(), 1, from);
    }
}

} // namespace

void SetUpBoardDrawing(CDC* boardSurface) {
    g_pBoardDC = boardSurface;
    g_fontCards.CreatePointFont(kCardFontTenths, u"Courier New");
    boardSurface->SelectFont(g_fontCards);
}

void FetchFaceColour() {
    if (!g_bFetchFaceColour)
        return;
    g_clrFace = GetSysColour(SysColour::ButtonFace);
    g_clrFaceText = GetSysColour(SysColour::WindowText);
    g_bFetchFaceColour = false;
}

// The default palette's text colour is the design's black, so following it changes no pixel there;
// a dark palette's is its own light text.
Colour BoardInk() {
    return ReadableOn(g_clrFaceText, g_clrFace);
}

// Red means the turn and death whatever the palette, so it stays red and only grows lighter.
Colour BoardRed() {
    return ReadableOn(Rgb(255, 0, 0), g_clrFace);
}

void DrawBoxedText(const std::u16string& text, int x, int y) {
    DrawBoxedTextAt(g_pBoardDC, text, x, y);
}

void ComposeBoard(int firstRow) {
    CDC* board = g_pBoardDC;
    const int firstSlot = g_nColumns * firstRow;
    const BoardState saved(board);
    // The outermost ring is the board's own frame.
    board->IntersectClipRect(CRect{1, 1, g_nBoardWidth - 1, g_nBoardHeight - 1});
    FillAroundPortraits(board, firstSlot);
    board->SelectFont(g_fontCards);
    board->SetTextColor(Rgb(0, 0, 0));
    board->SelectPen(CPen{});
    board->MoveTo(0, 0);
    PaintPage(firstSlot, board);
}

int CUnit::PaintCard(int firstSlot) {
    CDC* dc = g_pBoardDC;
    const Colour ink = BoardInk();
    dc->SelectPen(CPen{ink});
    dc->SetTextColor(ink);
    const CPoint corner = CardCorner(m_nSlot, firstSlot);
    const int x = corner.x;
    const int y = corner.y;
    if (x >= g_nBoardWidth || y >= g_nBoardHeight)
        return -1;
    if (m_bHasPicture)
        m_picture.Draw(dc, x + kPortraitLeft, y + kPortraitTop, kPortraitWidth, kPortraitHeight);
    DrawStatusLineInRed(dc, *this, x, y);
    DrawCardMarks(dc, *this, corner);
    Outline(dc, x + 5, y + 15, x + 141, y + 184);
    Outline(dc, x, y, x + kCardWidth, y + kCardHeight);
    DrawBoxedTextAt(dc, m_strName, CentredOnCard(x, m_strName.size()), y - 5);
    DrawBoxedTextAt(dc, Labelled(CardText(QT_TRANSLATE_NOOP("Board", "Inic:")), m_nIni), x + 6,
                    y + kBadgeTop);
    DrawBoxedTextAt(dc, DamageText(*this), x + 70, y + kBadgeTop);
    Outline(dc, x + 125, y + 188, x + 141, y + 204);
    dc->MoveTo(x + 127, y + 190);
    dc->LineTo(x + 140, y + 203);
    dc->MoveTo(x + 139, y + 190);
    dc->LineTo(x + 126, y + 203);
    return 0;
}

void CUnit::DrawTurnFrame(CDC* pDC, int firstSlot) {
    if (!IsOnPage(m_nSlot, firstSlot))
        return;
    const CPoint corner = CardCorner(m_nSlot, firstSlot);
    const CPen previous = pDC->SelectPen(CPen{BoardRed()});
    DrawDoubleFrame(pDC, corner.x, corner.y, /*innerFirst=*/false);
    pDC->SelectPen(previous);
}

void CUnit::EraseTurnFrame(CDC* pDC, int firstSlot) {
    if (!IsOnPage(m_nSlot, firstSlot))
        return;
    const CPoint corner = CardCorner(m_nSlot, firstSlot);
    const CPen previous = pDC->SelectPen(CPen{g_clrFace});
    DrawDoubleFrame(pDC, corner.x, corner.y, /*innerFirst=*/true);
    pDC->SelectPen(previous);
}

void CUnit::RedrawDamageUp(int x, int y) {
    RedrawDamage(*this, x, y);
}

void CUnit::RedrawDamageDown(int x, int y) {
    RedrawDamage(*this, x, y);
}
