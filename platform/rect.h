// A rectangle in pixels whose right and bottom edges are exclusive, as window rectangles are.
//
// Services:
//   - CRect: edges, width and height, a point test, and construction from position and size.
#pragma once

#include "platform/point.h"

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr CRect FromSize(int x, int y, int width, int height) {
        return CRect{x, y, x + width, y + height};
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    friend bool operator==(const CRect&, const CRect&) = default;
};
