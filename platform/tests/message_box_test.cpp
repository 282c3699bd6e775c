// The real message box: its title, text, icon and buttons as the toolkit shows them, and the
// answer that each way of closing it gives.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

// Exercises MessageBox and MessageBoxReport in two ways: against the real QMessageBox, and with a
// function installed through SetMessageBoxAnswer that answers in its place. Requests are built by
// the small helpers here, and answers, defaults and escape buttons are all indexes into a
// request's button list. For the real box, a zero timer is queued before the blocking call; it
// inspects the box once that is open and then closes it, which lets the call return. The installed
// answer outlives the call it serves, so each test that sets one clears it with an empty function
// before going on.
MessageBoxRequest Request(MessageBoxIcon icon, std::vector<MessageBoxButton> buttons,
                          std::size_t defaultButton, std::size_t escapeButton) {
    MessageBoxRequest request;
    request.title = u"Title";
    request.text = u"A question?";
    request.icon = icon;
    request.buttons = std::move(buttons);
    request.defaultButton = defaultButton;
    request.escapeButton = escapeButton;
    return request;
}

MessageBoxButton Standard(MessageBoxStandardButton button) {
    return StandardMessageBoxButton(button);
}

// Works on its own copy of the button. A hidden button still takes a place in the request's list,
// so it keeps an index that can be the escape button's.
MessageBoxButton Hidden(MessageBoxButton button) {
    button.shown = false;
    return button;
}

// What the box showed while it was open.
struct Shown {
    QString title;
    QString text;
    // Starts at a value that no request here leads to, so a box that was never inspected cannot
    // pass the icon check.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList labels; // of the buttons shown, in alphabetical order
    QString defaultLabel;
};

// Strips the ampersand that marks a keyboard shortcut, so labels compare as the user reads them.
// text() returns a copy, so the button itself is unchanged.
QString Label(const QAbstractButton* button) {
    return button->text().remove(u'&');
}

// Opens the box for the request, looks at it and closes it as `close` does.
std::size_t ShowAndClose(const MessageBoxRequest& request,
                         const std::function<void(QMessageBox*)>& close, Shown& shown) {
    // MessageBox does not return until the box is closed, so the inspection has to be queued first
    // and runs from the box's own event loop. Capturing by reference is sound because this
    // function is still waiting in that call when the timer fires.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        // buttons() also lists hidden buttons, so these are filtered out to leave what a user
        // would see.
        for (QAbstractButton* button : box->buttons()) {
            if (!button->isHidden())
                shown.labels << Label(button);
        }
        // The order of buttons() need not be that of the request, so both sides are compared in
        // alphabetical order.
        shown.labels.sort();
        if (QPushButton* button = box->defaultButton())
            shown.defaultLabel = Label(button);
        // Closing comes last, after everything has been read from the open box.
        close(box);
    });
    return MessageBox(request);
}

// The lambda keeps only the pointer, so the label must outlive it, as the string literals passed
// here do. It must also match a button's text exactly: with no match nothing is clicked and the
// box stays open.
std::function<void(QMessageBox*)> ClickLabelled(const char* label) {
    return [label](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (Label(button) == QLatin1String(label))
                button->click();
        }
    };
}
// The key goes to the box itself rather than to a chosen button, so the box decides which button
// it stands for.
const std::function<void(QMessageBox*)> kEnter = [](QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Return);
};
const std::function<void(QMessageBox*)> kEscape = [](QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Escape);
};
const std::function<void(QMessageBox*)> kCloseBox = [](QMessageBox* box) { box->close(); };

