// How a unit's condition tags ("Stunned 1", "Blessed") fit under its name: each tag in an outlined
// box, in the order they were given, on as many lines as the space holds, then "+N" for the rest.
// A tag too wide for a line of its own loses the end of its name but keeps its rounds, which the
// players need more than the name's last letters.
//
// It measures text only; it draws nothing and reads no roster.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

struct Tag {
    QString name;
    int rounds = 0; // 0: lasts until removed, and shows no number
};

struct FittedTag {
    QString text;      // as drawn
    QRect box;         // the outline, or the text's box when more
    bool more = false; // the "+N" that stands for the tags left out
};

// The height of a tag line in that font.
int TagLineHeight(const QFont& font);
// The space between the name and the tag line under it, and between two tag lines, in that font.
int TagLineGap(const QFont& font);
// The height that many tag lines take one under the other, the gaps between them included.
int TagLinesHeight(const QFont& font, int lines);
// How many tag lines, at most `most`, the tags need in a line of that width: more than one only
// when they do not all fit whole on fewer.
int TagLinesNeeded(const std::vector<Tag>& tags, const QFont& font, int width, int most);
// The tags laid out from the top of the area on as many lines as its height holds.
std::vector<FittedTag> FitTags(const std::vector<Tag>& tags, const QFont& font, const QRect& area);
