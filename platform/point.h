// A point in pixels, for window and surface coordinates.
//
// Services:
//   - CPoint: x and y, compared by value.
#pragma once

struct CPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};
