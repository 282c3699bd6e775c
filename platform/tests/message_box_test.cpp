// The real message box: its title, text and buttons as the toolkit shows them, and the answer
// that each way of closing it gives.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// MessageBox returns only once the box is closed, so each row queues its closing action first and
// checks the answer afterwards.
TEST(MessageBox, ShowsItsTextsAndButtonsAndAnswersAsClosed) {
    struct Row {
        const char* what;
        MessageBoxButtons buttons;
        std::function<void(QMessageBox*)> close;
        MessageBoxResult expected;
    };
    // Makes a closing action for one standard button. The button is looked up when the action
    // runs, because no box exists yet when the table is built.
    const auto click = [](QMessageBox::StandardButton button) {
        return [button](QMessageBox* box) { box->button(button)->click(); };
    };
    // The key goes to the box itself and not to a button, so the row tests how the box as a whole
    // treats Escape.
    const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    // With OK alone, Escape has no Cancel to stand for and answers Ok. With three buttons, Escape
    // and the close box must both give Cancel, never Discard, or closing the box in passing would
    // lose the user's changes.
    const Row rows[] = {
        {"OK", MessageBoxButtons::Ok, click(QMessageBox::Ok), MessageBoxResult::Ok},
        {"Escape where OK stands alone", MessageBoxButtons::Ok, escape, MessageBoxResult::Ok},
        {"Save", MessageBoxButtons::SaveDiscardCancel, click(QMessageBox::Save),
         MessageBoxResult::Save},
        {"Discard", MessageBoxButtons::SaveDiscardCancel, click(QMessageBox::Discard),
         MessageBoxResult::Discard},
        {"Escape is Cancel", MessageBoxButtons::SaveDiscardCancel, escape,
         MessageBoxResult::Cancel},
        {"the close box is Cancel", MessageBoxButtons::SaveDiscardCancel,
         [](QMessageBox* box) { box->close(); }, MessageBoxResult::Cancel},
    };
    for (const Row& row : rows) {
        QString title;
        QString text;
        int buttons = 0;
        // A zero timer fires when an event loop next runs, which here is the one inside
        // MessageBox. The box is then open as the active modal widget. Capturing the locals by
        // reference works because the call below is still waiting while the lambda runs.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            // Everything is copied out before row.close, since the box cannot be relied on once
            // MessageBox has returned.
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            row.close(box);
        });
        const MessageBoxResult result = MessageBox(u"Vornik", u"Save changes?", row.buttons);
        EXPECT_EQ(result, row.expected) << row.what;
        EXPECT_EQ(title, "Vornik") << row.what;
        EXPECT_EQ(text, "Save changes?") << row.what;
        // Ok shows one button and SaveDiscardCancel shows three, the two kinds used in the table.
        EXPECT_EQ(buttons, row.buttons == MessageBoxButtons::Ok ? 1 : 3) << row.what;
    }
}

// A battle left behind: Enter restores it, and nothing but Discard throws it away.
TEST(MessageBox, RestoreIsTheDefaultAndOnlyDiscardDiscards) {
    struct Row {
        const char* what;
        std::function<void(QMessageBox*)> close;
        MessageBoxResult expected;
    };
    // Escape and the close box answer Cancel although the user sees no Cancel button, so a caller
    // has to handle three results from a box with two visible buttons.
    const Row rows[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
         MessageBoxResult::Restore},
        {"Discard", [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); },
         MessageBoxResult::Discard},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         MessageBoxResult::Cancel},
        {"the close box", [](QMessageBox* box) { box->close(); }, MessageBoxResult::Cancel},
    };
    for (const Row& row : rows) {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            for (QAbstractButton* button : box->buttons()) {
                // Just the buttons the user can see are listed; one that the box holds but hides
                // is passed over.
                if (!button->isHidden())
                    labels << button->text().remove('&');
            }
            row.close(box);
        });
        EXPECT_EQ(MessageBox(u"Vornik", u"Restore?", MessageBoxButtons::RestoreDiscard),
                  row.expected)
            << row.what;
        // The order of the buttons follows the platform's layout, so the labels are sorted before
        // they are compared.
        labels.sort();
        EXPECT_EQ(labels, (QStringList{"Discard", "Restore"})) << row.what;
    }
}

// A file changed since it was read: only Overwrite overwrites, and neither Enter nor Escape nor the
// close box does.
TEST(MessageBox, OnlyOverwriteOverwritesAChangedFile) {
    // Finds a button by its text, as Overwrite and Save As are not among the toolkit's standard
    // buttons. The '&' that marks a shortcut key is dropped before comparing. Just the pointer to
    // the label is captured, so pass a string literal. A label that matches no button clicks
    // nothing.
    const auto labelled = [](const char* label) {
        return [label](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove('&') == QLatin1String(label))
                    button->click();
            }
        };
    };
    struct Row {
        const char* what;
        std::function<void(QMessageBox*)> close;
        MessageBoxResult expected;
    };
    // Enter answers Cancel, so the default button must be the harmless one; overwriting takes a
    // deliberate click.
    const Row rows[] = {
        {"Overwrite", labelled("Overwrite"), MessageBoxResult::Overwrite},
        {"Save As", labelled("Save As"), MessageBoxResult::SaveAs},
        {"Cancel", labelled("Cancel"), MessageBoxResult::Cancel},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
         MessageBoxResult::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         MessageBoxResult::Cancel},
        {"the close box", [](QMessageBox* box) { box->close(); }, MessageBoxResult::Cancel},
    };
    for (const Row& row : rows) {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << row.what;
            // Hidden buttons are listed here as well, so the check below allows no button beyond
            // the three named.
            for (QAbstractButton* button : box->buttons())
                labels << button->text().remove('&');
            row.close(box);
        });
        EXPECT_EQ(MessageBox(u"Vornik", u"Overwrite it?", MessageBoxButtons::OverwriteSaveAsCancel),
                  row.expected)
            << row.what;
        labels.sort();
        EXPECT_EQ(labels, (QStringList{"Cancel", "Overwrite", "Save As"})) << row.what;
    }
}

TEST(MessageBox, TheSeamAnswersWithoutShowingAnything) {
    MessageBoxRequest seen;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        // Copied, because the checks run after the call that passed the request has ended.
        seen = request;
        return MessageBoxResult::Discard;
    });
    EXPECT_EQ(
        MessageBox(u"Vornik", u"Save changes to a.vornik?", MessageBoxButtons::SaveDiscardCancel),
        MessageBoxResult::Discard);
    // The installed answer refers to the local variable seen, so it has to be removed before this
    // test ends. The check above is an EXPECT, which carries on after a failure, so this line is
    // still reached.
    SetMessageBoxAnswer({});
    EXPECT_EQ(seen.title, u"Vornik");
    EXPECT_EQ(seen.text, u"Save changes to a.vornik?");
    EXPECT_EQ(seen.buttons, MessageBoxButtons::SaveDiscardCancel);
}

} // namespace
