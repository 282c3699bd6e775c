#include "player_view/player_view.h"

#include "platform/colour.h"
#include "platform/placement.h"
#include "player_view/name_fit.h"
#include "roster/roster.h"
#include "roster/snapshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QColor kBackground(20, 23, 28);
const QColor kCardFace(38, 43, 51);
const QColor kDeadFace(30, 32, 36);
// The current unit's card: a warm band inside a thick bright frame, plain across a room. The band
// is dark enough that a dead unit's grey name still reads on it.
const QColor kCurrentFace(72, 54, 6);
const QColor kCurrentFrame(255, 193, 7);
// The next unit's card: a cool frame, narrower than the current one's.
const QColor kNextFrame(110, 150, 200);
const QColor kName(242, 242, 242);
// Dimmer than a living name yet at least 4.5:1 against every face it is drawn on.
const QColor kDeadName(170, 174, 180);
const QColor kDeadMark(208, 48, 48);
// A condition's tag: set apart from the white name and from both frames, and at least 4.5:1
// against every living face; a dead unit's tags take the dead name's grey.
const QColor kTag(205, 185, 255);
const QColor kPlaceholderFace(58, 65, 76);
const QColor kPlaceholderFigure(89, 98, 111);
// The dead mark's red made lighter, in its own hue, until it reads on the placeholder's face: the
// lightest of the colours the view itself puts under the cross (the placeholder, its dead figure,
// and a dead or current face through a see-through portrait). At its own darker lightness it stood
// at about 2:1 there.
const QColor kDeadMarkInk = QColor::fromRgb(WithContrast(
    kDeadMark.rgb() & 0xFFFFFFu, kPlaceholderFace.rgb() & 0xFFFFFFu, kReadableContrast));

constexpr double kCurrentFrameShare = 0.07;
constexpr int kMinCurrentFrame = 4;
// The next unit's frame grows with the view rather than the card, so it stays as plain with fifty
// units as with two: 5 pixels at 1080 pixels high.
constexpr double kNextFrameViewShare = 5.0 / 1080;
constexpr int kMinNextFrame = 3;
// The current unit's frame is always the wider of the two by this much.
constexpr int kCurrentFrameLead = 2;
// The least name font, 32 pixels at 1080 pixels high, so names read from across a room.
constexpr double kNameFloorViewShare = 32.0 / 1080;
// A tag is smaller than the name it stands under, but no smaller than 24 pixels at 1080 pixels high
// while the card has room.
constexpr double kTagNameShare = 0.6;
constexpr double kTagFloorViewShare = 24.0 / 1080;
constexpr double kTagOutlineShare = 1.0 / 14;
// A second line of tags where the card has room for it under the name, before any are counted
// in a "+N"; more lines would read as a list rather than at a glance.
constexpr int kMostTagLines = 2;
// The notice of conditions not shown, under the cards: as large as a tag at its floor.
constexpr double kNoticeViewShare = kTagFloorViewShare;
constexpr double kNoticeMarginShare = 0.25;
// The round, above the cards: larger than any name at its floor.
constexpr double kRoundViewShare = 54.0 / 1080;
constexpr double kRoundMarginShare = 0.25;
constexpr double kDeadMarkShare = 0.05;
constexpr int kMinDeadMark = 2;
constexpr double kCornerShare = 0.06;

// Names longer than any window can show are cut before they are measured, so a name of any length
// costs no more to draw than a long one; a condition's name the same.
constexpr int kLongestShownName = 512;
// How long after the view shows or moves a window system's activation of it counts as unasked:
// GNOME's and KDE's compositors make a new window active some 40 ms after it maps, well within
// this on a busy machine, and nobody asks for a window to be activated that soon after F5. Later
// activations are the user's: a click, Alt+Tab, a taskbar or a pager.
constexpr qint64 kHandBackMs = 400;
// A click activates the view a moment before the press itself reaches it, as the window manager
// focuses on the press and then passes it on; an activation waits this long for a press.
constexpr int kPressAfterActivationMs = 100;

// A gap between the main window and the view opened beside it.
constexpr int kBesideGap = 8;
// Rather than cover the main window, a normal view shrinks down to this share of its size.
constexpr double kLeastNormalShare = 2.0 / 3;

constexpr char kTitle[] = QT_TRANSLATE_NOOP("PlayerView", "Vornik - Player View");

