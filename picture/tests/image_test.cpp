/*
 * Checks CImage through its public interface, with real files in a temporary folder and a small
 * surface whose pixels are read back after drawing. A typical test saves a picture, loads it,
 * draws it and compares pixels just inside and just outside the rectangle. Sharing cannot be seen
 * in pixels, so it is checked with SharesPixelsWith and with the process-wide count of PNG
 * encodings. The program brings its own main, because Qt needs an application object before the
 * tests run.
 */
#include "picture/image.h"

#include "picture/tests/picture_files.h"
#include "platform/dc.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// An opaque dark grey that differs from the colours the tests draw, so a pixel that was missed or
// wrongly painted shows.
constexpr QRgb kBackground = 0xFF202020;

std::u16string U16(const QString& s) {
    return s.toStdU16String();
}

// For pictures that went through JPEG or blending, where exact values cannot be expected. Each
// colour channel may differ by the tolerance; alpha is not compared.
bool Near(QRgb a, QRgb b, int tolerance = 6) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QImage Solid(int w, int h, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// One red pixel, the smallest GIF there is; Qt reads GIF but cannot write it.
const QByteArray kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);

// BMP pixels are stored uncompressed, so two pictures of equal size give equally long files
// whatever their colour. The sharing test relies on this to change a file's contents but not its
// length.
QByteArray BmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Truncating keeps the file itself and replaces only its contents, unlike a rename over it. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void OverwriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Moves the file's modification time on, as a later save would.
void ShiftModified(const QString& path, long long nanoseconds) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    ASSERT_EQ(::stat(native.constData(), &info), 0);
    // The nanoseconds must stay below one second, so the excess is carried: 999999999 plus 1 gives
    // one more second and 0 nanoseconds. A negative shift could leave a negative remainder, which
    // utimensat refuses; callers pass positive ones.
    const long long total = info.st_mtim.tv_nsec + nanoseconds;
    timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec += static_cast<time_t>(total / 1000000000);
    times[1].tv_nsec = static_cast<long>(total % 1000000000);
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
}

// GoogleTest builds a new fixture for each test, so no test sees the files or the surface pixels
// of another.
class ImageTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The file is closed when this returns, so the bytes are on their way out of Qt's buffer
    // before the caller loads the path.
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // With a null format Qt picks one from the file name's extension; naming a format lets the
    // contents disagree with the name.
    QString Save(const QString& name, const QImage& image, const char* format = nullptr,
                 int quality = 95) const {
        EXPECT_TRUE(image.save(Path(name), format, quality));
        return Path(name);
    }

    // A surface over fresh pixels filled with the background.
    QImage m_pixels = Solid(200, 200, QColor::fromRgb(kBackground));
    // Holds the address of m_pixels, so m_pixels must stay declared before it: members are built
    // in that order and destroyed in reverse.
    CDC m_dc{&m_pixels};

    QTemporaryDir m_dir;
};

TEST_F(ImageTest, EveryFormatLoadsAndFillsTheRectangle) {
    const struct {
        const char* what;
        QString path;
        QRgb colour;
    } cases[] = {
        {"jpeg", Save("p.jpg", Solid(300, 400, Qt::blue)), 0xFF0000FF},
        {"bmp", Save("p.bmp", Solid(30, 40, Qt::green)), 0xFF00FF00},
        {"png", Save("p.png", Solid(50, 20, Qt::yellow)), 0xFFFFFF00},
        {"gif", Write("p.gif", kRedGif), 0xFFFF0000},
        {"png named .jpg", Save("really-png.jpg", Solid(8, 8, Qt::cyan), "PNG"), 0xFF00FFFF},
        {"non-ascii name", Save(QString::fromUtf8("портрет-ß.png"), Solid(9, 9, Qt::magenta)),
         0xFFFF00FF},
    };
    // The rectangle starts at 10,20 and is 137 by 169, so it covers x 10 to 146 and y 20 to 188.
    // The points checked include both extreme corners, and 9, 147 and 189 are the first pixels
    // outside.
    for (const auto& c : cases) {
        CImage picture;
        ASSERT_EQ(picture.Load(U16(c.path)), 0) << c.what;
        // Wiped for each case, or the colour left by the previous one could hide a draw that did
        // nothing.
        m_pixels.fill(kBackground);
        EXPECT_TRUE(picture.Draw(&m_dc, 10, 20, 137, 169)) << c.what;
        for (QPoint p : {QPoint(10, 20), QPoint(146, 188), QPoint(70, 100)})
            EXPECT_TRUE(Near(m_pixels.pixel(p), c.colour))
                << c.what << " at " << p.x() << "," << p.y();
        EXPECT_EQ(m_pixels.pixel(9, 20), kBackground) << c.what << ": left of the rectangle";
        EXPECT_EQ(m_pixels.pixel(147, 20), kBackground) << c.what << ": right of the rectangle";
        EXPECT_EQ(m_pixels.pixel(10, 189), kBackground) << c.what << ": below the rectangle";
    }
}

