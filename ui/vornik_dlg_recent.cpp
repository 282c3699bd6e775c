// Recent battles: Open Recent in the window menu with the last battles opened or saved, and the
// folder the battle file dialogs start in. Both are kept in the user's settings, read afresh for
// every change, so two windows open at once do not undo each other's entries.
#include "ui/vornik_dlg.h"

#include "battle_file/battle_file.h"
#include "platform/filled_text.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "platform/settings.h"
#include "ui/resource.h"

#include <QCoreApplication>

namespace {

constexpr char16_t kProgramName[] = u"Vornik";
constexpr char16_t kRecentKey[] = u"battles/recent";
constexpr char16_t kFolderKey[] = u"battles/folder";

void Say(const std::u16string& text) {
    MessageBoxReport(kProgramName, text);
}

CRecentFileList ReadRecentBattles(const CSettings& settings) {
    CRecentFileList list(kRecentKey, kRecentBattles);
    list.ReadList(settings);
    return list;
}

unsigned RecentCommand(int index) {
    return ID_SYS_RECENT_FIRST + 0x10 * static_cast<unsigned>(index);
}

// A file name as a menu item shows it: an ampersand in it is no mnemonic.
std::u16string MenuText(const std::u16string& name) {
    std::u16string text;
    for (char16_t c : name) {
        text += c;
        if (c == u'&')
            text += c;
    }
    return text;
}

} // namespace

void CVornikDlg::AppendRecentItems(CMenu& menu) {
    m_pRecentMenu = menu.AppendSubMenu(ID_SYS_OPEN_RECENT, m_commands.Text(Command::OpenRecent));
    UpdateRecentMenu();
}

void CVornikDlg::UpdateRecentMenu() {
    CMenu* top = GetSystemMenu(false);
    if (!m_pRecentMenu || !top)
        return;
    const CSettings settings;
    // Said as the window opens, which makes this menu first.
    TellSettingsProblem(settings.ReadProblem(), /*reading=*/true);
    const CRecentFileList recent = ReadRecentBattles(settings);
    m_pRecentMenu->RemoveAllItems();
    for (int i = 0; i < recent.GetSize(); ++i) {
        m_pRecentMenu->AppendMenu(MenuItem::String, RecentCommand(i),
                                  MenuText(BattleFileName(recent[i])));
        m_pRecentMenu->SetItemTip(RecentCommand(i), recent[i]);
    }
    // Greyed while there is nothing to open, so its menu stays shut.
    top->EnableMenuItem(ID_SYS_OPEN_RECENT, recent.GetSize() > 0);
    m_commands.SetEnabled(Command::OpenRecent, recent.GetSize() > 0);
}

bool CVornikDlg::OnRecentCommand(unsigned command) {
    if (command < ID_SYS_RECENT_FIRST || command > ID_SYS_RECENT_LAST ||
        (command - ID_SYS_RECENT_FIRST) % 0x10 != 0)
        return false;
    const int index = static_cast<int>((command - ID_SYS_RECENT_FIRST) / 0x10);
    CSettings settings;
    CRecentFileList recent = ReadRecentBattles(settings);
    // The list may have changed in another window since this menu was made.
    if (index >= recent.GetSize()) {
        UpdateRecentMenu();
        return true;
    }
    const std::u16string path = recent[index];
    if (recent.Exists(index)) {
        OpenBattleFile(path);
        return true;
    }
    // Nothing on the board is at stake, so no question comes first.
    recent.Remove(index);
    TellSettingsProblem(recent.WriteList(settings));
    UpdateRecentMenu();
    Say(Filled(QCoreApplication::translate(
                   "Messages", "\"%1\" is no longer at %2. It was removed from the recent "
                               "battles."),
               BattleFileName(path), path));
    return true;
}

void CVornikDlg::RememberBattleFolder(const std::u16string& path) {
    CSettings settings;
    TellSettingsProblem(settings.SetString(kFolderKey, FolderOf(path)));
}

void CVornikDlg::RememberRecentBattle(const std::u16string& path) {
    RememberBattleFolder(path);
    CSettings settings;
    CRecentFileList recent = ReadRecentBattles(settings);
    recent.Add(path);
    TellSettingsProblem(recent.WriteList(settings));
    UpdateRecentMenu();
}

std::u16string CVornikDlg::BattleFolder() const {
    return CSettings().GetString(kFolderKey);
}

void CVornikDlg::TellSettingsProblem(const std::optional<std::u16string>& problem, bool reading) {
    // Told once a run: the battle itself is not at stake, and every later open or save would
    // otherwise say it again. Settings that could not be read are not written over either.
    if (!problem || m_bSettingsFailureTold)
        return;
    m_bSettingsFailureTold = true;
    Say(Filled(reading ? QCoreApplication::translate(
                             "Messages", "Vornik cannot read the recent battles and the folder "
                                         "of battle files from %1: %2. They are not kept until "
                                         "it can.")
                       : QCoreApplication::translate(
                             "Messages", "Vornik cannot keep the recent battles and the folder "
                                         "of battle files in %1: %2."),
               CSettings().FileName(), *problem));
}
