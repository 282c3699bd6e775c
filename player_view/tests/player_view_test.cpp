// The player view as a window of its own on one screen: its keys, what it draws and when.
#include "player_view/tests/player_view_fixture.h"

#include "player_view/card_grid.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QSet>
#include <QTimer>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST_F(PlayerViewTest, OpensBesideTheMainWindow) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1) << "run with the one-screen configuration";
    QPixmap icon(32, 32);
    icon.fill(Qt::darkGreen);
    m_main->setWindowIcon(QIcon(icon));

    // The icon is already on the main window at this point. The test gives the view none of its
    // own, so the green square found on it below has come from there.
    m_view->ShowFor(m_main.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
    QTest::qWait(50);

    EXPECT_FALSE(m_view->isFullScreen());
    EXPECT_EQ(m_view->size(), QSize(CPlayerView::kNormalWidth, CPlayerView::kNormalHeight));
    EXPECT_FALSE(m_view->frameGeometry().intersects(m_main->frameGeometry()));
    EXPECT_TRUE(m_view->screen()->availableGeometry().contains(m_view->frameGeometry()));
    // The offscreen platform activates every window it shows, so the keyboard is checked under
    // real window systems (ui/tests/player_view_real_server_test.cpp).
    EXPECT_EQ(m_view->windowTitle(), QString("Vornik - Player View"));
    EXPECT_EQ(m_view->windowIcon().pixmap(32).toImage(), icon.toImage());

    // Asked again while open, it stays where the user may have put it.
    m_view->move(m_view->pos() + QPoint(10, 10));
    // Read back after the move, not computed from it, so the second ShowFor is held to the place
    // the window really took.
    const QRect moved = m_view->geometry();
    m_view->ShowFor(m_main.get());
    EXPECT_EQ(m_view->geometry(), moved);
}

// What marks a card, read from its left edge halfway down.
enum class Mark { None, Current, Next };

// These three must equal the view's own paint colours exactly: MarkOf compares pixels with no
// tolerance, so a new shade in the view has to be entered here as well.
constexpr QRgb kCurrentFrame = qRgb(255, 193, 7);
constexpr QRgb kNextFrame = qRgb(110, 150, 200);
constexpr QRgb kCardFace = qRgb(38, 43, 51);

// The dead mark's hue, however light it is drawn.
bool IsRed(const QColor& colour) {
    // A grey has hue -1 and fails the first half. The second half, on a scale to 255, drops
    // washed-out reds: (150, 100, 100) has hue 0 but a saturation of only about 51.
    return colour.hslHue() == 0 && colour.hslSaturation() > 128;
}

// The units are added out of turn order on purpose. Add sorts by initiative after each one, so
// g_byIni ends as Archer 20, Bandit 15, Cleric 10, and the card indexes in these tests follow that
// order, not the order of adding.
class PlayerViewPixelsTest : public PlayerViewTest {
protected:
    // Three units acting in the order Archer, Bandit, Cleric, with no turn given yet.
    void SetUp() override {
        PlayerViewTest::SetUp();
        Add(u"Cleric", 10);
        Add(u"Archer", 20);
        Add(u"Bandit", 15);
        OpenAt(QSize(960, 600));
    }

    // Asks the view for its layout on each call, so the rectangle fits the present state. A turn
    // passed on or a resize makes an earlier one stale.
    QRect Card(int index) const { return m_view->LaidOutCards().at(index).card; }

    // Reads a single pixel, one column in from the card's left edge. A colour that is neither a
    // frame nor the plain face fails the test here but still counts as None, so the caller's
    // comparison goes on and names the row.
    Mark MarkOf(const QImage& shown, int index) const {
        const QRect card = Card(index);
        const QRgb edge = shown.pixel(card.left() + 1, card.center().y());
        if (edge == kCurrentFrame)
            return Mark::Current;
        if (edge == kNextFrame)
            return Mark::Next;
        EXPECT_EQ(edge, kCardFace) << "card " << index << " has an edge of another colour";
        return Mark::None;
    }

    // All marks are read from one grab, so they describe the same painted frame. There is one
    // entry per unit, in initiative order, and an empty roster gives an empty list.
    std::vector<Mark> Marks() const {
        const QImage shown = Shown();
        std::vector<Mark> marks;
        for (int i = 0; i < g_nUnits; ++i)
            marks.push_back(MarkOf(shown, i));
        return marks;
    }

    // The key goes to the native window handle, not straight to the widget, so it takes the route
    // of a real key press and Qt's own window rules apply to it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_view->windowHandle(), key, modifiers);
    }
};

