// The main window's board as screen readers see it: a list with one item a card, in card order,
// each read as the battle list reads its unit and placed at the card's rectangle on the screen.
// Cards off the shown page are there too, marked off-screen. Nothing drawn changes.
//
// No toolkit type shows here, so the main window's code keeps to the platform layer.
#pragma once

#include <functional>
#include <memory>

class CBattle;
class CWnd;

class CBoardCards {
public:
    CBoardCards();
    ~CBoardCards();

    CBoardCards(const CBoardCards&) = delete;
    CBoardCards& operator=(const CBoardCards&) = delete;

    // `board` is the control the cards are painted on; `firstSlot` gives the card slot at the top
    // left of the shown page.
    void Expose(CWnd& board, std::function<int()> firstSlot);
    // Every change of the battle reaches the cards from now on, until this ends.
    void Follow(const CBattle& battle);
    // Tells screen readers which cards came, went or read differently since the last call.
    void BattleChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
