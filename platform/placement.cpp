#include "platform/placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// How far [start, start + length) overlaps [otherStart, otherEnd).
int Overlap(int start, int length, int otherStart, int otherEnd) {
    return std::max(0, std::min(start + length, otherEnd) - std::max(start, otherStart));
}

// The start along one axis, from candidates in order of preference, that overlaps the kept span
// the least; each candidate is first kept inside the available span.
struct Axis {
    int start = 0;
    int overlap = 0;
};
Axis LeastOverlap(const std::array<int, 6>& candidates, int length, int availableStart,
                  int availableEnd, int keepStart, int keepEnd) {
    Axis best{0, -1};
    for (int candidate : candidates) {
        const int start = std::clamp(candidate, availableStart, availableEnd - length);
        const int overlap = Overlap(start, length, keepStart, keepEnd);
        if (best.overlap < 0 || overlap < best.overlap)
            best = {start, overlap};
    }
    return best;
}

struct Placed {
    QRect rect;
    std::int64_t covered = 0;
};

Placed Place(const QRect& keep, const QRect& available, QSize size, int gap) {
    const int w = size.width();
    const int h = size.height();
    const int keepLeft = keep.left();
    const int keepRight = keep.right() + 1;
    const int keepTop = keep.top();
    const int keepBottom = keep.bottom() + 1;
    const int left = available.left();
    const int right = available.right() + 1;
    const int top = available.top();
    const int bottom = available.bottom() + 1;
    const Axis x = LeastOverlap(
        {keepRight + gap, keepLeft - gap - w, keepRight, keepLeft - w, right - w, left}, w, left,
        right, keepLeft, keepRight);
    const Axis y = LeastOverlap(
        {keepBottom + gap, keepTop - gap - h, keepBottom, keepTop - h, bottom - h, top}, h, top,
        bottom, keepTop, keepBottom);
    // Clear of it across one axis, the view lines up with the main window along the other.
    if (x.overlap == 0)
        return {QRect(x.start, std::clamp(keepTop, top, bottom - h), w, h), 0};
    if (y.overlap == 0)
        return {QRect(std::clamp(keepLeft, left, right - w), y.start, w, h), 0};
    return {QRect(x.start, y.start, w, h), std::int64_t{x.overlap} * y.overlap};
}

} // namespace

QRect LeastCoveringRect(const QRect& keepClear, const QRect& available, QSize wanted, QSize least,
                        int gap) {
    const QSize size = wanted.boundedTo(available.size());
    const Placed full = Place(keepClear, available, size, gap);
    if (full.covered == 0 || size.isEmpty())
        return full.rect;
    // The widest strip of the screen beside, below or above the main window, as a share of the
    // size that would fit in it.
    const QRect inside = keepClear.intersected(available);
    const std::array<QSize, 4> strips = {
        QSize(available.right() - inside.right() - gap, available.height()),
        QSize(inside.left() - available.left() - gap, available.height()),
        QSize(available.width(), available.bottom() - inside.bottom() - gap),
        QSize(available.width(), inside.top() - available.top() - gap),
    };
    double scale = 0;
    for (const QSize& strip : strips) {
        scale = std::max(scale, std::min({1.0, double(strip.width()) / size.width(),
                                          double(strip.height()) / size.height()}));
    }
    // Rounded down, so the smaller frame still fits its strip.
    const auto scaled = [scale](int length) {
        return static_cast<int>(std::floor(length * scale + 1e-9));
    };
    const QSize smaller(scaled(size.width()), scaled(size.height()));
    if (smaller.width() < least.width() || smaller.height() < least.height())
        return full.rect;
    const Placed shrunk = Place(keepClear, available, smaller, gap);
    return shrunk.covered == 0 ? shrunk.rect : full.rect;
}
