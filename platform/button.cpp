/*
 * Translates between integer check states and the Qt check box behind the window; when the widget
 * is null or another class, reading gives 0 and setting does nothing.
 */
#include "platform/button.h"

#include <QCheckBox>

int CButton::GetCheck() const {
    const auto* box = qobject_cast<const QCheckBox*>(Widget());
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void CButton::SetCheck(int state) {
    auto* box = qobject_cast<QCheckBox*>(Widget());
    if (!box)
        return;
    constexpr int kIndeterminate = 2;
    // Tristate stays on after a later 0 or 1.
    if (state == kIndeterminate)
        box->setTristate(true);
    box->setCheckState(state == 1                ? Qt::Checked
                       : state == kIndeterminate ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
}
