#include "platform/dc.h"

#include "platform/bitmap.h"
#include "platform/icon_data.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>
#include <utility>

namespace {

QColor ToQColor(Colour colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

QFont ToQFont(const CFont& font) {
    if (font.IsNull())
        return QGuiApplication::font();
    QFont result(QString::fromStdU16String(font.FaceName()));
    result.setPointSizeF(font.PointSizeTenths() / 10.0);
    // Hinted glyphs advance by whole pixels, as the layout counts them; unhinted advances carry
    // fractions that add up along a line.
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

} // namespace

CDC::CDC(QImage* pixels, ChangeHook onChange)
    : m_pPixels(pixels), m_onChange(std::move(onChange)) {}

CDC::~CDC() = default;

qreal CDC::DevicePixelRatio() const {
    return m_pPixels ? m_pPixels->devicePixelRatio() : m_compatibleRatio;
}

bool CDC::DrawImage(int x, int y, int width, int height, const QImage& image) {
    if (!HasPixels() || image.isNull() || width <= 0 || height <= 0)
        return false;
    const QRect target(x, y, width, height);
    {
        QPainter painter(m_pPixels);
        painter.drawImage(target, image);
    }
    Changed(target);
    return true;
}

void CDC::FillSolidRect(const CRect& rect, Colour colour) {
    FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height(), colour);
}

void CDC::FillSolidRect(int x, int y, int width, int height, Colour colour) {
    // Filling leaves its colour as the text background, so text drawn next blends into the fill.
    m_bkColour = colour;
    if (!HasPixels() || width <= 0 || height <= 0)
        return;
    const QRect target(x, y, width, height);
    {
        QPainter painter(m_pPixels);
        painter.fillRect(target, ToQColor(colour));
    }
    Changed(target);
}

CPen CDC::SelectPen(const CPen& pen) {
    return std::exchange(m_pen, pen);
}

CFont CDC::SelectFont(const CFont& font) {
    return std::exchange(m_font, font);
}

Colour CDC::SetTextColor(Colour colour) {
    return std::exchange(m_textColour, colour);
}

Colour CDC::SetBkColor(Colour colour) {
    return std::exchange(m_bkColour, colour);
}

bool CDC::TextOut(int x, int y, const std::u16string& text) {
    if (!HasPixels())
        return false;
    const QString qtext = QString::fromStdU16String(text);
    const QFont font = ToQFont(m_font);
    const QFontMetrics metrics(font, m_pPixels);
    const QRect cells(x, y, metrics.horizontalAdvance(qtext), metrics.height());
    {
        QPainter painter(m_pPixels);
        painter.setFont(font);
        painter.fillRect(cells, ToQColor(m_bkColour));
        painter.setPen(ToQColor(m_textColour));
        painter.drawText(QPoint(x, y + metrics.ascent()), qtext);
    }
    Changed(cells);
    return true;
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_current, CPoint{x, y});
}

bool CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_current, CPoint{x, y});
    if (!HasPixels())
        return false;
    // Bresenham's walk, leaving out the end point, so that a closed outline drawn as a run of
    // lines sets each of its pixels once and a line's length is exactly its distance.
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int stepX = from.x < x ? 1 : -1;
    const int stepY = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x;
    int py = from.y;
    QRect touched;
    {
        QPainter painter(m_pPixels);
        const QColor colour = ToQColor(m_pen.colour);
        while (px != x || py != y) {
            const QRect pixel(px, py, 1, 1);
            painter.fillRect(pixel, colour);
            touched |= pixel;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                px += stepX;
            }
            if (twice <= dx) {
                error += dx;
                py += stepY;
            }
        }
    }
    if (!touched.isEmpty())
        Changed(touched);
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource) {
    if (!HasPixels() || !source || !source->HasPixels() || width <= 0 || height <= 0)
        return false;
    const qreal ratio = source->DevicePixelRatio();
    const QRect sourceDevice(qRound(xSource * ratio), qRound(ySource * ratio),
                             qRound(width * ratio), qRound(height * ratio));
    // A copy first, so that a surface may copy onto itself with overlapping rectangles.
    const QImage part = source->m_pPixels->copy(sourceDevice);
    const QRect target(x, y, width, height);
    {
        QPainter painter(m_pPixels);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(target), part, QRectF(part.rect()));
    }
    Changed(target);
    return true;
}

bool CDC::CreateCompatibleDC(const CDC* like) {
    if (like) {
        m_compatibleRatio = like->DevicePixelRatio();
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_compatibleRatio = screen ? screen->devicePixelRatio() : 1.0;
    }
    m_pPixels = nullptr;
    m_pBitmap = nullptr;
    m_onChange = {};
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = std::exchange(m_pBitmap, bitmap);
    m_pPixels = bitmap ? bitmap->GetPixels() : nullptr;
    return previous;
}

bool CDC::DrawIcon(int x, int y, HICON icon) {
    if (!HasPixels() || !icon)
        return false;
    const int width = GetSystemMetric(SysMetric::IconWidth);
    const int height = GetSystemMetric(SysMetric::IconHeight);
    const QRect target(x, y, width, height);
    const QPixmap pixmap = icon->icon.pixmap(QSize(width, height), DevicePixelRatio());
    {
        QPainter painter(m_pPixels);
        painter.drawPixmap(target, pixmap);
    }
    Changed(target);
    return true;
}

void CDC::Changed(const QRect& logicalRect) const {
    if (m_onChange)
        m_onChange(logicalRect);
}
