// Menus.
//
// Services:
//   - CMenu: a popup menu to which items and separators are appended; choosing an item sends its
//     command to the window that owns the menu (the window menu sends system commands). The
//     toolkit's menu is built the first time it is shown or asked for: most windows never open
//     their window menu, and building one costs a starting program half a millisecond.
//   - Items can be greyed (EnableMenuItem), and a tab in an item's text starts the key shown
//     beside it ("Undo\tCtrl+Z"); the menu shows that key and leaves acting on it to its owner.
//   - AppendSubMenu: an item that opens a menu of its own, whose chosen items go where this
//     menu's go; greying it by its command keeps the menu shut. RemoveAllItems empties a menu
//     for new items, and SetItemTip gives an item a tooltip and status text (a file's full path).
//   - AppendAction: an item that is an action its owner keeps and shares with other menus and
//     windows; its text, keys and greying are the action's, and choosing it triggers the action
//     rather than sending a command. Its command still names it for greying.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

enum class MenuItem { String, Separator };

class CMenu {
public:
    using Chosen = std::function<void(unsigned commandId)>;

    // A menu of `parent` whose chosen items go to `chosen`.
    CMenu(QWidget* parent, Chosen chosen);
    ~CMenu();

    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    bool AppendMenu(MenuItem kind, unsigned commandId = 0, const std::u16string& text = {});
    // The new menu, owned by this one; null once the parent window is gone.
    CMenu* AppendSubMenu(unsigned commandId, const std::u16string& text);
    bool AppendAction(unsigned commandId, QAction* action);
    void RemoveAllItems();
    bool SetItemTip(unsigned commandId, const std::u16string& tip);
    // Greys or enables the string item with that command; false when there is none.
    bool EnableMenuItem(unsigned commandId, bool enabled);
    bool IsMenuItemEnabled(unsigned commandId) const;
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The toolkit's menu; null once the parent window is gone.
    QMenu* Menu();

private:
    struct Item {
        MenuItem kind;
        unsigned commandId;
        QString text;
        bool enabled = true;
        QString tip{};
        std::unique_ptr<CMenu> subMenu{};
        QPointer<QAction> shared{};
    };
    static void AddTo(QMenu& menu, const Item& item);
    Item* Find(unsigned commandId);
    QMenu* Build(QWidget* owner);
    QAction* FindAction(unsigned commandId) const;
    bool IsShared(const QAction* action) const;

    QPointer<QWidget> m_pParent;
    Chosen m_chosen;
    std::vector<Item> m_items;
    QPointer<QMenu> m_pMenu;
};
