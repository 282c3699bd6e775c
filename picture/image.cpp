#include "picture/image.h"

#include "picture/file_identity.h"
#include "picture/regular_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

namespace {

// One load of a file, shared by every copy of the picture that made it.
struct Decoded {
    // What every draw starts from: at most twice the largest rectangle in each direction.
    QImage source;
    // The file as it was when it was read; none for a picture that came from no file.
    std::optional<FileIdentity> file;
    // Sizes drawn by copies while the load was shared, newest first, so fifty cards of one
    // portrait scale it once and hold one drawn copy between them. The program draws a picture at
    // two sizes (a card, a picture box), each maybe again at another pixel density.
    std::array<QImage, 4> drawnSizes;
    // The source as a PNG file, empty until a copy asks for it. Savers on several threads may ask
    // for it at once, through copies that share this load.
    std::mutex pngMutex;
    QByteArray png;
    // The digest of the source, empty until a copy asks for it; hashing never waits for an
    // encoding of the same load.
    std::mutex hashMutex;
    QByteArray pixelHash;

    QImage SharedDrawing(QSize device, qreal ratio);
};

bool IsDrawing(const QImage& drawn, QSize device, qreal ratio) {
    return !drawn.isNull() && drawn.size() == device && drawn.devicePixelRatio() == ratio;
}

QImage Scaled(const QImage& source, QSize device, qreal ratio) {
    // Shrinking averages areas; enlarging repeats pixels, so a tiny picture stays crisp.
    const bool shrinks = device.width() < source.width() || device.height() < source.height();
    QImage drawn = source.scaled(device, Qt::IgnoreAspectRatio,
                                 shrinks ? Qt::SmoothTransformation : Qt::FastTransformation);
    drawn.setDevicePixelRatio(ratio);
    return drawn;
}

QImage Decoded::SharedDrawing(QSize device, qreal ratio) {
    auto match = std::find_if(drawnSizes.begin(), drawnSizes.end(),
                              [&](const QImage& drawn) { return IsDrawing(drawn, device, ratio); });
    // Another size that no copy shows any more would only hold memory.
    for (auto it = drawnSizes.begin(); it != drawnSizes.end(); ++it) {
        if (it != match && it->isDetached())
            *it = QImage();
    }
    if (match == drawnSizes.end()) {
        match = drawnSizes.end() - 1;
        *match = Scaled(source, device, ratio);
    }
    std::rotate(drawnSizes.begin(), match, match + 1);
    return drawnSizes.front();
}

// Low compression: the pictures are small, and a photo's noise gains little from more effort
// while costing several times the time.
constexpr int kPngQuality = 80;

std::atomic<long long> g_nPngEncodes{0};

// Qt's writer stores premultiplied pixels with straight alpha, and converting them back gives
// exactly the same premultiplied values, so the PNG holds the kept copy without loss.
QByteArray EncodePng(const QImage& source) {
    g_nPngEncodes.fetch_add(1, std::memory_order_relaxed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kPngQuality);
    if (!writer.write(source))
        return {};
    return png;
}

// Only the bytes each row shows: the padding at a row's end holds nothing that is drawn.
QByteArray HashPixels(const QImage& source) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint32 header[] = {source.width(), source.height(), static_cast<qint32>(source.format())};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(header), sizeof(header)));
    const qsizetype rowBytes = static_cast<qsizetype>(source.width()) * source.depth() / 8;
    for (int y = 0; y < source.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(source.constScanLine(y)), rowBytes));
    return hash.result();
}

} // namespace

struct CImage::Copies {
    std::shared_ptr<Decoded> decoded;
    // The last rectangle's worth of device pixels, so repainting an unchanged card is a copy.
    mutable QImage drawn;
};