int Share(const QRect& card, double share, int least) {
    return std::max(least, static_cast<int>(std::lround(card.height() * share)));
}

bool IsNextStepKey(const QKeyEvent& key) {
    if (key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return false;
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_PageDown ||
           key.key() == Qt::Key_Right;
}

QScreen* ScreenOtherThan(const QScreen* home) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != home)
            return screen;
    }
    return nullptr;
}

int Scaled(int pixelSize, int height, int restingHeight) {
    return std::max(1, static_cast<int>(pixelSize * height / restingHeight));
}

// "Stunned 1" for a condition with rounds left, "Blessed" for one without; secret ones are not
// for the players.
std::vector<Tag> ShownConditionTags(const CUnit& unit) {
    std::vector<Tag> tags;
    for (const Condition& condition : unit.m_conditions) {
        if (condition.secret)
            continue;
        tags.push_back({QStringView(condition.name.Text()).toString().left(kLongestShownName),
                        std::max(0, condition.roundsLeft)});
    }
    return tags;
}

// The tag font for cards with that name font and name part: as large as a share of the name, or
// the floor, yet small enough that a line of the name and a line of tags fit the part.
QFont FitTagFont(const QFont& nameFont, const QRect& name, int floor) {
    QFont tag = nameFont;
    tag.setStrikeOut(false);
    const qreal nameLine = QFontMetricsF(nameFont).height();
    int size = std::min(
        nameFont.pixelSize(),
        std::max(floor, static_cast<int>(std::lround(nameFont.pixelSize() * kTagNameShare))));
    for (; size > 1; --size) {
        tag.setPixelSize(size);
        if (nameLine + TagLineGap(tag) + TagLineHeight(tag) <= name.height())
            break;
    }
    tag.setPixelSize(std::max(1, size));
    return tag;
}

// How far past its card a card's drawing may reach, its names' glyphs included: a changed card
// is drawn again with this much around it.
constexpr int kInkReach = 4;
// Texts kept beyond those of the cards on the screen, for the ones a repaint of part of the view
// leaves in the cache; past them the next repaint is of the whole view, which forgets the rest.
constexpr std::size_t kTextsPerCard = 8;
constexpr std::size_t kSpareTexts = 64;

bool SameFont(const QFont& a, const QFont& b) {
    return a == b && a.pixelSize() == b.pixelSize();
}

bool SameTags(const std::vector<FittedTag>& a, const std::vector<FittedTag>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FittedTag& x, const FittedTag& y) {
                          return x.text == y.text && x.box == y.box && x.more == y.more;
                      });
}

bool SameCard(const CPlayerView::LaidOutCard& a, const CPlayerView::LaidOutCard& b) {
    return a.look.current == b.look.current && a.look.next == b.look.next &&
           a.look.dead == b.look.dead && a.card == b.card && a.parts.portrait == b.parts.portrait &&
           a.parts.name == b.parts.name && SameFont(a.font, b.font) && a.lines == b.lines &&
           a.nameArea == b.nameArea && SameFont(a.tagFont, b.tagFont) && SameTags(a.tags, b.tags);
}

bool SameRound(const CPlayerView::LaidOutRound& a, const CPlayerView::LaidOutRound& b) {
    return a.text == b.text && SameFont(a.font, b.font) && a.box == b.box;
}

bool SameNotice(const CPlayerView::LaidOutNotice& a, const CPlayerView::LaidOutNotice& b) {
    return a.hidden == b.hidden && a.text == b.text && SameFont(a.font, b.font) && a.box == b.box;
}

QRect Reach(const QRect& drawn) {
    return drawn.adjusted(-kInkReach, -kInkReach, kInkReach, kInkReach);
}

// Where a card's face is one colour: inside its rounded rectangle, a pixel in from its edge, and
// clear of the portrait and the pixel beside it.
PlainFace PlainFaceOf(const CPlayerView::LaidOutCard& laid, double corner) {
    const QRectF card(laid.card);
    const qreal left = std::max(card.left(), QRectF(laid.parts.portrait).right() + 1) + 1;
    return {QRectF(QPointF(left, card.top() + 1), card.bottomRight() - QPointF(1, 1)), corner};
}

