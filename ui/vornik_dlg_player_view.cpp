// The main window's side of the player view: the window-menu items that open it and share it. F5
// and Ctrl+F5 come in with the battle's other keys, and every change reaches the view through
// BattleChanged.
#include "ui/vornik_dlg.h"

#include "platform/menu.h"
#include "ui/resource.h"

void CVornikDlg::OpenPlayerView() {
    m_playerView.Open(*this, [this] { OnNextStep(); });
}

void CVornikDlg::AppendPlayerViewItem(CMenu& menu) {
    menu.AppendMenu(MenuItem::Separator);
    menu.AppendAction(ID_SYS_PLAYER_VIEW, m_commands.Action(Command::PlayerView));
}

void CVornikDlg::AppendShareItem(CMenu& menu) {
    menu.AppendAction(ID_SYS_SHARE_PLAYER_VIEW, m_commands.Action(Command::SharePlayerView));
}
