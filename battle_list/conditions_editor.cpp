#include "battle_list/conditions_editor.h"

#include "battle_list/unit_sentence.h"
#include "roster/roster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* LabelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy takes the label's text as its name for screen readers, and Alt+letter to it.
    label->setBuddy(buddy);
    return label;
}

} // namespace

CConditionsEditor::CConditionsEditor(QWidget* parent, CUnit& unit,
                                     const BattleListHandlers& handlers)
    : QDialog(parent), m_unit(unit), m_handlers(handlers) {
    setWindowTitle(QStringLiteral("Conditions - %1").arg(UnitName(unit)));

    m_pList = new QListWidget(this);
    m_pList->setAccessibleName(QStringLiteral("Conditions"));

    m_pName = new QLineEdit(this);
    m_pName->setMaxLength(kMaxNameLength);
    QStringList common;
    for (const char16_t* name : kCommonConditions)
        common << QString::fromUtf16(name);
    auto* completer = new QCompleter(common, m_pName);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_pName->setCompleter(completer);

    m_pRounds = new QSpinBox(this);
    m_pRounds->setRange(0, kMaxRounds);
    m_pRounds->setSpecialValueText(QStringLiteral("until removed"));

    m_pTiming = new QComboBox(this);
    m_pTiming->addItem(QStringLiteral("end of turn"));
    m_pTiming->addItem(QStringLiteral("start of turn"));
    m_pTimer = new QComboBox(this);
    for (int i = 0; i < g_nUnits; ++i) {
        m_pTimer->addItem(UnitName(*g_byIni[i]),
                          QVariant::fromValue<qulonglong>(g_byIni[i]->m_nSerial));
        if (g_byIni[i] == &unit)
            m_pTimer->setCurrentIndex(i);
    }
    m_pSecret = new QCheckBox(QStringLiteral("&Secret: hidden from the players"), this);

    m_pAdd = new QPushButton(QStringLiteral("&Add"), this);
    m_pRemove = new QPushButton(QStringLiteral("&Remove"), this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* form = new QFormLayout;
    form->addRow(LabelFor(QStringLiteral("&Name:"), m_pName, this), m_pName);
    form->addRow(LabelFor(QStringLiteral("R&ounds:"), m_pRounds, this), m_pRounds);
    form->addRow(LabelFor(QStringLiteral("Counted at the &timing:"), m_pTiming, this), m_pTiming);
    form->addRow(LabelFor(QStringLiteral("Of the t&urn of:"), m_pTimer, this), m_pTimer);
    form->addRow(m_pSecret);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pRemove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelFor(QStringLiteral("&Conditions:"), m_pList, this));
    layout->addWidget(m_pList, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(close);

    connect(m_pName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(m_pName, &QLineEdit::returnPressed, this, [this] { AddCondition(); });
    connect(m_pRounds, &QSpinBox::valueChanged, this, [this] { UpdateButtons(); });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddCondition(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { RemoveCondition(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the name box adds; it must not close the dialog.
    m_pAdd->setAutoDefault(false);
    m_pRemove->setAutoDefault(false);
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);

    Refill();
    m_pName->setFocus();
}

void CConditionsEditor::Refill() {
    const int row = m_pList->currentRow();
    m_pList->clear();
    for (const Condition& condition : m_unit.m_conditions) {
        QString text = ConditionLabel(condition);
        if (condition.roundsLeft > 0 && condition.timer) {
            text +=
                QStringLiteral(" (%1 of %2's turn)")
                    .arg(condition.timing == ConditionTiming::StartOfTurn ? QStringLiteral("start")
                                                                          : QStringLiteral("end"),
                         UnitName(*condition.timer));
        }
        if (condition.secret)
            text += QStringLiteral(", secret");
        m_pList->addItem(text);
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(std::clamp(row, 0, m_pList->count() - 1));
    UpdateButtons();
}

void CConditionsEditor::UpdateButtons() {
    m_pAdd->setEnabled(!m_pName->text().trimmed().isEmpty());
    m_pRemove->setEnabled(m_pList->currentRow() >= 0);
    const bool timed = m_pRounds->value() > 0;
    m_pTiming->setEnabled(timed);
    m_pTimer->setEnabled(timed);
}

void CConditionsEditor::AddCondition() {
    const QString name = m_pName->text().trimmed();
    if (name.isEmpty() || !m_handlers.addCondition)
        return;
    Condition condition;
    condition.name = name.toStdU16String();
    condition.roundsLeft = m_pRounds->value();
    condition.timing =
        m_pTiming->currentIndex() == 1 ? ConditionTiming::StartOfTurn : ConditionTiming::EndOfTurn;
    // The timing unit by its serial: the list of units was made when the editor opened.
    const qulonglong timer = m_pTimer->currentData().toULongLong();
    for (int i = 0; i < g_nUnits && condition.roundsLeft > 0; ++i) {
        if (g_bySlot[i]->m_nSerial == timer)
            condition.timer = g_bySlot[i];
    }
    condition.secret = m_pSecret->isChecked();
    m_handlers.addCondition(m_unit, std::move(condition));
    m_pName->clear();
    Refill();
    m_pList->setCurrentRow(m_pList->count() - 1);
    m_pName->setFocus();
}

void CConditionsEditor::RemoveCondition() {
    const int row = m_pList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_unit.m_conditions.size()) ||
        !m_handlers.removeCondition)
        return;
    m_handlers.removeCondition(m_unit, row);
    Refill();
}