// Where a condition's text is one colour around it: inside the inner edge of the tag's outline.
// Its corners are drawn as short straight lines, which may cut into the curve, so their rounding
// is taken a pixel wider: that keeps a good part of a pixel clear of them.
PlainFace InsideOutline(const QRectF& outline, qreal width) {
    const qreal inset = width / 2;
    return {outline.adjusted(inset, inset, -inset, -inset),
            std::max<qreal>(0, outline.height() / 4 - inset) + 1};
}

// Where windows cannot place themselves (Wayland), the compositor decides where a normal window
// goes; a window can only ask for its screen and its size.
bool WindowsPlaceThemselves() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

CPlayerView::CPlayerView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setWindowTitle(QCoreApplication::translate("PlayerView", kTitle));
    // Showing asks the window system not to activate the view; only a click gives it the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The main window's end is the program's end; closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    m_players.Follow(TakeSnapshot());
    resize(kNormalWidth, kNormalHeight);
    // Before the window system moves the view off a screen that has gone.
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* gone) { ScreenRemoved(gone); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* focused) { KeyboardArrived(focused); });
}

void CPlayerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ExpectUnaskedActivation();
}

void CPlayerView::ExpectUnaskedActivation() {
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused && focused != windowHandle()) {
        m_pKeyboardOwner = focused;
        m_sinceShown.start();
    }
}

void CPlayerView::mousePressEvent(QMouseEvent* event) {
    // The user gives the view the keyboard with a click, whenever it comes.
    m_sinceShown.invalidate();
    QWidget::mousePressEvent(event);
}

bool CPlayerView::ActivationIsUnasked() const {
    return m_pKeyboardOwner && m_sinceShown.isValid() && m_sinceShown.elapsed() <= kHandBackMs;
}

void CPlayerView::KeyboardArrived(QWindow* focused) {
    // A Wayland compositor decides alone which new window is active, and GNOME's and KDE's make
    // the view active a moment after it maps, whatever it asked; asking for the keyboard back at
    // once would be undone by that. So it is asked for once the view actually has it. An X window
    // manager does as asked and never activates the view by itself, so there every activation is
    // the user's and arrives too late to count as unasked.
    if (!focused || focused != windowHandle() || !ActivationIsUnasked())
        return;
    QTimer::singleShot(kPressAfterActivationMs, this, [this] {
        // A press since, or a button still held, was the click that activated it.
        if (QGuiApplication::focusWindow() != windowHandle() || !m_pKeyboardOwner ||
            !m_sinceShown.isValid() || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        m_pKeyboardOwner->requestActivate();
    });
}

void CPlayerView::ShowFor(QWidget* mainWindow) {
    QScreen* home = mainWindow->screen();
    QScreen* table = ScreenOtherThan(home);
    if (isVisible()) {
        if (table && !isFullScreen() && screen() == home) {
            // Shown again rather than changed in place: window managers give the keyboard to a
            // window that goes full-screen while shown, and a Wayland client cannot move one.
            hide();
            ShowFullScreenOn(table);
            return;
        }
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        return;
    }
    if (table) {
        ShowFullScreenOn(table);
        return;
    }
    setWindowState(Qt::WindowNoState);
    PlaceNormal(*mainWindow, *home);
    show();
}

void CPlayerView::ShowFullScreenOn(QScreen* table) {
    std::optional<QRect> normal;
    if (WindowsPlaceThemselves() && !isFullScreen() && !(isVisible() && screen() == table)) {
        // The normal geometry is on the table's screen too, for when F11 leaves full-screen; set
        // before the window exists, it is where the window system makes it. A window already
        // there keeps its own.
        const QRect available = table->availableGeometry();
        normal = QRect(QPoint(), QSize(kNormalWidth, kNormalHeight).boundedTo(available.size()));
        normal->moveCenter(available.center());
        setGeometry(*normal);
    }
    // The screen is chosen before the window is first shown: a Wayland compositor takes it from
    // there, and an X window manager from where the normal window stands.
    create();
    setScreen(table);
    // A hidden window that changes screens is made anew, and Qt 6.8 makes it where the old one
    // last stood, which puts it back on the old screen as it is shown.
    if (normal && geometry() != *normal)
        setGeometry(*normal);
    // Unlike showFullScreen, which activates the window whatever it was asked.
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                   Qt::WindowFullScreen);
    show();
}

