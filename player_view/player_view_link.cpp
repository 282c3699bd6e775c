/*
 * Makes a player view on demand and passes battle changes on to it, through a pointer that turns
 * null by itself when the view is destroyed.
 */
#include "player_view/player_view_link.h"

#include "platform/wnd.h"
#include "player_view/player_view.h"

#include <QPointer>

struct CPlayerViewLink::Impl {
    QPointer<CPlayerView> view;
};

CPlayerViewLink::CPlayerViewLink() : m_pImpl(std::make_unique<Impl>()) {}

CPlayerViewLink::~CPlayerViewLink() {
    // The view's remote calls back into the owner, which is ending.
    delete m_pImpl->view.data();
}

void CPlayerViewLink::Open(CWnd& owner, std::function<void()> nextStep) {
    QWidget* ownerWidget = owner.Widget();
    if (!ownerWidget)
        return;
    // Also true after an earlier view was destroyed, so a later call builds a new one; while one
    // exists, the given nextStep is dropped.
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
