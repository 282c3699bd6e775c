#include "platform/edit.h"

#include <QKeyEvent>

#include <algorithm>
#include <limits>

namespace {

bool IsTypedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(event.modifiers() & commands) && !event.text().isEmpty() && event.text()[0].isPrint();
}

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

EditWidget::EditWidget(QWidget* parent, bool digitsOnly)
    : QLineEdit(parent), m_bDigitsOnly(digitsOnly) {
    setMaxLength(std::numeric_limits<int>::max());
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    // Only typing is filtered: the paste shortcut and the context menu's paste carry no text
    // of their own and go through untouched.
    if (m_bDigitsOnly && IsTypedText(*event) && !AllDigits(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