TEST_F(PlayerViewPixelsTest, RemoteKeysAskForTheNextStepAndTheMarksFollow) {
    using M = Mark;
    // With g_pCurrent null no card is current, and the unit that would act first already carries
    // the next mark.
    EXPECT_EQ(Marks(), (std::vector<M>{M::Next, M::None, M::None})) << "no turn given yet";
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<Mark> marks;
    };
    // The rows are one running sequence, each starting from the marks the row before left. Four
    // keys step: the turn goes to Archer, Bandit, Cleric, then Archer again. The last two must
    // leave the marks as they are, so moving or dropping a row changes what later rows expect.
    const Row rows[] = {
        {"Space gives the first turn",
         Qt::Key_Space,
         Qt::NoModifier,
         {M::Current, M::Next, M::None}},
        {"Page Down passes it on",
         Qt::Key_PageDown,
         Qt::NoModifier,
         {M::None, M::Current, M::Next}},
        {"Right passes it on, the first is next again",
         Qt::Key_Right,
         Qt::NoModifier,
         {M::Next, M::None, M::Current}},
        {"keypad Page Down is Page Down",
         Qt::Key_PageDown,
         Qt::KeypadModifier,
         {M::Current, M::Next, M::None}},
        {"Shift+Space is not the remote",
         Qt::Key_Space,
         Qt::ShiftModifier,
         {M::Current, M::Next, M::None}},
        {"Left does nothing", Qt::Key_Left, Qt::NoModifier, {M::Current, M::Next, M::None}},
    };
    for (const Row& row : rows) {
        Press(row.key, row.modifiers);
        EXPECT_EQ(Marks(), row.marks) << row.what;
    }
    // Six keys, four steps. Counting the handler's calls also catches a key that asks for a step
    // without moving a mark.
    EXPECT_EQ(m_nSteps, 4);

    // A held key repeats, and a repeat is no further step.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", /*autorep=*/true);
    // Built by hand and sent directly, because keyClick makes fresh presses and has no way to set
    // the auto-repeat flag.
    QApplication::sendEvent(m_view, &repeat);
    EXPECT_EQ(m_nSteps, 4);
}

TEST_F(PlayerViewPixelsTest, FullScreenAndEscapeKeys) {
    struct Row {
        const char* what;
        Qt::Key key;
        bool visible;
        bool fullScreen;
    };
    // Again a sequence: OpenAt left a normal window, and each key acts on the state the last one
    // made. That is why Escape appears twice with different results, first leaving full-screen,
    // then closing.
    const Row rows[] = {
        {"F11 goes full-screen", Qt::Key_F11, true, true},
        {"F11 again comes back", Qt::Key_F11, true, false},
        {"F11 goes full-screen once more", Qt::Key_F11, true, true},
        {"Escape leaves full-screen", Qt::Key_Escape, true, false},
        {"Escape in a normal window closes it", Qt::Key_Escape, false, false},
    };
    for (const Row& row : rows) {
        Press(row.key);
        EXPECT_EQ(m_view->isVisible(), row.visible) << row.what;
        EXPECT_EQ(m_view->isFullScreen(), row.fullScreen) << row.what;
    }
    EXPECT_TRUE(m_main->isVisible());
    // The QPointer turns null when its widget is destroyed, so this would catch a view that
    // deletes itself on close.
    ASSERT_FALSE(m_view.isNull()) << "closing only hides it, to open again with the next F5";
}

