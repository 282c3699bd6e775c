// The main window's handle on its battle list: opens the list for the main window, or brings it
// to the front, and passes on the one notification of a change of the battle.
//
// The list changes nothing itself. Its keys ask the main window for a command, which runs there
// exactly as the same button, click or key of the main window, so every step is recorded in the
// one place that records steps. No toolkit type shows here, so the main window's code keeps to
// the platform layer.
#pragma once

#include "roster/condition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBattle;
class CBattleListWindow;
class CCommands;
class CUnit;
class CWnd;

// What the list asks of the main window for the unit of the selected row.
enum class UnitCommand {
    Damage,     // one damage more, as the badge's left click
    Heal,       // one damage less, as the badge's right click
    Properties, // the Properties dialog
    Remove,     // as the card's remove box
    HideOrShow, // hides the unit from the players, or shows it again
    Portrait,   // a new portrait from a picture file, as Properties' "load new image"
    Detach,     // no portrait any more, as Properties' "detach"
    RerollD20,  // a new d20 roll, as Properties' "Reroll d20"
    GiveTurn,   // the unit acts now, out of turn; the round stays
};

// What the list asks of the main window for every selected unit at once, as one step.
enum class UnitsCommand {
    Damage,     // one damage more each
    Heal,       // one damage less each
    HideOrShow, // hides them all from the players, or shows them all when all are hidden
    Remove,     // after one question when there are several
    Group,      // one initiative group
    Ungroup,    // out of their groups
    // marks them player characters, or clears the mark when all of them have it
    PlayerCharacter,
};

struct BattleListHandlers {
    // The program's commands, which the list offers by the same keys and menu entries as the
    // main window; they must outlive the list.
    CCommands* commands = nullptr;
    // Back to the main window, with the keyboard.
    std::function<void()> mainWindow;
    std::function<void(UnitCommand, CUnit&)> unit;
    std::function<void(UnitsCommand, const std::vector<CUnit*>&)> units;
    // Damage by an amount to every unit, a negative amount healing, as that many badge clicks.
    std::function<void(const std::vector<CUnit*>&, int)> damageAmount;
    // Turns the option "Roll once per group of the same name" on or off.
    std::function<void(bool)> groupByName;
    // Turns the option "Pass Over the Dead" on or off.
    std::function<void(bool)> skipDead;
    // The maximum damage, or the base initiative, of every unit at once, as one step.
    std::function<void(const std::vector<CUnit*>&, int)> setMaximum;
    std::function<void(const std::vector<CUnit*>&, int)> setBase;
    // Gives each unit its own copy of the condition, timed by the unit itself when it names no
    // timer; changes the unit's condition at that index in its place, or takes it away. Each is
    // one step.
    std::function<void(const std::vector<CUnit*>&, Condition)> addCondition;
    std::function<void(CUnit&, int index, Condition)> changeCondition;
    std::function<void(CUnit&, int index)> removeCondition;
};

class CBattleListLink {
public:
    CBattleListLink();
    ~CBattleListLink();

    CBattleListLink(const CBattleListLink&) = delete;
    CBattleListLink& operator=(const CBattleListLink&) = delete;

    // The first call makes the list. `takeKeyboard` gives it the keyboard, as when the user
    // asked for it by key; from the menu it opens beside the main window and leaves the keyboard
    // where it was.
    void Open(CWnd& owner, BattleListHandlers handlers, bool takeKeyboard);
    // Does nothing while there is no list. `ended` names the conditions the last step ended, and
    // `uncounted` those it left without their count.
    // Every change of the battle reaches the list from now on, until this handle ends.
    void Follow(const CBattle& battle);
    void BattleChanged(const std::vector<std::u16string>& ended = {},
                       const std::vector<std::u16string>& uncounted = {});
    // The list once opened, null before and after its owner has gone.
    CBattleListWindow* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
