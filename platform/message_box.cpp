#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

MessageBoxAnswer& Answer() {
    static MessageBoxAnswer answer;
    return answer;
}

QMessageBox::StandardButtons ButtonsOf(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return QMessageBox::Ok;
    case MessageBoxButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageBoxResult ResultOf(int button, MessageBoxButtons buttons) {
    switch (button) {
    case QMessageBox::Save:
        return MessageBoxResult::Save;
    case QMessageBox::Discard:
        return MessageBoxResult::Discard;
    case QMessageBox::Ok:
        return MessageBoxResult::Ok;
    default:
        return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
    }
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
    const bool question = buttons == MessageBoxButtons::SaveDiscardCancel;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Warning,
                    QString::fromStdU16String(title), QString::fromStdU16String(text),
                    ButtonsOf(buttons), parent);
    box.setDefaultButton(question ? QMessageBox::Save : QMessageBox::Ok);
    box.setEscapeButton(question ? QMessageBox::Cancel : QMessageBox::Ok);
    return ResultOf(box.exec(), buttons);
}