// The start has Bandit current and Cleric dead, so both looks are on screen before the first
// change. Each row then works on whatever roster the earlier rows left, and its indexes mean
// places at that moment.
TEST_F(PlayerViewPixelsTest, EveryChangeOfTheBattleShowsAtOnce) {
    g_pCurrent = g_byIni[1];
    g_byIni[2]->m_bDead = 1;
    m_view->BattleChanged();
    struct Row {
        const char* what;
        std::function<void()> change;
    };
    // Written before the loop, so that the portrait row changes nothing but the unit.
    const QString portrait = WritePicture("portrait", Qt::red);
    const Row rows[] = {
        {"a unit is added", [] { Add(u"Dragon", 30); }},
        {"a unit is removed", [] { RemoveUnit(0, [] { NextTurn(); }); }},
        {"a damage click marks a unit dead", [] { g_byIni[0]->m_bDead = 1; }},
        {"a damage click brings a unit back", [] { g_byIni[0]->m_bDead = 0; }},
        {"the next step", [] { NextTurn(); }},
        {"a new battle",
         [] {
             // The first unit now rolls from far below the others and ends last.
             g_byIni[0]->m_nBaseIni = -100;
             g_byIni[0]->m_nD20 = 1;
             NewBattle();
         }},
        {"the Properties dialog renames a unit", [] { g_byIni[1]->m_strName = u"Bard"; }},
        {"a portrait is given", [&] { g_byIni[1]->SetPicture(portrait.toStdU16String()); }},
        {"a whole other battle comes back (undo, redo, Open)",
         [] {
             ClearRoster();
             Add(u"Ghost", 5);
             Add(u"Wight", 6);
             // Wight's 6 sorts before Ghost's 5, so place 1 is Ghost. The pointer has to be set
             // anew, after the clearing and both additions, to name a unit of the new roster.
             g_pCurrent = g_byIni[1];
         }},
        {"the battle is emptied", [] { ClearRoster(); }},
    };
    for (const Row& row : rows) {
        const QImage before = Shown();
        row.change();
        // The view does not watch the roster: until it is told, the old pixels must remain. This
        // also proves that the difference found next comes from BattleChanged and not from a stray
        // repaint.
        ASSERT_EQ(Shown(), before) << row.what << ": the surface changed before the notification";
        // No events are processed between this call and the next grab, and Shown paints nothing
        // itself. The view must therefore have repainted and flushed before BattleChanged returns;
        // a merely scheduled update would fail.
        m_view->BattleChanged();
        EXPECT_NE(Shown(), before) << row.what;
    }
}

TEST_F(PlayerViewPixelsTest, NoNumberTheGameMasterKeepsIsEverDrawn) {
    g_pCurrent = g_byIni[0];
    m_view->BattleChanged();
    // Every row is compared with this one image. The changes pile up and are not undone, so a
    // number that leaks into the picture fails its own row and may fail later ones too.
    const QImage before = Shown();
    // Bandit is second, between 20 and 10; none of these moves it.
    CUnit* bandit = g_byIni[1];
    struct Row {
        const char* what;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"damage taken", [&] { bandit->m_nDamage = 7; }},
        {"a maximum given", [&] { bandit->m_nMaxDamage = 40; }},
        {"damage and maximum with many digits",
         [&] {
             bandit->m_nDamage = 123456;
             bandit->m_nMaxDamage = 999999;
         }},
        {"initiative within its place", [&] { ChangeInitiative(bandit, 18); }},
        {"roll and base of the initiative",
         [&] {
             bandit->m_nBaseIni = 3;
             bandit->m_nD20 = 14;
         }},
        {"the tie rank", [&] { bandit->m_nTieRank = -5; }},
    };
    for (const Row& row : rows) {
        row.change();
        // A changed order would alter the picture for a legitimate reason and blur the result. An
        // initiative of 18 still lies between 20 and 10, and with no equal values the tie rank
        // decides nothing.
        ASSERT_EQ(g_byIni[1], bandit) << row.what << " changed the order";
        m_view->BattleChanged();
        EXPECT_EQ(Shown(), before) << row.what;
    }
}

TEST_F(PlayerViewPixelsTest, DeadUnitsAreGreyedAndCrossed) {
    // White portraits make the greying measurable: a living card must show exactly 255, so
    // anything lower on the dead card is the view's doing.
    for (int i = 0; i < g_nUnits; ++i)
        ASSERT_TRUE(g_byIni[i]->SetPicture(WritePicture("white", Qt::white).toStdU16String()));
    g_byIni[1]->m_bDead = 1;
    m_view->BattleChanged();
    const QImage shown = Shown();

    const CardParts living = m_view->LaidOutCards()[0].parts;
    const CardParts dead = m_view->LaidOutCards()[1].parts;
    // Half across and a fifth down. At that height the arms of a corner-to-corner cross are near a
    // fifth and four fifths of the width, so the point between them shows the portrait alone.
    const QPoint offCross(dead.portrait.width() / 2, dead.portrait.height() / 5);
    EXPECT_EQ(shown.pixel(living.portrait.topLeft() + offCross), qRgb(255, 255, 255));
    const QColor greyed = shown.pixelColor(dead.portrait.topLeft() + offCross);
    // Equal red, green and blue mean that no tint of the cross or the card has got into the greyed
    // picture.
    EXPECT_EQ(greyed.red(), greyed.green());
    EXPECT_EQ(greyed.green(), greyed.blue());
    EXPECT_LT(greyed.red(), 200) << "a dead unit's portrait is darkened";
    EXPECT_TRUE(IsRed(shown.pixelColor(dead.portrait.center())))
        << "a red cross lies over the portrait";

    // The name: bright for the living, a dimmer grey for the dead.
    auto brightestIn = [&](const QRect& r) {
        // Smoothed glyph edges blend the ink with the card, so an average would depend on the
        // letters. The brightest pixel in the box comes nearest to the ink's real colour.
        int most = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                most = std::max(most, qGray(shown.pixel(x, y)));
        return most;
    };
    EXPECT_GT(brightestIn(living.name), 220);
    EXPECT_LT(brightestIn(dead.name), 200);
}

