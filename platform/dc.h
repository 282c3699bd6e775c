// Drawing surfaces.
//
// Services:
//   - CDC: a drawing surface over retained pixels (see SurfacePixels), or over a QImage that its
//     owner keeps, at device resolution with a devicePixelRatio that maps the design's logical
//     pixels onto it. Every operation draws at once into those pixels; a surface that belongs to
//     a window tells the window which logical rectangle changed, so the screen shows it.
//   - DrawImage: an image stretched onto a rectangle, blended over by its alpha.
//   - FillSolidRect: a rectangle filled with a colour, which also becomes the text background.
//   - SelectPen, SelectFont: the pen that lines use and the font that text uses, each returning
//     the one it replaces.
//   - SetTextColor, SetBkColor: text and text-background colours, each returning the previous.
//   - TextOut: text whose character cells are first filled with the background colour, with its
//     top-left corner at the given point.
//   - GetTextExtent, ElideText: how much room text takes in the selected font (the cells TextOut
//     fills), and text cut short with an ellipsis to fit a width.
//   - MoveTo, LineTo: lines from the current point that stop one pixel short of their end, so a
//     closed run of lines covers every pixel of its outline exactly once.
//   - BitBlt: a rectangle of pixels copied from another surface.
//   - CreateCompatibleDC, SelectObject: an off-screen surface that matches another surface, drawing
//     into the bitmap selected into it (see CBitmap).
//   - DrawIcon: an icon at its natural size.
//   - IntersectClipRect, RemoveClip: a rectangle that every operation draws inside, until it is
//     removed; a surface starts without one.
//   - HoldChanges, ReleaseChanges: the window is told of the rectangle that the operations in
//     between changed once, at the end, rather than after each of them.
//
// A CDC keeps no painter open between calls, so the pixels can be read or shown at any moment.
#pragma once

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/icon.h"
#include "platform/pen.h"
#include "platform/point.h"
#include "platform/rect.h"
#include "platform/surface_pixels.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CBitmap;

class CDC {
public:
    using ChangeHook = std::function<void(const QRect& logicalRect)>;

    CDC();
    explicit CDC(QImage* pixels, ChangeHook onChange = {});
    CDC(SurfacePixels* pixels, ChangeHook onChange);
    virtual ~CDC();

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    SurfacePixels* GetPixels() const { return m_pPixels; }
    qreal DevicePixelRatio() const;

    // Scales the whole image onto the logical rectangle. An image whose device size equals the
    // rectangle's device size is copied without resampling.
    bool DrawImage(int x, int y, int width, int height, const QImage& image);

    void FillSolidRect(const CRect& rect, Colour colour);
    void FillSolidRect(int x, int y, int width, int height, Colour colour);

    CPen SelectPen(const CPen& pen);
    CFont SelectFont(const CFont& font);
    Colour SetTextColor(Colour colour);
    Colour SetBkColor(Colour colour);
    Colour GetTextColor() const { return m_textColour; }
    Colour GetBkColor() const { return m_bkColour; }

    bool TextOut(int x, int y, const std::u16string& text);
    // Measures without pixels, so a surface may lay text out before it draws.
    CSize GetTextExtent(const std::u16string& text) const;
    // The text itself when it fits within maxWidth, else as much of its start as fits with "…".
    std::u16string ElideText(const std::u16string& text, int maxWidth) const;

    CPoint MoveTo(int x, int y);
    bool LineTo(int x, int y);

    bool BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource);

    // Makes this surface an off-screen one with the pixel ratio of `like` (the screen's when
    // null); it draws nothing until a bitmap is selected into it.
    bool CreateCompatibleDC(const CDC* like);
    CBitmap* SelectObject(CBitmap* bitmap);

    bool DrawIcon(int x, int y, HICON icon);

    // Narrows the clip to its part inside `rect` (right and bottom exclusive), or sets it there.
    void IntersectClipRect(const CRect& rect);
    void RemoveClip() { m_clip.reset(); }

    void HoldChanges();
    void ReleaseChanges();

protected:
    void Changed(const QRect& logicalRect) const;
    // The device pixels that drawing may change: the whole surface, or the clip's.
    QRect DeviceClip() const;
    bool HasPixels() const { return m_pPixels && !m_pPixels->IsNull(); }

private:
    friend class CBitmap;
    qreal m_compatibleRatio = 1.0;

    // The pixels of an image given to the constructor.
    std::unique_ptr<SurfacePixels> m_pImagePixels;
    SurfacePixels* m_pPixels = nullptr;
    ChangeHook m_onChange;
    CBitmap* m_pBitmap = nullptr;
    CPen m_pen;
    CFont m_font;
    Colour m_textColour = Rgb(0, 0, 0);
    Colour m_bkColour = Rgb(255, 255, 255);
    CPoint m_current;
    std::optional<QRect> m_clip; // logical
    bool m_bHoldingChanges = false;
    mutable QRect m_heldChanges; // logical
};
