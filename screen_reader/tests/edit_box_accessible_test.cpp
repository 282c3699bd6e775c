// Edit boxes read through the accessible text interface, as Orca reads them: the word at the end
// of the text (which freezes Qt's own reading), whole values in one attribute run, and the items
// a screen reader moves by; and whether the Qt the tests run on still needs the program's reading.
#include "screen_reader/edit_box_accessible.h"
#include "screen_reader/text_items.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Turns a range into its text, so that the cases can name what they expect in words.
QString Item(const QString& text, const TextItem& item) {
    return text.mid(item.start, item.end - item.start);
}

TEST(TextItems, EveryKindOfItemAtEveryPlaceIncludingTheEnds) {
    const QString name = QStringLiteral("Goblin Shaman");
    // `find` points to one of the three searches, which share a signature, so one loop runs them
    // all. The name is 13 characters long and its word cuts are 0, 6, 7 and 13. Offset 9 therefore
    // falls in 7 to 13, "Shaman", and the item after the one around offset 2 is 6 to 7, the space.
    const struct {
        const char* what;
        QString text;
        int offset;
        QAccessible::TextBoundaryType boundary;
        TextItem (*find)(const QString&, int, QAccessible::TextBoundaryType);
        QString expected;
    } cases[] = {
        {"the word at the end", name, 13, QAccessible::WordBoundary, TextItemAt, "Shaman"},
        {"the end named -1", name, -1, QAccessible::WordBoundary, TextItemAt, "Shaman"},
        {"past the end", name, 40, QAccessible::WordBoundary, TextItemAt, "Shaman"},
        {"the first word", name, 0, QAccessible::WordBoundary, TextItemAt, "Goblin"},
        {"inside a word", name, 9, QAccessible::WordBoundary, TextItemAt, "Shaman"},
        {"the word after the first", name, 2, QAccessible::WordBoundary, TextItemAfter, " "},
        {"nothing after the last", name, 13, QAccessible::WordBoundary, TextItemAfter, ""},
        {"nothing before the first", name, 3, QAccessible::WordBoundary, TextItemBefore, ""},
        {"a character", name, 2, QAccessible::CharBoundary, TextItemAt, "b"},
        {"the last character", name, 13, QAccessible::CharBoundary, TextItemAt, "n"},
        {"a line is the whole text", name, 4, QAccessible::LineBoundary, TextItemAt, name},
        {"one digit", "7", 1, QAccessible::WordBoundary, TextItemAt, "7"},
        {"empty text", "", 0, QAccessible::WordBoundary, TextItemAt, ""},
        {"empty text's line", "", -1, QAccessible::LineBoundary, TextItemAt, ""},
    };
    for (const auto& each : cases) {
        const TextItem item = each.find(each.text, each.offset, each.boundary);
        // The bounds are checked apart from the text, because mid() cuts a range to fit the string
        // and would hide one that runs past the end.
        EXPECT_LE(0, item.start) << each.what;
        EXPECT_LE(item.start, item.end) << each.what;
        EXPECT_LE(item.end, each.text.size()) << each.what;
        EXPECT_EQ(Item(each.text, item), each.expected) << each.what;
    }
}

// Puts a plain edit and a spin box in a real window. Both are children of m_window, which deletes
// them, so the pointers own nothing.
class EditBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the edits are made, so that no interface of Qt's own can exist for them
        // yet.
        InstallEditBoxAccessible();
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        m_spin = new QSpinBox(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_spin);
        m_window.show();
        // A window that never appears fails here, and the test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Null when Qt has no interface for the widget or that interface offers no text; the tests
    // assert on it before use.
    static QAccessibleTextInterface* TextOf(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->textInterface() : nullptr;
    }

    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    QSpinBox* m_spin = nullptr;
};

