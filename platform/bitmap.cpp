#include "platform/bitmap.h"

#include "platform/dc.h"

#include <cmath>

namespace {

// The raster painter's coordinates end here; no surface of a screen comes near it.
constexpr int kMaxDeviceSide = 32767;

} // namespace

bool CBitmap::CreateCompatibleBitmap(const CDC* like, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    const qreal ratio = like ? like->DevicePixelRatio() : 1.0;
    const SurfacePixels* model = like ? like->GetPixels() : nullptr;
    const QImage::Format format =
        model && !model->IsNull() ? model->Format() : QImage::Format_RGB32;
    // Measured in floating point, as a huge logical size times the ratio overflows an int.
    const double deviceWidth = std::ceil(width * ratio);
    const double deviceHeight = std::ceil(height * ratio);
    if (deviceWidth > kMaxDeviceSide || deviceHeight > kMaxDeviceSide)
        return false;
    m_pixels.Reset(QSize(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight)), ratio,
                   format, qRgb(0, 0, 0), /*frame=*/false);
    return true;
}
