// A picture loaded from a file and drawn stretched into a rectangle of a surface.
//
// It keeps the file's width and height but draws from a copy no larger than twice the largest
// rectangle it is ever drawn into (a card's portrait, 137 x 169), made once when it loads: a
// photo from a phone costs little memory and draws fast. It never shows a message; a failed
// load leaves the picture as it was.
//
// A copy is cheap: it shares the decoded pixels with the picture it was copied from until one of
// them loads another file or is destroyed, so one portrait can sit on many units and in many
// saved states of the battle for the memory of one. Copies drawn at the same size share the drawn
// pixels too; a copy drawn at another size gets its own.
//
// A picture remembers which file it was loaded from (see file_identity.h), so a holder that would
// decode the same path again can take a share of the load instead while the file is unchanged.
//
// For code that stores pictures, it also keeps its pixels as a PNG file once asked for them: the
// encoding is shared like the pixels, so storing a battle again costs no encoding at all.
#pragma once

#include <memory>
#include <string>

#include <QtGlobal>

class CDC;
class QByteArray;
class QImage;
class QSize;

class CImage {
public:
    // Largest logical rectangle the program draws a picture into.
    static constexpr int kLargestDrawWidth = 137;
    static constexpr int kLargestDrawHeight = 169;
    // Pictures with a larger side, or more pixels, are refused before anything is decoded.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 200LL * 1000 * 1000;

    CImage();
    ~CImage();

    CImage(const CImage& other);
    CImage& operator=(const CImage& other);
    CImage(CImage&& other) noexcept;
    CImage& operator=(CImage&& other) noexcept;

    // Reads the whole file now and keeps nothing open. Returns 0 on success.
    int Load(const std::u16string& path);
    // Stretched into the rectangle, in the surface's device pixels. Drawing onto a surface is a
    // window's business: this is defined with the surface, in platform/picture_drawing.cpp, and
    // the picture itself needs no more of the toolkit than its images.
    bool Draw(CDC* pDC, int x, int y, int width, int height) const;
    // The picture as drawn into `device` pixels at that device pixel ratio: made on the first
    // call for that size and kept, shared with copies drawn at the same size. Null when empty.
    QImage Drawing(QSize device, qreal ratio) const;
    void Destroy();
    bool IsNull() const;

    // The size the file gives, 0 x 0 when empty.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool HasAlpha() const;

    // True when both are empty or both hold the pixels of the same load.
    bool SharesPixelsWith(const CImage& other) const;
    // True when both are empty, or have the same file size and the same kept pixels, whichever
    // load they came from: a picture saved and opened again is the same picture.
    bool HasSamePixelsAs(const CImage& other) const;

    // Load, except that when `loaded` holds a load of the file that path names now and the file
    // has not changed since, this picture shares that load instead of decoding the file again: one
    // stat, and the file is not opened. Returns 0 on success.
    int LoadSharing(const std::u16string& path, const CImage& loaded);

    // For code that stores pictures or draws them with the toolkit itself: the decoded copy that
    // every draw starts from (null when empty), and a picture made from such a copy as if it had
    // been loaded from a file of the given size. An image larger than a kept copy is refused, and
    // so is a null one: the result is then empty. A picture read back from storage passes the PNG
    // it was decoded from as `png`, which it then keeps as its EncodedPng; the caller vouches
    // that those bytes decode to `image`.
    QImage SourceImage() const;
    static CImage FromSourceImage(const QImage& image, int fileWidth, int fileHeight);
    static CImage FromSourceImage(const QImage& image, int fileWidth, int fileHeight,
                                  const QByteArray& png);

    // The kept copy as a PNG file that decodes to exactly the kept pixels: the PNG the picture
    // was made from, or else 8-bit RGB, or RGBA with straight alpha when the picture has alpha,
    // without a colour profile. The first call encodes it and every copy of this picture shares
    // the result, so later calls cost nothing; loading another file or destroying the picture lets
    // it go with the pixels. Empty for an empty picture or when encoding fails. Safe to call from
    // several threads at once, on copies of one picture too.
    QByteArray EncodedPng() const;
    // How many times this process has encoded a picture as PNG, so that a test can tell an
    // encoding from a reuse of one.
    static long long PngEncodeCount();
    // A SHA-256 digest of the kept copy's size, pixel format and pixels, so that code storing
    // pictures apart from their battle can name each by what it shows. Computed on the first call
    // and shared like EncodedPng, with the same safety across threads; empty for an empty picture.
    QByteArray PixelHash() const;

private:
    int LoadFrom(const std::u16string& path);

    struct Copies;
    std::unique_ptr<Copies> m_pCopies;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
