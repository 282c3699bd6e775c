/*
 * A dialog that lists the conditions of one or more units and edits them through a row of fields
 * below the list. It remembers units by card slot and looks them up again at each use, because
 * undo may make a unit anew. Adding, changing and removing go out through the handlers, after
 * which Refill rebuilds the list and m_entries together, one entry per row. m_filledFrom holds the
 * condition the row was filled from and decides whether Enter in the rounds box changes that one
 * or adds another. BattleChanged brings the whole dialog in line with the battle.
 */
#include "battle_list/conditions_editor.h"

#include "battle_list/unit_sentence.h"
#include "commands/commands.h"
#include "platform/message_box.h"
#include "roster/roster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The timer box's entry for "the turn of whichever unit holds the condition".
constexpr int kOwnTurn = -1;

QLabel* LabelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy takes the label's text as its name for screen readers, and Alt+letter to it.
    label->setBuddy(buddy);
    return label;
}

// The common conditions as the translation tools find them, in the roster's order; each is
// offered in the user's language.
constexpr const char* kCommonConditionSources[] = {
    QT_TRANSLATE_NOOP("Conditions", "Blinded"),       QT_TRANSLATE_NOOP("Conditions", "Charmed"),
    QT_TRANSLATE_NOOP("Conditions", "Deafened"),      QT_TRANSLATE_NOOP("Conditions", "Exhaustion"),
    QT_TRANSLATE_NOOP("Conditions", "Frightened"),    QT_TRANSLATE_NOOP("Conditions", "Grappled"),
    QT_TRANSLATE_NOOP("Conditions", "Incapacitated"), QT_TRANSLATE_NOOP("Conditions", "Invisible"),
    QT_TRANSLATE_NOOP("Conditions", "Paralyzed"),     QT_TRANSLATE_NOOP("Conditions", "Petrified"),
    QT_TRANSLATE_NOOP("Conditions", "Poisoned"),      QT_TRANSLATE_NOOP("Conditions", "Prone"),
    QT_TRANSLATE_NOOP("Conditions", "Restrained"),    QT_TRANSLATE_NOOP("Conditions", "Stunned"),
    QT_TRANSLATE_NOOP("Conditions", "Unconscious"),
};
// Only the lengths are compared. The text looked up at run time comes from kCommonConditions, so a
// name altered in one array must be altered in the other too, or its translation is no longer
// found.
static_assert(std::size(kCommonConditionSources) == std::size(kCommonConditions));

// translate looks its source text up as UTF-8 bytes, hence the conversion of each UTF-16 name. The
// converted bytes live until the call is done.
QStringList CommonConditions() {
    QStringList names;
    for (const char16_t* name : kCommonConditions)
        names << QCoreApplication::translate("Conditions",
                                             QString::fromUtf16(name).toUtf8().constData());
    return names;
}

// Enter on the number pad carries the keypad modifier, which is masked out. With Shift, Ctrl or
// Alt held the key is not taken as Enter here.
bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Rounds that keep what was typed in sight, "3.5" or "-2" as much as "3", so that it is refused
// with its reason when the condition is given. A spin box drops such a key without a word, and
// "3.5" typed blind would read as 35.
class CRoundsBox : public QSpinBox {
public:
    // Bounds the text that is kept although it is no valid number; beyond this length the spin
    // box's own refusal stands.
    static constexpr int kMaxTypedLength = 8;

    using QSpinBox::QSpinBox;

protected:
    // Intermediate lets the text stay in the box without making it acceptable. "3.5" is invalid to
    // the spin box but three characters long, so it stays, and hasAcceptableInput still answers
    // false for FromTheRow. An invalid text of nine characters is refused as usual.
    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state == QValidator::Invalid && text.size() <= kMaxTypedLength)
            return QValidator::Intermediate;
        return state;
    }

    void focusOutEvent(QFocusEvent* event) override {
        // Leaving the box would put the last whole number back in silence; the refusal comes
        // when the condition is given.
        const QString typed = lineEdit()->text();
        // Both the text and this answer must be read before the base class runs, since it corrects
        // the text as the focus leaves.
        const bool refused = !hasAcceptableInput();
        QSpinBox::focusOutEvent(event);
        if (refused)
            lineEdit()->setText(typed);
    }
};

} // namespace

