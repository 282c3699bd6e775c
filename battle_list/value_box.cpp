/*
 * Builds a dialog with one labelled number box and the buttons Apply and Cancel, and reads the
 * number back. The validator holds typing to digits and Apply needs a filled box, so an accepted
 * dialog leaves Value() at least one digit to read.
 */
#include "battle_list/value_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Digits only, as Properties' boxes take them; ten cannot overflow the 64-bit reading.
constexpr char kPattern[] = "[0-9]{0,10}";

} // namespace

CValueBox::CValueBox(QWidget* parent, const QString& title, const QString& label)
    : QDialog(parent) {
    setWindowTitle(title);
    m_pBox = new QLineEdit(this);
    m_pBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kPattern)), this));
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_pBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pApply = buttons->addButton(QCoreApplication::translate("AmountBox", "&Apply"),
                                  QDialogButtonBox::AcceptRole);
    m_pApply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!m_pBox->text().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pBox, &QLineEdit::textChanged, this,
            [this] { m_pApply->setEnabled(!m_pBox->text().isEmpty()); });
    // The box starts empty without sending textChanged, so the first state is set by hand.
    m_pApply->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_pBox);
    layout->addWidget(buttons);
}

// An empty box reads as 0, so the value counts only after the dialog was accepted. 9999999999
// comes back as 2147483647, limited before the narrowing cast.
int CValueBox::Value() const {
    const qlonglong value = m_pBox->text().toLongLong();
    return static_cast<int>(std::min<qlonglong>(value, std::numeric_limits<std::int32_t>::max()));
}