TEST_F(PlayerViewPixelsTest, DeadSeeThroughPortraitsStaySeeThrough) {
    // Clear on the left, opaque white on the right.
    QImage picture(274, 338, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared as a whole before the right half is
    // painted.
    picture.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(255, 255, 255, 255));
    const QString path = m_dir.filePath("clear.png");
    ASSERT_TRUE(picture.save(path));
    for (int i = 0; i < g_nUnits; ++i)
        ASSERT_TRUE(g_byIni[i]->SetPicture(path.toStdU16String()));
    g_byIni[1]->m_bDead = 1;
    m_view->BattleChanged();
    const QImage shown = Shown();

    for (const CPlayerView::LaidOutCard& card : m_view->LaidOutCards()) {
        const QRect portrait = card.parts.portrait;
        const std::string what =
            QString::fromStdU16String(card.unit->m_strName.Text()).toStdString();
        // Halfway down, where the arms of a dead unit's cross meet in the middle, well away from
        // both points.
        const QPoint clear =
            portrait.topLeft() + QPoint(portrait.width() / 5, portrait.height() / 2);
        // An exact match is required, since greying or a dark veil laid over the whole portrait
        // box, instead of over the picture's own opaque pixels, would shift the face colour here.
        EXPECT_EQ(shown.pixelColor(clear), CPlayerView::FaceColour(card.look))
            << what << ": the card shows through";
        const QPoint opaque =
            portrait.topLeft() + QPoint(portrait.width() * 4 / 5, portrait.height() / 2);
        // A living portrait stays practically white. A dead one may be dimmed but has to be
        // visibly there: the normal card face has a grey value of only 42, well under 100.
        EXPECT_GT(qGray(shown.pixel(opaque)), card.look.dead ? 100 : 250) << what;
    }
}

