#include "player_view/player_view.h"

#include "player_view/name_fit.h"
#include "player_view/placement.h"
#include "roster/roster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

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
const QColor kPlaceholderFace(58, 65, 76);
const QColor kPlaceholderFigure(89, 98, 111);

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
constexpr double kDeadMarkShare = 0.05;
constexpr int kMinDeadMark = 2;
constexpr double kCornerShare = 0.06;

// Names longer than any window can show are cut before they are measured, so a name of any length
// costs no more to draw than a long one.
constexpr int kLongestShownName = 512;

// A gap between the main window and the view opened beside it.
constexpr int kBesideGap = 8;
// Rather than cover the main window, a normal view shrinks down to this share of its size.
constexpr double kLeastNormalShare = 2.0 / 3;

constexpr char kTitle[] = "Vornik - Player View";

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

// Where windows cannot place themselves (Wayland), the compositor decides where a normal window
// goes; a window can only ask for its screen and its size.
bool WindowsPlaceThemselves() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

CPlayerView::CPlayerView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setWindowTitle(QString::fromLatin1(kTitle));
    // Showing asks the window system not to activate the view; only a click gives it the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The main window's end is the program's end; closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(kNormalWidth, kNormalHeight);
    // Before the window system moves the view off a screen that has gone.
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* gone) { ScreenRemoved(gone); });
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
    if (WindowsPlaceThemselves() && !isFullScreen() && !(isVisible() && screen() == table)) {
        // The normal geometry is on the table's screen too, for when F11 leaves full-screen; set
        // before the window exists, it is where the window system makes it. A window already
        // there keeps its own.
        const QRect available = table->availableGeometry();
        QRect normal(QPoint(), QSize(kNormalWidth, kNormalHeight).boundedTo(available.size()));
        normal.moveCenter(available.center());
        setGeometry(normal);
    }
    // The screen is chosen before the window is first shown: a Wayland compositor takes it from
    // there, and an X window manager from where the normal window stands.
    create();
    setScreen(table);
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
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    if (mainWindow)
        PlaceNormal(*mainWindow, *remaining);
}

void CPlayerView::BattleChanged() {
    if (isVisible())
        repaint();
}

const CUnit* CPlayerView::NextUnit() {
    if (g_nUnits <= 0)
        return nullptr;
    if (!g_pCurrent)
        return g_byIni[0];
    for (int i = 0; i < g_nUnits; ++i) {
        if (g_byIni[i] == g_pCurrent)
            return g_byIni[(i + 1) % g_nUnits];
    }
    return nullptr;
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

int CPlayerView::NextFrameWidth(int viewHeight, const QRect& card) {
    const int width =
        std::max(kMinNextFrame, static_cast<int>(std::lround(viewHeight * kNextFrameViewShare)));
    // A card only a few pixels high in a tiny window keeps some face inside its frame.
    return std::max(1, std::min(width, card.height() / 4));
}

int CPlayerView::NameFloor(int viewHeight) {
    return std::max(1, static_cast<int>(std::lround(viewHeight * kNameFloorViewShare)));
}

std::vector<CPlayerView::LaidOutCard> CPlayerView::LaidOutCards() const {
    std::vector<LaidOutCard> cards;
    if (g_nUnits <= 0)
        return cards;
    const CardGrid grid = LayOutCards(g_nUnits, size());
    QStringList names;
    for (int i = 0; i < g_nUnits; ++i) {
        // As the characters stand: a leading U+FEFF is part of the name, not a byte order mark.
        names << QStringView(g_byIni[i]->m_strName.Text()).toString().left(kLongestShownName);
    }
    // Every resting card has the same size, so one font serves them all and equal names look
    // equal; the raised card's font grows with its card.
    const QRect resting = CardRect(grid, 0, CardSize::Resting);
    const CardParts restingParts = PartsOfCard(resting);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(FitNamePixelSize(names, font, restingParts.name.width(), NameFloor(height()),
                                       restingParts.namePixelSize));
    const CUnit* next = NextUnit();
    for (int i = 0; i < g_nUnits; ++i) {
        LaidOutCard card;
        card.unit = g_byIni[i];
        card.look.current = card.unit == g_pCurrent;
        card.look.next = !card.look.current && card.unit == next;
        card.look.dead = card.unit->m_bDead != 0;
        card.card = CardRect(grid, i, card.look.current ? CardSize::Raised : CardSize::Resting);
        card.parts = PartsOfCard(card.card);
        card.font = font;
        if (card.look.current && resting.height() > 0)
            card.font.setPixelSize(std::max(
                1, static_cast<int>(font.pixelSize() * card.card.height() / resting.height())));
        card.font.setStrikeOut(card.look.dead);
        card.lines = BreakName(names[i], card.font, card.parts.name.size());
        cards.push_back(std::move(card));
    }
    return cards;
}

void CPlayerView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LaidOutCard& card : LaidOutCards())
        PaintCard(painter, card);
    m_portraits.DropUnused();
}

void CPlayerView::PaintCard(QPainter& painter, const LaidOutCard& laid) {
    const QRect& card = laid.card;
    const double corner = card.height() * kCornerShare;
    painter.setPen(Qt::NoPen);
    painter.setBrush(FaceColour(laid.look));
    painter.drawRoundedRect(card, corner, corner);

    PaintPortrait(painter, *laid.unit, laid.parts.portrait);

    painter.setFont(laid.font);
    painter.setPen(NameColour(laid.look));
    const QFontMetricsF metrics(laid.font);
    const QRectF name = laid.parts.name;
    const qreal block = laid.lines.size() * metrics.lineSpacing() - metrics.leading();
    qreal top = name.top() + (name.height() - block) / 2;
    for (const QString& line : laid.lines) {
        painter.drawText(QRectF(name.left(), top, name.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }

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

void CPlayerView::PaintPortrait(QPainter& painter, const CUnit& unit, const QRect& box) {
    const bool dead = unit.m_bDead != 0;
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels(static_cast<int>(std::lround(box.width() * ratio)),
                             static_cast<int>(std::lround(box.height() * ratio)));
    const QImage& portrait =
        unit.m_bHasPicture
            ? m_portraits.Scaled(unit.m_picture.SourceImage(), devicePixels,
                                 dead ? CPortraitCache::Look::Dead : CPortraitCache::Look::Living)
            : QImage();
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
    painter.setPen(QPen(kDeadMark, width, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(box).adjusted(width, width, -width, -width);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}