TEST_F(ImageTest, KeepsTheFileSizeButDrawsFromASmallCopy) {
    CImage picture;
    // Larger than a kept copy on both sides, so the size reported below has to come from the file
    // and not from the pixels kept. JPEG has no alpha channel.
    ASSERT_EQ(picture.Load(U16(Save("big.jpg", Solid(3000, 2000, Qt::red)))), 0);
    EXPECT_EQ(picture.GetWidth(), 3000);
    EXPECT_EQ(picture.GetHeight(), 2000);
    EXPECT_FALSE(picture.HasAlpha());
}

TEST_F(ImageTest, OnePixelFillsTheWholeRectangle) {
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("one.png", Solid(1, 1, QColor(10, 200, 30))))), 0);
    picture.Draw(&m_dc, 1, 1, 136, 169);
    // The steps reach the far corner too: x ends at 1 + 27 * 5 = 136 and y at 1 + 24 * 7 = 169,
    // the last pixels of the rectangle. PNG is lossless, so the colour must match exactly, also at
    // the edges where smooth scaling might blend.
    for (int y = 1; y < 170; y += 7)
        for (int x = 1; x < 137; x += 5)
            ASSERT_EQ(m_pixels.pixel(x, y), qRgb(10, 200, 30)) << x << "," << y;
}

TEST_F(ImageTest, AWidePictureIsSqueezedWithoutKeepingItsShape) {
    QImage wide = Solid(600, 20, Qt::red);
    // The painter is a temporary that ends with this statement, so nothing is still painting on
    // the image when it is saved.
    QPainter(&wide).fillRect(300, 0, 300, 20, Qt::blue);
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("wide.png", wide))), 0);
    picture.Draw(&m_dc, 0, 0, 136, 169);
    // The seam at x 300 of 600 lands at 68 of 136, far from the columns checked. Colour in both
    // the top and the bottom row shows that no bands are left to keep the picture's proportions.
    EXPECT_EQ(m_pixels.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(m_pixels.pixel(2, 168), qRgb(255, 0, 0));
    EXPECT_EQ(m_pixels.pixel(133, 168), qRgb(0, 0, 255));
    EXPECT_EQ(m_pixels.pixel(136, 168), kBackground);
}

TEST_F(ImageTest, AlphaBlendsOverWhatIsThere) {
    QImage alpha(40, 40, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    QPainter(&alpha).fillRect(0, 0, 20, 40, QColor(255, 0, 0, 255));
    QPainter(&alpha).fillRect(20, 0, 20, 40, QColor(0, 0, 255, 128));
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("alpha.png", alpha))), 0);
    EXPECT_TRUE(picture.HasAlpha());
    m_pixels.fill(Qt::white);
    picture.Draw(&m_dc, 0, 0, 40, 40);
    EXPECT_EQ(m_pixels.pixel(5, 5), qRgb(255, 0, 0)) << "opaque part replaces";
    // Blue at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127 of red and green and keeps
    // blue at 255. The tolerance of 3 allows for rounding.
    EXPECT_TRUE(Near(m_pixels.pixel(30, 5), qRgb(127, 127, 255), 3)) << "half-transparent blends";

    CImage transparent;
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_EQ(transparent.Load(U16(Save("clear.png", clear))), 0);
    // Drawn over the previous result without a wipe, so the red it left must still be there.
    transparent.Draw(&m_dc, 0, 0, 40, 40);
    EXPECT_EQ(m_pixels.pixel(5, 5), qRgb(255, 0, 0)) << "fully transparent leaves the pixels";
}