// The cross against each colour the view itself puts under it, read off the portrait box away from
// the cross: the placeholder's face at the top and its dead figure at the bottom, and the dead or
// current face through a see-through portrait.
TEST_F(PlayerViewPixelsTest, TheDeadMarkReadsOnWhatItCrosses) {
    QImage clear(274, 338, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString path = m_dir.filePath("clear.png");
    ASSERT_TRUE(clear.save(path));
    ASSERT_TRUE(g_byIni[0]->SetPicture(path.toStdU16String()));
    // Only the unit at place 0 got the clear picture; the other two keep the placeholder. With all
    // of them dead, cards 0 and 1 cover both kinds of background.
    for (int i = 0; i < g_nUnits; ++i)
        g_byIni[i]->m_bDead = 1;
    struct Row {
        const char* what;
        int card;
        bool current;
        // Plain function pointers are enough because the lambdas below capture nothing. Each one
        // maps a portrait box to a point clear of the cross.
        std::vector<QPoint (*)(const QRect&)> under;
    };
    // In the middle column the arms meet only at the centre, so the rows next to the top and
    // bottom edges are free of red. One pixel in keeps clear of the box's own border.
    auto top = [](const QRect& box) { return QPoint(box.center().x(), box.top() + 1); };
    auto bottom = [](const QRect& box) { return QPoint(box.center().x(), box.bottom() - 1); };
    auto side = [](const QRect& box) {
        return box.topLeft() + QPoint(box.width() / 5, box.height() / 2);
    };
    const Row rows[] = {
        {"a placeholder", 1, false, {top, bottom}},
        {"a current card's placeholder", 1, true, {top, bottom}},
        {"a see-through portrait", 0, false, {side}},
        {"a current card's see-through portrait", 0, true, {side}},
    };
    for (const Row& row : rows) {
        g_pCurrent = row.current ? g_byIni[row.card] : nullptr;
        m_view->BattleChanged();
        // Fetched after BattleChanged and copied, because making a card current raises it and
        // moves its portrait box.
        const CPlayerView::LaidOutCard card = m_view->LaidOutCards()[row.card];
        ASSERT_EQ(card.look.current, row.current) << row.what;
        const QRect box = card.parts.portrait;
        const QImage shown = Shown();
        const QColor cross = shown.pixelColor(box.center());
        EXPECT_TRUE(IsRed(cross)) << row.what;
        for (const auto at : row.under) {
            const QColor under = shown.pixelColor(at(box));
            // 4.5 to 1 is the WCAG threshold for normal text; black on white reaches 21. It must
            // hold for each listed background, not just on average.
            EXPECT_GE(Contrast(cross, under), 4.5) << row.what << ": " << cross.name().toStdString()
                                                   << " on " << under.name().toStdString();
        }
    }
}

// Numbered(u"Unit ", 3) gives "Unit 3". An empty stem gives the bare number, but the pointer
// itself must not be null.
std::u16string Numbered(const char16_t* stem, int number) {
    return stem + QString::number(number).toStdU16String();
}

TEST_F(PlayerViewTest, NamesFitWholeAtOrAboveTheFloorAndElidedOnesStayDifferent) {
    struct Row {
        const char* what;
        int units;
        QSize view;
        std::function<std::u16string(int)> name;
        bool whole; // else too long for the cards: elided in the middle, or whole
    };
    // Where the length matters the numbers start at 10, so that all twelve have two digits:
    // "Hobgoblin Warlord " has 18 characters, and 10 to 21 bring each name to exactly 20. The row
    // of W's is built the same way, as the widest case with no space to break at.
    const Row rows[] = {
        {"twelve goblin archers on a full-HD screen",
         12,
         {1920, 1080},
         [](int i) { return Numbered(u"Goblin Archer ", i + 1); },
         true},
        {"one knight full-screen", 1, {1920, 1080}, [](int) { return u"Lonely Knight"; }, true},
        {"twelve names of twenty characters",
         12,
         {1920, 1080},
         [](int i) { return Numbered(u"Hobgoblin Warlord ", i + 10); },
         true},
        {"twenty wide letters without a space",
         12,
         {1920, 1080},
         [](int i) { return std::u16string(18, u'W') + Numbered(u"", i + 10); },
         true},
        {"twenty characters in the normal window",
         12,
         {960, 600},
         [](int i) { return Numbered(u"Hobgoblin Warlord ", i + 10); },
         true},
        {"fifty units on a full-HD screen, at the floor on one line",
         50,
         {1920, 1080},
         [](int i) { return Numbered(u"Goblin Archer ", i + 1); },
         false},
        {"long names that differ at the end",
         12,
         {960, 600},
         [](int i) {
             return Numbered(u"Goblin Archer of the Northern Hills and the Long Marsh ", i + 1);
         },
         false},
        {"long names that differ at the start",
         12,
         {960, 600},
         [](int i) {
             return Numbered(u"", i + 1) + u" Goblin Archer of the Northern Hills and the Marsh";
         },
         false},
    };
    // Initiatives of 100 - i are distinct and falling, so no tie has to be broken and the cards
    // stand in the order the names were made.
    for (const Row& row : rows) {
        ClearRoster();
        for (int i = 0; i < row.units; ++i)
            Add(row.name(i), 100 - i);
        OpenAt(row.view);
        // A window system may refuse or clip a size, and then the row would measure another layout
        // than the one it names.
        ASSERT_EQ(m_view->size(), row.view) << row.what;
        const auto cards = m_view->LaidOutCards();
        QSet<QString> shown;
        for (const CPlayerView::LaidOutCard& card : cards) {
            const QString name = QString::fromStdU16String(card.unit->m_strName.Text());
            const QFontMetricsF metrics(card.font);
            ASSERT_GE(card.lines.size(), 1) << row.what;
            ASSERT_LE(card.lines.size(), 2) << row.what;
            for (const QString& line : card.lines)
                EXPECT_LE(metrics.horizontalAdvance(line), card.parts.name.width())
                    << row.what << ": " << line.toStdString();
            // The line spacing is fractional while the box is in whole pixels, hence the one pixel
            // of slack.
            EXPECT_LE(card.lines.size() * metrics.lineSpacing(), card.parts.name.height() + 1)
                << row.what;
            // A small card can offer a name size below the floor for this window height. The
            // smaller of the two is the bound then, as in a crowded grid.
            EXPECT_GE(card.font.pixelSize(),
                      std::min(CPlayerView::NameFloor(row.view.height()), card.parts.namePixelSize))
                << row.what;
            const QString joined = card.lines.join(u' ');
            shown.insert(joined);
            if (row.whole) {
                // Spaces are left out on both sides because the join puts one between the lines,
                // even where a long word was split. "WWWW" broken as "WW" and "WW" joins to "WW
                // WW" and still counts as whole.
                EXPECT_EQ(QString(joined).remove(u' '), QString(name).remove(u' '))
                    << row.what << ": " << joined.toStdString();
            } else if (joined != name) {
                ASSERT_EQ(card.lines.size(), 1) << row.what << ": elided on one line";
                EXPECT_TRUE(joined.contains(QChar(0x2026))) << row.what << ": elided";
                // Four characters at the start and two at the end are enough to keep the number
                // that tells the names apart, whichever side it is on.
                EXPECT_TRUE(name.startsWith(joined.left(4))) << row.what << ": the start kept";
                EXPECT_TRUE(name.endsWith(joined.right(2))) << row.what << ": the end kept";
            }
        }
        // Two names elided to the same text would fall together in the set and leave it smaller
        // than the number of units.
        EXPECT_EQ(shown.size(), row.units) << row.what << ": different names stay different";
    }
    // On a full-HD screen twelve names of up to twenty characters keep to the room's floor.
    ClearRoster();
    for (int i = 0; i < 12; ++i)
        Add(Numbered(u"Hobgoblin Warlord ", i + 10), 100 - i);
    OpenAt({1920, 1080});
    EXPECT_GE(m_view->LaidOutCards()[0].font.pixelSize(), 32);
}

TEST_F(PlayerViewTest, EveryNameReadsAgainstItsCardInEveryState) {
    Add(u"Archer", 20);
    Add(u"Bandit", 15);
    Add(u"Cleric", 10);
    OpenAt(QSize(960, 600));
    struct Row {
        const char* what;
        int current; // -1: no turn given
        int dead;    // -1: none dead
        int card;
        CPlayerView::CardLook look;
    };
    // The look's fields are in the order current, next, dead. With no turn given, card 0 is next
    // and card 2 is plain. Being dead does not take away the other marks, so the combined states
    // need rows of their own.
    const Row rows[] = {
        {"normal", -1, -1, 2, {false, false, false}},
        {"next", -1, -1, 0, {false, true, false}},
        {"current", 0, -1, 0, {true, false, false}},
        {"dead", 0, 2, 2, {false, false, true}},
        {"current and dead", 0, 0, 0, {true, false, true}},
        {"next and dead", 0, 1, 1, {false, true, true}},
    };
    for (const Row& row : rows) {
        // Sets the flag on every unit, not just the dead one, so nothing carries over from the row
        // before and the rows are independent.
        for (int i = 0; i < g_nUnits; ++i)
            g_byIni[i]->m_bDead = i == row.dead;
        g_pCurrent = row.current < 0 ? nullptr : g_byIni[row.current];
        m_view->BattleChanged();
        const CPlayerView::LaidOutCard card = m_view->LaidOutCards()[row.card];
        // The state must have come about as planned; otherwise the contrast below would be
        // measured for another look than the row names.
        ASSERT_EQ(card.look.current, row.look.current) << row.what;
        ASSERT_EQ(card.look.next, row.look.next) << row.what;
        ASSERT_EQ(card.look.dead, row.look.dead) << row.what;
        const QColor face = CPlayerView::FaceColour(card.look);
        EXPECT_GE(Contrast(CPlayerView::NameColour(card.look), face), 4.5) << row.what;

        // As drawn: the face at the name box's lower corner, below the one line of a short name,
        // and the ink that stands out most from it.
        const QImage shown = Shown();
        const QRect box = card.parts.name;
        ASSERT_EQ(shown.pixelColor(box.right() - 1, box.bottom() - 1), face) << row.what;
        // The declared colours alone do not settle it: thin smoothed strokes may never reach the
        // full ink colour, so the drawn pixels have to pass the same limit.
        EXPECT_GE(MostContrastIn(shown, box, face), 4.5) << row.what;
    }
}

TEST_F(PlayerViewTest, CardsReadLeftToRightAndTheCurrentOneIsLarger) {
    for (int i = 0; i < 12; ++i)
        Add(Numbered(u"Unit ", i + 1), 100 - i);
    g_pCurrent = g_byIni[4];
    OpenAt(QSize(1920, 1080));
    const auto cards = m_view->LaidOutCards();
    ASSERT_EQ(cards.size(), 12u);
    // Counts the cards in the first row, beginning with card 0, which the loop skips.
    int firstRow = 1;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const QRect before = cards[i - 1].card;
        const QRect card = cards[i].card;
        EXPECT_EQ(cards[i].unit, g_byIni[i]) << "initiative order";
        // Centres are compared, not tops, because the raised card is taller than its neighbours in
        // the same row.
        const bool sameRow = card.center().y() == before.center().y();
        // Grows only while all cards so far were in the first row. If four fit, i = 1 to 3 bring
        // it to 4; card 4 starts a new row, and at i = 5 the count no longer equals i.
        if (sameRow && i == static_cast<std::size_t>(firstRow))
            ++firstRow;
        EXPECT_TRUE((sameRow && card.left() > before.right()) ||
                    (!sameRow && card.top() > before.bottom() && card.left() < before.left()))
            << "card " << i << " follows card " << i - 1 << " as a reader reads";
    }
    EXPECT_GE(firstRow, 3) << "the first row holds several cards";

    const QRect raised = cards[4].card;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i == 4)
            continue;
        // At least a tenth taller, in whole numbers: a resting height of 300 asks for 330.
        EXPECT_GE(raised.height(), cards[i].card.height() * 11 / 10) << "card " << i;
        EXPECT_GT(raised.width(), cards[i].card.width()) << "card " << i;
    }
    EXPECT_GT(cards[4].font.pixelSize(), cards[0].font.pixelSize());
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(raised.left() + 1, raised.center().y()), kCurrentFrame);
}

