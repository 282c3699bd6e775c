/*
 * Keeps the list window behind a pointer that goes null with it, makes it on Open when there is
 * none, and hands it each change the followed battle signals.
 */
#include "battle_list/battle_list_link.h"

#include "battle/battle.h"
#include "battle_list/battle_list_window.h"
#include "platform/wnd.h"

#include <QPointer>

struct CBattleListLink::Impl {
    // The window is a child of the owner's widget, which may delete it first; the pointer is then
    // null and the destructor's delete does nothing.
    QPointer<CBattleListWindow> window;
    QMetaObject::Connection followed;
};

CBattleListLink::CBattleListLink() : m_pImpl(std::make_unique<Impl>()) {}

CBattleListLink::~CBattleListLink() {
    QObject::disconnect(m_pImpl->followed);
    // The list's keys call back into the owner, which is ending.
    delete m_pImpl->window.data();
}

void CBattleListLink::Follow(const CBattle& battle) {
    // Following again replaces the earlier connection, so one change is not passed on twice.
    QObject::disconnect(m_pImpl->followed);
    m_pImpl->followed =
        QObject::connect(&battle, &CBattle::changed, &battle, [this](const BattleChange& change) {
            BattleChanged(change.shownEnded, change.shownUncounted);
        });
}

void CBattleListLink::Open(CWnd& owner, BattleListHandlers handlers, bool takeKeyboard) {
    QWidget* ownerWidget = owner.Widget();
    if (!ownerWidget)
        return;
    // While the window exists, handlers given by a later call are ignored.
    if (!m_pImpl->window)
        m_pImpl->window = new CBattleListWindow(ownerWidget, std::move(handlers));
    m_pImpl->window->ShowFor(ownerWidget, takeKeyboard);
}

void CBattleListLink::BattleChanged(const std::vector<std::u16string>& ended,
                                    const std::vector<std::u16string>& uncounted) {
    if (m_pImpl->window)
        m_pImpl->window->BattleChanged(ended, uncounted);
}

CBattleListWindow* CBattleListLink::Window() const {
    return m_pImpl->window.data();
}
