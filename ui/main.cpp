#include "platform/app.h"
#include "ui/vornik_app.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // Named before the toolkit starts, so the first window already carries it: the Wayland app
    // id and the desktop entry's name, by which a desktop matches the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORNIK_APP_ID));
    return AfxWinMain(theApp, argc, argv);
}
