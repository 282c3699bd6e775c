// The editor of the conditions of one or more units, opened from the battle list: their conditions
// with their rounds left, and a row to give a new one (a name completed inline from the common ones
// or typed freely, rounds, the timing and its unit, secrecy), change the selected one or take it
// away.
//
// The keys follow the row: Enter in Name takes the completion and goes on to Rounds, Enter in
// Rounds gives the condition, or changes the selected one when the row was filled from it, and
// Delete in the list takes the selected one away. Ctrl+Z and Ctrl+Y undo and redo the battle's
// steps, not the text of a box.
//
// Each Add, Change and Remove is a step of the battle at once, through the list's handlers, so undo
// takes them back one by one; the editor only reads the roster. Undo and redo make every unit anew,
// so the editor holds its units by card slot, which a unit made again keeps, and reads them again
// on every change of the battle (BattleChanged); it closes when one of them is gone.
#pragma once

#include "battle_list/battle_list_link.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class CConditionsEditor : public QDialog {
public:
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxRounds = 999;

    // `units` holds one unit or more, none twice.
    CConditionsEditor(QWidget* parent, const std::vector<CUnit*>& units,
                      const BattleListHandlers& handlers);

    // The one notification of a change of the battle, made by the editor or by undo and redo.
    void BattleChanged();

    QLineEdit* NameBox() const { return m_pName; }
    QSpinBox* RoundsBox() const { return m_pRounds; }
    QComboBox* TimingBox() const { return m_pTiming; }
    QComboBox* TimerBox() const { return m_pTimer; }
    QCheckBox* SecretBox() const { return m_pSecret; }
    QListWidget* List() const { return m_pList; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* ChangeButton() const { return m_pChange; }
    QPushButton* RemoveButton() const { return m_pRemove; }
    // Says what Enter in Rounds does now.
    QLabel* EnterHint() const { return m_pHint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A condition in the list: the card slot of its unit and its index there.
    struct Entry {
        int slot = -1;
        int index = -1;
        bool operator==(const Entry& other) const = default;
    };

    std::vector<CUnit*> Units() const;
    std::optional<Entry> SelectedEntry() const;
    const Condition* ConditionOf(const Entry& entry) const;
    void Refill();
    void RefillTimers();
    void UpdateTitle();
    void UpdateButtons();
    // The row as the user filled it, or nothing after saying why it cannot be given.
    std::optional<Condition> FromTheRow();
    void FillTheRowFrom(const Entry& entry);
    void TakeTheCompletion();
    void EnterInRounds();
    void AddCondition();
    void ChangeCondition();
    void RemoveCondition();

    std::vector<int> m_slots;
    const BattleListHandlers& m_handlers;
    std::vector<Entry> m_entries; // the list's rows
    // The condition the row was filled from, which Enter in Rounds changes; none while the row
    // describes a new one.
    std::optional<Entry> m_filledFrom;
    bool m_bRefilling = false;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pName = nullptr;
    QSpinBox* m_pRounds = nullptr;
    QComboBox* m_pTiming = nullptr;
    QComboBox* m_pTimer = nullptr;
    QCheckBox* m_pSecret = nullptr;
    QLabel* m_pHint = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pChange = nullptr;
    QPushButton* m_pRemove = nullptr;
};
