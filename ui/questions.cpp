#include "ui/questions.h"

#include "platform/message_box.h"

#include <QCoreApplication>
#include <QString>

#include <utility>
#include <vector>

namespace {

// Each question's answers are declared in the order of its buttons.
template <typename Answer>
Answer Ask(const std::u16string& question, MessageBoxIcon icon,
           std::vector<MessageBoxButton> buttons, Answer enter, Answer escape) {
    MessageBoxRequest request;
    request.title = u"Vornik";
    request.text = question;
    request.icon = icon;
    request.buttons = std::move(buttons);
    request.defaultButton = static_cast<std::size_t>(enter);
    request.escapeButton = static_cast<std::size_t>(escape);
    return static_cast<Answer>(MessageBox(request));
}

MessageBoxButton Standard(MessageBoxStandardButton button) {
    return StandardMessageBoxButton(button);
}

MessageBoxButton Named(const QString& text, MessageBoxButtonRole role) {
    return NamedMessageBoxButton(text.toStdU16String(), role);
}

} // namespace

SaveChangesAnswer AskToSaveChanges(const std::u16string& question) {
    // Escape and the close box never throw anything away.
    return Ask(question, MessageBoxIcon::Question,
               {Standard(MessageBoxStandardButton::Save),
                Standard(MessageBoxStandardButton::Discard),
                Standard(MessageBoxStandardButton::Cancel)},
               SaveChangesAnswer::Save, SaveChangesAnswer::Cancel);
}

RestoreAnswer AskToRestore(const std::u16string& question) {
    // Enter restores the battle, and nothing but Discard throws it away. Escape or the close box
    // decides nothing: the battle stays for a later start. The box closes that way only through an
    // escape button, which this one does not show.
    MessageBoxButton later =
        Named(QCoreApplication::translate("MessageBox", "Later"), MessageBoxButtonRole::Reject);
    later.shown = false;
    return Ask(
        question, MessageBoxIcon::Question,
        {Named(QCoreApplication::translate("MessageBox", "Restore"), MessageBoxButtonRole::Accept),
         Standard(MessageBoxStandardButton::Discard), later},
        RestoreAnswer::Restore, RestoreAnswer::Later);
}

OverwriteAnswer AskToOverwrite(const std::u16string& question) {
    // Cancel is the default, so neither Enter nor Escape nor the close box overwrites anything.
    return Ask(
        question, MessageBoxIcon::Warning,
        {Named(QCoreApplication::translate("MessageBox", "Overwrite"),
               MessageBoxButtonRole::Destructive),
         Named(QCoreApplication::translate("MessageBox", "Save As"), MessageBoxButtonRole::Action),
         Standard(MessageBoxStandardButton::Cancel)},
        OverwriteAnswer::Cancel, OverwriteAnswer::Cancel);
}

bool AskToRemove(const std::u16string& question) {
    enum class RemoveAnswer { Remove, Cancel };
    // What is removed comes back with undo, so the quick answer is the default.
    return Ask(question, MessageBoxIcon::Question,
               {Named(QCoreApplication::translate("MessageBox", "Remove"),
                      MessageBoxButtonRole::Destructive),
                Standard(MessageBoxStandardButton::Cancel)},
               RemoveAnswer::Remove, RemoveAnswer::Cancel) == RemoveAnswer::Remove;
}