CConditionsEditor::CConditionsEditor(QWidget* parent, const std::vector<CUnit*>& units,
                                     const BattleListHandlers& handlers)
    : QDialog(parent), m_handlers(handlers) {
    // Slots are stored, not the pointers passed in, which may not outlive an undo.
    for (const CUnit* unit : units)
        m_slots.push_back(unit->m_nSlot);

    m_pList = new QListWidget(this);
    m_pList->setAccessibleName(QCoreApplication::translate("ConditionsEditor", "Conditions"));

    m_pName = new QLineEdit(this);
    m_pName->setMaxLength(kMaxNameLength);
    auto* completer = new QCompleter(CommonConditions(), m_pName);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Completed in the box as it is typed, the rest selected: typing on replaces it, Enter takes
    // it, with no list popping up over the row.
    completer->setCompletionMode(QCompleter::InlineCompletion);
    m_pName->setCompleter(completer);

    m_pRounds = new CRoundsBox(this);
    // 0 is the lowest value, and a spin box shows its special text at the lowest value: 0 rounds
    // therefore reads "until removed".
    m_pRounds->setRange(0, kMaxRounds);
    m_pRounds->setSpecialValueText(
        QCoreApplication::translate("ConditionsEditor", "until removed"));

    // The order of the two entries matters: FillTheRowFrom and FromTheRow take index 1 as the
    // start of the turn and index 0 as its end.
    m_pTiming = new QComboBox(this);
    m_pTiming->addItem(QCoreApplication::translate("ConditionsEditor", "end of turn"));
    m_pTiming->addItem(QCoreApplication::translate("ConditionsEditor", "start of turn"));
    m_pTimer = new QComboBox(this);
    m_pSecret = new QCheckBox(
        QCoreApplication::translate("ConditionsEditor", "&Secret: hidden from the players"), this);

    m_pHint = new QLabel(this);
    // The hint contains condition and unit names as the user typed them; as plain text, no part of
    // them can be taken for markup.
    m_pHint->setTextFormat(Qt::PlainText);
    m_pHint->setWordWrap(true);

    m_pAdd = new QPushButton(QCoreApplication::translate("ConditionsEditor", "&Add"), this);
    m_pChange = new QPushButton(QCoreApplication::translate("ConditionsEditor", "C&hange"), this);
    m_pChange->setAccessibleDescription(QCoreApplication::translate(
        "ConditionsEditor", "Puts the row in place of the selected condition"));
    m_pRemove = new QPushButton(QCoreApplication::translate("ConditionsEditor", "&Remove"), this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* form = new QFormLayout;
    form->addRow(LabelFor(QCoreApplication::translate("ConditionsEditor", "&Name:"), m_pName, this),
                 m_pName);
    form->addRow(
        LabelFor(QCoreApplication::translate("ConditionsEditor", "R&ounds:"), m_pRounds, this),
        m_pRounds);
    form->addRow(
        LabelFor(QCoreApplication::translate("ConditionsEditor", "Counted at the &timing:"),
                 m_pTiming, this),
        m_pTiming);
    form->addRow(LabelFor(QCoreApplication::translate("ConditionsEditor", "Of the t&urn of:"),
                          m_pTimer, this),
                 m_pTimer);
    form->addRow(m_pSecret);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pChange);
    buttons->addWidget(m_pRemove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        LabelFor(QCoreApplication::translate("ConditionsEditor", "&Conditions:"), m_pList, this));
    layout->addWidget(m_pList, 1);
    layout->addLayout(form);
    layout->addWidget(m_pHint);
    layout->addLayout(buttons);
    layout->addWidget(close);

    connect(m_pName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // textEdited comes from the user's edits only. The setText calls in FillTheRowFrom and
    // TakeTheCompletion do not come through here, so they keep the link to the condition.
    connect(m_pName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Another name makes the row a new condition; the one it was filled from stays as it is.
        const Condition* from = m_filledFrom ? ConditionOf(*m_filledFrom) : nullptr;
        // Letter case and outer blanks do not make another name: " stunned" still means the listed
        // "Stunned", while "Stun" breaks the link and Enter will then add.
        if (from && text.trimmed().compare(QStringView(from->name.Text()).toString(),
                                           Qt::CaseInsensitive) != 0) {
            m_filledFrom.reset();
            UpdateButtons();
        }
    });
    connect(m_pRounds, &QSpinBox::valueChanged, this, [this] { UpdateButtons(); });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] {
        // The user's choice of a condition fills the row from it, ready to change; a list made
        // again after a change leaves the row as the user left it.
        const std::optional<Entry> entry = SelectedEntry();
        // Rows are also selected by code, as in AddCondition; asking for the list's focus as well
        // keeps such a selection from overwriting the row while the user is in another field.
        if (!m_bRefilling && entry && m_pList->hasFocus())
            FillTheRowFrom(*entry);
        UpdateButtons();
    });
    // Clicking the row that is already current does not change it and sends no currentRowChanged,
    // so a click is handled on its own. This lets the user fill the row again from the same
    // condition.
    connect(m_pList, &QListWidget::itemClicked, this, [this] {
        if (const std::optional<Entry> entry = SelectedEntry())
            FillTheRowFrom(*entry);
    });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddCondition(); });
    connect(m_pChange, &QPushButton::clicked, this, [this] { ChangeCondition(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { RemoveCondition(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter belongs to the row: no button may take it as the dialog's default.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The filter sees the keys before these widgets do, which lets eventFilter give Enter and
    // Delete their own meaning here.
    m_pName->installEventFilter(this);
    m_pRounds->installEventFilter(this);
    m_pList->installEventFilter(this);
    // The battle's undo and redo, ahead of the boxes' own undo of their text.
    if (m_handlers.commands)
        m_handlers.commands->GiveKeys(this, {Command::Undo, Command::Redo});

    // Fills the title, the timer box and the list for the first time, so it has to come after all
    // the widgets are made.
    BattleChanged();
    m_pName->setFocus();
}

void CConditionsEditor::BattleChanged() {
    // A unit made again by undo keeps its card slot; a unit that went takes the editor with it.
    for (int slot : m_slots) {
        // One missing unit closes the dialog even if others remain. Returning here also keeps the
        // steps below from reading g_bySlot at a slot that no longer holds a unit.
        if (slot >= g_nUnits) {
            reject();
            return;
        }
    }
    // Undo may have put other conditions where the row's one was.
    m_filledFrom.reset();
    UpdateTitle();
    RefillTimers();
    Refill();
}

// The pointers are looked up afresh at each call and are meant for use at once, not for keeping
// across changes of the battle.
std::vector<CUnit*> CConditionsEditor::Units() const {
    std::vector<CUnit*> units;
    for (int slot : m_slots) {
        if (slot < g_nUnits)
            units.push_back(g_bySlot[slot]);
    }
    return units;
}

void CConditionsEditor::UpdateTitle() {
    // The slot is used without a check, since BattleChanged has just made sure that it is in use.
    if (m_slots.size() == 1) {
        setWindowTitle(QCoreApplication::translate("ConditionsEditor", "Conditions - %1")
                           .arg(UnitName(*g_bySlot[m_slots.front()])));
    } else {
        const int count = static_cast<int>(m_slots.size());
        setWindowTitle(QCoreApplication::translate("ConditionsEditor", "Conditions - %n units",
                                                   nullptr, count));
    }
}

void CConditionsEditor::RefillTimers() {
    // The units change with the battle; the choice stays on its card slot.
    const int chosen = m_pTimer->count() > 0 ? m_pTimer->currentData().toInt() : kOwnTurn;
    // With one unit there is no "own turn" entry, so its own slot stands in. On the first fill for
    // a unit at slot 2, the box is empty and `chosen` is -1; that is not found, and the fallback
    // selects slot 2.
    const int fallback = m_slots.size() == 1 ? m_slots.front() : kOwnTurn;
    m_pTimer->clear();
    if (m_slots.size() > 1)
        m_pTimer->addItem(QCoreApplication::translate("ConditionsEditor", "each unit's own"),
                          kOwnTurn);
    // Units are listed in initiative order but carry their card slot as data, so a choice is found
    // again after the order changes.
    for (int i = 0; i < g_nUnits; ++i)
        m_pTimer->addItem(UnitName(*g_byIni[i]), g_byIni[i]->m_nSlot);
    int index = m_pTimer->findData(chosen);
    if (index < 0)
        index = m_pTimer->findData(fallback);
    // findData gives -1 for an entry that is not there; the first entry is taken then.
    m_pTimer->setCurrentIndex(std::max(index, 0));
}

// Null means that the entry no longer points at a condition, its slot or its index being out of
// range. The pointer leads into the unit's own vector and holds only until that vector changes.
const Condition* CConditionsEditor::ConditionOf(const Entry& entry) const {
    if (entry.slot < 0 || entry.slot >= g_nUnits)
        return nullptr;
    const std::vector<Condition>& conditions = g_bySlot[entry.slot]->m_conditions;
    if (entry.index < 0 || entry.index >= static_cast<int>(conditions.size()))
        return nullptr;
    return &conditions[static_cast<std::size_t>(entry.index)];
}

// The current row is -1 when nothing is selected. The entry is also checked against the battle, so
// a caller that gets one may use its slot and, until the next change, its condition.
std::optional<CConditionsEditor::Entry> CConditionsEditor::SelectedEntry() const {
    const int row = m_pList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_entries.size()) || !ConditionOf(m_entries[row]))
        return std::nullopt;
    return m_entries[static_cast<std::size_t>(row)];
}

void CConditionsEditor::Refill() {
    // The selection and its row must be read before the list and m_entries are cleared.
    const std::optional<Entry> selected = SelectedEntry();
    const int row = m_pList->currentRow();
    // While this is set, the selection changes caused by clearing and refilling do not copy a
    // condition into the row the user may be typing in.
    m_bRefilling = true;
    m_pList->clear();
    m_entries.clear();
    for (const CUnit* unit : Units()) {
        for (std::size_t i = 0; i < unit->m_conditions.size(); ++i) {
            const Condition& condition = unit->m_conditions[i];
            QString text =
                m_slots.size() > 1
                    ? QCoreApplication::translate("ConditionsEditor", "%1: ").arg(UnitName(*unit))
                    : QString();
            text += ConditionLabel(condition);
            // A turn is named only for a condition that counts down and has a timer; one that
            // lasts until removed has no turn to tell.
            if (condition.roundsLeft > 0 && condition.timer) {
                text +=
                    (condition.timing == ConditionTiming::StartOfTurn
                         ? QCoreApplication::translate("ConditionsEditor", " (start of %1's turn)")
                         : QCoreApplication::translate("ConditionsEditor", " (end of %1's turn)"))
                        .arg(UnitName(*condition.timer));
            }
            if (condition.secret)
                text += QCoreApplication::translate("ConditionsEditor", ", secret");
            m_pList->addItem(text);
            // Added in the same step as the list item, so row n of the list is always
            // m_entries[n].
            m_entries.push_back({unit->m_nSlot, static_cast<int>(i)});
        }
    }
    // An entry is a slot and an index, not a particular condition. After index 1 of three is
    // removed, the same entry still exists and now means the condition that followed, so the
    // selection lands there.
    const auto kept =
        selected ? std::find(m_entries.begin(), m_entries.end(), *selected) : m_entries.end();
    if (kept != m_entries.end())
        m_pList->setCurrentRow(static_cast<int>(kept - m_entries.begin()));
    else if (m_pList->count() > 0)
        m_pList->setCurrentRow(std::clamp(row, 0, m_pList->count() - 1));
    m_bRefilling = false;
    UpdateButtons();
}

void CConditionsEditor::UpdateButtons() {
    const bool named = !m_pName->text().trimmed().isEmpty();
    const std::optional<Entry> selected = SelectedEntry();
    m_pAdd->setEnabled(named);
    m_pChange->setEnabled(named && selected);
    m_pRemove->setEnabled(selected.has_value());
    // With 0 rounds nothing is counted, so neither the timing nor the timer has a meaning and both
    // are disabled.
    const bool timed = m_pRounds->value() > 0;
    m_pTiming->setEnabled(timed);
    m_pTimer->setEnabled(timed);

    QString hint;
    // The first test is needed because two empty optionals compare equal. A match with the
    // selection also means that the condition exists, so it is read without a null check.
    // EnterInRounds decides by the same test; the two must agree for the hint to tell what Enter
    // does.
    if (m_filledFrom && m_filledFrom == selected) {
        const Condition& condition = *ConditionOf(*m_filledFrom);
        const QString name = QStringView(condition.name.Text()).toString();
        hint = m_slots.size() > 1
                   ? QCoreApplication::translate(
                         "ConditionsEditor",
                         "Enter in Rounds changes %1 on %2; Add gives it as a new condition.")
                         .arg(name, UnitName(*g_bySlot[m_filledFrom->slot]))
                   : QCoreApplication::translate(
                         "ConditionsEditor",
                         "Enter in Rounds changes %1; Add gives it as a new condition.")
                         .arg(name);
    } else if (m_slots.size() > 1) {
        hint = QCoreApplication::translate("ConditionsEditor",
                                           "Enter in Rounds gives the condition to all %1 units.")
                   .arg(m_slots.size());
    } else {
        hint =
            QCoreApplication::translate("ConditionsEditor", "Enter in Rounds adds the condition.");
    }
    m_pHint->setText(hint);
    // Heard as the box takes the focus.
    m_pRounds->setAccessibleDescription(hint);
}

// Setting the fields runs UpdateButtons through their signals while m_filledFrom still has its old
// value. It is set last and the buttons updated once more, so the hint names the right condition.
void CConditionsEditor::FillTheRowFrom(const Entry& entry) {
    const Condition* condition = ConditionOf(entry);
    if (!condition)
        return;
    m_pName->setText(QStringView(condition->name.Text()).toString());
    m_pRounds->setValue(condition->roundsLeft);
    m_pTiming->setCurrentIndex(condition->timing == ConditionTiming::StartOfTurn ? 1 : 0);
    // With several units, a condition timed by its own holder is shown as "each unit's own". One
    // held at slot 4 and timed by slot 4 gives that entry, while one timed by slot 1 gives the
    // unit at slot 1.
    int timer = m_slots.size() == 1 ? m_slots.front() : kOwnTurn;
    if (condition->roundsLeft > 0 && condition->timer &&
        !(m_slots.size() > 1 && condition->timer->m_nSlot == entry.slot))
        timer = condition->timer->m_nSlot;
    m_pTimer->setCurrentIndex(std::max(m_pTimer->findData(timer), 0));
    m_pSecret->setChecked(condition->secret);
    m_filledFrom = entry;
    UpdateButtons();
}

// The inline completion is already part of the box's text, only selected: after typing "stu" the
// text may be "stunned", which becomes "Stunned" here. An empty name keeps the focus where it is.
void CConditionsEditor::TakeTheCompletion() {
    QString name = m_pName->text().trimmed();
    if (name.isEmpty())
        return;
    // A common name typed in other letters reads as the common one.
    for (const QString& common : CommonConditions()) {
        if (name.compare(common, Qt::CaseInsensitive) == 0)
            name = common;
    }
    if (m_pName->text() != name)
        m_pName->setText(name);
    // The completed part is still selected if the text was not set anew; it is released so that
    // later typing does not replace it.
    m_pName->deselect();
    m_pName->end(false);
    m_pRounds->setFocus(Qt::TabFocusReason);
    // With the number selected, the next digit typed replaces it.
    m_pRounds->selectAll();
}

// Gives nothing when the name is blank or the rounds are not acceptable. Only the second is
// reported, with the text as typed and the focus put back on it; callers simply stop.
std::optional<Condition> CConditionsEditor::FromTheRow() {
    const QString name = m_pName->text().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (!m_pRounds->hasAcceptableInput()) {
        const QString typed = m_pRounds->text();
        MessageBoxReport(u"Vornik",
                         QCoreApplication::translate(
                             "Messages",
                             "Vornik cannot give the condition for \"%1\" rounds: the rounds "
                             "are a whole number from 0 to %2, and 0 lasts until the "
                             "condition is removed.")
                             .arg(typed, QString::number(kMaxRounds))
                             .toStdU16String());
        m_pRounds->setFocus(Qt::OtherFocusReason);
        m_pRounds->selectAll();
        return std::nullopt;
    }
    Condition condition;
    condition.name = name.toStdU16String();
    condition.roundsLeft = m_pRounds->value();
    condition.timing =
        m_pTiming->currentIndex() == 1 ? ConditionTiming::StartOfTurn : ConditionTiming::EndOfTurn;
    const int timer = m_pTimer->currentData().toInt();
    // Slot -1, the own-turn entry, sets no timer here, and neither does a condition without
    // rounds.
    if (condition.roundsLeft > 0 && timer >= 0 && timer < g_nUnits)
        condition.timer = g_bySlot[timer];
    condition.secret = m_pSecret->isChecked();
    return condition;
}

// Enter in the name box leads here, and a second Enter gives the condition. Whether that changes
// or adds depends on the selection still being the condition that the row came from.
void CConditionsEditor::EnterInRounds() {
    if (m_pName->text().trimmed().isEmpty()) {
        // Nothing to give yet: the name comes first.
        m_pName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_filledFrom && m_filledFrom == SelectedEntry())
        ChangeCondition();
    else
        AddCondition();
}

void CConditionsEditor::AddCondition() {
    if (!m_handlers.addCondition)
        return;
    std::optional<Condition> condition = FromTheRow();
    if (!condition)
        return;
    const std::vector<CUnit*> units = Units();
    // All of them or none, as one step; the row stays as typed, for once one is taken away.
    const auto full = std::find_if(units.begin(), units.end(), [](const CUnit* u) {
        return u->m_conditions.size() >= static_cast<std::size_t>(kMaxConditionsPerUnit);
    });
    if (full != units.end()) {
        MessageBoxReport(u"Vornik",
                         QCoreApplication::translate(
                             "Messages", "Vornik cannot give %1 another condition: a unit has at "
                                         "most %2 conditions. Remove one first.")
                             .arg(QStringView((*full)->m_strName.Text()).toString(),
                                  QString::number(kMaxConditionsPerUnit))
                             .toStdU16String());
        m_pName->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_handlers.addCondition(units, std::move(*condition));
    Refill();
    // The link goes before the name is cleared: clearing runs UpdateButtons through textChanged,
    // and the hint then already speaks of adding.
    m_filledFrom.reset();
    m_pName->clear();
    m_pList->setCurrentRow(m_pList->count() - 1);
    m_pName->setFocus();
}

void CConditionsEditor::ChangeCondition() {
    // The entry is copied before the handler runs and serves afterwards to find the condition
    // again, which relies on a changed condition keeping its slot and index.
    const std::optional<Entry> entry = SelectedEntry();
    if (!entry || !m_handlers.changeCondition)
        return;
    std::optional<Condition> condition = FromTheRow();
    if (!condition)
        return;
    m_handlers.changeCondition(*g_bySlot[entry->slot], entry->index, std::move(*condition));
    Refill();
    // The same condition, in its place, ready to be changed again.
    const auto at = std::find(m_entries.begin(), m_entries.end(), *entry);
    // A BattleChanged during the handler would have reset m_filledFrom, so it is set again here; a
    // further Enter in the rounds box then changes the same condition instead of adding one.
    if (at != m_entries.end()) {
        // Set so that selecting the row does not fill the fields again from the list.
        m_bRefilling = true;
        m_pList->setCurrentRow(static_cast<int>(at - m_entries.begin()));
        m_bRefilling = false;
        m_filledFrom = *entry;
    }
    UpdateButtons();
}

void CConditionsEditor::RemoveCondition() {
    const std::optional<Entry> entry = SelectedEntry();
    if (!entry || !m_handlers.removeCondition)
        return;
    // The handler gets the unit and the index within its conditions, not the row of the list: with
    // several units the two differ. Refill then picks the next selection.
    m_handlers.removeCondition(*g_bySlot[entry->slot], entry->index);
    Refill();
}

bool CConditionsEditor::eventFilter(QObject* watched, QEvent* event) {
    // Everything but a key press passes on; past this point the event's type makes the cast below
    // valid.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Returning true stops the key here, so neither the box nor the dialog acts on the same Enter
    // again.
    if (watched == m_pName && IsEnter(key)) {
        TakeTheCompletion();
        return true;
    }
    if (watched == m_pRounds && IsEnter(key)) {
        EnterInRounds();
        return true;
    }
    // Delete acts on the selected condition only in the list and without modifiers; in the name
    // and rounds boxes it keeps its usual meaning for the text.
    if (watched == m_pList && key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
        RemoveCondition();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
