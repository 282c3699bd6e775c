// The main window and the Properties dialog under the palette a real desktop gives them. Run by
// ui/tests/under_qt6ct.sh, under Xvfb with qt6ct's "darker" colour scheme and the Fusion style.
#include "board/painting.h"
#include "board/tests/board_contrast.h"
#include "platform/app.h"
#include "ui/tests/main_window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

Condition Named(std::u16string name, int rounds, bool secret) {
    Condition c;
    c.name = std::move(name);
    c.roundsLeft = rounds;
    c.secret = secret;
    return c;
}

class DesktopPaletteTest : public MainWindowFixture {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("qt6ct"))
            GTEST_SKIP() << "runs under ui/tests/under_qt6ct.sh";
        MainWindowFixture::SetUp();
    }
};

TEST_F(DesktopPaletteTest, TheBoardAndThePictureBoxReadOnQt6ctsDarkerScheme) {
    const Colour face = GetSysColour(SysColour::ButtonFace);
    ASSERT_TRUE(IsDark(face)) << "qt6ct's dark scheme is not in force";

    CUnit* orc = AddTestUnit(u"Orc", 18, 0);
    AddCondition(*orc, Named(u"Stunned", 1, /*secret=*/false));
    AddCondition(*orc, Named(u"Cursed", 0, /*secret=*/true));
    CUnit* ghoul = AddTestUnit(u"Ghoul", 14, 0);
    ghoul->m_nDamage = 8;
    ghoul->m_nMaxDamage = 5;
    ghoul->m_bDead = 1;
    CUnit* wolf = AddTestUnit(u"Wolf", 9, 0);
    wolf->m_bHidden = true;
    g_pCurrent = ghoul;
    m_dlg.PaintBoard(0);

    const QImage board = Board();
    EXPECT_EQ(ColourOf(board.pixel(board.width() - 10, board.height() - 10)), face);
    EXPECT_GE(ContrastRatio(ColourOf(board.pixel(0, 0)), face), kReadableContrast)
        << "the board's frame";
    ExpectEveryTextAndMarkReadable(board, face, g_pBoardDC, "the main window's board");

    RunPropertiesDialog(m_dlg, ghoul, [&](QWidget* dialog) {
        const QImage box = Control<QWidget>(dialog, IDC_UNIT_PICTURE)->grab().toImage();
        EXPECT_EQ(ColourOf(box.pixel(10, 10)), face) << "the empty picture box";
        EXPECT_GE(ContrastRatio(ColourOf(box.pixel(0, 0)), face), kReadableContrast)
            << "the picture box's frame";
        Press(dialog, IDCANCEL);
    });
}

} // namespace

// Unlike the other test programs, this one keeps the configuration folder it is given: qt6ct reads
// its own configuration from there when the application starts.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
