/*
 * Keeps a menu in two forms: a list of items, which is the lasting record, and a toolkit menu
 * built from that list on first demand. Calls that add, grey or empty items change the list and,
 * if the toolkit menu exists, that menu too. A choice comes back through the toolkit menu's
 * triggered signal to the callback, except for shared actions, which answer for themselves.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMenu>

#include <utility>

CMenu::CMenu(QWidget* parent, Chosen chosen) : m_pParent(parent), m_chosen(std::move(chosen)) {}

CMenu::~CMenu() {
    // The pointer is null if the window has already deleted the menu, and deleting null does
    // nothing. Toolkit submenus are children of this menu and go with it, before the items are
    // destroyed.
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

CMenu* CMenu::AppendSubMenu(unsigned commandId, const std::u16string& text) {
    if (!m_pParent)
        return nullptr;
    Item item{MenuItem::String, commandId, QString::fromStdU16String(text)};
    // Held by unique_ptr, the submenu stays at its address when the item vector grows, so the
    // pointer returned below is good until the items are removed.
    item.subMenu = std::make_unique<CMenu>(m_pParent, m_chosen);
    m_items.push_back(std::move(item));
    if (m_pMenu)
        AddTo(*m_pMenu, m_items.back());
    return m_items.back().subMenu.get();
}

bool CMenu::AppendAction(unsigned commandId, QAction* action) {
    if (!m_pParent || !action)
        return false;
    Item item{MenuItem::String, commandId, action->text()};
    // A snapshot: while the action lives, IsMenuItemEnabled asks the action itself and falls back
    // to this value once it is gone.
    item.enabled = action->isEnabled();
    item.shared = action;
    m_items.push_back(std::move(item));
    if (m_pMenu)
        AddTo(*m_pMenu, m_items.back());
    return true;
}

void CMenu::RemoveAllItems() {
    // The item being chosen may be what empties its menu: the toolkit still holds it until the
    // choice has been handled, so the old items go once control is back in the event loop.
    for (Item& item : m_items) {
        // The pointer is emptied first because clear() below runs the submenu's destructor, which
        // would otherwise delete its toolkit menu at once.
        if (item.subMenu && item.subMenu->m_pMenu)
            std::exchange(item.subMenu->m_pMenu, nullptr)->deleteLater();
    }
    m_items.clear();
    if (!m_pMenu)
        return;
    for (QAction* action : m_pMenu->actions()) {
        m_pMenu->removeAction(action);
        // A shared action belongs to its owner and a submenu's action to that submenu, so neither
        // is deleted here.
        if (action->parent() == m_pMenu)
            action->deleteLater();
    }
}

bool CMenu::EnableMenuItem(unsigned commandId, bool enabled) {
    Item* item = Find(commandId);
    if (!item)
        return false;
    item->enabled = enabled;
    if (item->shared)
        item->shared->setEnabled(enabled);
    else if (QAction* action = FindAction(commandId))
        action->setEnabled(enabled);
    return true;
}

bool CMenu::SetItemTip(unsigned commandId, const std::u16string& tip) {
    Item* item = Find(commandId);
    if (!item)
        return false;
    item->tip = QString::fromStdU16String(tip);
    if (QAction* action = FindAction(commandId)) {
        action->setToolTip(item->tip);
        action->setStatusTip(item->tip);
    }
    return true;
}

bool CMenu::IsMenuItemEnabled(unsigned commandId) const {
    for (const Item& item : m_items) {
        if (item.kind == MenuItem::String && item.commandId == commandId)
            return item.shared ? item.shared->isEnabled() : item.enabled;
    }
    return false;
}

bool CMenu::IsShared(const QAction* action) const {
    for (const Item& item : m_items) {
        if (item.shared == action)
            return true;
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

QAction* CMenu::FindAction(unsigned commandId) const {
    if (!m_pMenu)
        return nullptr;
    for (QAction* action : m_pMenu->actions()) {
        // A separator carries no data, which reads as 0 and would match a search for command 0.
        if (!action->isSeparator() && action->data().toUInt() == commandId)
            return action;
    }
    return nullptr;
}

QMenu* CMenu::Menu() {
    return Build(m_pParent);
}

QMenu* CMenu::Build(QWidget* owner) {
    if (!m_pMenu && owner && m_pParent) {
        m_pMenu = new QMenu(owner);
        // The tips carry what the items' texts leave out, such as a file's folder.
        m_pMenu->setToolTipsVisible(true);
        for (const Item& item : m_items)
            AddTo(*m_pMenu, item);
        // If an ordinary item with command 7 is chosen in a submenu, the submenu's handler sends
        // 7; the parent's handler does not find the action among its own, so 7 is sent once.
        QObject::connect(m_pMenu, &QMenu::triggered, m_pMenu, [this](QAction* action) {
            // A menu hears of its submenus' items too; each menu answers only for its own.
            if (m_chosen && m_pMenu->actions().contains(action) && action->menu() == nullptr &&
                !IsShared(action))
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
        if (item.shared) {
            // Its command finds it among the menu's items, as it finds the menu's own.
            item.shared->setData(item.commandId);
            menu.addAction(item.shared);
            return;
        }
        // Building a menu builds its submenus too, with this menu as their owner.
        QAction* action =
            item.subMenu ? menu.addMenu(item.subMenu->Build(&menu)) : menu.addAction(item.text);
        action->setText(item.text);
        action->setData(item.commandId);
        action->setEnabled(item.enabled);
        if (!item.tip.isEmpty()) {
            action->setToolTip(item.tip);
            action->setStatusTip(item.tip);
        }
        return;
    }
    }
}
