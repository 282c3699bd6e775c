#include "player_view/tag_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Inside a tag's outline, left and right of its text, and between two tags, as shares of the
// font's size.
constexpr double kPaddingShare = 0.3;
constexpr double kSpacingShare = 0.4;
// Above and below the text inside the outline.
constexpr double kMarginShare = 0.1;
constexpr double kGapShare = 0.2;

int Part(const QFont& font, double share) {
    return std::max(1, static_cast<int>(std::lround(font.pixelSize() * share)));
}

int Width(const QFontMetricsF& metrics, const QString& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

QString More(qsizetype left) {
    return QStringLiteral("+%1").arg(left);
}

} // namespace

int TagLineHeight(const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height())) + 2 * Part(font, kMarginShare);
}

int TagLineGap(const QFont& font) {
    return Part(font, kGapShare);
}

std::vector<FittedTag> FitTags(const QStringList& tags, const QFont& font, const QRect& line) {
    const QFontMetricsF metrics(font);
    const int padding = Part(font, kPaddingShare);
    const int spacing = Part(font, kSpacingShare);
    const int end = line.left() + line.width();
    std::vector<FittedTag> fitted;
    int x = line.left();
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const qsizetype left = tags.size() - i - 1;
        // Room is kept for the "+N" that stands for every tag after this one.
        const int kept = left > 0 ? spacing + Width(metrics, More(left)) : 0;
        QString text = tags[i];
        if (x + Width(metrics, text) + 2 * padding + kept > end) {
            if (i > 0)
                break;
            text = metrics.elidedText(text, Qt::ElideRight, line.width() - kept - 2 * padding);
            if (text.isEmpty())
                break;
        }
        const int width = Width(metrics, text) + 2 * padding;
        fitted.push_back({text, QRect(x, line.top(), width, line.height()), false});
        x += width + spacing;
    }
    const qsizetype left = tags.size() - static_cast<qsizetype>(fitted.size());
    if (left > 0) {
        const QString more = More(left);
        const QRect box(x, line.top(), Width(metrics, more), line.height());
        // With no tag at all, a line too narrow even for the count shows nothing.
        if (box.right() < end)
            fitted.push_back({more, box, true});
    }
    return fitted;
}