TEST_F(PlayerViewTest, TheNextMarkIsPlainAtEveryCount) {
    struct Row {
        const char* what;
        int units;
        QSize view;
    };
    const Row rows[] = {
        {"two units on a full-HD screen", 2, {1920, 1080}},
        {"twelve units on a full-HD screen", 12, {1920, 1080}},
        {"fifty units on a full-HD screen", 50, {1920, 1080}},
        {"twelve units in the normal window", 12, {960, 600}},
    };
    for (const Row& row : rows) {
        ClearRoster();
        for (int i = 0; i < row.units; ++i)
            Add(Numbered(u"Unit ", i + 1), 100 - i);
        g_pCurrent = g_byIni[0];
        OpenAt(row.view);
        const QImage shown = Shown();
        const QRect next = m_view->LaidOutCards()[1].card;
        int width = 0;
        // Measures the frame's thickness as the run of frame-coloured pixels from the card's left
        // edge inwards, ending at the first pixel of another colour.
        while (shown.pixel(next.left() + width, next.center().y()) == kNextFrame)
            ++width;
        // The frame must grow with the window: 4 pixels at a height of 1080, and 4 * 600 / 1080,
        // cut to 2, at 600.
        EXPECT_GE(width, 4 * row.view.height() / 1080) << row.what;
        EXPECT_GE(width, 2) << row.what;
    }
}

