// The font of a dialog.
//
// Services:
//   - DialogFont: the font a template names, fixed in pixels as its points come to on a screen of
//     96 dots per inch, so the font keeps its proportion to the controls on any screen. The face
//     goes through the application's font substitutions ("MS Shell Dlg" becomes the sans-serif
//     face that stands for it).
#pragma once

#include <QFont>

#include <string>

QFont DialogFont(const std::u16string& face, int pointSize);
