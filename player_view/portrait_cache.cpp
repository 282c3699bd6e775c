#include "player_view/portrait_cache.h"

#include <QColor>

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

// What is left of a grey level in a dead unit's portrait, out of 255.
constexpr int kFadedKeeps = 145;

// A dead unit's portrait: grey and darkened, so it recedes behind the living, with the alpha kept
// so the card still shows through where the picture is see-through.
QImage Faded(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]) * kFadedKeeps / 255;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

void CPortraitCache::Keep(const QImage& source, QSize devicePixels, Look look) {
    const auto found =
        m_copies.find(Key{source.cacheKey(), devicePixels.width(), devicePixels.height(), look});
    if (found != m_copies.end())
        found->second.used = true;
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
