// The program's commands, each one action with its name and keys, shared by every window and menu
// that offers it: a command, its key and its menu entry are defined here once.
//
// What a command does is the owner's; nothing here knows a battle. A window given a command's keys
// acts on them before its focused control does, so an entry box's own Ctrl+Z gives way to the
// battle's, but only once a screen reader has let the key through (see window_keys.h). A window
// may also wrap every command started from it, to take the keyboard back afterwards.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QWidget;

enum class Command {
    PlayerView,
    SharePlayerView, // starts sharing the player view with the players' browsers, or stops
    BattleList,
    BattleLog,
    Save,
    SaveAs,
    Open,
    OpenRecent, // opens its menu; the owner gives the menu
    AddUnitsFromFile,
    Undo,
    Redo,
    NextStep,
    NewBattle,
    PreviewPortrait, // the portrait the next units get, as the preview box's click chooses it
    GiveTurn,        // the unit the battle list has selected acts now; the list has its key
    About,
};

class CCommands {
public:
    // `byKey` tells a command started by its key from one chosen in a menu.
    using Run = std::function<void(Command, bool byKey)>;
    using Around = std::function<void(const std::function<void()>& command)>;

    explicit CCommands(Run run);
    ~CCommands();

    CCommands(const CCommands&) = delete;
    CCommands& operator=(const CCommands&) = delete;

    QAction* Action(Command command) const;
    std::u16string Text(Command command) const;
    void SetText(Command command, const std::u16string& text);
    void SetEnabled(Command command, bool enabled);
    void SetMenu(Command command, QMenu* menu);

    // The keys of `commands` act in `window` and its controls, ahead of the focused control.
    // A window given keys twice keeps both sets.
    void GiveKeys(QWidget* window, std::initializer_list<Command> commands);
    // Every command started while `window` is the active window runs inside `around`.
    void RunAround(QWidget* window, Around around);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
