#include "menu_keys/menu_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace {

// Watches one window: a keyboard context-menu request that no control of it took reaches the
// window itself, and Shift+F10 is turned into such a request, as the Menu key already is.
class MenuKeyWatcher : public QObject {
public:
    MenuKeyWatcher(QWidget* window, std::function<QMenu*()> menu)
        : QObject(window), m_pWindow(window), m_menu(std::move(menu)) {}

    void Popup() const {
        if (QMenu* menu = m_menu())
            menu->popup(m_pWindow->mapToGlobal(QPoint(0, 0)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsShiftF10(*static_cast<QKeyEvent*>(event)))
            return AskFocusedControl();
        if (watched == m_pWindow && event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            Popup();
            return true;
        }
        return false;
    }

private:
    static bool IsShiftF10(const QKeyEvent& key) {
        return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
    }

    // The focused control answers first, as it does the Menu key; one without a menu of its own
    // passes the request up to the window.
    bool AskFocusedControl() const {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != m_pWindow)
            return false;
        const QPoint inside = focused->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, inside,
                                  focused->mapToGlobal(inside));
        QApplication::sendEvent(focused, &request);
        return true;
    }

    QWidget* m_pWindow;
    std::function<QMenu*()> m_menu;
};

} // namespace

void InstallMenuKeys(QWidget* window, std::function<QMenu*()> menu) {
    auto* watcher = new MenuKeyWatcher(window, std::move(menu));
    // Key presses go to the focused control first, whichever it is and whenever it was made;
    // Shift+F10 is caught on its way there.
    qApp->installEventFilter(watcher);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, watcher, [watcher] { watcher->Popup(); });
}
