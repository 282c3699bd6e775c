// The font of a dialog and the dialog units it defines.
//
// Services:
//   - DialogFont: the font a template names, fixed in pixels as its points come to on a screen of
//     96 dots per inch, so the font keeps its proportion to the controls on any screen. The face
//     goes through the application's font substitutions ("MS Shell Dlg" becomes the sans-serif
//     face that stands for it).
//   - MeasureDialogUnits: the pixels of one dialog unit for that font, by the standard rule: a
//     quarter of the average character width across (the width of the 52 Latin letters over 52,
//     rounded) and an eighth of the character height down.
//
// Measuring needs the toolkit's application object to exist.
#pragma once

#include "platform/dialog_template.h"

#include <QFont>

#include <string>

struct DialogUnits {
    DialogUnit x;
    DialogUnit y;
};

QFont DialogFont(const std::u16string& face, int pointSize);
DialogUnits MeasureDialogUnits(const std::u16string& face, int pointSize);
