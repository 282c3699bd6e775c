// Menus.
//
// Services:
//   - CMenu: a popup menu to which items and separators are appended; choosing an item sends its
//     command to the window that owns the menu (the window menu sends system commands).
#pragma once

#include <QMenu>
#include <QPointer>

#include <string>

enum class MenuItem { String, Separator };

class CMenu {
public:
    explicit CMenu(QMenu* menu) : m_pMenu(menu) {}

    bool AppendMenu(MenuItem kind, unsigned commandId = 0, const std::u16string& text = {});
    int GetMenuItemCount() const;
    QMenu* Menu() const { return m_pMenu.data(); }

private:
    QPointer<QMenu> m_pMenu;
};
