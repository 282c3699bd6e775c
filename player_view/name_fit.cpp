#include "player_view/name_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

namespace {

bool AllFit(const QStringList& names, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    return std::all_of(names.begin(), names.end(), [&](const QString& name) {
        return metrics.horizontalAdvance(name) <= width;
    });
}

// Two lines broken at a space, the most even such pair; failing that, broken between two
// characters as late as the first line allows. Empty when no break gives two lines that fit.
QStringList TwoLines(const QString& name, const QFontMetricsF& metrics, qreal width) {
    QStringList best;
    qreal bestWidest = std::numeric_limits<qreal>::max();
    for (qsizetype i = 1; i + 1 < name.size(); ++i) {
        if (name[i] != u' ')
            continue;
        const QString first = name.left(i).trimmed();
        const QString second = name.mid(i + 1).trimmed();
        const qreal widest =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (first.isEmpty() || second.isEmpty() || widest > width || widest >= bestWidest)
            continue;
        best = {first, second};
        bestWidest = widest;
    }
    if (!best.isEmpty())
        return best;
    for (qsizetype i = name.size() - 1; i > 0; --i) {
        // A pair of UTF-16 units is one character and is never split.
        if (name[i].isLowSurrogate())
            continue;
        const QString first = name.left(i);
        if (metrics.horizontalAdvance(first) > width)
            continue;
        const QString second = name.mid(i);
        if (metrics.horizontalAdvance(second) > width)
            return {};
        return {first, second};
    }
    return {};
}

} // namespace

int FitNamePixelSize(const QStringList& names, QFont font, int width, int floor, int ceiling) {
    if (floor >= ceiling)
        return std::max(1, ceiling);
    // Text grows with its size, so the sizes that fit are all those below some size; a halving
    // search finds it in a few measures of every name.
    int low = floor;
    int high = ceiling;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        font.setPixelSize(middle);
        if (AllFit(names, font, width))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QStringList BreakName(const QString& name, const QFont& font, QSize box) {
    const QFontMetricsF metrics(font);
    const qreal width = box.width();
    if (metrics.horizontalAdvance(name) <= width)
        return {name};
    if (2 * metrics.lineSpacing() <= box.height()) {
        QStringList lines = TwoLines(name, metrics, width);
        if (!lines.isEmpty())
            return lines;
    }
    return {metrics.elidedText(name, Qt::ElideMiddle, width)};
}
