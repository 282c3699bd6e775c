// The player view: a window for the table's screen that shows every unit in initiative order
// with its portrait and name, marks whose turn it is and who is next, and greys out the dead.
//
// It paints only from the roster and never shows damage, maximum or initiative numbers: those
// belong to the game master. It changes nothing itself: the keys of a presenter's remote ask its
// owner for the next step, and the owner tells it of every change of the battle through
// BattleChanged. It is a top-level window owned by the main window, so a modal run of the main
// window lets it take input, and it closes with the main window.
#pragma once

#include "player_view/portrait_cache.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CUnit;
class QPainter;

class CPlayerView : public QWidget {
public:
    static constexpr int kNormalWidth = 960;
    static constexpr int kNormalHeight = 600;

    explicit CPlayerView(QWidget* mainWindow);

    // Opens the view on the table's screen: full-screen on a screen that does not hold the main
    // window when there is one, otherwise as a normal window beside the main window. When it is
    // open already it only comes to the front. The keyboard stays with the main window.
    void ShowFor(QWidget* mainWindow);
    // The one notification of a change of the battle; the new state shows before this returns.
    void BattleChanged();
    // Called for Space, Page Down and the Right arrow.
    void SetNextStepHandler(std::function<void()> handler) { m_onNextStep = std::move(handler); }

    // The unit marked as next: the one after the current unit in initiative order, or the first
    // in order while no unit has the turn. Null without units.
    static const CUnit* NextUnit();

    const CPortraitCache& Portraits() const { return m_portraits; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ToggleFullScreen();
    void PaintCard(QPainter& painter, const CUnit& unit, const QRect& card);
    void PaintPortrait(QPainter& painter, const CUnit& unit, const QRect& box);

    std::function<void()> m_onNextStep;
    CPortraitCache m_portraits;
    // The window that had the keyboard when ShowFor opened the view, to hand it back should the
    // window system activate the view anyway.
    QPointer<QWidget> m_pKeepFocus;
};