void CPlayerView::PlaceNormal(const QWidget& mainWindow, QScreen& screen) {
    const QSize normal(kNormalWidth, kNormalHeight);
    if (!WindowsPlaceThemselves()) {
        // Where the main window stands is the compositor's secret too.
        resize(normal.boundedTo(screen.availableGeometry().size()));
        return;
    }
    // The view's frame is taken to be as wide as the main window's.
    const QRect mainFrame = mainWindow.frameGeometry();
    const QMargins frame(mainWindow.geometry().left() - mainFrame.left(),
                         mainWindow.geometry().top() - mainFrame.top(),
                         mainFrame.right() - mainWindow.geometry().right(),
                         mainFrame.bottom() - mainWindow.geometry().bottom());
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize least(static_cast<int>(kNormalWidth * kLeastNormalShare),
                      static_cast<int>(kNormalHeight * kLeastNormalShare));
    setGeometry(LeastCoveringRect(mainFrame, screen.availableGeometry(), normal + frameSize,
                                  least + frameSize, kBesideGap)
                    .marginsRemoved(frame));
}

void CPlayerView::ScreenRemoved(QScreen* gone) {
    if (!isVisible() || !windowHandle() || windowHandle()->screen() != gone)
        return;
    QWidget* mainWindow = parentWidget();
    QScreen* remaining =
        mainWindow && mainWindow->screen() != gone ? mainWindow->screen() : ScreenOtherThan(gone);
    if (!remaining)
        return;
    // A normal window on the screen that is left, placed as if just opened there, and still
    // without the keyboard.
    windowHandle()->setScreen(remaining);
    // A window manager may activate the view it leaves full-screen: that is not the user's doing.
    ExpectUnaskedActivation();
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    if (mainWindow)
        PlaceNormal(*mainWindow, *remaining);
}

void CPlayerView::BattleChanged() {
    m_players.Follow(TakeSnapshot());
    if (!isVisible())
        return;
    Frame now = CurrentFrame();
    const std::size_t mostTexts = now.layout.cards.size() * kTextsPerCard + kSpareTexts;
    const QRegion changed =
        m_shown && m_texts.Size() <= mostTexts ? Changes(*m_shown, now) : QRegion(rect());
    if (changed.isEmpty()) {
        // The same pixels, though undo may have made the units anew: the frame kept names them.
        m_shown = std::move(now);
        return;
    }
    m_prepared = std::move(now);
    repaint(changed);
    m_prepared.reset();
}

CPlayerView::Frame CPlayerView::CurrentFrame() const {
    Frame frame;
    frame.size = size();
    frame.ratio = devicePixelRatioF();
    frame.round = Round();
    frame.layout = LayOut();
    for (const LaidOutCard& card : frame.layout.cards) {
        frame.portraits.push_back(
            card.unit->m_bHasPicture ? card.unit->m_picture.SourceImage().cacheKey() : 0);
        frame.serials.push_back(card.unit->m_nSerial);
    }
    return frame;
}

QRegion CPlayerView::Changes(const Frame& was, const Frame& now) const {
    const QRegion whole(rect());
    if (was.size != now.size || was.ratio != now.ratio ||
        was.layout.cards.size() != now.layout.cards.size())
        return whole;
    QRegion changed;
    if (!SameRound(was.round, now.round))
        changed += Reach(was.round.box) | Reach(now.round.box);
    if (!SameNotice(was.layout.notice, now.layout.notice))
        changed += Reach(was.layout.notice.box) | Reach(now.layout.notice.box);
    for (std::size_t i = 0; i < now.layout.cards.size(); ++i) {
        const LaidOutCard& before = was.layout.cards[i];
        const LaidOutCard& after = now.layout.cards[i];
        // A unit undo or redo made anew keeps its serial, and its card its pixels.
        if (SameCard(before, after) && was.serials[i] == now.serials[i] &&
            was.portraits[i] == now.portraits[i])
            continue;
        changed += Reach(before.card);
        changed += Reach(after.card);
    }
    return changed & whole;
}

void CPlayerView::keyPressEvent(QKeyEvent* event) {
    if (IsNextStepKey(*event)) {
        // A held button of a remote repeats; one press is one step.
        if (!event->isAutoRepeat() && m_onNextStep)
            m_onNextStep();
        return;
    }
    if (event->modifiers() != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_F11:
        ToggleFullScreen();
        return;
    case Qt::Key_Escape:
        if (isFullScreen())
            showNormal();
        else
            close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CPlayerView::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
        return;
    }
    // A view on the main window's screen goes to the table's screen when there is one now.
    QScreen* target = screen();
    if (parentWidget() && target == parentWidget()->screen()) {
        if (QScreen* table = ScreenOtherThan(target))
            target = table;
    }
    ShowFullScreenOn(target);
}

