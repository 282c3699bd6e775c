// The picture chooser, answered through the file dialog's test seam.
#include "ui/picture_chooser.h"

#include "platform/file_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(Chooser, OffersTheThreeEntriesOfItsFilter) {
    EXPECT_EQ(std::u16string(kPictureFilter),
              u" Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||");
    // Labels keep their outer spaces while patterns lose theirs: " Jpeg (*.jpg) | *.jpg" gives "
    // Jpeg (*.jpg) " and "*.jpg". The closing "||" adds no fourth entry.
    const std::vector<FileFilterEntry> expected{
        {u" Jpeg (*.jpg) ", u"*.jpg"},
        {u" Bitmap (*.bmp) ", u"*.bmp"},
        {u" All Files (*.*)", u"*.*"},
    };
    std::optional<FileDialogRequest> seen;
    SetFileDialogAnswer([&](const FileDialogRequest& request) {
        seen = request;
        return std::optional<std::u16string>(u"/pictures/orc.jpg");
    });
    EXPECT_EQ(ChoosePictureFile(), std::optional<std::u16string>(u"/pictures/orc.jpg"));
    // Cleared before the ASSERT below, which leaves the test at once when it fails: the answer
    // refers to the local `seen` and must not outlive it.
    SetFileDialogAnswer({});
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->openMode);
    EXPECT_EQ(seen->flags, kOfnHideReadOnly | kOfnOverwritePrompt);
    EXPECT_EQ(seen->filters, expected);
}

TEST(Chooser, CancelGivesNothing) {
    // An empty optional stands for a cancelled dialog, and the chooser must hand it on as no path.
    SetFileDialogAnswer([](const FileDialogRequest&) { return std::optional<std::u16string>(); });
    EXPECT_FALSE(ChoosePictureFile().has_value());
    SetFileDialogAnswer({});
}

} // namespace
