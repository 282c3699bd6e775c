// The program's questions on the real message box: the buttons each shows, and the answer that
// each way of closing it gives.
#include "ui/questions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Close = std::function<void(QMessageBox*)>;

// The key goes to the box and not to one of its buttons, so the box's own handling of its default
// button decides what Enter answers.
void PressEnter(QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Return);
}
void PressEscape(QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Escape);
}
// close() sends the box a close event, as its title bar would, so no button is clicked here.
void CloseBox(QMessageBox* box) {
    box->close();
}
// Makes a closer that clicks the button with the given text. Mnemonic marks are dropped from a
// copy of the text, so "&Discard" matches "Discard". The label is kept as a bare pointer, so it
// must outlive the closer, as a string literal does. With no matching button nothing is clicked
// and the box stays open.
Close Labelled(const char* label) {
    return [label](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&') == QLatin1String(label))
                button->click();
        }
    };
}

TEST(Questions, RestoreIsTheDefaultAndOnlyDiscardDiscards) {
    struct Row {
        const char* what;
        Close close;
        RestoreAnswer expected;
    };
    const Row rows[] = {
        {"Enter", PressEnter, RestoreAnswer::Restore},
        {"Discard", Labelled("Discard"), RestoreAnswer::Discard},
        {"Escape", PressEscape, RestoreAnswer::Later},
        {"the close box", CloseBox, RestoreAnswer::Later},
    };
    for (const Row& row : rows) {
        QStringList labels;
        // Queued before the question is asked, because the call below returns only once its box is
        // closed; the timer fires inside the box's event loop. The captured references stay valid,
        // as that call ends within the same turn of the loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda; the test body goes on.
            ASSERT_NE(box, nullptr) << row.what;
            EXPECT_EQ(box->windowTitle(), "Vornik");
            for (QAbstractButton* button : box->buttons()) {
                // Hidden buttons are left out, so the list holds what a user sees. Later has no
                // visible button: the rows reach it by Escape and by closing the box.
                if (!button->isHidden())
                    labels << button->text().remove('&');
            }
            row.close(box);
        });
        EXPECT_EQ(AskToRestore(u"Restore?"), row.expected) << row.what;
        // Sorted so that the check does not depend on the order in which the box lists its
        // buttons.
        labels.sort();
        EXPECT_EQ(labels, (QStringList{"Discard", "Restore"})) << row.what;
    }
}

TEST(Questions, OnlyOverwriteOverwritesAChangedFile) {
    struct Row {
        const char* what;
        Close close;
        OverwriteAnswer expected;
    };
    // Cancel is what Enter, Escape and closing give, so replacing the file takes a click on
    // Overwrite itself.
    const Row rows[] = {
        {"Overwrite", Labelled("Overwrite"), OverwriteAnswer::Overwrite},
        {"Save As", Labelled("Save As"), OverwriteAnswer::SaveAs},
        {"Cancel", Labelled("Cancel"), OverwriteAnswer::Cancel},
        {"Enter", PressEnter, OverwriteAnswer::Cancel},
        {"Escape", PressEscape, OverwriteAnswer::Cancel},
        {"the close box", CloseBox, OverwriteAnswer::Cancel},
    };
    for (const Row& row : rows) {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            for (QAbstractButton* button : box->buttons())
                labels << button->text().remove('&');
            row.close(box);
        });
        EXPECT_EQ(AskToOverwrite(u"Overwrite it?"), row.expected) << row.what;
        labels.sort();
        EXPECT_EQ(labels, (QStringList{"Cancel", "Overwrite", "Save As"})) << row.what;
    }
}

TEST(Questions, SaveIsTheDefaultAndRemoveTooWhileEscapeKeepsEverything) {
    struct Row {
        const char* what;
        Close close;
        SaveChangesAnswer save;
        // What AskToRemove returns for the same way of closing.
        bool removes;
    };
    const Row rows[] = {
        {"Enter", PressEnter, SaveChangesAnswer::Save, true},
        {"Escape", PressEscape, SaveChangesAnswer::Cancel, false},
        {"the close box", CloseBox, SaveChangesAnswer::Cancel, false},
        {"Cancel", Labelled("Cancel"), SaveChangesAnswer::Cancel, false},
    };
    for (const Row& row : rows) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            row.close(box);
        });
        EXPECT_EQ(AskToSaveChanges(u"Save changes?"), row.save) << row.what;
        // The first timer was a single shot and is spent, so the second question needs its own.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            row.close(box);
        });
        EXPECT_EQ(AskToRemove(u"Remove 2 units?"), row.removes) << row.what;
    }
}

} // namespace
