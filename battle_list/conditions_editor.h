// The editor of one unit's conditions, opened from the battle list: the unit's conditions with
// their rounds left, and a row to give a new one (a name with completion from the common ones or
// typed freely, rounds, the timing and its unit, secrecy) or take the selected one away.
//
// Each Add and Remove is a step of the battle at once, through the list's handlers, so undo takes
// them back one by one; the editor only reads the roster.
#pragma once

#include "battle_list/battle_list_link.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class CConditionsEditor : public QDialog {
public:
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxRounds = 999;

    CConditionsEditor(QWidget* parent, CUnit& unit, const BattleListHandlers& handlers);

    QLineEdit* NameBox() const { return m_pName; }
    QSpinBox* RoundsBox() const { return m_pRounds; }
    QComboBox* TimingBox() const { return m_pTiming; }
    QComboBox* TimerBox() const { return m_pTimer; }
    QCheckBox* SecretBox() const { return m_pSecret; }
    QListWidget* List() const { return m_pList; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* RemoveButton() const { return m_pRemove; }

private:
    void Refill();
    void AddCondition();
    void RemoveCondition();
    void UpdateButtons();

    CUnit& m_unit;
    const BattleListHandlers& m_handlers;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pName = nullptr;
    QSpinBox* m_pRounds = nullptr;
    QComboBox* m_pTiming = nullptr;
    QComboBox* m_pTimer = nullptr;
    QCheckBox* m_pSecret = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
};
