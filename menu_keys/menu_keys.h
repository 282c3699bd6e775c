// The program's menu from the keyboard, for desktops that keep Alt+Space, the window menu's key,
// for their own window manager (GNOME, KDE, XFCE, openbox all do).
//
// F10 opens the menu as a popup at the window's top-left corner, wherever the keyboard is in the
// window. The Menu key and Shift+F10 open it too, but only where the focused control has no
// context menu of its own: an edit box keeps its Cut, Copy and Paste. What the menu holds is the
// caller's; nothing here knows a command.
#pragma once

#include <functional>

class QMenu;
class QWidget;

// `menu` gives the menu to open, or null for none; it is asked each time.
void InstallMenuKeys(QWidget* window, std::function<QMenu*()> menu);
