// The main window's handle on the battle log's window: opens it, or brings it to the front. No
// toolkit type shows here, so the main window's code keeps to the platform layer.
#pragma once

#include <memory>

class BattleLog;
class CBattle;
class CBattleLogWindow;
class CCommands;
class CWnd;

class CBattleLogLink {
public:
    CBattleLogLink();
    ~CBattleLogLink();

    CBattleLogLink(const CBattleLogLink&) = delete;
    CBattleLogLink& operator=(const CBattleLogLink&) = delete;

    // The first call makes the window, showing `log` and following `battle` from then on; both
    // and `commands` must outlive this handle. `takeKeyboard` gives it the keyboard, as when the
    // user asked for it by key.
    void Open(CWnd& owner, const CBattle& battle, const BattleLog& log, CCommands* commands,
              bool takeKeyboard);
    // The window once opened, null before and after its owner has gone.
    CBattleLogWindow* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
