#include "battle_log/battle_log_link.h"

#include "battle_log/battle_log_window.h"
#include "platform/wnd.h"

#include <QPointer>

struct CBattleLogLink::Impl {
    QPointer<CBattleLogWindow> window;
};

CBattleLogLink::CBattleLogLink() : m_pImpl(std::make_unique<Impl>()) {}

CBattleLogLink::~CBattleLogLink() {
    // The window is its owner's child and goes with it; until then it must not follow a battle
    // that is gone.
    delete m_pImpl->window.data();
}

void CBattleLogLink::Open(CWnd& owner, const CBattle& battle, const BattleLog& log,
                          CCommands* commands, bool takeKeyboard) {
    QWidget* ownerWidget = owner.Widget();
    if (!m_pImpl->window)
        m_pImpl->window = new CBattleLogWindow(ownerWidget, battle, log, commands);
    m_pImpl->window->ShowFor(ownerWidget, takeKeyboard);
}

CBattleLogWindow* CBattleLogLink::Window() const {
    return m_pImpl->window.data();
}