// Needs no window or roster, since the grid is worked out from a count and a size alone.
TEST(CardGridTest, EveryUnitFitsWithoutScrolling) {
    struct Row {
        const char* what;
        int units;
        QSize window;
        int leastNamePixels;
    };
    const Row rows[] = {
        {"one unit in the normal window", 1, {960, 600}, 60},
        {"twelve units on a full-HD screen", 12, {1920, 1080}, 32},
        {"fifty units on a full-HD screen", 50, {1920, 1080}, 24},
        {"fifty units in the normal window", 50, {960, 600}, 10},
        {"fifty units in a tall narrow window", 50, {400, 1000}, 4},
        {"seven units, an awkward count", 7, {1280, 720}, 32},
    };
    for (const Row& row : rows) {
        const CardGrid grid = LayOutCards(row.units, row.window);
        ASSERT_GE(grid.columns * grid.rows, row.units) << row.what;
        // The grid must be tight both ways. For seven units 4 x 2 would pass, as 3 x 2 and 4 x 1
        // are both too small; 4 x 3 would fail, because two rows of four already hold them.
        ASSERT_LT((grid.columns - 1) * grid.rows, row.units) << row.what << ": an empty column";
        ASSERT_LT(grid.columns * (grid.rows - 1), row.units) << row.what << ": a row too many";
        std::vector<QRect> cards;
        for (int i = 0; i < row.units; ++i) {
            // Every card is tested at its raised size, though a battle raises one at a time. So
            // whichever unit gets the turn, its card can grow without leaving the window or
            // touching a neighbour.
            const QRect card = CardRect(grid, i, CardSize::Raised);
            EXPECT_TRUE(QRect(QPoint(), row.window).contains(card)) << row.what << " card " << i;
            EXPECT_TRUE(card.contains(CardRect(grid, i, CardSize::Resting), /*proper=*/true))
                << row.what << " card " << i;
            // Comparing with the earlier cards only is enough to cover each pair once.
            for (const QRect& other : cards)
                EXPECT_FALSE(card.intersects(other)) << row.what << " card " << i;
            cards.push_back(card);
            const CardParts parts = PartsOfCard(card);
            EXPECT_TRUE(card.contains(parts.portrait)) << row.what;
            EXPECT_TRUE(card.contains(parts.name)) << row.what;
            EXPECT_GE(parts.name.height(), parts.namePixelSize) << row.what;
            EXPECT_GE(parts.namePixelSize, row.leastNamePixels) << row.what;
        }
    }
    EXPECT_EQ(LayOutCards(0, {960, 600}).columns, 0) << "no units, no grid";
}

