#include "player_view/tag_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstddef>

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

QString More(std::size_t left) {
    return QStringLiteral("+%1").arg(left);
}

QString Whole(const Tag& tag) {
    return tag.rounds > 0 ? tag.name + QStringLiteral(" %1").arg(tag.rounds) : tag.name;
}

// The tag within that width, its name elided and its rounds kept; empty when not even that fits.
QString Shortened(const Tag& tag, const QFontMetricsF& metrics, int width) {
    const QString rounds = tag.rounds > 0 ? QStringLiteral(" %1").arg(tag.rounds) : QString();
    const int room = width - Width(metrics, rounds);
    if (room <= 0)
        return {};
    const QString name = metrics.elidedText(tag.name, Qt::ElideRight, room);
    if (name.isEmpty() || Width(metrics, name) > room)
        return {};
    return name + rounds;
}

} // namespace

int TagLineHeight(const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height())) + 2 * Part(font, kMarginShare);
}

int TagLineGap(const QFont& font) {
    return Part(font, kGapShare);
}

int TagLinesHeight(const QFont& font, int lines) {
    return lines <= 0 ? 0 : lines * TagLineHeight(font) + (lines - 1) * TagLineGap(font);
}

int TagLinesNeeded(const std::vector<Tag>& tags, const QFont& font, int width, int most) {
    const auto texts = [&](int lines) {
        std::vector<QString> shown;
        for (const FittedTag& tag :
             FitTags(tags, font, QRect(0, 0, width, TagLinesHeight(font, lines))))
            shown.push_back(tag.text);
        return shown;
    };
    const std::vector<QString> all = texts(most);
    for (int lines = 1; lines < most; ++lines) {
        if (texts(lines) == all)
            return lines;
    }
    return std::max(1, most);
}

std::vector<FittedTag> FitTags(const std::vector<Tag>& tags, const QFont& font, const QRect& area) {
    const QFontMetricsF metrics(font);
    const int padding = Part(font, kPaddingShare);
    const int spacing = Part(font, kSpacingShare);
    const int height = TagLineHeight(font);
    const int step = height + TagLineGap(font);
    const int lines = area.height() < height ? 0 : 1 + (area.height() - height) / step;
    const int end = area.left() + area.width();
    std::vector<FittedTag> fitted;
    if (lines == 0)
        return fitted;
    int line = 0;
    int x = area.left();
    const auto top = [&] { return area.top() + line * step; };
    for (std::size_t i = 0; i < tags.size();) {
        const bool last = line == lines - 1;
        const std::size_t left = tags.size() - i - 1;
        // On the last line room is kept for the "+N" that stands for every tag after this one;
        // above it, those go on the lines below.
        const int kept = last && left > 0 ? spacing + Width(metrics, More(left)) : 0;
        QString text = Whole(tags[i]);
        if (x + Width(metrics, text) + 2 * padding + kept > end) {
            if (x > area.left() && !last) {
                ++line;
                x = area.left();
                continue;
            }
            if (x > area.left())
                break;
            text = Shortened(tags[i], metrics, area.width() - kept - 2 * padding);
            if (text.isEmpty())
                break;
        }
        const int width = Width(metrics, text) + 2 * padding;
        fitted.push_back({text, QRect(x, top(), width, height), false});
        x += width + spacing;
        ++i;
    }
    const std::size_t left = tags.size() - fitted.size();
    if (left > 0) {
        const QString more = More(left);
        const QRect box(x, top(), Width(metrics, more), height);
        // With no tag at all, a line too narrow even for the count shows nothing.
        if (box.right() < end)
            fitted.push_back({more, box, true});
    }
    return fitted;
}
