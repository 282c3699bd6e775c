/*
 * Binds program window objects to Qt widgets and turns each call on them into the matching Qt
 * call. Attach sets the widget that the other methods work on, and while none is bound they return
 * empty values or do nothing. Rectangles cross between the program's type and Qt's through two
 * small converters. Erasing and drawing surfaces depend on whether the widget keeps retained
 * pixels, which is looked up at run time.
 */
#include "platform/wnd.h"

#include "platform/dc.h"
#include "platform/icon_data.h"
#include "platform/retained_pixels.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Built from width and height because QRect::right() is x + width - 1, not the outer edge.
CRect ToCRect(const QRect& r) {
    return CRect::FromSize(r.x(), r.y(), r.width(), r.height());
}

QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Null both for a null widget and for one without retained pixels, so callers need only one test.
RetainedPixels* RetainedOf(QWidget* widget) {
    auto* holder = dynamic_cast<HasRetainedPixels*>(widget);
    return holder ? &holder->Retained() : nullptr;
}

} // namespace

CWnd::CWnd() = default;

// Defined here, where CDC is a complete type; the header only declares it, and destroying the
// owned surfaces needs the full class.
CWnd::~CWnd() = default;

// Takes no ownership: the QPointer turns null when Qt destroys the widget, and the methods then
// act as if unbound.
void CWnd::Attach(QWidget* widget, int controlId) {
    m_pWidget = widget;
    m_nControlId = controlId;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = m_pWidget ? ToCRect(m_pWidget->rect()) : CRect{};
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!m_pWidget) {
        *rect = CRect{};
        return;
    }
    // Only a top-level window has a system frame to include; a child's position is relative to its
    // parent and must be mapped to the screen.
    if (m_pWidget->isWindow()) {
        *rect = ToCRect(m_pWidget->frameGeometry());
        return;
    }
    *rect = ToCRect(QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size()));
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (!m_pWidget)
        return;
    // The screen's origin in client coordinates is the shift to add: with the client area at (300,
    // 200) it is (-300, -200), so a left edge of 310 becomes 10.
    const QPoint origin = m_pWidget->mapFromGlobal(QPoint(0, 0));
    rect->left += origin.x();
    rect->right += origin.x();
    rect->top += origin.y();
    rect->bottom += origin.y();
}

void CWnd::MoveWindow(const CRect& rect, bool repaint) {
    if (!m_pWidget)
        return;
    m_pWidget->setGeometry(ToQRect(rect));
    if (repaint)
        m_pWidget->update();
}

void CWnd::InvalidateRect(const CRect* rect, bool erase) {
    if (!m_pWidget)
        return;
    const QRect area = rect ? ToQRect(*rect) : m_pWidget->rect();
    if (erase) {
        if (RetainedPixels* own = RetainedOf(m_pWidget))
            own->Erase(area);
        // The children show through the parent's erase, as they would on a window without
        // clipped children; their own frames are theirs to keep.
        for (QWidget* child : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            RetainedPixels* pixels = RetainedOf(child);
            if (!pixels || !child->geometry().intersects(area))
                continue;
            // Cuts the area to the child, then moves it into the child's own coordinates: for a
            // child at (10, 20), a part starting at (10, 20) becomes (0, 0).
            pixels->Erase(area.intersected(child->geometry()).translated(-child->pos()));
        }
    }
    m_pWidget->update(area);
}

void CWnd::SetWindowText(const std::u16string& text) {
    if (!m_pWidget)
        return;
    // As the characters stand: a leading U+FEFF is part of the text, not a byte order mark.
    const QString value = QStringView(text).toString();
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
        button->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(m_pWidget))
        label->setText(value);
    else if (m_pWidget->isWindow())
        m_pWidget->setWindowTitle(value);
}

std::u16string CWnd::GetWindowText() const {
    if (!m_pWidget)
        return {};
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget))
        return edit->text().toStdU16String();
    if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
        return button->text().toStdU16String();
    if (auto* label = qobject_cast<QLabel*>(m_pWidget))
        return label->text().toStdU16String();
    return m_pWidget->windowTitle().toStdU16String();
}

bool CWnd::IsIconic() const {
    return m_pWidget && m_pWidget->window()->isMinimized();
}

void CWnd::ActivateWindow() {
    if (!m_pWidget)
        return;
    QWidget* top = m_pWidget->window();
    top->raise();
    // activateWindow() would do nothing while a window it owns has the keyboard, as the
    // toolkit counts the owner active then too.
    if (QWindow* window = top->windowHandle())
        window->requestActivate();
}

void CWnd::SetIcon(HICON icon, bool /*bigIcon*/) {
    // The toolkit keeps one icon with every size in it, for the title bar and the task bar alike.
    if (m_pWidget && icon)
        m_pWidget->setWindowIcon(icon->icon);
}

CMenu* CWnd::GetSystemMenu(bool /*revert*/) {
    return nullptr;
}

CDC* CWnd::GetDC() {
    std::unique_ptr<CDC> surface;
    if (RetainedPixels* pixels = RetainedOf(m_pWidget))
        surface = pixels->NewSurface();
    else
        surface = std::make_unique<CDC>();
    // Growing the vector moves only the owning pointers, so surfaces handed out earlier stay where
    // they are.
    m_surfaces.push_back(std::move(surface));
    return m_surfaces.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto found = std::find_if(m_surfaces.begin(), m_surfaces.end(),
                                    [dc](const std::unique_ptr<CDC>& s) { return s.get() == dc; });
    // A pointer not in the list, null or already released, changes nothing and gives 0.
    if (found == m_surfaces.end())
        return 0;
    m_surfaces.erase(found);
    return 1;
}