TEST_F(ImageTest, EmptyPictureDrawsNothingAndReleasesNothing) {
    CImage picture;
    EXPECT_TRUE(picture.IsNull());
    // A deep copy, so drawing onto m_pixels later cannot change what it is compared with.
    const QImage before = m_pixels.copy();
    EXPECT_FALSE(picture.Draw(&m_dc, 0, 0, 137, 169));
    EXPECT_EQ(m_pixels, before);
    picture.Destroy();
    EXPECT_TRUE(picture.IsNull());
}

TEST_F(ImageTest, LoadReplacesAndAFailedLoadKeepsTheOldPicture) {
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("red.png", Solid(5, 5, Qt::red)))), 0);
    // The name says JPEG but the contents are plain text, so the failure comes from the contents.
    EXPECT_NE(picture.Load(U16(Write("text.jpg", "just some words\n"))), 0);
    picture.Draw(&m_dc, 0, 0, 20, 20);
    EXPECT_EQ(m_pixels.pixel(10, 10), qRgb(255, 0, 0)) << "a failed load keeps the old image";

    ASSERT_EQ(picture.Load(U16(Save("green.png", Solid(5, 5, Qt::green)))), 0);
    picture.Draw(&m_dc, 0, 0, 20, 20);
    EXPECT_EQ(m_pixels.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(picture.GetWidth(), 5);

    picture.Destroy();
    EXPECT_TRUE(picture.IsNull());
    EXPECT_EQ(picture.GetWidth(), 0);
}

TEST_F(ImageTest, TheFileIsNotNeededAfterLoading) {
    const QString path = Save("gone.bmp", Solid(6, 6, Qt::blue));
    CImage picture;
    ASSERT_EQ(picture.Load(U16(path)), 0);
    // Removed between loading and drawing: a picture that put off reading or decoding would fail
    // to draw below.
    ASSERT_TRUE(QFile::remove(path));
    picture.Draw(&m_dc, 0, 0, 50, 50);
    EXPECT_EQ(m_pixels.pixel(25, 25), qRgb(0, 0, 255));
}

TEST_F(ImageTest, ACopySharesThePixelsAndOutlivesItsOriginal) {
    CImage copy;
    {
        // This scope destroys the original before the copy is drawn, so the copy has to keep the
        // shared pixels alive by itself.
        CImage original;
        ASSERT_EQ(original.Load(U16(Save("blue.png", Solid(7, 5, Qt::blue)))), 0);
        copy = original;
        EXPECT_TRUE(copy.SharesPixelsWith(original));
        EXPECT_EQ(copy.GetWidth(), 7);
        EXPECT_EQ(copy.GetHeight(), 5);

        ASSERT_EQ(original.Load(U16(Save("red.png", Solid(5, 5, Qt::red)))), 0);
        EXPECT_FALSE(copy.SharesPixelsWith(original)) << "a new load leaves the copy alone";
    }
    copy.Draw(&m_dc, 0, 0, 20, 20);
    EXPECT_EQ(m_pixels.pixel(10, 10), qRgb(0, 0, 255));

    CImage moved = std::move(copy);
    // Looking at a moved-from picture is intended here: CImage has to leave it empty with size 0,
    // not merely in some valid state.
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(copy.GetWidth(), 0);
    EXPECT_FALSE(moved.IsNull());
    EXPECT_TRUE(CImage().SharesPixelsWith(CImage())) << "two empty pictures are alike";
    EXPECT_FALSE(moved.SharesPixelsWith(CImage()));
}