void CPlayerView::hideEvent(QHideEvent* event) {
    m_portraits.Clear();
    m_texts.Clear();
    m_shown.reset();
    QWidget::hideEvent(event);
}

QColor CPlayerView::FaceColour(const CardLook& look) {
    if (look.current)
        return kCurrentFace;
    return look.dead ? kDeadFace : kCardFace;
}

QColor CPlayerView::NameColour(const CardLook& look) {
    return look.dead ? kDeadName : kName;
}

QColor CPlayerView::TagColour(const CardLook& look) {
    return look.dead ? kDeadName : kTag;
}

int CPlayerView::NextFrameWidth(int viewHeight, const QRect& card) {
    const int width =
        std::max(kMinNextFrame, static_cast<int>(std::lround(viewHeight * kNextFrameViewShare)));
    // A card only a few pixels high in a tiny window keeps some face inside its frame.
    return std::max(1, std::min(width, card.height() / 4));
}

int CPlayerView::NameFloor(int viewHeight) {
    return std::max(1, static_cast<int>(std::lround(viewHeight * kNameFloorViewShare)));
}

int CPlayerView::TagFloor(int viewHeight) {
    return std::max(1, static_cast<int>(std::lround(viewHeight * kTagFloorViewShare)));
}

CPlayerView::LaidOutRound CPlayerView::Round() const {
    LaidOutRound round;
    // Before the first turn the view looks as it always has.
    if (m_players.Shown().round == 0)
        return round;
    round.text = QCoreApplication::translate("PlayerView", "Round %1").arg(m_players.Shown().round);
    round.font = font();
    round.font.setBold(true);
    round.font.setPixelSize(std::max(1, static_cast<int>(std::lround(height() * kRoundViewShare))));
    const int margin = static_cast<int>(std::lround(round.font.pixelSize() * kRoundMarginShare));
    round.box =
        QRect(0, margin, width(), static_cast<int>(std::ceil(QFontMetricsF(round.font).height())));
    return round;
}

std::vector<CPlayerView::LaidOutCard> CPlayerView::LaidOutCards() const {
    return LayOut().cards;
}

CPlayerView::LaidOutNotice CPlayerView::HiddenTagsNotice() const {
    return LayOut().notice;
}

CPlayerView::Layout CPlayerView::LayOut() const {
    Layout layout;
    std::vector<const CUnit*> shown;
    for (int i = 0; i < g_nUnits; ++i) {
        if (!g_byIni[i]->m_bHidden)
            shown.push_back(g_byIni[i]);
    }
    if (shown.empty())
        return layout;
    const QRect round = Round().box;
    const QRect area = round.isEmpty() ? rect()
                                       : QRect(0, round.bottom() + 1, width(),
                                               std::max(0, height() - round.bottom() - 1));
    int hidden = 0;
    layout.cards = CardsIn(area, shown, hidden);
    if (hidden == 0)
        return layout;
    // The notice takes a line of its own under the cards, so it covers none of them.
    LaidOutNotice& notice = layout.notice;
    notice.font = font();
    notice.font.setPixelSize(
        std::max(kLeastTagPixels, static_cast<int>(std::lround(height() * kNoticeViewShare))));
    const QFontMetricsF metrics(notice.font);
    const int margin = static_cast<int>(std::lround(notice.font.pixelSize() * kNoticeMarginShare));
    const int line = static_cast<int>(std::ceil(metrics.height()));
    notice.box = QRect(0, height() - margin - line, width(), line);
    int hiddenAbove = 0;
    std::vector<LaidOutCard> above = CardsIn(
        QRect(area.topLeft(), QPoint(area.right(), notice.box.top() - 1)), shown, hiddenAbove);
    // Smaller cards cannot show more; should they, the view is better off without the notice.
    if (hiddenAbove == 0) {
        layout.notice = {};
        return layout;
    }
    layout.cards = std::move(above);
    notice.hidden = hiddenAbove;
    const QString text = hiddenAbove == 1
                             ? QCoreApplication::translate(
                                   "PlayerView", "1 condition not shown: the cards are too small")
                             : QCoreApplication::translate(
                                   "PlayerView", "%1 conditions not shown: the cards are too small")
                                   .arg(hiddenAbove);
    notice.text = metrics.elidedText(text, Qt::ElideRight, notice.box.width());
    return layout;
}

