#include "player_view/portrait_cache.h"

#include <QPainter>

namespace {

// The largest part of the source with the proportions of the target, centred, so a portrait is
// cut rather than squeezed.
QRect CropFor(QSize source, QSize target) {
    const qint64 wide = qint64(source.width()) * target.height();
    const qint64 tall = qint64(source.height()) * target.width();
    if (wide > tall) {
        const int width = static_cast<int>(tall / target.height());
        return QRect((source.width() - width) / 2, 0, width, source.height());
    }
    const int height = static_cast<int>(wide / target.width());
    return QRect(0, (source.height() - height) / 2, source.width(), height);
}

// A dead unit's portrait: grey and darkened, so it recedes behind the living.
QImage Faded(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&grey);
    painter.fillRect(grey.rect(), QColor(0, 0, 0, 110));
    return grey;
}

} // namespace

const QImage& CPortraitCache::Scaled(const QImage& source, QSize devicePixels, Look look) {
    static const QImage kNone;
    if (source.isNull() || devicePixels.isEmpty())
        return kNone;
    const Key key{source.cacheKey(), devicePixels.width(), devicePixels.height(), look};
    const auto found = m_copies.find(key);
    if (found != m_copies.end()) {
        found->second.used = true;
        return found->second.image;
    }
    const QRect crop = CropFor(source.size(), devicePixels);
    QImage image = source.copy(crop)
                       .scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (look == Look::Dead)
        image = Faded(image);
    return m_copies.insert_or_assign(key, Copy{std::move(image), /*used=*/true})
        .first->second.image;
}

void CPortraitCache::DropUnused() {
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        if (!it->second.used) {
            it = m_copies.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}
