#include "platform/menu.h"

#include <QAction>
#include <QMenu>

CMenu::CMenu(QWidget* parent, Chosen chosen) : m_pParent(parent), m_chosen(std::move(chosen)) {}

CMenu::~CMenu() {
    delete m_pMenu.data();
}

bool CMenu::AppendMenu(MenuItem kind, unsigned commandId, const std::u16string& text) {
    if (!m_pParent)
        return false;
    m_items.push_back(Item{kind, commandId, QString::fromStdU16String(text)});
    if (m_pMenu)
        AddTo(*m_pMenu, m_items.back());
    return true;
}

bool CMenu::EnableMenuItem(unsigned commandId, bool enabled) {
    Item* item = Find(commandId);
    if (!item)
        return false;
    item->enabled = enabled;
    if (!m_pMenu)
        return true;
    for (QAction* action : m_pMenu->actions()) {
        if (!action->isSeparator() && action->data().toUInt() == commandId)
            action->setEnabled(enabled);
    }
    return true;
}

bool CMenu::IsMenuItemEnabled(unsigned commandId) const {
    for (const Item& item : m_items) {
        if (item.kind == MenuItem::String && item.commandId == commandId)
            return item.enabled;
    }
    return false;
}

CMenu::Item* CMenu::Find(unsigned commandId) {
    for (Item& item : m_items) {
        if (item.kind == MenuItem::String && item.commandId == commandId)
            return &item;
    }
    return nullptr;
}

QMenu* CMenu::Menu() {
    if (!m_pMenu && m_pParent) {
        m_pMenu = new QMenu(m_pParent);
        for (const Item& item : m_items)
            AddTo(*m_pMenu, item);
        QObject::connect(m_pMenu, &QMenu::triggered, m_pMenu, [this](QAction* action) {
            if (m_chosen)
                m_chosen(action->data().toUInt());
        });
    }
    return m_pMenu;
}

void CMenu::AddTo(QMenu& menu, const Item& item) {
    switch (item.kind) {
    case MenuItem::Separator:
        menu.addSeparator();
        return;
    case MenuItem::String: {
        QAction* action = menu.addAction(item.text);
        action->setData(item.commandId);
        action->setEnabled(item.enabled);
        return;
    }
    }
}
