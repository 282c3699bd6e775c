/*
 * Asks for a picture through a modal open-file dialog and returns the chosen path.
 */
#include "ui/picture_chooser.h"

#include "platform/file_dialog.h"
#include "platform/message.h"

#include <QCoreApplication>

const char16_t kPictureFilter[] =
    u" Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||";

std::optional<std::u16string> ChoosePictureFile() {
    // The filter in the user's language; in English it is kPictureFilter.
    const std::u16string filter =
        QCoreApplication::translate(
            "Pictures", " Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||")
            .toStdU16String();
    // The dialog gets a bare pointer to the filter's characters, so the string is a local declared
    // before it and outlives it.
    CFileDialog dialog(/*openFileDialog=*/true, nullptr, nullptr,
                       kOfnHideReadOnly | kOfnOverwritePrompt, filter.c_str());
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}
