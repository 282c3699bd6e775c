// The player view: a window for the table's screen that shows every unit the players may see in
// initiative order with its portrait, name and the conditions that are not secret, marks whose
// turn it is and who is next, greys out the dead, and shows the round once the battle has begun.
// Conditions whose cards are too small to draw them readably are left out and counted on a line
// under the cards instead.
//
// It paints only from the roster and never shows damage, maximum or initiative numbers, units
// hidden from the players or secret conditions: those belong to the game master. It changes nothing
// itself: the keys of a presenter's remote ask its owner for the next step, and the owner tells it
// of every change of the battle through BattleChanged. It is a top-level window owned by the main
// window, so a modal run of the main window lets it take input, and it closes with the main window.
#pragma once

#include "player_view/card_grid.h"
#include "player_view/portrait_cache.h"
#include "player_view/shown_battle.h"
#include "player_view/tag_fit.h"
#include "player_view/text_cache.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CUnit;
class QPainter;
class QScreen;

class CPlayerView : public QWidget {
public:
    static constexpr int kNormalWidth = 960;
    static constexpr int kNormalHeight = 600;

    explicit CPlayerView(QWidget* mainWindow);

    // Opens the view on the table's screen: full-screen on a screen that does not hold the main
    // window when there is one, otherwise as a normal window where it hides as little of the main
    // window as the screen allows. When it is open already it comes to the front, and a normal
    // window on the main window's screen goes full-screen on a table's screen that has come since.
    // Neither the keyboard nor activation leave the window that has them.
    void ShowFor(QWidget* mainWindow);
    // The one notification of a change of the battle; the new state shows before this returns.
    void BattleChanged();
    // Called for Space, Page Down and the Right arrow.
    void SetNextStepHandler(std::function<void()> handler) { m_onNextStep = std::move(handler); }

    const CPortraitCache& Portraits() const { return m_portraits; }
    const CTextCache& Texts() const { return m_texts; }
    // Off, every text is drawn afresh on every repaint; for holding the drawn texts' pixels
    // against the toolkit's own.
    void SetTextsFromPictures(bool on) { m_texts.SetEnabled(on); }

    // What sets a card apart. Every combination is drawn; the next unit may be dead too.
    struct CardLook {
        bool current = false;
        bool next = false;
        bool dead = false;
    };
    static QColor FaceColour(const CardLook& look);
    static QColor NameColour(const CardLook& look);
    static QColor TagColour(const CardLook& look);
    // The width of the frame that marks the next unit, in a view of that height.
    static int NextFrameWidth(int viewHeight, const QRect& card);

    // One unit's card as the next repaint draws it.
    struct LaidOutCard {
        const CUnit* unit = nullptr;
        CardLook look;
        QRect card;
        CardParts parts;
        QFont font;
        QStringList lines; // the name as drawn, one entry a line
        QRect nameArea;    // the lines are centred in it: the name part, less the tags under it
        QFont tagFont;
        std::vector<FittedTag> tags; // the shown conditions, none for a unit without
    };
    // The cards of the shown units in initiative order, from the roster and the view's size as
    // they are now.
    std::vector<LaidOutCard> LaidOutCards() const;
    // The least size of a name's font in a view of that height, unless the cards are too small.
    static int NameFloor(int viewHeight);
    // The same for a condition's tag.
    static int TagFloor(int viewHeight);
    // Below this size in logical pixels tags are not drawn at all, however small the cards.
    static constexpr int kLeastTagPixels = 12;

    // The round above the cards; an empty box while no unit has had the turn.
    struct LaidOutRound {
        QString text;
        QFont font;
        QRect box;
    };
    LaidOutRound Round() const;

    // The line under the cards that says how many conditions are not shown because their cards
    // are too small to draw them readably; an empty box while every shown condition is drawn.
    struct LaidOutNotice {
        int hidden = 0;
        QString text;
        QFont font;
        QRect box;
    };
    LaidOutNotice HiddenTagsNotice() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Layout {
        std::vector<LaidOutCard> cards;
        LaidOutNotice notice;
    };
    Layout LayOut() const;
    // Everything a repaint draws, as it stands: what BattleChanged holds against what the view
    // shows, so that only what changed is drawn again.
    struct Frame {
        QSize size;
        qreal ratio = 1;
        LaidOutRound round;
        Layout layout;
        std::vector<qint64> portraits; // the source picture of each card's portrait, 0 for none
        std::vector<std::uint64_t> serials; // each card's unit
    };
    Frame CurrentFrame() const;
    // The part of the view where the two differ; the whole view when the cards moved.
    QRegion Changes(const Frame& was, const Frame& now) const;
    // The cards laid out in that part of the view; the count of conditions left out for being too
    // small is added to `hidden`.
    std::vector<LaidOutCard> CardsIn(const QRect& area, const std::vector<const CUnit*>& shown,
                                     int& hidden) const;
    void ShowFullScreenOn(QScreen* screen);
    void ToggleFullScreen();
    void ScreenRemoved(QScreen* gone);
    // Gives the keyboard back to the window that had it when the window system hands it to the
    // view unasked, as the view is shown or moved; never when the user gave it.
    void KeyboardArrived(QWindow* focused);
    // The view is shown or moved by itself: an activation in the next moments is unasked.
    void ExpectUnaskedActivation();
    bool ActivationIsUnasked() const;
    // As a normal window on that screen, hiding as little of the main window as it allows.
    void PlaceNormal(const QWidget& mainWindow, QScreen& screen);
    void PaintCard(QPainter& painter, const LaidOutCard& card);
    void PaintTags(QPainter& painter, const LaidOutCard& card);
    void PaintPortrait(QPainter& painter, const CUnit& unit, const QRect& box);
    // The unit's portrait scaled for that box, from the cache.
    const QImage& PortraitFor(const CUnit& unit, const QRect& box);
    QSize DevicePixels(const QSize& logical) const;
    // A turn passes from the current unit to the next: the current one's portrait at its resting
    // size is kept, and the next one's at its raised size is scaled once the event loop is idle,
    // so that passing the turn scales none.
    void KeepPortraitsForNextTurn(const Frame& frame);
    void ScaleNextRaisedPortrait();

    std::function<void()> m_onNextStep;
    // Whose turn the players see, kept from one change to the next.
    CShownBattle m_players;
    CPortraitCache m_portraits;
    CTextCache m_texts;
    // What the view shows, as the latest repaint that BattleChanged asked for or that covered the
    // whole view drew it; and the frame BattleChanged has laid out for the repaint it asks for.
    std::optional<Frame> m_shown;
    std::optional<Frame> m_prepared;
    bool m_bNextPortraitPending = false;
    // The window that had the keyboard when the view was last shown or moved, and since when;
    // invalid once the user clicks the view.
    QPointer<QWindow> m_pKeyboardOwner;
    QElapsedTimer m_sinceShown;
};