// Standard buttons with the toolkit's texts; buttons of the caller's with theirs; Enter chooses
// the default, Escape and the close box the escape button, which need not be shown.
TEST(MessageBox, ShowsTheButtonsAndAnswersAsClosed) {
    // A request, the labels of the buttons it shows in alphabetical order, and its default's.
    struct Box {
        MessageBoxRequest request;
        QStringList labels;
        QString defaultLabel;
    };
    // The last two numbers are the default and escape indexes: Save (0) answers Enter and Cancel
    // (2) answers Escape.
    const Box standard = {Request(MessageBoxIcon::Question,
                                  {Standard(MessageBoxStandardButton::Save),
                                   Standard(MessageBoxStandardButton::Discard),
                                   Standard(MessageBoxStandardButton::Cancel)},
                                  0, 2),
                          {"Cancel", "Discard", "Save"},
                          "Save"};
    // The default is the last button here, which shows that Enter follows the index and not the
    // order of the buttons.
    const Box named = {
        Request(MessageBoxIcon::Warning,
                {NamedMessageBoxButton(u"Replace", MessageBoxButtonRole::Destructive),
                 NamedMessageBoxButton(u"Elsewhere", MessageBoxButtonRole::Action),
                 Standard(MessageBoxStandardButton::Cancel)},
                2, 2),
        {"Cancel", "Elsewhere", "Replace"},
        "Cancel"};
    // "Not now" is missing from the expected labels, yet its index 2 is still what Escape and the
    // close box must return.
    const Box hiddenEscape = {
        Request(MessageBoxIcon::Question,
                {NamedMessageBoxButton(u"Keep", MessageBoxButtonRole::Accept),
                 Standard(MessageBoxStandardButton::Discard),
                 Hidden(NamedMessageBoxButton(u"Not now", MessageBoxButtonRole::Reject))},
                0, 2),
        {"Discard", "Keep"},
        "Keep"};
    // Escape and Enter as the caller says, where the toolkit would choose otherwise.
    const Box chosenEscape = {Request(MessageBoxIcon::Question,
                                      {NamedMessageBoxButton(u"Go", MessageBoxButtonRole::Accept),
                                       Standard(MessageBoxStandardButton::Cancel)},
                                      1, 0),
                              {"Cancel", "Go"},
                              "Cancel"};
    // With a single button, index 0 serves as both default and escape.
    const Box okAlone = {
        Request(MessageBoxIcon::Warning, {Standard(MessageBoxStandardButton::Ok)}, 0, 0),
        {"OK"},
        "OK"};
    struct Row {
        const char* what;
        // Refers to one of the boxes above, so several rows can close the same request in
        // different ways.
        const Box& box;
        std::function<void(QMessageBox*)> close;
        std::size_t expected;
    };
    // The expected number is the position in the request's button list, not in the sorted labels:
    // Discard is 1 in both, but Save is 0 though it sorts last.
    const Row rows[] = {
        {"Save", standard, ClickLabelled("Save"), 0},
        {"Discard", standard, ClickLabelled("Discard"), 1},
        {"Cancel", standard, ClickLabelled("Cancel"), 2},
        {"Enter chooses the default", standard, kEnter, 0},
        {"Escape chooses the escape button", standard, kEscape, 2},
        {"the close box chooses the escape button", standard, kCloseBox, 2},
        {"a named button", named, ClickLabelled("Replace"), 0},
        {"another named button", named, ClickLabelled("Elsewhere"), 1},
        {"a default that is not the first button", named, kEnter, 2},
        {"Escape beside named buttons", named, kEscape, 2},
        {"a named default", hiddenEscape, kEnter, 0},
        {"a standard button beside named ones", hiddenEscape, ClickLabelled("Discard"), 1},
        {"Escape chooses a hidden escape button", hiddenEscape, kEscape, 2},
        {"the close box chooses a hidden escape button", hiddenEscape, kCloseBox, 2},
        {"Escape chooses the caller's escape button", chosenEscape, kEscape, 0},
        {"the close box chooses the caller's escape button", chosenEscape, kCloseBox, 0},
        {"Enter chooses the caller's default", chosenEscape, kEnter, 1},
        {"OK alone", okAlone, ClickLabelled("OK"), 0},
        {"Escape where OK stands alone", okAlone, kEscape, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Shown shown;
        EXPECT_EQ(ShowAndClose(row.box.request, row.close, shown), row.expected);
        EXPECT_EQ(shown.title, "Title");
        EXPECT_EQ(shown.text, "A question?");
        // Maps the two icons used in the table; a row with any other icon would need this
        // expression extended.
        EXPECT_EQ(shown.icon, row.box.request.icon == MessageBoxIcon::Warning
                                  ? QMessageBox::Warning
                                  : QMessageBox::Question);
        EXPECT_EQ(shown.labels, row.box.labels);
        EXPECT_EQ(shown.defaultLabel, row.box.defaultLabel);
    }
}

// The first half captures the request that a report makes; the second closes the real box in each
// of four ways.
TEST(MessageBox, AReportHasOkAloneWhichEveryWayOfClosingChooses) {
    MessageBoxRequest seen;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        seen = request;
        return std::size_t{0};
    });
    MessageBoxReport(u"Title", u"Something failed.");
    // An empty function brings the real box back, which the loop below depends on: with the answer
    // still installed, no box would open for its timer to find.
    SetMessageBoxAnswer({});
    EXPECT_EQ(seen.title, u"Title");
    EXPECT_EQ(seen.text, u"Something failed.");
    EXPECT_EQ(seen.icon, MessageBoxIcon::Warning);
    // An assertion rather than an expectation, because the lines after it index the list.
    ASSERT_EQ(seen.buttons.size(), 1u);
    EXPECT_EQ(seen.buttons[0].standard, MessageBoxStandardButton::Ok);
    EXPECT_TRUE(seen.buttons[0].shown);
    EXPECT_EQ(seen.defaultButton, 0u);
    EXPECT_EQ(seen.escapeButton, 0u);

    for (const auto& close : {ClickLabelled("OK"), kEnter, kEscape, kCloseBox}) {
        // A report returns nothing, so this flag is the evidence that a box opened and was closed
        // by the timer.
        bool closed = false;
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Hidden buttons are not filtered out here, so the single label also shows that the
            // report adds no hidden escape button.
            for (QAbstractButton* button : box->buttons())
                labels << Label(button);
            close(box);
            closed = true;
        });
        MessageBoxReport(u"Title", u"Something failed.");
        EXPECT_TRUE(closed);
        EXPECT_EQ(labels, QStringList{"OK"});
    }
}