// Each case writes a blue picture, loads it, changes the file and then asks for a share. Identity
// decides, not contents: a file touched without changing a byte is decoded again and still draws
// blue. A file that is gone or no longer regular must fail instead of falling back on the old
// load.
TEST_F(ImageTest, LoadSharingSharesTheLoadOnlyWhileTheFileIsUnchanged) {
    enum class Outcome { Shared, ReadAgain, Failed };
    const QByteArray red = BmpBytes(Solid(6, 6, Qt::red));
    const struct {
        const char* what;
        std::function<void(const QString& path)> change;
        Outcome outcome;
        QRgb drawn;
    } cases[] = {
        {"unchanged file", [](const QString&) {}, Outcome::Shared, qRgb(0, 0, 255)},
        {"rewritten in place with a larger picture",
         [](const QString& path) { OverwriteInPlace(path, BmpBytes(Solid(9, 6, Qt::red))); },
         Outcome::ReadAgain, qRgb(255, 0, 0)},
        {"rewritten in place to the same length and saved a second later",
         [&](const QString& path) {
             // Length and name stay the same here. The time is moved on explicitly because two
             // writes in quick succession can get the same modification time.
             OverwriteInPlace(path, red);
             ShiftModified(path, 1000000000);
         },
         Outcome::ReadAgain, qRgb(255, 0, 0)},
        {"touched a nanosecond later with the same bytes",
         [](const QString& path) { ShiftModified(path, 1); }, Outcome::ReadAgain, qRgb(0, 0, 255)},
        {"replaced by a new file under the same name",
         [&](const QString& path) {
             // Old and new file exist side by side until the rename, so the new one cannot have
             // been given the old one's inode number. The length is again the same.
             WriteFileBytes(path + ".new", red);
             ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(),
                                QFile::encodeName(path).constData()),
                       0);
         },
         Outcome::ReadAgain, qRgb(255, 0, 0)},
        {"removed", [](const QString& path) { QFile::remove(path); }, Outcome::Failed, 0},
        {"replaced by a directory",
         [](const QString& path) {
             QFile::remove(path);
             QDir().mkdir(path);
         },
         Outcome::Failed, 0},
        {"replaced by a named pipe",
         [](const QString& path) {
             // Nobody opens the other end of the pipe, so a load that waited for a writer would
             // hang the test.
             QFile::remove(path);
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         },
         Outcome::Failed, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A name of its own for each case, so a folder or pipe left by one is not in the way of
        // the next.
        const QString path = Path(QString("portrait%1.bmp").arg(n++));
        WriteFileBytes(path, BmpBytes(Solid(6, 6, Qt::blue)));
        CImage loaded;
        ASSERT_EQ(loaded.Load(U16(path)), 0) << c.what;
        // As the preview box draws it: the picture shared later must not take this size along.
        loaded.Draw(&m_dc, 0, 0, 136, 169);
        c.change(path);

        CImage picture;
        const int result = picture.LoadSharing(U16(path), loaded);
        switch (c.outcome) {
        case Outcome::Shared:
        case Outcome::ReadAgain:
            ASSERT_EQ(result, 0) << c.what;
            EXPECT_EQ(picture.SharesPixelsWith(loaded), c.outcome == Outcome::Shared) << c.what;
            m_pixels.fill(kBackground);
            picture.Draw(&m_dc, 0, 0, 137, 169);
            // The last pixel of a 137 wide drawing. The loaded picture was drawn 136 wide, so
            // reusing that drawing unscaled would leave background here.
            EXPECT_EQ(m_pixels.pixel(136, 168), c.drawn) << c.what;
            EXPECT_EQ(m_pixels.pixel(137, 168), kBackground) << c.what;
            break;
        case Outcome::Failed:
            // The target was empty before the call, so it must still be empty and must not hold
            // the stale blue pixels.
            EXPECT_NE(result, 0) << c.what;
            EXPECT_TRUE(picture.IsNull()) << c.what;
            break;
        }
    }
}

// None of the pictures offered is a load of this path, so the blue file has to be decoded. The
// ones that hold pixels are red, which makes a wrong share visible in the drawing.
TEST_F(ImageTest, LoadSharingWithoutALoadOfThatFileReadsIt) {
    const QString path = Save("blue.png", Solid(6, 6, Qt::blue));
    CImage other;
    ASSERT_EQ(other.Load(U16(Save("red.png", Solid(6, 6, Qt::red)))), 0);
    const struct {
        const char* what;
        CImage loaded;
    } cases[] = {
        {"an empty picture", CImage()},
        {"a load of another file", other},
        {"a picture made from pixels, not from a file",
         CImage::FromSourceImage(other.SourceImage(), 6, 6)},
    };
    for (const auto& c : cases) {
        CImage picture;
        ASSERT_EQ(picture.LoadSharing(U16(path), c.loaded), 0) << c.what;
        EXPECT_FALSE(picture.SharesPixelsWith(c.loaded)) << c.what;
        picture.Draw(&m_dc, 0, 0, 20, 20);
        EXPECT_EQ(m_pixels.pixel(10, 10), qRgb(0, 0, 255)) << c.what;
    }
}

