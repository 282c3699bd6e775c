#include "platform/dialog_window.h"

#include "platform/dialog.h"
#include "platform/message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

VirtualKey ToVirtualKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Tab:
        return VirtualKey::Tab;
    case Qt::Key_Backtab:
        return VirtualKey::BackTab;
    case Qt::Key_F1:
        return VirtualKey::F1;
    case Qt::Key_F4:
        return VirtualKey::F4;
    case Qt::Key_Space:
        return VirtualKey::Space;
    default:
        return VirtualKey::Other;
    }
}

unsigned KeyFlags(const QMouseEvent& event) {
    unsigned flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= kMkLButton;
    if (event.buttons() & Qt::RightButton)
        flags |= kMkRButton;
    if (event.buttons() & Qt::MiddleButton)
        flags |= kMkMButton;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= kMkShift;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= kMkControl;
    return flags;
}

SizeKind KindOf(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized)
        return SizeKind::Minimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return SizeKind::Maximized;
    return SizeKind::Restored;
}

} // namespace

DialogWindow::DialogWindow(CDialog* owner, QWidget* parent, Qt::WindowFlags flags, QSize clientSize,
                           bool keepSize)
    : QDialog(parent, flags), m_pOwner(owner),
      m_retained(this, GetSysColour(SysColour::ButtonFace),
                 /*blackFrame=*/false, RetainedPixels::Allocation::OnFirstDraw),
      m_clientSize(clientSize), m_bKeepSize(keepSize) {
    setSizeGripEnabled(false);
    // The retained pixels, or the background where there are none, cover the whole face.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(clientSize);
    m_retained.Resize(clientSize, devicePixelRatioF());
    installEventFilter(this);
}

void DialogWindow::CreateSystemMenu(bool canMaximize) {
    m_pSystemMenu = new QMenu(this);
    const auto add = [this](const char* text, unsigned command) {
        m_pSystemMenu->addAction(QString::fromLatin1(text))->setData(command);
    };
    add("&Restore", kScRestore);
    add("Mi&nimize", kScMinimize);
    if (canMaximize)
        add("Ma&ximize", kScMaximize);
    add("&Close", kScClose);
    connect(m_pSystemMenu, &QMenu::triggered, this, [this](QAction* action) {
        Message message;
        message.id = MessageId::SysCommand;
        message.sysCommand = action->data().toUInt();
        m_pOwner->Dispatch(message);
    });
}

void DialogWindow::PopupSystemMenu() {
    if (m_pSystemMenu)
        m_pSystemMenu->popup(mapToGlobal(QPoint(0, 0)));
}

void DialogWindow::WatchKeys(QWidget* control) {
    control->installEventFilter(this);
}

void DialogWindow::accept() {
    Message message;
    message.controlId = IDOK;
    m_pOwner->Dispatch(message);
}

void DialogWindow::reject() {
    Message message;
    message.controlId = IDCANCEL;
    m_pOwner->Dispatch(message);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // A key that the focused control ignores climbs to the dialog; it has been seen already.
    QWidget* focus = focusWidget();
    const bool target = watched == focus || (watched == this && (!focus || !isAncestorOf(focus)));
    if (!target)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    KeyMessage message;
    message.key = ToVirtualKey(key->key());
    message.shift = key->modifiers() & Qt::ShiftModifier;
    message.control = key->modifiers() & Qt::ControlModifier;
    message.alt = key->modifiers() & Qt::AltModifier;
    message.focusId = focus && focus != this ? focus->property("controlId").toInt() : 0;
    return m_pOwner->PreTranslateMessage(message);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The dialog's keys were handled before the controls saw them; the toolkit's own dialog keys
    // (Enter for a default button, Escape) must not act a second time.
    QWidget::keyPressEvent(event);
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
    m_lastPressTimestamp = event->timestamp();
    m_bHasLastPress = true;
    DispatchButton(*event);
}

void DialogWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // The dialogs know no double click: the second press of a quick pair counts as a press,
    // unless the toolkit delivered that press already.
    if (m_bHasLastPress && event->timestamp() == m_lastPressTimestamp)
        return;
    DispatchButton(*event);
}

void DialogWindow::DispatchButton(const QMouseEvent& event) {
    Message message;
    if (event.button() == Qt::LeftButton)
        message.id = MessageId::LButtonDown;
    else if (event.button() == Qt::RightButton)
        message.id = MessageId::RButtonDown;
    else
        return;
    message.keyFlags = KeyFlags(event);
    const QPoint point = event.position().toPoint();
    message.point = CPoint{point.x(), point.y()};
    m_pOwner->Dispatch(message);
}

void DialogWindow::wheelEvent(QWheelEvent* event) {
    Message message;
    message.id = MessageId::MouseWheel;
    const int delta =
        std::clamp(event->angleDelta().y(), static_cast<int>(std::numeric_limits<short>::min()),
                   static_cast<int>(std::numeric_limits<short>::max()));
    message.wheelDelta = static_cast<short>(delta);
    const QPoint global = event->globalPosition().toPoint();
    message.point = CPoint{global.x(), global.y()};
    m_pOwner->Dispatch(message);
    event->accept();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_retained.Resize(size(), devicePixelRatioF());
    if (m_bKeepSize && KindOf(windowState()) == SizeKind::Restored && size() != m_clientSize) {
        // Snapped back later, as the window manager may still be busy with this resize.
        QTimer::singleShot(0, this, [this] {
            if (KindOf(windowState()) == SizeKind::Restored && size() != m_clientSize)
                resize(m_clientSize);
        });
    }
    DispatchSize();
    m_pOwner->SchedulePaint();
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const SizeKind kind = KindOf(windowState());
    const bool leftMinimized = m_bWasMinimized && kind != SizeKind::Minimized;
    m_bWasMinimized = kind == SizeKind::Minimized;
    if (kind == SizeKind::Minimized || leftMinimized) {
        DispatchSize();
        m_pOwner->SchedulePaint();
    }
}

void DialogWindow::DispatchSize() {
    Message message;
    message.id = MessageId::Size;
    message.sizeKind = KindOf(windowState());
    message.cx = message.sizeKind == SizeKind::Minimized ? 0 : width();
    message.cy = message.sizeKind == SizeKind::Minimized ? 0 : height();
    m_pOwner->Dispatch(message);
}

void DialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_pOwner->SchedulePaint();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is the window menu's Close: the dialog decides, through its handlers.
    event->ignore();
    Message message;
    message.id = MessageId::SysCommand;
    message.sysCommand = kScClose;
    m_pOwner->Dispatch(message);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_retained.PaintOnto(painter, event->rect());
}
