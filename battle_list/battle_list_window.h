// The battle list: a window that shows the battle as a table, one row a unit in initiative order,
// and runs every action on it from the keyboard, for a game master who prefers keys or uses a
// screen reader.
//
// It is a top-level window owned by the main window, like the player view: a modal run of the
// main window lets it take input, a modal dialog blocks it as it blocks the main window, and it
// closes with the main window. Its keys ask the main window for each command (BattleListHandlers),
// so every change is the same undoable step as the same action there; the main window tells it
// of every change through BattleChanged. The selection follows its unit through every change of
// the order; when the unit goes, the row that took its card slot is selected.
#pragma once

#include "battle_list/battle_list_link.h"
#include "battle_list/battle_list_model.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QVBoxLayout;
class QTableView;
class QTimer;
class CConditionsEditor;
class CWindowKeys;

class CBattleListWindow : public QWidget {
public:
    static constexpr int kNormalWidth = 520;
    static constexpr int kNormalHeight = 460;

    CBattleListWindow(QWidget* mainWindow, BattleListHandlers handlers);

    // Opens the list beside the main window where the screen has room, or brings it to the front.
    void ShowFor(QWidget* mainWindow, bool takeKeyboard);
    // The one notification of a change of the battle; the list shows it before this returns.
    // `ended` names the conditions the last step ended and `uncounted` those it left without
    // their count, for the status line, which keeps them until the next notification.
    void BattleChanged(const std::vector<std::u16string>& ended = {},
                       const std::vector<std::u16string>& uncounted = {});

    QTableView* Table() const { return m_pTable; }
    CBattleListModel* Model() { return &m_model; }
    // The line that counts the units and says who acts now and who is next.
    QLabel* StatusLine() const { return m_pStatus; }
    // The unit of the current row, null without one.
    CUnit* SelectedUnit() const;
    // The units of every selected row in initiative order; the current row's unit when no row
    // is selected.
    std::vector<CUnit*> SelectedUnits() const;
    // Selects the row of the unit in that card slot.
    void SelectSlot(int slot);
    // Opens the box that damages or heals the selected units by an amount, with `typed` already
    // in it, and returns when it closes.
    void AskAmount(const QString& typed = {});
    // Opens the editor of the selected units' conditions, or of these units', and returns when it
    // closes.
    void EditConditions();
    void EditConditions(const std::vector<CUnit*>& units);
    // Opens the box that sets the maximum damage, or the base initiative, of the selected units,
    // and returns when it closes.
    void AskMaximum();
    void AskBase();

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       std::function<void()> run);
    // A menu bar with every command, the main window's Open Recent and About.
    void AddMenuBar(QVBoxLayout& layout);
    void RunOnSelected(UnitCommand command);
    // Runs a command on every selected unit as one step; on a lone unit, as RunOnSelected.
    void RunOnAllSelected(UnitsCommand command);
    void GroupSelected(bool group);
    using SetValue = std::function<void(const std::vector<CUnit*>&, int)>;
    void AskValue(const QString& title, const QString& label, const SetValue& set);
    void TakeKeyboard();
    // Runs a command and, when the list had the keyboard, gives it back to the list after
    // whatever the command showed.
    void KeepingTheKeyboard(const std::function<void()>& command);
    void FitNameColumn();
    // The size and place the user last left the list at, when a screen still holds it.
    std::optional<QRect> KeptGeometry() const;
    void KeepGeometry();
    void SayCurrentRow();
    void RememberSelection();
    void RestoreSelection();
    bool SelectionLostAUnit() const;
    void UpdateStatus();

    BattleListHandlers m_handlers;
    CBattleListModel m_model;
    QTableView* m_pTable = nullptr;
    QLabel* m_pStatus = nullptr;
    // The list's own keys; the program's commands bring theirs.
    CWindowKeys* m_pKeys = nullptr;
    // The current unit, by serial and by card slot: a unit made again by undo keeps its slot.
    std::uint64_t m_nSelectedSerial = 0;
    int m_nSelectedSlot = -1;
    // Every selected unit the same way, while more than the current one is selected.
    std::vector<std::pair<std::uint64_t, int>> m_selectedOthers;
    std::vector<std::u16string> m_ended;
    std::vector<std::u16string> m_uncounted;
    QAction* m_pGroupByName = nullptr;
    QAction* m_pSkipDead = nullptr;
    QTimer* m_pSaySelection = nullptr;
    bool m_bRefreshing = false;
    bool m_bGeometryProblemTold = false;
    // Told of every change of the battle while it is open.
    QPointer<CConditionsEditor> m_pEditor;
};
