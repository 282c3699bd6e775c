#include "player_view/text_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A picture lands pixel for pixel only where logical pixels map onto device pixels by a scale
// and a shift of whole device pixels; a power of two keeps that arithmetic exact, so the text's
// place within a device pixel is the same in the picture as on the surface.
bool PlacesPixelForPixel(const QTransform& device) {
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0)
        return false;
    int exponent = 0;
    if (std::frexp(device.m11(), &exponent) != 0.5)
        return false;
    return device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy());
}

bool Inside(QPointF point, const PlainFace& plain) {
    const QRectF& box = plain.box;
    if (point.x() < box.left() || point.x() > box.right() || point.y() < box.top() ||
        point.y() > box.bottom())
        return false;
    const qreal radius = std::min({plain.radius, box.width() / 2, box.height() / 2});
    if (radius <= 0)
        return true;
    const qreal x = std::clamp(point.x(), box.left() + radius, box.right() - radius);
    const qreal y = std::clamp(point.y(), box.top() + radius, box.bottom() - radius);
    const qreal dx = point.x() - x;
    const qreal dy = point.y() - y;
    return dx * dx + dy * dy <= radius * radius;
}

// A rounded rectangle holds a rectangle when it holds its four corners.
bool Inside(const QRectF& rect, const PlainFace& plain) {
    return Inside(rect.topLeft(), plain) && Inside(rect.topRight(), plain) &&
           Inside(rect.bottomLeft(), plain) && Inside(rect.bottomRight(), plain);
}

} // namespace

void CTextCache::Draw(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                      const QFont& font, const QColor& colour, const QColor& face,
                      const PlainFace& plain) {
    const QTransform device = painter.deviceTransform();
    auto afresh = [&] {
        ++m_drawnAfresh;
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(rect, flags, text);
    };
    if (!m_enabled || !PlacesPixelForPixel(device))
        return afresh();
    const QPointF at = device.map(rect.topLeft());
    const QPointF cell(std::floor(at.x()), std::floor(at.y()));
    const QPointF within = at - cell;
    const Key key{text,  font.key(),   colour.rgba(), face.rgba(), device.m11(),
                  flags, rect.width(), rect.height(), within.x(),  within.y()};
    const Picture& picture = PictureOf(key, painter, rect, flags, text, font, colour, face, within);
    if (picture.ink.isEmpty())
        return;
    if (picture.image.isNull())
        return afresh();
    // Row by row, as the ink of a glyph is seldom a rectangle and the corners of an outline cut
    // into the rectangle around it.
    const QTransform logical = device.inverted();
    const QPoint shift = cell.toPoint() + picture.offset;
    for (const Picture::Span& span : picture.spans) {
        const QRectF row(QPointF(span.left + shift.x(), span.y + shift.y()),
                         QPointF(span.right + 1 + shift.x(), span.y + 1 + shift.y()));
        if (!Inside(logical.mapRect(row), plain))
            return afresh();
    }
    const QRectF inked = logical.mapRect(QRectF(picture.ink.translated(shift)));
    painter.drawImage(inked.topLeft(), picture.image, QRectF(picture.ink));
}

const CTextCache::Picture& CTextCache::PictureOf(const Key& key, QPainter& painter,
                                                 const QRectF& rect, int flags, const QString& text,
                                                 const QFont& font, const QColor& colour,
                                                 const QColor& face, QPointF within) {
    const auto found = m_texts.find(key);
    if (found != m_texts.end()) {
        found->second.used = true;
        return found->second;
    }
    const qreal ratio = std::get<4>(key);
    // Room around the laid-out text for whatever its glyphs reach beyond it; ink that still
    // reaches the picture's edge may have been cut, so such a text is drawn afresh.
    const QFontMetricsF metrics(font);
    const qreal margin = std::max<qreal>(2, metrics.height() / 2);
    const QRectF bounds =
        (metrics.boundingRect(rect, flags, text) | rect).adjusted(-margin, -margin, margin, margin);
    const QRect area = QRectF((bounds.left() - rect.left()) * ratio + within.x(),
                              (bounds.top() - rect.top()) * ratio + within.y(),
                              bounds.width() * ratio, bounds.height() * ratio)
                           .toAlignedRect();
    Picture picture;
    picture.offset = area.topLeft();
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        // Out of memory the text is drawn afresh every time.
        picture.ink = QRect(0, 0, 1, 1);
        return m_texts.insert_or_assign(key, std::move(picture)).first->second;
    }
    image.setDevicePixelRatio(ratio);
    const QRgb plain = qPremultiply(face.rgba());
    image.fill(plain);
    {
        QPainter drawing(&image);
        drawing.setRenderHints(painter.renderHints());
        drawing.setFont(font);
        drawing.setPen(colour);
        drawing.translate((within - QPointF(area.topLeft())) / ratio - rect.topLeft());
        drawing.drawText(rect, flags, text);
    }
    // Only the inked pixels are put down, so the face and whatever is near stay as they are.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        Picture::Span span{y, image.width(), -1};
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == plain) {
                line[x] = 0;
                continue;
            }
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
        }
        if (span.right < 0)
            continue;
        picture.spans.push_back(span);
        left = std::min(left, span.left);
        right = std::max(right, span.right);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right >= 0) {
        const QRect ink(QPoint(left, top), QPoint(right, bottom));
        // Only the ink is kept: a name at 4K is mostly margin.
        if (left > 0 && top > 0 && right < image.width() - 1 && bottom < image.height() - 1) {
            picture.image = image.copy(ink);
            picture.offset += ink.topLeft();
            for (Picture::Span& span : picture.spans) {
                span.y -= top;
                span.left -= left;
                span.right -= left;
            }
        }
        picture.ink = picture.image.isNull() ? ink : QRect(QPoint(0, 0), ink.size());
    }
    return m_texts.insert_or_assign(key, std::move(picture)).first->second;
}

void CTextCache::DropUnused() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (!it->second.used) {
            it = m_texts.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}
