// The picture chooser: the one file dialog through which the user picks every picture file.
//
// It checks nothing about the file: whatever path comes back goes to CImage::Load, which refuses
// a file it cannot read or decode.
#pragma once

#include <optional>
#include <string>

// Description and pattern pairs of the open-file dialog, blanks included, closed by "||".
extern const char16_t kPictureFilter[];

// The full path of the chosen file, or nothing when the user cancelled.
std::optional<std::u16string> ChoosePictureFile();
