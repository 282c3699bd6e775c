// The items of a text a screen reader moves by: characters, words, sentences, or the whole text
// for lines, paragraphs and no boundary (an edit box has one line). Every search ends, at either
// end of the text included.
#pragma once

#include <QAccessible>
#include <QString>

struct TextItem {
    int start = 0;
    int end = 0;
};

// The item around `offset`; at the end of the text, the last one. Empty text has one empty item.
TextItem TextItemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The item before or after the one around `offset`; an empty item at that end of the text when
// there is none.
TextItem TextItemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextItem TextItemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