TEST_F(ImageTest, APictureMadeFromItsSourceImageDrawsTheSame) {
    CImage loaded;
    ASSERT_EQ(loaded.Load(U16(Save("big.png", Solid(1000, 800, Qt::green)))), 0);
    const QImage source = loaded.SourceImage();
    // 1000 by 800 exceeds the limit on both sides, so the kept copy is exactly 274 by 338. The
    // proportions are not kept, while the file's size is carried separately.
    EXPECT_EQ(source.size(), QSize(2 * CImage::kLargestDrawWidth, 2 * CImage::kLargestDrawHeight));

    const CImage made = CImage::FromSourceImage(source, loaded.GetWidth(), loaded.GetHeight());
    EXPECT_EQ(made.GetWidth(), 1000);
    EXPECT_EQ(made.GetHeight(), 800);
    made.Draw(&m_dc, 0, 0, 30, 30);
    EXPECT_EQ(m_pixels.pixel(15, 15), qRgb(0, 255, 0));

    // The size cases are one pixel over the limit, 275 wide or 339 high. A refusal shows as an
    // empty picture with width 0, since FromSourceImage returns no error code.
    const struct {
        const char* what;
        QImage image;
        int fileWidth;
    } refused[] = {
        {"no image", QImage(), 5},
        {"wider than a kept copy", Solid(2 * CImage::kLargestDrawWidth + 1, 5, Qt::red), 500},
        {"taller than a kept copy", Solid(5, 2 * CImage::kLargestDrawHeight + 1, Qt::red), 5},
        {"a file without width", Solid(5, 5, Qt::red), 0},
    };
    for (const auto& c : refused) {
        const CImage picture = CImage::FromSourceImage(c.image, c.fileWidth, 5);
        EXPECT_TRUE(picture.IsNull()) << c.what;
        EXPECT_EQ(picture.GetWidth(), 0) << c.what;
    }
}

