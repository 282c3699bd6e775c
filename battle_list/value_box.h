// The small box that sets one value (the maximum damage, the base initiative) of the selected
// units at once: a whole number of digits, as Properties takes it, applied with Enter.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class CValueBox : public QDialog {
public:
    // `title` names the value and the units; `label` is the box's own, with its key.
    CValueBox(QWidget* parent, const QString& title, const QString& label);

    QLineEdit* Box() const { return m_pBox; }
    QPushButton* ApplyButton() const { return m_pApply; }
    // The value typed, a value beyond the 32-bit range stopping at its end, as Properties reads it.
    int Value() const;

private:
    QLineEdit* m_pBox = nullptr;
    QPushButton* m_pApply = nullptr;
};