TEST(MessageBox, TheSeamAnswersWithoutShowingAnything) {
    MessageBoxRequest seen;
    bool shownMeanwhile = false;
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        seen = request;
        // Sampled while the answer runs, the moment at which a box would be open if one had been
        // shown as well.
        shownMeanwhile = QApplication::activeModalWidget() != nullptr;
        // Neither the default (0) nor the escape button (2), so a result of 1 can only have come
        // from this function.
        return std::size_t{1};
    });
    const MessageBoxRequest asked =
        Request(MessageBoxIcon::Question,
                {NamedMessageBoxButton(u"Keep", MessageBoxButtonRole::Accept),
                 Standard(MessageBoxStandardButton::Discard),
                 Hidden(NamedMessageBoxButton(u"Not now", MessageBoxButtonRole::Reject))},
                0, 2);
    EXPECT_EQ(MessageBox(asked), 1u);
    // Cleared before the checks, so that the assertion below cannot leave the answer installed for
    // later tests by ending this one early.
    SetMessageBoxAnswer({});
    EXPECT_FALSE(shownMeanwhile);
    EXPECT_EQ(seen.title, u"Title");
    EXPECT_EQ(seen.text, u"A question?");
    EXPECT_EQ(seen.icon, MessageBoxIcon::Question);
    ASSERT_EQ(seen.buttons.size(), 3u);
    EXPECT_EQ(seen.buttons[0].text, u"Keep");
    EXPECT_EQ(seen.buttons[0].role, MessageBoxButtonRole::Accept);
    EXPECT_EQ(seen.buttons[1].standard, MessageBoxStandardButton::Discard);
    // The hidden button reaches the answer function along with the others, still marked as not
    // shown, so the indexes mean the same there as for the caller.
    EXPECT_FALSE(seen.buttons[2].shown);
    EXPECT_EQ(seen.defaultButton, 0u);
    EXPECT_EQ(seen.escapeButton, 2u);
}

} // namespace