std::vector<CPlayerView::LaidOutCard>
CPlayerView::CardsIn(const QRect& area, const std::vector<const CUnit*>& shown, int& hidden) const {
    std::vector<LaidOutCard> cards;
    const CardGrid grid = LayOutCards(static_cast<int>(shown.size()), area);
    QStringList names;
    std::vector<std::vector<Tag>> tags;
    bool anyTags = false;
    for (const CUnit* unit : shown) {
        // As the characters stand: a leading U+FEFF is part of the name, not a byte order mark.
        names << QStringView(unit->m_strName.Text()).toString().left(kLongestShownName);
        tags.push_back(ShownConditionTags(*unit));
        anyTags = anyTags || !tags.back().empty();
    }
    // Every resting card has the same size, so one font serves them all and equal names look
    // equal; the raised card's font grows with its card.
    const QRect resting = CardRect(grid, 0, CardSize::Resting);
    const CardParts restingParts = PartsOfCard(resting);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(FitNamePixelSize(names, font, restingParts.name.width(), NameFloor(height()),
                                       restingParts.namePixelSize));
    const QFont tagFont =
        anyTags ? FitTagFont(font, restingParts.name, TagFloor(height())) : QFont();
    const ShownBattle& players = m_players.Shown();
    const auto serialAt = [&players](int index) {
        return index == ShownBattle::kNobody ? 0 : players.order[index].serial;
    };
    const std::uint64_t current = serialAt(players.current);
    const std::uint64_t next = serialAt(players.next);
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        LaidOutCard card;
        card.unit = shown[i];
        card.look.current = current != 0 && card.unit->m_nSerial == current;
        card.look.next = !card.look.current && next != 0 && card.unit->m_nSerial == next;
        card.look.dead = card.unit->m_bDead != 0;
        card.card = CardRect(grid, i, card.look.current ? CardSize::Raised : CardSize::Resting);
        card.parts = PartsOfCard(card.card);
        card.font = font;
        if (card.look.current && resting.height() > 0)
            card.font.setPixelSize(Scaled(font.pixelSize(), card.card.height(), resting.height()));
        card.font.setStrikeOut(card.look.dead);
        card.nameArea = card.parts.name;
        QFont cardTagFont = tagFont;
        if (card.look.current && resting.height() > 0)
            cardTagFont.setPixelSize(
                Scaled(tagFont.pixelSize(), card.card.height(), resting.height()));
        // Tags too small to read are left out whole, and counted for the notice, rather than
        // put on the players' screen as a smudge.
        if (!tags[i].empty() && cardTagFont.pixelSize() < kLeastTagPixels) {
            hidden += static_cast<int>(tags[i].size());
            tags[i].clear();
        }
        if (tags[i].empty()) {
            card.lines = BreakName(names[i], card.font, card.parts.name.size());
            cards.push_back(std::move(card));
            continue;
        }
        // The name and the tag lines under it stand together in the middle of the name part.
        card.tagFont = cardTagFont;
        // The tag line leaves no room for a second line of the name, so the raised card's name
        // grows only as far as it stays whole on one, as it is on a resting card.
        if (card.look.current)
            card.font.setPixelSize(FitNamePixelSize({names[i]}, card.font, card.parts.name.width(),
                                                    font.pixelSize(), card.font.pixelSize()));
        const int tagLine = TagLineHeight(card.tagFont);
        const int gap = TagLineGap(card.tagFont);
        const QRect& part = card.parts.name;
        card.lines = BreakName(names[i], card.font,
                               QSize(part.width(), std::max(0, part.height() - tagLine - gap)));
        const QFontMetricsF metrics(card.font);
        const int block = static_cast<int>(
            std::ceil(card.lines.size() * metrics.lineSpacing() - metrics.leading()));
        // A second line of tags only where the name part has room for it under the name.
        const int most = part.height() - block - gap >= TagLinesHeight(card.tagFont, kMostTagLines)
                             ? kMostTagLines
                             : 1;
        const int tagLines =
            TagLinesHeight(card.tagFont, TagLinesNeeded(tags[i], card.tagFont, part.width(), most));
        const int top = part.top() + (part.height() - block - gap - tagLines) / 2;
        card.nameArea = QRect(part.left(), top, part.width(), block);
        card.tags = FitTags(tags[i], card.tagFont,
                            QRect(part.left(), top + block + gap, part.width(), tagLines));
        cards.push_back(std::move(card));
    }
    return cards;
}

