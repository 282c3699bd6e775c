// Dialog templates: what a dialog is made of, as a table.
//
// Services:
//   - ControlKind, control styles (kTabStop...), window styles (kSysMenu...).
//   - ControlTemplate: one control: identifier, kind, styles, text, its rectangle in dialog
//     units, and for an edit box the most characters it takes.
//   - DialogTemplate: caption, font, client size in dialog units, styles, the pixels of one
//     dialog unit across and down, and the controls in template order, which is the tab order
//     and the stacking order (the first on top).
//   - ToPixels: a rectangle of dialog units in pixels, rounded to the nearest pixel with halves
//     away from zero.
#pragma once

#include "platform/rect.h"

#include <string>
#include <vector>

enum class ControlKind {
    Edit,
    PushButton,
    AutoCheckBox,
    StaticText,
    StaticFrame,
    StaticEtchedLine,
    StaticIcon,
    GroupBox,
    VerticalScrollBar,
};

enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kHidden = 1u << 1,
    kGroup = 1u << 2,
    kBorder = 1u << 3,
    kCentre = 1u << 4,
    kDigitsOnly = 1u << 5,
    kReadOnly = 1u << 6,
    kAutoHScroll = 1u << 7,
    kDefaultButton = 1u << 8,
    kCentreImage = 1u << 9,
    kNoPrefix = 1u << 10,
    kWordWrap = 1u << 11,
};

enum WindowStyle : unsigned {
    kSysMenu = 1u << 0,
    kMinimizeBox = 1u << 1,
    kMaximizeBox = 1u << 2,
    kModalFrame = 1u << 3,
};

// Pixels per dialog unit, as a fraction.
struct DialogUnit {
    int numerator;
    int denominator;
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    unsigned style;
    std::u16string text;
    int x, y, width, height; // dialog units
    int iconResource = 0;    // StaticIcon only
    // What screen readers call the control: for one that shows no text of its own, its label's
    // text; for one whose text is cut short, the same in plain words.
    std::u16string accessibleName = {};
    // Edit only: the most characters it takes, typed or pasted; 0 for no limit.
    int maxLength = 0;
};

struct DialogTemplate {
    std::u16string caption;
    std::u16string fontFace;
    int fontPointSize;
    int width, height; // client area, dialog units
    unsigned style;
    DialogUnit unitX;
    DialogUnit unitY;
    std::vector<ControlTemplate> controls;
    // Where the translations of the caption and the controls' texts are kept; none leaves them
    // as written.
    const char* translationContext = nullptr;
};

int DialogUnitsToPixels(int units, DialogUnit unit);
CRect ToPixels(const DialogTemplate& dialog, const ControlTemplate& control);
