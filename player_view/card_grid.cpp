#include "player_view/card_grid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Empty space around the whole grid.
constexpr int kOuterMargin = 16;
// A card is at least this many times as wide as it is high, so a name has room beside the
// portrait; a card in a wider cell takes the whole width, which gives longer names more room.
constexpr double kMinCardAspect = 3.2;
// The space between cards, as a share of a cell's height, and its bounds in pixels.
constexpr double kSpacingShare = 0.1;
constexpr int kMinSpacing = 2;
constexpr int kMaxSpacing = 24;
// Inside a card: the padding around the portrait and the name, as a share of the card's height.
constexpr double kPaddingShare = 0.08;
// The proportions of a portrait, those of the board's portraits.
constexpr int kPortraitWidth = 137;
constexpr int kPortraitHeight = 169;
// The largest name font as a share of the card's height: a short name reads across a room and
// still leaves a line's height of margin above and below.
constexpr double kNameShare = 0.4;
// How far a resting card sits inside its place on each side, as a share of the place's height:
// enough that the raised card is plainly larger, little enough that a resting name loses no line.
constexpr double kRestingInsetShare = 0.07;

// The columns that many rows need, and then as few rows as those columns need, so no row and no
// column is left empty.
CardGrid GridWithRows(int units, QSize area, int rows) {
    CardGrid grid;
    grid.columns = (units + rows - 1) / rows;
    grid.rows = (units + grid.columns - 1) / grid.columns;
    grid.cell = QSize(area.width() / grid.columns, area.height() / rows);
    grid.spacing =
        std::clamp(static_cast<int>(grid.cell.height() * kSpacingShare), kMinSpacing, kMaxSpacing);
    const int width = std::max(0, grid.cell.width() - grid.spacing);
    const int height = std::max(
        0, std::min(grid.cell.height() - grid.spacing, static_cast<int>(width / kMinCardAspect)));
    grid.card = QSize(width, height);
    return grid;
}

bool Larger(const CardGrid& a, const CardGrid& b) {
    if (a.card.height() != b.card.height())
        return a.card.height() > b.card.height();
    return a.card.width() > b.card.width();
}

} // namespace

CardGrid LayOutCards(int units, const QRect& window) {
    if (units <= 0)
        return {};
    const QSize area(std::max(0, window.width() - 2 * kOuterMargin),
                     std::max(0, window.height() - 2 * kOuterMargin));
    CardGrid best = GridWithRows(units, area, 1);
    for (int rows = 2; rows <= units; ++rows) {
        const CardGrid grid = GridWithRows(units, area, rows);
        if (Larger(grid, best))
            best = grid;
    }
    // The slack that whole pixels leave is shared out on both sides, so the grid sits centred.
    best.origin = window.topLeft() +
                  QPoint(kOuterMargin + (area.width() - best.columns * best.cell.width()) / 2,
                         kOuterMargin + (area.height() - best.rows * best.cell.height()) / 2);
    return best;
}

QRect CardRect(const CardGrid& grid, int index, CardSize size) {
    assert(grid.columns > 0 && index >= 0 && index < grid.columns * grid.rows &&
           "no card at that index");
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    const QPoint cell(grid.origin.x() + column * grid.cell.width(),
                      grid.origin.y() + row * grid.cell.height());
    const int top = (grid.cell.height() - grid.card.height()) / 2;
    const int left = (grid.cell.width() - grid.card.width()) / 2;
    const QRect place(cell + QPoint(left, top), grid.card);
    if (size == CardSize::Raised)
        return place;
    const int inset =
        std::max(1, static_cast<int>(std::lround(grid.card.height() * kRestingInsetShare)));
    return place.adjusted(inset, inset, -inset, -inset);
}

CardParts PartsOfCard(const QRect& card) {
    CardParts parts;
    const int padding = std::max(1, static_cast<int>(card.height() * kPaddingShare));
    const int portraitHeight = std::max(0, card.height() - 2 * padding);
    const int portraitWidth = portraitHeight * kPortraitWidth / kPortraitHeight;
    parts.portrait =
        QRect(card.left() + padding, card.top() + padding, portraitWidth, portraitHeight);
    const int nameLeft = parts.portrait.right() + 1 + 2 * padding;
    parts.name = QRect(nameLeft, card.top() + padding,
                       std::max(0, card.right() + 1 - padding - nameLeft), portraitHeight);
    parts.namePixelSize = std::max(1, static_cast<int>(card.height() * kNameShare));
    return parts;
}
