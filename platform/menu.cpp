#include "platform/menu.h"

#include <QMenu>

bool CMenu::AppendMenu(MenuItem kind, unsigned commandId, const std::u16string& text) {
    if (!m_pMenu)
        return false;
    switch (kind) {
    case MenuItem::Separator:
        m_pMenu->addSeparator();
        return true;
    case MenuItem::String: {
        QAction* action = m_pMenu->addAction(QString::fromStdU16String(text));
        action->setData(commandId);
        return true;
    }
    }
    return false;
}

int CMenu::GetMenuItemCount() const {
    return m_pMenu ? static_cast<int>(m_pMenu->actions().size()) : 0;
}
