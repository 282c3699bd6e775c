/*
 * Turns a request for a modal box into a toolkit message box and the user's choice back into an
 * index into the request's buttons. MessageBox checks the request, then either hands it to the
 * installed answer function or builds a box that Show fills, runs and reads. The answer function
 * is state shared by the whole process, so it must be set before the call it is meant to answer.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cassert>
#include <utility>

namespace {

MessageBoxAnswer& Answer() {
    static MessageBoxAnswer answer;
    return answer;
}

QMessageBox::Icon IconOf(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // still warn of an unhandled one.
    return QMessageBox::Warning;
}

QMessageBox::StandardButton StandardOf(MessageBoxStandardButton button) {
    switch (button) {
    case MessageBoxStandardButton::Ok:
        return QMessageBox::Ok;
    case MessageBoxStandardButton::Save:
        return QMessageBox::Save;
    case MessageBoxStandardButton::Discard:
        return QMessageBox::Discard;
    case MessageBoxStandardButton::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::ButtonRole RoleOf(MessageBoxButtonRole role) {
    switch (role) {
    case MessageBoxButtonRole::Accept:
        return QMessageBox::AcceptRole;
    case MessageBoxButtonRole::Reject:
        return QMessageBox::RejectRole;
    case MessageBoxButtonRole::Destructive:
        return QMessageBox::DestructiveRole;
    case MessageBoxButtonRole::Action:
        return QMessageBox::ActionRole;
    }
    return QMessageBox::AcceptRole;
}

QPushButton* AddButton(QMessageBox& box, const MessageBoxButton& button) {
    QPushButton* added =
        button.standard ? box.addButton(StandardOf(*button.standard))
                        : box.addButton(QStringView(button.text).toString(), RoleOf(button.role));
    // Hidden explicitly before the box runs, so showing the box does not bring the button back.
    if (!button.shown)
        added->hide();
    return added;
}

std::size_t Show(QMessageBox& box, const MessageBoxRequest& request) {
    box.setIcon(IconOf(request.icon));
    // Kept in request order, one pointer per button, so a position here is also the index the
    // caller knows: with Save, Discard, Cancel, a click on Discard returns 1.
    std::vector<QPushButton*> buttons;
    for (const MessageBoxButton& button : request.buttons)
        buttons.push_back(AddButton(box, button));
    box.setDefaultButton(buttons[request.defaultButton]);
    // The box closes by Escape or its close box only through an escape button, shown or not.
    box.setEscapeButton(buttons[request.escapeButton]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return i;
    }
    // A box closed with no button clicked counts as escaped.
    return request.escapeButton;
}

} // namespace

MessageBoxButton StandardMessageBoxButton(MessageBoxStandardButton button) {
    MessageBoxButton made;
    made.standard = button;
    return made;
}

MessageBoxButton NamedMessageBoxButton(std::u16string text, MessageBoxButtonRole role) {
    MessageBoxButton made;
    made.text = std::move(text);
    made.role = role;
    return made;
}

// An empty function removes the seam, and real boxes show again.
void SetMessageBoxAnswer(MessageBoxAnswer answer) {
    Answer() = std::move(answer);
}

std::size_t MessageBox(const MessageBoxRequest& request) {
    assert(request.defaultButton < request.buttons.size() && "the default is none of the buttons");
    assert(request.buttons[request.defaultButton].shown && "Enter cannot choose a hidden button");
    assert(request.escapeButton < request.buttons.size() && "Escape chooses none of the buttons");
    if (Answer()) {
        const std::size_t answer = Answer()(request);
        assert(answer < request.buttons.size() && "the seam answered none of the buttons");
        // Where assertions are compiled out, an index out of range becomes the escape choice.
        return answer < request.buttons.size() ? answer : request.escapeButton;
    }
    // An open modal dialog comes first, so a nested box sits over it.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // As the characters stand: a leading U+FEFF in a file name is no byte order mark.
    QMessageBox box(parent);
    box.setWindowTitle(QStringView(request.title).toString());
    box.setText(QStringView(request.text).toString());
    return Show(box, request);
}

void MessageBoxReport(const std::u16string& title, const std::u16string& text) {
    MessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.icon = MessageBoxIcon::Warning;
    // Both indices keep their default 0, which is this button.
    request.buttons = {StandardMessageBoxButton(MessageBoxStandardButton::Ok)};
    MessageBox(request);
}
