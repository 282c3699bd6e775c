#include "screen_reader/text_items.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Every place the text may be cut into items of that kind, from 0 to its length.
std::vector<int> Boundaries(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        return {0, length};
    }
    std::vector<int> cuts{0};
    QTextBoundaryFinder finder(type, text);
    // The finder answers -1 past the last boundary, where Qt 6.4's own reading kept asking.
    for (int at = finder.toNextBoundary(); at > cuts.back() && at <= length;
         at = finder.toNextBoundary())
        cuts.push_back(at);
    if (cuts.back() != length)
        cuts.push_back(length);
    return cuts;
}

TextItem ItemAt(const std::vector<int>& cuts, int offset) {
    // The last cut at or before the offset starts the item; the text's end belongs to the last.
    auto next = std::upper_bound(cuts.begin(), cuts.end(), offset);
    if (next == cuts.end())
        next = std::prev(cuts.end());
    if (next == cuts.begin())
        next = std::next(cuts.begin());
    if (next == cuts.end())
        return {0, 0};
    return {*std::prev(next), *next};
}

int Clamped(const QString& text, int offset) {
    // -1 means the text's end, as the accessible interfaces have it.
    const int length = static_cast<int>(text.size());
    return offset < 0 ? length : std::min(offset, length);
}

} // namespace

TextItem TextItemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    return ItemAt(Boundaries(text, boundary), Clamped(text, offset));
}

TextItem TextItemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const std::vector<int> cuts = Boundaries(text, boundary);
    const TextItem at = ItemAt(cuts, Clamped(text, offset));
    if (at.start == 0)
        return {0, 0};
    return ItemAt(cuts, at.start - 1);
}

TextItem TextItemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const std::vector<int> cuts = Boundaries(text, boundary);
    const int length = static_cast<int>(text.size());
    const TextItem at = ItemAt(cuts, Clamped(text, offset));
    if (at.end >= length)
        return {length, length};
    return ItemAt(cuts, at.end);
}
