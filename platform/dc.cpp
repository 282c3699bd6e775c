#include "platform/dc.h"

#include "platform/bitmap.h"
#include "platform/icon_data.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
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

// Logical pixels of the design cover whole device pixels: a rectangle's edges are rounded
// separately, so neighbouring rectangles neither overlap nor leave gaps at any ratio.
QRect DeviceRect(const QRect& logical, qreal ratio) {
    const int left = qRound(logical.left() * ratio);
    const int top = qRound(logical.top() * ratio);
    const int right = qRound((logical.left() + logical.width()) * ratio);
    const int bottom = qRound((logical.top() + logical.height()) * ratio);
    return QRect(left, top, right - left, bottom - top);
}

QPoint DevicePoint(const QPoint& logical, qreal ratio) {
    return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
}

// Text with its opaque cells, rendered once per font, colours and text: a board repaint draws the
// same few dozen labels every time.
const QImage& RenderedText(const CFont& font, Colour text, Colour background, qreal ratio,
                           const std::u16string& characters) {
    struct Key {
        std::u16string face;
        int tenths;
        Colour text;
        Colour background;
        qreal ratio;
        std::u16string characters;
        bool operator<(const Key& other) const {
            return std::tie(face, tenths, text, background, ratio, characters) <
                   std::tie(other.face, other.tenths, other.text, other.background, other.ratio,
                            other.characters);
        }
    };
    // A few hundred labels fit. A long text (the part of a long name that the board shows) is
    // kept apart among a few, so it crowds out no label; a text longer than any board shows is
    // rendered each time.
    constexpr std::size_t kMaxEntries = 512;
    constexpr std::size_t kMaxCachedLength = 64;
    constexpr std::size_t kMaxLongEntries = 16;
    constexpr std::size_t kMaxLongLength = 1024;
    static std::map<Key, QImage> cache;
    static std::map<Key, QImage> longCache;
    static QImage uncached;

    Key key{font.FaceName(), font.PointSizeTenths(), text, background, ratio, characters};
    const bool isLong = characters.size() > kMaxCachedLength;
    std::map<Key, QImage>& kept = isLong ? longCache : cache;
    if (characters.size() <= kMaxLongLength) {
        if (auto found = kept.find(key); found != kept.end())
            return found->second;
    }
    // As the characters stand: a leading U+FEFF is part of the text, not a byte order mark.
    const QString qtext = QStringView(characters).toString();
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    const QSize cells(metrics.horizontalAdvance(qtext), metrics.height());
    QImage run(DeviceRect(QRect(QPoint(0, 0), cells), ratio).size(), QImage::Format_RGB32);
    run.setDevicePixelRatio(ratio);
    run.fill(ToQColor(background));
    if (!run.isNull()) {
        QPainter painter(&run);
        painter.setFont(qfont);
        painter.setPen(ToQColor(text));
        painter.drawText(QPoint(0, metrics.ascent()), qtext);
    }
    if (characters.size() > kMaxLongLength) {
        uncached = std::move(run);
        return uncached;
    }
    if (kept.size() >= (isLong ? kMaxLongEntries : kMaxEntries))
        kept.clear();
    return kept.emplace(std::move(key), std::move(run)).first->second;
}

} // namespace

CDC::CDC() = default;

CDC::CDC(QImage* pixels, ChangeHook onChange)
    : m_pImagePixels(pixels ? std::make_unique<SurfacePixels>(pixels) : nullptr),
      m_pPixels(m_pImagePixels.get()), m_onChange(std::move(onChange)) {}

CDC::CDC(SurfacePixels* pixels, ChangeHook onChange)
    : m_pPixels(pixels), m_onChange(std::move(onChange)) {}

CDC::~CDC() = default;

qreal CDC::DevicePixelRatio() const {
    return m_pPixels ? m_pPixels->Ratio() : m_compatibleRatio;
}

