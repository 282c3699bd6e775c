/*
 * Creates the player view on the first Open and passes it each change of the followed battle. Open
 * and Follow may come in either order, since changes without a view are dropped.
 */
#include "player_view/player_view_link.h"

#include "battle/battle.h"
#include "platform/wnd.h"
#include "player_view/player_view.h"

#include <QPointer>

struct CPlayerViewLink::Impl {
    // Becomes null when the view is destroyed elsewhere, so the destructor's delete is then a
    // no-op.
    QPointer<CPlayerView> view;
    QMetaObject::Connection followed;
};

CPlayerViewLink::CPlayerViewLink() : m_pImpl(std::make_unique<Impl>()) {}

CPlayerViewLink::~CPlayerViewLink() {
    // The lambda holds this but its context is the battle, so destroying the link alone would
    // leave it connected.
    QObject::disconnect(m_pImpl->followed);
    // The view's remote calls back into the owner, which is ending.
    delete m_pImpl->view.data();
}

void CPlayerViewLink::Follow(const CBattle& battle) {
    // Keeps one battle followed at a time; before the first Follow the empty connection makes this
    // do nothing.
    QObject::disconnect(m_pImpl->followed);
    m_pImpl->followed = QObject::connect(&battle, &CBattle::changed, &battle,
                                         [this](const BattleChange&) { BattleChanged(); });
}

void CPlayerViewLink::Open(CWnd& owner, std::function<void()> nextStep) {
    QWidget* ownerWidget = owner.Widget();
    if (!ownerWidget)
        return;
    // While a view exists, a later call's nextStep is ignored and the first handler stays.
    if (!m_pImpl->view) {
        m_pImpl->view = new CPlayerView(ownerWidget);
        m_pImpl->view->SetNextStepHandler(std::move(nextStep));
    }
    m_pImpl->view->ShowFor(ownerWidget);
}

void CPlayerViewLink::BattleChanged() {
    if (m_pImpl->view)
        m_pImpl->view->BattleChanged();
}

CPlayerView* CPlayerViewLink::View() const {
    return m_pImpl->view.data();
}
