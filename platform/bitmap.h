// Off-screen images for drawing surfaces.
//
// Services:
//   - CBitmap: pixels of a given logical size that match a surface (same pixel ratio and format),
//     made by CreateCompatibleBitmap and drawn on through a CDC that selects it. New pixels are
//     black, and hold no memory until something other than a plain fill is drawn on them.
//     DeleteObject frees them; a bitmap must be deselected before it is freed.
#pragma once

#include "platform/surface_pixels.h"

class CDC;

class CBitmap {
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    bool CreateCompatibleBitmap(const CDC* like, int width, int height);
    void DeleteObject() { m_pixels.Release(); }
    bool IsNull() const { return m_pixels.IsNull(); }

    SurfacePixels* GetPixels() { return &m_pixels; }

private:
    SurfacePixels m_pixels;
};