TEST_F(EditBoxTest, ReadsWholeValuesAndTheWordAtTheEndWithoutFreezing) {
    struct Case {
        QString value;
    };
    const Case cases[] = {{"Goblin"}, {"NPC"}, {"14"}, {"7"}};
    for (const auto& each : cases) {
        m_edit->setText(each.value);
        m_edit->end(false);
        QAccessibleTextInterface* text = TextOf(m_edit);
        ASSERT_NE(text, nullptr);
        const int count = text->characterCount();
        EXPECT_EQ(text->text(0, count), each.value);
        int start = -1;
        int end = -1;
        text->attributes(count - 1, &start, &end);
        EXPECT_EQ(start, 0) << "one run over the whole value";
        EXPECT_EQ(end, count) << "the last character is in the run";
        EXPECT_EQ(
            text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end),
            each.value);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(m_edit)->text(QAccessible::Value),
                  each.value);
    }
}

TEST_F(EditBoxTest, AnEditInsideAnotherControlReadsTheSameWayAndEditsThroughTheInterface) {
    m_spin->setValue(5);
    // This edit is made by QSpinBox itself, which shows that the factory also reaches edits the
    // program did not create.
    auto* inner = m_spin->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    QAccessibleTextInterface* text = TextOf(inner);
    ASSERT_NE(text, nullptr);
    int start = -1;
    int end = -1;
    text->attributes(0, &start, &end);
    EXPECT_EQ(end, 1) << "the spin box's one digit is read";

    m_edit->setText(QStringLiteral("Goblin"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_edit);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // The box goes from "Goblin" to "Goblin 2", then "oblin 2", then "Hblin 2". Each call counts
    // its offsets in the text the one before it left.
    editable->insertText(6, QStringLiteral(" 2"));
    editable->deleteText(0, 1);
    editable->replaceText(0, 1, QStringLiteral("H"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("Hblin 2"));
    m_edit->setReadOnly(true);
    // The range covers all seven characters, so a deletion that got through would leave the box
    // empty.
    editable->deleteText(0, 7);
    EXPECT_EQ(m_edit->text(), QStringLiteral("Hblin 2")) << "a read-only box is left alone";
    // The interface was fetched before the box became read-only, so this also checks that the
    // state is read from the widget at each call.
    EXPECT_TRUE(accessible->state().readOnly);
}

// The program reads edit boxes itself because Qt's own reading cuts the last character of a value
// off, gives a spin box's digits no text at all, and loops for ever on the word at the end: Qt 6.4
// (Debian 12) and Qt 6.8 (Debian 13) alike. Should a Qt mend all three, this fails, and the
// program's own reading can go for that Qt. Qt's reading is asked in a program of its own, which
// prints each answer as it has it, so a question that never returns shows as the missing line.
TEST(QtsOwnReading, IsStillFaultyWhereTheProgramReadsItself) {
    QProcess probe;
    probe.start(QStringLiteral(VORNIK_QT_READING_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted());
    QString said;
    auto hasSaid = [&](const char* line) {
        said += QString::fromUtf8(probe.readAllStandardOutput());
        return said.contains(QLatin1String(line));
    };
    // Long enough for a loaded machine to answer; the loop never does.
    constexpr int kAnswerMs = 20000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasSaid("spin-box-text"); }, kAnswerMs))
        << said.toStdString();
    const bool cutsTheLastCharacter = !said.contains(QStringLiteral("attributes-end 6 of 6"));
    const bool spinBoxMute = said.contains(QStringLiteral("spin-box-text no"));
    // Either fault is reason enough; only a Qt without both is asked the question that loops.
    bool loops = false;
    if (!cutsTheLastCharacter && !spinBoxMute)
        loops = !QTest::qWaitFor([&] { return hasSaid("word-at-end"); }, kAnswerMs);
    probe.kill();
    probe.waitForFinished();
    std::printf("Qt %s's own reading: %s the last character, %s a spin box's digits%s\n",
                qVersion(), cutsTheLastCharacter ? "cuts" : "keeps",
                spinBoxMute ? "does not read" : "reads",
                cutsTheLastCharacter || spinBoxMute ? ""
                : loops                             ? ", loops on the word at the end"
                                                    : ", answers the word at the end");
    EXPECT_TRUE(cutsTheLastCharacter || spinBoxMute || loops)
        << "Qt " << qVersion() << " reads edit boxes whole and never loops: the program's own "
        << "reading (screen_reader/edit_box_accessible.h) is no longer needed with it";
}

} // namespace
