#include "platform/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

MessageBoxAnswer& Answer() {
    static MessageBoxAnswer answer;
    return answer;
}

MessageBoxResult Show(QMessageBox& box, MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::Ok:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
        return MessageBoxResult::Ok;
    case MessageBoxButtons::SaveDiscardCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return MessageBoxResult::Save;
        case QMessageBox::Discard:
            return MessageBoxResult::Discard;
        default:
            return MessageBoxResult::Cancel;
        }
    case MessageBoxButtons::RestoreDiscard: {
        box.setIcon(QMessageBox::Question);
        QPushButton* restore = box.addButton(QCoreApplication::translate("MessageBox", "Restore"),
                                             QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QMessageBox::Discard);
        box.setDefaultButton(restore);
        // Escape or the close box decides nothing: the battle stays for a later start. The box
        // closes that way only through an escape button, which this one does not show.
        QPushButton* later = box.addButton(QCoreApplication::translate("MessageBox", "Later"),
                                           QMessageBox::RejectRole);
        later->hide();
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == restore)
            return MessageBoxResult::Restore;
        if (box.clickedButton() == discard)
            return MessageBoxResult::Discard;
        return MessageBoxResult::Cancel;
    }
    case MessageBoxButtons::OverwriteSaveAsCancel: {
        box.setIcon(QMessageBox::Warning);
        QPushButton* overwrite = box.addButton(
            QCoreApplication::translate("MessageBox", "Overwrite"), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QCoreApplication::translate("MessageBox", "Save As"),
                                            QMessageBox::ActionRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return MessageBoxResult::Overwrite;
        if (box.clickedButton() == saveAs)
            return MessageBoxResult::SaveAs;
        return MessageBoxResult::Cancel;
    }
    case MessageBoxButtons::RemoveCancel: {
        box.setIcon(QMessageBox::Question);
        // What is removed comes back with undo, so the quick answer is the default.
        QPushButton* remove = box.addButton(QCoreApplication::translate("MessageBox", "Remove"),
                                            QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(remove);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == remove ? MessageBoxResult::Remove : MessageBoxResult::Cancel;
    }
    }
    return MessageBoxResult::Cancel;
}

} // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer) {
    Answer() = std::move(answer);
}

MessageBoxResult MessageBox(const std::u16string& title, const std::u16string& text,
                            MessageBoxButtons buttons) {
    if (Answer())
        return Answer()({title, text, buttons});
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // As the characters stand: a leading U+FEFF in a file name is no byte order mark.
    QMessageBox box(parent);
    box.setWindowTitle(QStringView(title).toString());
    box.setText(QStringView(text).toString());
    return Show(box, buttons);
}
