// A picture loaded from a file and drawn stretched into a rectangle of a surface.
//
// It keeps the file's width and height but draws from a copy no larger than twice the largest
// rectangle it is ever drawn into (a card's portrait, 137 x 169), made once when it loads: a
// photo from a phone costs little memory and draws fast. It never shows a message; a failed
// load leaves the picture as it was.
#pragma once

#include <memory>
#include <string>

class CDC;
class QImage;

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

    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Reads the whole file now and keeps nothing open. Returns 0 on success.
    int Load(const std::u16string& path);
    bool Draw(CDC* pDC, int x, int y, int width, int height) const;
    void Destroy();
    bool IsNull() const;

    // The size the file gives, 0 x 0 when empty.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool HasAlpha() const;

private:
    int LoadFrom(const std::u16string& path);

    struct Copies;
    std::unique_ptr<Copies> m_pCopies;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
