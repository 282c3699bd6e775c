// Where a window of the program's goes beside its main window: on a screen that also holds the
// main window, it should hide as little of the main window as that screen allows.
#pragma once

#include <QRect>
#include <QSize>

// A frame of the wanted size inside available that overlaps keepClear the least, with a gap beside
// it where there is room: to its right first, then its left, below and above. When no place of
// that size leaves keepClear whole, a smaller frame of the same shape, down to least, that does is
// preferred to covering it. Sizes larger than available are cut to it.
QRect LeastCoveringRect(const QRect& keepClear, const QRect& available, QSize wanted, QSize least,
                        int gap);