void CPlayerView::paintEvent(QPaintEvent* event) {
    // A repaint that BattleChanged asked for draws the frame it laid out; any other, the view as
    // it stands.
    const bool prepared = m_prepared.has_value();
    Frame frame = prepared ? std::move(*m_prepared) : CurrentFrame();
    m_prepared.reset();
    const QRegion& region = event->region();
    const bool whole = (QRegion(rect()) - region).isEmpty();

    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    const LaidOutRound& round = frame.round;
    if (!round.box.isEmpty() && region.intersects(Reach(round.box)))
        m_texts.Draw(painter, round.box, Qt::AlignCenter | Qt::TextSingleLine, round.text,
                     round.font, kName, kBackground, {QRectF(rect()), 0});
    const Layout& layout = frame.layout;
    for (const LaidOutCard& card : layout.cards) {
        if (whole || region.intersects(Reach(card.card)))
            PaintCard(painter, card);
        else
            PortraitFor(*card.unit, card.parts.portrait); // kept, as it is still on the screen
    }
    const LaidOutNotice& notice = layout.notice;
    if (!notice.box.isEmpty() && region.intersects(Reach(notice.box)))
        m_texts.Draw(painter, notice.box, Qt::AlignCenter | Qt::TextSingleLine, notice.text,
                     notice.font, kTag, kBackground,
                     {QRectF(QPointF(0, notice.box.top()), QPointF(width(), height())), 0});
    KeepPortraitsForNextTurn(frame);
    m_portraits.DropUnused();
    // Texts of the cards that a repaint of part of the view leaves as they are stay in the cache
    // until the next repaint of the whole view.
    if (whole)
        m_texts.DropUnused();
    if (whole || prepared)
        m_shown = std::move(frame);
}

void CPlayerView::PaintCard(QPainter& painter, const LaidOutCard& laid) {
    const QRect& card = laid.card;
    const double corner = card.height() * kCornerShare;
    painter.setPen(Qt::NoPen);
    painter.setBrush(FaceColour(laid.look));
    painter.drawRoundedRect(card, corner, corner);

    PaintPortrait(painter, *laid.unit, laid.parts.portrait);

    const QFontMetricsF metrics(laid.font);
    const QRectF name = laid.nameArea;
    const qreal block = laid.lines.size() * metrics.lineSpacing() - metrics.leading();
    qreal top = name.top() + (name.height() - block) / 2;
    const PlainFace plain = PlainFaceOf(laid, corner);
    for (const QString& line : laid.lines) {
        m_texts.Draw(painter, QRectF(name.left(), top, name.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line, laid.font,
                     NameColour(laid.look), FaceColour(laid.look), plain);
        top += metrics.lineSpacing();
    }
    PaintTags(painter, laid);

    if (laid.look.current || laid.look.next) {
        const int nextWidth = NextFrameWidth(height(), card);
        const int width = laid.look.current
                              ? std::max(Share(card, kCurrentFrameShare, kMinCurrentFrame),
                                         nextWidth + kCurrentFrameLead)
                              : nextWidth;
        painter.setPen(QPen(laid.look.current ? kCurrentFrame : kNextFrame, width));
        painter.setBrush(Qt::NoBrush);
        const double inset = width / 2.0;
        painter.drawRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), corner,
                                corner);
    }
}

