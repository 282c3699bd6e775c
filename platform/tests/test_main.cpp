// The main of the test programs that drive real widgets: they run under the toolkit's offscreen
// platform unless told otherwise, with the application's font substitutions in place and their
// settings in a configuration folder of their own.
#include "platform/app.h"
#include "platform/tests/temporary_config.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseTemporaryConfigFolder();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
