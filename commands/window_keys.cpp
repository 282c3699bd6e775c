#include "commands/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Whether a screen reader's modifier is held down: it is tracked for the whole program, since
// the press may have gone to another window.
class ScreenReaderModifier : public QObject {
public:
    static bool Held() { return Instance().m_bInsert || Instance().m_bCapsLock; }

    static ScreenReaderModifier& Instance() {
        static ScreenReaderModifier* instance = [] {
            auto* made = new ScreenReaderModifier;
            qApp->installEventFilter(made);
            return made;
        }();
        return *instance;
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) {
                if (key->key() == Qt::Key_Insert)
                    m_bInsert = type == QEvent::KeyPress;
                else if (key->key() == Qt::Key_CapsLock)
                    m_bCapsLock = type == QEvent::KeyPress;
            }
        } else if (type == QEvent::ApplicationStateChange) {
            // A release while another program had the keyboard never comes.
            m_bInsert = m_bCapsLock = false;
        }
        return false;
    }

private:
    ScreenReaderModifier() : QObject(qApp) {}

    bool m_bInsert = false;
    bool m_bCapsLock = false;
};

} // namespace

CWindowKeys::CWindowKeys(QWidget* window, Trigger trigger)
    : QObject(window), m_pWindow(window), m_trigger(std::move(trigger)) {
    ScreenReaderModifier::Instance();
    Watch(window);
}

void CWindowKeys::Add(QAction* action) {
    if (std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end())
        return;
    m_actions.push_back(action);
    // Compared by address only: by now the action is no longer one.
    connect(action, &QObject::destroyed, this, [this, action] { std::erase(m_actions, action); });
}

void CWindowKeys::Watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            Watch(child);
    }
}

QAction* CWindowKeys::Match(const QKeyEvent& event, bool exactly) const {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!exactly)
        modifiers &= ~Qt::KeypadModifier;
    const QKeySequence key(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
    for (QAction* action : m_actions) {
        if (action->isEnabled() && action->shortcuts().contains(key))
            return action;
    }
    return nullptr;
}

bool CWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            Watch(child);
        return false;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // A popup or a dialog of the window's own is a window of its own, with its own keys.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_pWindow)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed as a key press, which comes back here once the screen reader has passed it, so
        // that no shortcut acts on it first; a number-pad twin is claimed too, so that it
        // reaches the screen reader and nothing else.
        if (!Match(key, /*exactly=*/false))
            return false;
        event->accept();
        return true;
    }
    QAction* action = Match(key, /*exactly=*/true);
    if (!action || ScreenReaderModifier::Held())
        return false;
    if (m_trigger)
        m_trigger(action);
    else
        action->trigger();
    return true;
}