// The PNG's pixels in the format a picture keeps them, so that they compare with SourceImage.
QImage KeptPixelsOf(const QByteArray& png) {
    // Qt may decode a PNG into another format than the kept one. Unreadable bytes give a null
    // image, whose format is invalid and so fails the comparison.
    const QImage image = QImage::fromData(png, "PNG");
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Every level of coverage with colours up to it, as a picture keeps premultiplied pixels.
QImage EveryCoverage() {
    QImage image(256, 64, QImage::Format_ARGB32_Premultiplied);
    // The column is the alpha and the row moves colour from green to red: at alpha 200, row 0
    // gives red 0 and green 200, row 31 gives 98 and 102, row 63 gives 200 and 0. No channel
    // exceeds alpha, as premultiplied pixels require.
    for (int y = 0; y < image.height(); ++y) {
        for (int a = 0; a < 256; ++a)
            image.setPixel(a, y, qRgba(a * y / 63, a - a * y / 63, a / 2, a));
    }
    return image;
}

TEST_F(ImageTest, ThePngIsEncodedOnceForEveryCopyAndHoldsTheKeptPixels) {
    CImage loaded;
    ASSERT_EQ(loaded.Load(U16(Save("photo.jpg", Solid(900, 700, QColor(30, 140, 90))))), 0);
    const struct {
        const char* what;
        CImage picture;
    } cases[] = {
        {"a loaded photo", loaded},
        {"an opaque copy", CImage::FromSourceImage(Solid(40, 30, Qt::darkCyan), 40, 30)},
        {"every level of alpha", CImage::FromSourceImage(EveryCoverage(), 512, 128)},
    };
    for (const auto& c : cases) {
        // Read anew for each case, because the count covers the whole process and keeps growing.
        const long long before = CImage::PngEncodeCount();
        // Savers on several threads, each holding its own copy of the one picture.
        std::vector<CImage> copies(4, c.picture);
        std::vector<QByteArray> pngs(copies.size());
        std::vector<std::thread> savers;
        // The index is captured by value, as the loop changes it while threads run. Each thread
        // writes only its own element, and the vector already has its full size, so nothing moves
        // under them.
        for (std::size_t i = 0; i < copies.size(); ++i)
            savers.emplace_back([&, i] { pngs[i] = copies[i].EncodedPng(); });
        // The results may be read only after every thread has been joined; destroying a thread
        // that was not joined would also end the program.
        for (std::thread& saver : savers)
            saver.join();
        // Draws at two sizes, so a copy gets a drawing of its own. That must not cost the shared
        // encoding.
        c.picture.Draw(&m_dc, 0, 0, 30, 40);
        copies[0].Draw(&m_dc, 0, 0, 137, 169);

        EXPECT_EQ(c.picture.EncodedPng(), pngs[0]) << c.what;
        // One encoding for four racing threads, two draws and the further call just above.
        EXPECT_EQ(CImage::PngEncodeCount() - before, 1) << c.what;
        for (const QByteArray& png : pngs)
            EXPECT_EQ(png, pngs[0]) << c.what;
        // PNG stores straight alpha, so these pixels were converted out of premultiplied form and
        // back. The comparison is exact, which checks that no alpha level loses anything on the
        // way.
        const QImage decoded = KeptPixelsOf(pngs[0]);
        EXPECT_EQ(decoded.format(), c.picture.SourceImage().format()) << c.what;
        EXPECT_TRUE(decoded == c.picture.SourceImage()) << c.what;
    }
}

TEST_F(ImageTest, ThePngGoesWithThePixelsNotWithTheHolder) {
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("red.png", Solid(5, 5, Qt::red)))), 0);
    const CImage copy = picture;
    const QByteArray red = picture.EncodedPng();

    ASSERT_EQ(picture.Load(U16(Save("green.png", Solid(5, 5, Qt::green)))), 0);
    EXPECT_EQ(KeptPixelsOf(picture.EncodedPng()).pixel(2, 2), qRgb(0, 255, 0));
    // Read after the green picture was encoded, so only an encoding caused by asking the copy
    // would show.
    const long long before = CImage::PngEncodeCount();
    EXPECT_EQ(copy.EncodedPng(), red) << "the copy keeps the load it shares, with its PNG";
    EXPECT_EQ(CImage::PngEncodeCount(), before);

    picture.Destroy();
    EXPECT_TRUE(picture.EncodedPng().isEmpty());
    EXPECT_TRUE(CImage().EncodedPng().isEmpty());
}

TEST_F(ImageTest, APictureMadeFromAPngKeepsThatPng) {
    // Bytes that the picture's own encoding would not give, so that a reuse shows.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(EveryCoverage().save(&buffer, "PNG", /*quality=*/0));
    const long long before = CImage::PngEncodeCount();
    // The image is 256 by 64, within the 274 by 338 a kept copy may have, so it is accepted. The
    // file size passed is larger, as for a picture that was shrunk when loaded.
    const CImage made = CImage::FromSourceImage(QImage::fromData(png, "PNG"), 512, 128, png);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(made.EncodedPng(), png);
    EXPECT_EQ(CImage::PngEncodeCount(), before);
}

TEST_F(ImageTest, ThePixelHashNamesWhatThePictureShowsWhicheverLoadItCameFrom) {
    const QImage dots = EveryCoverage();
    QImage oneChanged = dots;
    // The very last pixel turns from opaque red 255, green 0, blue 127 into full transparency, so
    // a digest that stopped short of the end would miss it.
    oneChanged.setPixel(255, 63, qRgba(0, 0, 0, 0));
    const CImage picture = CImage::FromSourceImage(dots, 512, 128);
    const QByteArray hash = picture.PixelHash();
    // A SHA-256 digest is 32 raw bytes, not hexadecimal text.
    ASSERT_EQ(hash.size(), 32);

    EXPECT_EQ(CImage(picture).PixelHash(), hash) << "a copy shares the load";
    EXPECT_EQ(CImage::FromSourceImage(dots, 100, 100).PixelHash(), hash)
        << "another load of the same pixels, from a file of another size";
    EXPECT_NE(CImage::FromSourceImage(oneChanged, 512, 128).PixelHash(), hash);
    EXPECT_NE(CImage::FromSourceImage(dots.copy(0, 0, 256, 32), 512, 128).PixelHash(), hash)
        << "the size is part of what is hashed";
    EXPECT_TRUE(CImage().PixelHash().isEmpty());
}

