#include "platform/dialog_window.h"

#include "platform/dialog.h"
#include "platform/message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// The files of a drag, when it carries nothing but local files: text, an address on another
// machine or a mix of both is no file the program could open.
std::optional<std::vector<std::u16string>> LocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return std::nullopt;
    std::vector<std::u16string> files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return std::nullopt;
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            return std::nullopt;
        files.push_back(path.toStdU16String());
    }
    if (files.empty())
        return std::nullopt;
    return files;
}

// The wheel message is the vertical wheel's. A sideways turn or swipe with nothing up or down in
// it is not one, nor is the mark a touchpad sends where a gesture starts or ends, which moves
// nothing; an event that carries no movement and no such mark still counts, as a zero turn.
bool TurnsTheVerticalWheel(const QWheelEvent& event) {
    const bool vertical = event.angleDelta().y() != 0 || event.pixelDelta().y() != 0;
    const bool sideways = event.angleDelta().x() != 0 || event.pixelDelta().x() != 0;
    if (vertical)
        return true;
    if (sideways)
        return false;
    return event.phase() != Qt::ScrollBegin && event.phase() != Qt::ScrollEnd;
}

} // namespace

DialogWindow::DialogWindow(CDialog* owner, QWidget* parent, Qt::WindowFlags flags, QSize clientSize,
                           bool keepSize)
    : QDialog(parent, flags), m_pOwner(owner),
      m_retained(this, GetSysColour(SysColour::ButtonFace), /*blackFrame=*/false),
      m_clientSize(clientSize), m_bKeepSize(keepSize) {
    setSizeGripEnabled(false);
    // The retained pixels, or the background where there are none, cover the whole face.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(clientSize);
    m_retained.Resize(clientSize, devicePixelRatioF());
    installEventFilter(this);
}

void DialogWindow::CreateSystemMenu(bool canMaximize) {
    m_pSystemMenu = std::make_unique<CMenu>(this, [this](unsigned command) {
        Message message;
        message.id = MessageId::SysCommand;
        message.sysCommand = command;
        m_pOwner->Dispatch(message);
    });
    m_pSystemMenu->AppendMenu(
        MenuItem::String, kScRestore,
        QCoreApplication::translate("WindowMenu", "&Restore").toStdU16String());
    m_pSystemMenu->AppendMenu(
        MenuItem::String, kScMinimize,
        QCoreApplication::translate("WindowMenu", "Mi&nimize").toStdU16String());
    if (canMaximize)
        m_pSystemMenu->AppendMenu(
            MenuItem::String, kScMaximize,
            QCoreApplication::translate("WindowMenu", "Ma&ximize").toStdU16String());
    m_pSystemMenu->AppendMenu(MenuItem::String, kScClose,
                              QCoreApplication::translate("WindowMenu", "&Close").toStdU16String());
}

void DialogWindow::PopupSystemMenu() {
    if (!m_pSystemMenu)
        return;
    if (QMenu* menu = m_pSystemMenu->Menu())
        menu->popup(mapToGlobal(QPoint(0, 0)));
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
    if (!TurnsTheVerticalWheel(*event)) {
        event->ignore();
        return;
    }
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
    KeepClientSize();
    DispatchSize();
    m_pOwner->SchedulePaint();
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const SizeKind kind = KindOf(windowState());
    // Not every window system gives a restored window its old size back (Qt 6.8's offscreen one
    // keeps a dialog at its maximised size), and without a new size there is no resize to snap.
    KeepClientSize();
    const bool leftMinimized = m_bWasMinimized && kind != SizeKind::Minimized;
    m_bWasMinimized = kind == SizeKind::Minimized;
    if (kind == SizeKind::Minimized || leftMinimized) {
        DispatchSize();
        m_pOwner->SchedulePaint();
    }
}

void DialogWindow::KeepClientSize() {
    if (!m_bKeepSize || KindOf(windowState()) != SizeKind::Restored || size() == m_clientSize)
        return;
    // Snapped back later, as the window manager may still be busy with this change.
    QTimer::singleShot(0, this, [this] {
        if (KindOf(windowState()) == SizeKind::Restored && size() != m_clientSize)
            resize(m_clientSize);
    });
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

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    // The toolkit sends a drag's moves and its drop only to a window that took its entry, so the
    // entry of any files the dialog might take somewhere is taken; the move that always follows
    // at once shows the answer for the point.
    if (!OfferedFiles(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakenDrop(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DialogWindow::dropEvent(QDropEvent* event) {
    // Asked again at the drop's own point: the last move may have been answered for another.
    std::optional<Message> drop = TakenDrop(*event);
    if (!drop) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    drop->id = MessageId::DropFiles;
    m_pOwner->Dispatch(*drop);
}

// The files of a drag that this window may take at all, whatever the point.
std::optional<std::vector<std::u16string>>
DialogWindow::OfferedFiles(const QDropEvent& event) const {
    // A window under a modal dialog takes no input of any kind.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return std::nullopt;
    // The files are only read; a move would have the source delete them after the drop.
    if (!(event.possibleActions() & Qt::CopyAction))
        return std::nullopt;
    return LocalFiles(event.mimeData());
}

// The DragOver message that the dialog answered with yes, or nothing for a drag it may not or
// will not take at the event's point.
std::optional<Message> DialogWindow::TakenDrop(const QDropEvent& event) {
    std::optional<std::vector<std::u16string>> files = OfferedFiles(event);
    if (!files)
        return std::nullopt;
    Message message;
    message.id = MessageId::DragOver;
    const QPoint point = event.position().toPoint();
    message.point = CPoint{point.x(), point.y()};
    // A drop's keys say how to take it (Ctrl: add rather than replace, say).
    if (event.modifiers() & Qt::ShiftModifier)
        message.keyFlags |= kMkShift;
    if (event.modifiers() & Qt::ControlModifier)
        message.keyFlags |= kMkControl;
    message.files = std::move(*files);
    m_pOwner->Dispatch(message);
    if (!message.dropTaken)
        return std::nullopt;
    return message;
}