bool CDC::DrawImage(int x, int y, int width, int height, const QImage& image) {
    if (!HasPixels() || image.isNull() || width <= 0 || height <= 0)
        return false;
    const QRect target(x, y, width, height);
    const qreal ratio = DevicePixelRatio();
    const QRect device = DeviceRect(target, ratio);
    // An opaque image already at the rectangle's device size lands pixel for pixel, so it is
    // copied; and the preview box, drawn again with every board repaint, need not be shown anew.
    if (!image.hasAlphaChannel() && ratio == std::floor(ratio) && image.size() == device.size()) {
        const QRect clip = DeviceClip();
        if (clip.contains(device)) {
            if (m_pPixels->PutImage(device.topLeft(), image))
                Changed(target);
        } else {
            m_pPixels->CopyImage(device.topLeft(), image, clip);
            Changed(target);
        }
        return true;
    }
    QImage* pixels = m_pPixels->Image();
    if (!pixels)
        return false;
    {
        QPainter painter(pixels);
        if (m_clip)
            painter.setClipRect(*m_clip);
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
    m_pPixels->Fill(DeviceRect(target, DevicePixelRatio()) & DeviceClip(), 0xFF000000u | colour);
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
    const QImage& run = RenderedText(m_font, m_textColour, m_bkColour, DevicePixelRatio(), text);
    const QRect cells(QPoint(x, y), run.deviceIndependentSize().toSize());
    m_pPixels->CopyImage(DevicePoint(cells.topLeft(), DevicePixelRatio()), run, DeviceClip());
    Changed(cells);
    return true;
}

CSize CDC::GetTextExtent(const std::u16string& text) const {
    const QFontMetrics metrics(ToQFont(m_font));
    return CSize{metrics.horizontalAdvance(QStringView(text).toString()), metrics.height()};
}

std::u16string CDC::ElideText(const std::u16string& text, int maxWidth) const {
    const QFontMetrics metrics(ToQFont(m_font));
    return metrics.elidedText(QStringView(text).toString(), Qt::ElideRight, std::max(maxWidth, 0))
        .toStdU16String();
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_current, CPoint{x, y});
}

bool CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_current, CPoint{x, y});
    if (!HasPixels() || from == CPoint{x, y})
        return false;
    const qreal ratio = DevicePixelRatio();
    const QRgb colour = 0xFF000000u | m_pen.colour;
    const QRect clip = DeviceClip();
    // Straight lines, which are nearly all of them, are one run of pixels.
    if (from.y == y || from.x == x) {
        // The end point is left out, whichever way the line runs.
        const int endX = x > from.x ? x - 1 : (x < from.x ? x + 1 : x);
        const int endY = y > from.y ? y - 1 : (y < from.y ? y + 1 : y);
        const QRect drawn(QPoint(std::min(from.x, endX), std::min(from.y, endY)),
                          QPoint(std::max(from.x, endX), std::max(from.y, endY)));
        m_pPixels->Fill(DeviceRect(drawn, ratio) & clip, colour);
        Changed(drawn);
        return true;
    }
    // Bresenham's walk, leaving out the end point, so that a closed outline drawn as a run of
    // lines sets each of its pixels once and a line's length is exactly its distance.
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int stepX = from.x < x ? 1 : -1;
    const int stepY = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x;
    int py = from.y;
    while (px != x || py != y) {
        m_pPixels->Fill(DeviceRect(QRect(px, py, 1, 1), ratio) & clip, colour);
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
    Changed(QRect(QPoint(std::min(from.x, x), std::min(from.y, y)),
                  QPoint(std::max(from.x, x), std::max(from.y, y))));
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource) {
    if (!HasPixels() || !source || !source->HasPixels() || width <= 0 || height <= 0)
        return false;
    const qreal ratio = source->DevicePixelRatio();
    const QRect sourceDevice = DeviceRect(QRect(xSource, ySource, width, height), ratio);
    const QRect target(x, y, width, height);
    const QPoint at = DevicePoint(target.topLeft(), DevicePixelRatio());
    if (m_clip)
        m_pPixels->Copy(at, *source->m_pPixels, sourceDevice, DeviceClip());
    else
        m_pPixels->Copy(at, *source->m_pPixels, sourceDevice);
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
    QImage* pixels = m_pPixels->Image();
    if (!pixels)
        return false;
    const QPixmap pixmap = icon->icon.pixmap(QSize(width, height), DevicePixelRatio());
    {
        QPainter painter(pixels);
        if (m_clip)
            painter.setClipRect(*m_clip);
        painter.drawPixmap(target, pixmap);
    }
    Changed(target);
    return true;
}

void CDC::IntersectClipRect(const CRect& rect) {
    const QRect narrowed(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    m_clip = m_clip ? *m_clip & narrowed : narrowed;
}

QRect CDC::DeviceClip() const {
    const QRect whole(QPoint(0, 0), m_pPixels ? m_pPixels->DeviceSize() : QSize());
    return m_clip ? DeviceRect(*m_clip, DevicePixelRatio()) & whole : whole;
}

void CDC::HoldChanges() {
    m_bHoldingChanges = true;
}

void CDC::ReleaseChanges() {
    m_bHoldingChanges = false;
    const QRect held = std::exchange(m_heldChanges, QRect());
    if (!held.isEmpty())
        Changed(held);
}

void CDC::Changed(const QRect& logicalRect) const {
    if (m_bHoldingChanges) {
        m_heldChanges |= logicalRect;
        return;
    }
    if (m_onChange)
        m_onChange(logicalRect);
}
