// Asks Qt's own reading of edit boxes what Orca asks, without the program's reading installed,
// and prints each answer as soon as it has it: a question that never returns shows as the line
// that never comes. Run by the screen reader tests.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(QStringLiteral("Goblin"), &window);
    auto* spin = new QSpinBox(&window);
    layout->addWidget(edit);
    layout->addWidget(spin);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    edit->end(false);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    int start = -1;
    int end = -1;
    text->attributes(text->characterCount() - 1, &start, &end);
    std::printf("attributes-end %d of %d\n", end, text->characterCount());
    QAccessibleInterface* inner =
        QAccessible::queryAccessibleInterface(spin->findChild<QLineEdit*>());
    std::printf("spin-box-text %s\n", inner && inner->textInterface() ? "yes" : "no");
    std::fflush(stdout);
    text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
    std::printf("word-at-end %d-%d\n", start, end);
    return 0;
}
