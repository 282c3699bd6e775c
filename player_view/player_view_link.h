// The main window's handle on its player view: opens the view for the main window, or brings it
// to the front, and passes on the one notification of a change of the battle.
//
// No toolkit type shows here, so the main window's code keeps to the platform layer. The view
// itself is a window owned by the main window's: it closes when that window goes, and this
// handle closes it too when it ends first.
#pragma once

#include <functional>
#include <memory>

class CBattle;
class CPlayerView;
class CWnd;

class CPlayerViewLink {
public:
    CPlayerViewLink();
    ~CPlayerViewLink();

    CPlayerViewLink(const CPlayerViewLink&) = delete;
    CPlayerViewLink& operator=(const CPlayerViewLink&) = delete;

    // The first call makes the view; nextStep then runs for the keys of a presenter's remote.
    void Open(CWnd& owner, std::function<void()> nextStep);
    // Every change of the battle reaches the view from now on, until this handle ends.
    void Follow(const CBattle& battle);
    // Does nothing while there is no view.
    void BattleChanged();
    // The view once opened, null before and after its owner has gone.
    CPlayerView* View() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
