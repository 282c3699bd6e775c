// Points and extents in pixels, for window and surface coordinates.
//
// Services:
//   - CPoint: x and y, compared by value.
//   - CSize: a width and a height, compared by value.
#pragma once

struct CPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const CSize&, const CSize&) = default;
};
