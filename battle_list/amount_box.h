// The small box that damages or heals the selected units by an amount: a whole number, positive
// to damage, negative to heal, applied with Enter as that many clicks of the damage badge.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class CAmountBox : public QDialog {
public:
    // `who` names the units in the title; `typed` is what the user already typed to open it.
    CAmountBox(QWidget* parent, const QString& who, const QString& typed);

    QLineEdit* Box() const { return m_pBox; }
    QPushButton* ApplyButton() const { return m_pApply; }
    // The amount typed, a value beyond the 32-bit range stopping at its end; 0 for none.
    int Amount() const;

private:
    QLineEdit* m_pBox = nullptr;
    QPushButton* m_pApply = nullptr;
};
