#include "player_view/player_view.h"

#include "player_view/card_grid.h"
#include "roster/roster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(20, 23, 28);
const QColor kCardFace(38, 43, 51);
const QColor kDeadFace(30, 32, 36);
// The current unit's card: a warm band inside a thick bright frame, plain across a room.
const QColor kCurrentFace(92, 70, 8);
const QColor kCurrentFrame(255, 193, 7);
// The next unit's card: a thin cool frame, quieter than the current one.
const QColor kNextFrame(110, 150, 200);
const QColor kName(242, 242, 242);
const QColor kDeadName(125, 130, 138);
const QColor kDeadMark(208, 48, 48);
const QColor kPlaceholderFace(58, 65, 76);
const QColor kPlaceholderFigure(89, 98, 111);

constexpr double kCurrentFrameShare = 0.07;
constexpr int kMinCurrentFrame = 4;
constexpr double kNextFrameShare = 0.025;
constexpr int kMinNextFrame = 2;
constexpr double kDeadMarkShare = 0.05;
constexpr int kMinDeadMark = 2;
constexpr double kCornerShare = 0.06;

// Names longer than any window can show are cut before they are measured, so a name of any length
// costs no more to draw than a long one.
constexpr int kLongestShownName = 512;

// How long after showing an activation of the view is taken for the window system's doing
// rather than the user's.
constexpr int kActivationGraceMs = 500;

// A gap between the main window and the view opened beside it.
constexpr int kBesideGap = 8;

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

// To the right of the main window where the screen has room, else to its left, else as far
// right as the screen allows; never beyond the screen's top or bottom.
QRect BesideRect(const QRect& mainFrame, const QRect& available, QSize size) {
    size = size.boundedTo(available.size());
    int x = mainFrame.right() + 1 + kBesideGap;
    if (x + size.width() > available.right() + 1)
        x = mainFrame.left() - kBesideGap - size.width();
    if (x < available.left())
        x = available.right() + 1 - size.width();
    const int y =
        std::clamp(mainFrame.top(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

} // namespace

CPlayerView::CPlayerView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The main window's end is the program's end; closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(kNormalWidth, kNormalHeight);
}

void CPlayerView::ShowFor(QWidget* mainWindow) {
    if (isVisible()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        return;
    }
    m_pKeepFocus = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    QScreen* home = mainWindow->screen();
    if (QScreen* table = ScreenOtherThan(home)) {
        // The normal geometry is on the table's screen too, for when F11 leaves full-screen.
        const QRect available = table->availableGeometry();
        QRect normal(QPoint(), QSize(kNormalWidth, kNormalHeight).boundedTo(available.size()));
        normal.moveCenter(available.center());
        setScreen(table);
        setGeometry(normal);
        showFullScreen();
    } else {
        setGeometry(BesideRect(mainWindow->frameGeometry(), home->availableGeometry(),
                               QSize(kNormalWidth, kNormalHeight)));
        showNormal();
    }
    // Window systems that ignore the wish not to be activated do it in the events that follow
    // showing; the keyboard goes back to where it was.
    QTimer::singleShot(kActivationGraceMs, this, [this] { m_pKeepFocus = nullptr; });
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

bool CPlayerView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_pKeepFocus) {
        QPointer<QWidget> keep = m_pKeepFocus;
        m_pKeepFocus = nullptr;
        keep->activateWindow();
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_pKeepFocus = nullptr;
    return QWidget::event(event);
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
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void CPlayerView::hideEvent(QHideEvent* event) {
    m_portraits.Clear();
    QWidget::hideEvent(event);
}

void CPlayerView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const CardGrid grid = LayOutCards(g_nUnits, size());
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < g_nUnits; ++i)
        PaintCard(painter, *g_byIni[i], CardRect(grid, i));
    m_portraits.DropUnused();
}

void CPlayerView::PaintCard(QPainter& painter, const CUnit& unit, const QRect& card) {
    const bool current = &unit == g_pCurrent;
    const bool next = !current && &unit == NextUnit();
    const bool dead = unit.m_bDead != 0;
    const double corner = card.height() * kCornerShare;

    QColor face = dead ? kDeadFace : kCardFace;
    if (current)
        face = kCurrentFace;
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(card, corner, corner);

    const CardParts parts = PartsOfCard(card);
    PaintPortrait(painter, unit, parts.portrait);

    QFont font = this->font();
    font.setPixelSize(parts.namePixelSize);
    font.setBold(true);
    font.setStrikeOut(dead);
    painter.setFont(font);
    painter.setPen(dead ? kDeadName : kName);
    // As the characters stand: a leading U+FEFF is part of the name, not a byte order mark.
    const QString name = QStringView(unit.m_strName.Text()).toString().left(kLongestShownName);
    painter.drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, parts.name.width()));

    if (current || next) {
        const int width = current ? Share(card, kCurrentFrameShare, kMinCurrentFrame)
                                  : Share(card, kNextFrameShare, kMinNextFrame);
        painter.setPen(QPen(current ? kCurrentFrame : kNextFrame, width));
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
