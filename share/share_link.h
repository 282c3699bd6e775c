// The main window's handle on sharing the players' view with the table's browsers: the Share
// Player View command starts serving and shows the Share window, and the same command again stops.
// Every change of the battle reaches the server as what the players may see, filtered here, on the
// window's thread, before anything leaves it.
//
// No toolkit type shows here, so the main window's code keeps to the platform layer.
#pragma once

#include <memory>

class CBattle;
class CShareServer;
class CShareWindow;
class CWnd;
struct BattleSnapshot;

class CShareLink {
public:
    CShareLink();
    ~CShareLink();

    CShareLink(const CShareLink&) = delete;
    CShareLink& operator=(const CShareLink&) = delete;

    // Every change of the battle reaches the browsers from now on, until this handle ends.
    void Follow(const CBattle& battle);
    // A battle shown without a change, as a restored one is.
    void Show(const BattleSnapshot& battle);
    // Starts sharing and shows the Share window over `owner`, or stops sharing when it runs.
    // A failure to start is told in a message box.
    void Toggle(CWnd& owner);
    bool IsSharing() const;

    CShareServer& Server() const;
    // The Share window once made, null before.
    CShareWindow* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