TEST_F(ImageTest, BadFilesFailCleanly) {
    std::vector<BadPictureFile> cases = WriteBadPictureFiles(m_dir.path());
    // These go just past each limit on its own: 16385 is one more than kMaxSide, while 15000 by
    // 15000 has allowed sides but 225 million pixels against the 200 million of kMaxPixels.
    cases.insert(cases.end(),
                 {
                     {"empty path", QString()},
                     {"truncated header", Write("short.png", QByteArray("\x89PNG\r\n", 6))},
                     {"side too long", Write("tall.png", PngClaiming(16385, 10))},
                     {"too many pixels", Write("huge.png", PngClaiming(15000, 15000))},
                 });
    for (const auto& c : cases) {
        CImage picture;
        EXPECT_NE(picture.Load(U16(c.path)), 0) << c.what;
        EXPECT_TRUE(picture.IsNull()) << c.what;
    }
}

TEST_F(ImageTest, AFileLargerThanAnyPictureIsRefusedUnread) {
    // Sparse: it takes no disk, and reading it would take seconds and a gigabyte of memory.
    QFile huge(Path("video.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Growing a file this way sets its length to 1,073,741,825 bytes without writing them.
    ASSERT_TRUE(huge.resize((qint64{1} << 30) + 1));
    huge.close();
    CImage picture;
    EXPECT_NE(picture.Load(U16(huge.fileName())), 0);
    EXPECT_TRUE(picture.IsNull());
}

TEST_F(ImageTest, AnUnreadableFileFails) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = Save("locked.png", Solid(4, 4, Qt::red));
    // Takes all permissions from the file, its owner's included. The temporary folder can still be
    // cleaned up, since removing a file needs write access to the folder, not to the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    CImage picture;
    EXPECT_NE(picture.Load(U16(path)), 0);
}

TEST_F(ImageTest, APhoneSizedPhotoLoads) {
    // 48 megapixels: more than Qt decodes whole by default, well inside what a photo can be.
    QImage photo = Solid(8000, 6000, QColor(200, 120, 40));
    const QString path = Save("phone.jpg", photo, "JPG", 80);
    // Lets go of 8000 * 6000 * 4 = 192 million bytes before the load decodes the photo, so the two
    // need not be in memory together.
    photo = QImage();
    CImage picture;
    ASSERT_EQ(picture.Load(U16(path)), 0);
    EXPECT_EQ(picture.GetWidth(), 8000);
    EXPECT_EQ(picture.GetHeight(), 6000);
    picture.Draw(&m_dc, 0, 0, 137, 169);
    EXPECT_TRUE(Near(m_pixels.pixel(60, 80), qRgb(200, 120, 40)));
}

TEST_F(ImageTest, DrawsAtDeviceResolutionOnADoubleDensitySurface) {
    // Exactly the size of a kept copy, and exactly twice 137 by 169, so at ratio 2 each picture
    // pixel falls on one device pixel and neither loading nor drawing has to scale.
    QImage sharp = Solid(274, 338, Qt::white);
    QPainter(&sharp).fillRect(0, 0, 137, 338, Qt::black);
    CImage picture;
    ASSERT_EQ(picture.Load(U16(Save("sharp.png", sharp))), 0);
    QImage device = Solid(400, 400, QColor::fromRgb(kBackground));
    // Coordinates given to the surface are now logical: 400 device pixels stand for 200, and a
    // width of 137 covers device pixels 0 to 273.
    device.setDevicePixelRatio(2);
    CDC dc(&device);
    picture.Draw(&dc, 0, 0, 137, 169);
    // The edge between black and white falls between device pixels 136 and 137: no blur.
    EXPECT_EQ(device.pixel(136, 100), qRgb(0, 0, 0));
    EXPECT_EQ(device.pixel(137, 100), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(273, 337), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(274, 337), kBackground);
}

} // namespace

int main(int argc, char** argv) {
    // Test discovery runs this program without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before it;
    // "offscreen" needs no display. The object must outlive the test run.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
