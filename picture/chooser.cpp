/*
 * Runs a modal file dialog and returns the picked path; any result other than IDOK counts as no
 * choice and gives an empty optional.
 */
#include "picture/chooser.h"

#include "platform/file_dialog.h"
#include "platform/message.h"

const char16_t kPictureFilter[] =
    u" Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||";

std::optional<std::u16string> ChoosePictureFile() {
    CFileDialog dialog(/*openFileDialog=*/true, nullptr, nullptr,
                       kOfnHideReadOnly | kOfnOverwritePrompt, kPictureFilter);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}
