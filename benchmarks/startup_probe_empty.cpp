// The yardstick: an empty Qt dialog of the main window's size, started the same way.

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(837, 473);
    return dialog.exec();
}
