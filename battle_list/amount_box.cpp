#include "battle_list/amount_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A sign and up to ten digits: anything else never gets into the box, and ten digits cannot
// overflow the 64-bit reading before it is brought into range.
constexpr char kPattern[] = "[+-]?[0-9]{0,10}";

} // namespace

CAmountBox::CAmountBox(QWidget* parent, const QString& who, const QString& typed)
    : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("AmountBox", "Damage or Heal - %1").arg(who));
    m_pBox = new QLineEdit(this);
    m_pBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kPattern)), this));
    auto* label = new QLabel(
        QCoreApplication::translate("AmountBox", "&Damage (a negative number heals):"), this);
    label->setBuddy(m_pBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pApply = buttons->addButton(QCoreApplication::translate("AmountBox", "&Apply"),
                                  QDialogButtonBox::AcceptRole);
    m_pApply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Amount() != 0)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pBox, &QLineEdit::textChanged, this, [this] { m_pApply->setEnabled(Amount() != 0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pBox);
    layout->addWidget(buttons);

    // What opened the box is its first character; a key the box refuses leaves it empty.
    m_pBox->setText(typed);
    if (!m_pBox->hasAcceptableInput() && !typed.isEmpty())
        m_pBox->clear();
    m_pApply->setEnabled(Amount() != 0);
}

int CAmountBox::Amount() const {
    bool ok = false;
    const qlonglong value = m_pBox->text().toLongLong(&ok);
    if (!ok)
        return 0;
    return static_cast<int>(std::clamp<qlonglong>(value, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}