void CPlayerView::PaintTags(QPainter& painter, const LaidOutCard& laid) {
    if (laid.tags.empty())
        return;
    const QColor colour = TagColour(laid.look);
    const qreal outline = std::max(1.0, std::round(laid.tagFont.pixelSize() * kTagOutlineShare));
    const PlainFace card = PlainFaceOf(laid, laid.card.height() * kCornerShare);
    for (const FittedTag& tag : laid.tags) {
        painter.setBrush(Qt::NoBrush);
        PlainFace plain{QRectF(tag.box) & card.box, 0};
        if (!tag.more) {
            const QRectF box =
                QRectF(tag.box).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
            const qreal corner = box.height() / 4;
            painter.setPen(QPen(colour, outline));
            painter.drawRoundedRect(box, corner, corner);
            plain = InsideOutline(box, outline);
        }
        m_texts.Draw(painter, tag.box, Qt::AlignCenter | Qt::TextSingleLine, tag.text, laid.tagFont,
                     colour, FaceColour(laid.look), plain);
    }
}

namespace {

CPortraitCache::Look LookOf(const CUnit& unit) {
    return unit.m_bDead ? CPortraitCache::Look::Dead : CPortraitCache::Look::Living;
}

} // namespace

QSize CPlayerView::DevicePixels(const QSize& logical) const {
    const qreal ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                 static_cast<int>(std::lround(logical.height() * ratio)));
}

const QImage& CPlayerView::PortraitFor(const CUnit& unit, const QRect& box) {
    static const QImage kNone;
    if (!unit.m_bHasPicture)
        return kNone;
    return m_portraits.Scaled(unit.m_picture.SourceImage(), DevicePixels(box.size()), LookOf(unit));
}

void CPlayerView::KeepPortraitsForNextTurn(const Frame& frame) {
    const auto& cards = frame.layout.cards;
    const auto current = std::find_if(cards.begin(), cards.end(),
                                      [](const LaidOutCard& card) { return card.look.current; });
    const auto resting = std::find_if(cards.begin(), cards.end(),
                                      [](const LaidOutCard& card) { return !card.look.current; });
    if (current == cards.end() || resting == cards.end())
        return;
    if (current->unit->m_bHasPicture)
        m_portraits.Keep(current->unit->m_picture.SourceImage(),
                         DevicePixels(resting->parts.portrait.size()), LookOf(*current->unit));
    const bool next = std::any_of(cards.begin(), cards.end(), [](const LaidOutCard& card) {
        return card.look.next && card.unit->m_bHasPicture;
    });
    if (next && !m_bNextPortraitPending) {
        m_bNextPortraitPending = true;
        QTimer::singleShot(0, this, [this] { ScaleNextRaisedPortrait(); });
    }
}

void CPlayerView::ScaleNextRaisedPortrait() {
    m_bNextPortraitPending = false;
    if (!m_shown || !isVisible())
        return;
    const auto& cards = m_shown->layout.cards;
    const auto current = std::find_if(cards.begin(), cards.end(),
                                      [](const LaidOutCard& card) { return card.look.current; });
    const auto next = std::find_if(cards.begin(), cards.end(),
                                   [](const LaidOutCard& card) { return card.look.next; });
    if (current == cards.end() || next == cards.end() || !next->unit->m_bHasPicture)
        return;
    // The unit as it was shown may have gone since; only a unit still in the roster is scaled.
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_byIni[i] == next->unit) {
            m_portraits.Scaled(next->unit->m_picture.SourceImage(),
                               DevicePixels(current->parts.portrait.size()), LookOf(*next->unit));
            return;
        }
    }
}

void CPlayerView::PaintPortrait(QPainter& painter, const CUnit& unit, const QRect& box) {
    const bool dead = unit.m_bDead != 0;
    const QImage& portrait = PortraitFor(unit, box);
    if (!portrait.isNull()) {
        painter.drawImage(box, portrait);
    } else {
        // A plain figure, head and shoulders, for a unit without a portrait.
        painter.save();
        painter.setClipRect(box);
        painter.setPen(Qt::NoPen);
        painter.fillRect(box, kPlaceholderFace);
        painter.setBrush(dead ? kDeadFace : kPlaceholderFigure);
        const double w = box.width();
        const double h = box.height();
        painter.drawEllipse(QPointF(box.left() + w / 2, box.top() + h * 0.36), w * 0.22, w * 0.22);
        painter.drawEllipse(QPointF(box.left() + w / 2, box.top() + h * 0.95), w * 0.42, h * 0.3);
        painter.restore();
    }
    if (!dead)
        return;
    // A red cross over the portrait, seen at once as "out of the fight".
    const int width = Share(box, kDeadMarkShare, kMinDeadMark);
    painter.setPen(QPen(kDeadMarkInk, width, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(box).adjusted(width, width, -width, -width);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}