TEST_F(PlayerViewPixelsTest, PortraitsAreScaledOncePerSizeAndForgottenWhenUnused) {
    for (int i = 0; i < g_nUnits; ++i)
        ASSERT_TRUE(g_byIni[i]->SetPicture(WritePicture("red", Qt::red).toStdU16String()));
    m_view->BattleChanged();
    // All three units use the same file, yet there are three copies: they are kept per unit's
    // picture, not per path.
    ASSERT_EQ(m_view->Portraits().Size(), 3u);
    m_view->BattleChanged();
    EXPECT_EQ(m_view->Portraits().Size(), 3u) << "a repaint reuses the copies";

    m_view->resize(1200, 700);
    m_view->BattleChanged();
    // Keeping the old size as well would give six.
    EXPECT_EQ(m_view->Portraits().Size(), 3u) << "copies of the old size are dropped";
    g_byIni[0]->m_bDead = 1;
    m_view->BattleChanged();
    EXPECT_EQ(m_view->Portraits().Size(), 3u) << "the living copy of a dead unit is dropped";
    // RemoveUnit takes the unit's slot, which differs from its place in the initiative order.
    RemoveUnit(g_byIni[1]->m_nSlot, [] {});
    m_view->BattleChanged();
    EXPECT_EQ(m_view->Portraits().Size(), 2u);
    m_view->close();
    EXPECT_EQ(m_view->Portraits().Size(), 0u) << "a closed view keeps no copies";
}

TEST_F(PlayerViewTest, GoesWithTheMainWindow) {
    m_view->ShowFor(m_main.get());
    // Destroying the main window deletes the view as its child, even while it is open, and the
    // QPointer shows that by turning null. TearDown's own reset then finds nothing left to
    // destroy.
    m_main.reset();
    EXPECT_TRUE(m_view.isNull());
}

// The program runs its main window with QDialog::exec, as platform's CDialog::DoModal does, which
// makes it application-modal; the Properties dialog is a further QDialog, owned by the main
// window and run the same way. The view, owned by the main window, takes keys during the first
// run and is blocked by the second, and closing it ends neither.
TEST(PlayerViewModalityTest, TakesKeysInTheMainWindowsModalRunButNotInANestedOne) {
    // This test stands outside the fixture, so it empties the roster itself before a view looks at
    // it.
    ClearRoster();
    // With this on, closing a window can end the application's event loop. The test needs that
    // risk present to show that closing the view does not end the main run; it is switched off
    // again afterwards.
    QApplication::setQuitOnLastWindowClosed(true);
    QDialog main;
    main.setGeometry(100, 100, 667, 465);
    auto* view = new CPlayerView(&main);
    int steps = 0;
    view->SetNextStepHandler([&] { ++steps; });
    // -1 stands for a step that was never reached, so a run cut short cannot pass for one in which
    // the key did nothing.
    int stepsInMainRun = -1;
    int stepsInNestedRun = -1;
    bool mainRunLastedClose = false;
    // exec blocks, so the whole scenario is queued beforehand and starts once the main dialog's
    // event loop is running.
    QTimer::singleShot(0, &main, [&] {
        view->ShowFor(&main);
        // Without a shown window there is nothing to send keys to. Ending the dialog here lets
        // exec return, and the expectations then fail on their -1 instead of the test hanging.
        if (!QTest::qWaitForWindowExposed(view))
            return main.reject();
        QTest::keyClick(view->windowHandle(), Qt::Key_Space);
        stepsInMainRun = steps;
        QDialog properties(&main);
        // Queued in the same way, to run inside the nested exec below while the second dialog
        // blocks the view.
        QTimer::singleShot(0, &properties, [&] {
            QTest::keyClick(view->windowHandle(), Qt::Key_Space);
            QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
            // Still 1 if the Space was stopped. The Escape sent after it is checked through the
            // view's visibility, once the nested run is over.
            stepsInNestedRun = steps;
            properties.reject();
        });
        properties.exec();
        ASSERT_TRUE(view->isVisible()) << "Escape went through to the view";
        QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
        // Looks one turn of the event loop later, so that anything the closing view had queued
        // gets its chance to end the main run first. The dialog still being visible then means its
        // exec is still going.
        QTimer::singleShot(0, &main, [&] {
            mainRunLastedClose = main.isVisible();
            main.accept();
        });
    });
    main.exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(stepsInMainRun, 1);
    EXPECT_EQ(stepsInNestedRun, 1);
    EXPECT_TRUE(mainRunLastedClose);
}

} // namespace
