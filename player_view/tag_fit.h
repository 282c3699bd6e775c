// How a unit's condition tags ("Stunned 1", "Blessed") fit on the one line under its name: each
// tag in an outlined box, in the order they were given, as many whole as the line holds, then
// "+N" for the rest; a first tag too wide for the line alone loses its end.
//
// It measures text only; it draws nothing and reads no roster.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

#include <vector>

struct FittedTag {
    QString text;      // as drawn
    QRect box;         // the outline, or the text's box when more
    bool more = false; // the "+N" that stands for the tags left out
};

// The height of a tag line in that font.
int TagLineHeight(const QFont& font);
// The space between the name and the tag line under it, in that font.
int TagLineGap(const QFont& font);
std::vector<FittedTag> FitTags(const QStringList& tags, const QFont& font, const QRect& line);
