// What each top-level window tells the window manager it may do: the title-bar buttons and
// the resizing that its template's styles name, and nothing more.
#include "ui/about_dlg.h"
#include "ui/resources.h"
#include "ui/unit_info_dlg.h"
#include "ui/vornik_dlg.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(WindowControls, EachWindowOffersWhatItsTemplateNames) {
    RegisterResources();
    const Qt::WindowFlags titleWithCloseBox = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const struct {
        const char* what;
        std::function<std::unique_ptr<CDialog>()> make;
        Qt::WindowType type;
        Qt::WindowFlags boxes;
        bool fixedSize;
    } cases[] = {
        {"the About box, a modal frame with a close box",
         [] { return std::make_unique<CAboutDlg>(); },
         Qt::Dialog,
         {},
         true},
        {"the Properties dialog, a modal frame with a close box",
         [] { return std::make_unique<UnitInfoDlg>(); },
         Qt::Dialog,
         {},
         true},
        // No sizing border, yet a maximise box, which needs a size the window can change to.
        {"the main window, with minimise and maximise boxes",
         [] { return std::make_unique<CVornikDlg>(); }, Qt::Window, buttons, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CDialog> dlg = c.make();
        ASSERT_TRUE(dlg->Create()) << c.what;
        QWidget* window = dlg->Widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << c.what;
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type) << c.what;
        EXPECT_EQ(flags & ~Qt::WindowType_Mask, titleWithCloseBox | c.boxes) << c.what;
        EXPECT_EQ(window->minimumSize() == window->maximumSize(), c.fixedSize) << c.what;
        if (c.fixedSize) {
            EXPECT_EQ(window->maximumSize(), window->size()) << c.what;
        }
        dlg->DestroyWindow();
    }
}

} // namespace