namespace {

// No picture within the size guard takes more than this on disk (an uncompressed 200-megapixel
// bitmap is 800 MB); a larger file, such as a video chosen under "All Files", is refused before it
// is read rather than held in memory whole.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;

bool IsAbsurdSize(const QSize& size) {
    if (size.width() <= 0 || size.height() <= 0)
        return true;
    if (size.width() > CImage::kMaxSide || size.height() > CImage::kMaxSide)
        return true;
    return static_cast<long long>(size.width()) * size.height() > CImage::kMaxPixels;
}

// Decodes the file's bytes into the copy that draws use; fileSize gets the size that the file
// itself gives.
QImage Decode(QByteArray& bytes, QSize& fileSize) {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);

    // The header alone tells the size; refusing absurd sizes here keeps a small hostile file from
    // costing seconds of decoding, since a reduced-size read is not held to Qt's allocation limit.
    const QSize size = reader.size();
    fileSize = size;
    if (size.isValid()) {
        if (IsAbsurdSize(size))
            return {};
        const QSize kept(std::min(size.width(), 2 * CImage::kLargestDrawWidth),
                         std::min(size.height(), 2 * CImage::kLargestDrawHeight));
        // Decoders that can (JPEG) scale while they decode; the others scale after, by area.
        if (kept != size)
            reader.setScaledSize(kept);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (!size.isValid()) {
        fileSize = image.size();
        image = image.scaled(std::min(image.width(), 2 * CImage::kLargestDrawWidth),
                             std::min(image.height(), 2 * CImage::kLargestDrawHeight),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// Colours stay as the file gives them: no profile is ever applied. Every kept copy is in one of
// the two formats that draws blend fastest.
QImage KeptFormat(QImage image) {
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

CImage::CImage() = default;

CImage::~CImage() = default;

// A copy takes a share of the load but not the original's last drawing: states of the battle kept
// for undo would otherwise hold on to drawings that no card shows any more. Its first draw finds
// the size in the load's shared drawings when a sharing copy has drawn it already.
CImage::CImage(const CImage& other)
    : m_pCopies(other.m_pCopies ? std::make_unique<Copies>(Copies{other.m_pCopies->decoded, {}})
                                : nullptr),
      m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight) {}

CImage& CImage::operator=(const CImage& other) {
    if (this != &other)
        *this = CImage(other);
    return *this;
}

CImage::CImage(CImage&& other) noexcept
    : m_pCopies(std::move(other.m_pCopies)), m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight) {
    other.m_nWidth = 0;
    other.m_nHeight = 0;
}

CImage& CImage::operator=(CImage&& other) noexcept {
    m_pCopies = std::move(other.m_pCopies);
    m_nWidth = std::exchange(other.m_nWidth, 0);
    m_nHeight = std::exchange(other.m_nHeight, 0);
    return *this;
}

int CImage::Load(const std::u16string& path) {
    constexpr int kFailed = -1;
    if (path.empty())
        return kFailed;
    // No memory for the file or its image is one more way for a load to fail.
    try {
        return LoadFrom(path);
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
}

int CImage::LoadFrom(const std::u16string& path) {
    constexpr int kFailed = -1;
    FileReadResult file = ReadRegularFile(QString::fromStdU16String(path), kMaxFileBytes);
    if (file.failure != FileReadFailure::None || file.bytes.isEmpty())
        return kFailed;

    QSize fileSize;
    QImage image = Decode(file.bytes, fileSize);
    if (image.isNull())
        return kFailed;

    image = KeptFormat(std::move(image));
    if (image.isNull())
        return kFailed;

    auto copies = std::make_unique<Copies>();
    copies->decoded = std::make_shared<Decoded>();
    copies->decoded->source = std::move(image);
    copies->decoded->file = file.identity;
    m_pCopies = std::move(copies);
    m_nWidth = fileSize.width();
    m_nHeight = fileSize.height();
    return 0;
}

QImage CImage::Drawing(QSize device, qreal ratio) const {
    if (!m_pCopies || device.isEmpty())
        return {};
    QImage& drawn = m_pCopies->drawn;
    if (!IsDrawing(drawn, device, ratio)) {
        Decoded& decoded = *m_pCopies->decoded;
        // A picture that holds its load alone keeps its drawing to itself; the drawing that a
        // preview box makes of a picture must not stay with every unit that shares it later.
        const bool shared = m_pCopies->decoded.use_count() > 1;
        drawn =
            shared ? decoded.SharedDrawing(device, ratio) : Scaled(decoded.source, device, ratio);
    }
    return drawn;
}

void CImage::Destroy() {
    m_pCopies.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}

bool CImage::IsNull() const {
    return !m_pCopies;
}

bool CImage::HasAlpha() const {
    return m_pCopies && m_pCopies->decoded->source.hasAlphaChannel();
}

bool CImage::SharesPixelsWith(const CImage& other) const {
    if (!m_pCopies || !other.m_pCopies)
        return !m_pCopies && !other.m_pCopies;
    return m_pCopies->decoded->source.cacheKey() == other.m_pCopies->decoded->source.cacheKey();
}

bool CImage::HasSamePixelsAs(const CImage& other) const {
    if (SharesPixelsWith(other))
        return true;
    if (!m_pCopies || !other.m_pCopies || m_nWidth != other.m_nWidth ||
        m_nHeight != other.m_nHeight)
        return false;
    return m_pCopies->decoded->source == other.m_pCopies->decoded->source;
}

int CImage::LoadSharing(const std::u16string& path, const CImage& loaded) {
    if (!loaded.m_pCopies || !loaded.m_pCopies->decoded->file ||
        IdentityOfPath(path) != loaded.m_pCopies->decoded->file)
        return Load(path);
    // The load alone, not the last drawing of `loaded`: that was made for its own rectangle.
    auto copies = std::make_unique<Copies>();
    copies->decoded = loaded.m_pCopies->decoded;
    m_pCopies = std::move(copies);
    m_nWidth = loaded.m_nWidth;
    m_nHeight = loaded.m_nHeight;
    return 0;
}

QImage CImage::SourceImage() const {
    return m_pCopies ? m_pCopies->decoded->source : QImage();
}

CImage CImage::FromSourceImage(const QImage& image, int fileWidth, int fileHeight) {
    return FromSourceImage(image, fileWidth, fileHeight, QByteArray());
}

CImage CImage::FromSourceImage(const QImage& image, int fileWidth, int fileHeight,
                               const QByteArray& png) {
    CImage picture;
    if (image.isNull() || image.width() > 2 * kLargestDrawWidth ||
        image.height() > 2 * kLargestDrawHeight || fileWidth <= 0 || fileHeight <= 0)
        return picture;
    QImage kept = KeptFormat(image);
    if (kept.isNull())
        return picture;
    picture.m_pCopies = std::make_unique<Copies>();
    picture.m_pCopies->decoded = std::make_shared<Decoded>();
    picture.m_pCopies->decoded->source = std::move(kept);
    picture.m_pCopies->decoded->png = png;
    picture.m_nWidth = fileWidth;
    picture.m_nHeight = fileHeight;
    return picture;
}

QByteArray CImage::EncodedPng() const {
    if (!m_pCopies)
        return {};
    Decoded& decoded = *m_pCopies->decoded;
    const std::lock_guard<std::mutex> lock(decoded.pngMutex);
    // A failed encoding stores nothing, so the next save tries again.
    if (decoded.png.isEmpty())
        decoded.png = EncodePng(decoded.source);
    return decoded.png;
}

long long CImage::PngEncodeCount() {
    return g_nPngEncodes.load(std::memory_order_relaxed);
}

QByteArray CImage::PixelHash() const {
    if (!m_pCopies)
        return {};
    Decoded& decoded = *m_pCopies->decoded;
    const std::lock_guard<std::mutex> lock(decoded.hashMutex);
    if (decoded.pixelHash.isEmpty())
        decoded.pixelHash = HashPixels(decoded.source);
    return decoded.pixelHash;
}
