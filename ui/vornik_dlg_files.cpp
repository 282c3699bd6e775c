// Battle files: Save, Save As, Open and Add Units from File by key and window menu, the caption
// that names the battle's file and marks unsaved changes, the question before a changed battle
// from a file is closed, and the file that the command line names.
//
// The battle_file library reads, checks and writes; this file only asks for paths, shows the
// battle it is given and says what went wrong. A battle that never touched a file keeps the
// caption "Vornik" and ends without a question.
#include "ui/vornik_dlg.h"

#include "battle_file/battle_file.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"

#include <algorithm>
#include <string>

namespace {

constexpr char16_t kProgramName[] = u"Vornik";

void Say(const std::u16string& text) {
    MessageBox(kProgramName, text, MessageBoxButtons::Ok);
}

// The battle in the file, or nothing once the user has been told why it was refused.
std::optional<BattleSnapshot> ReadOrSay(const std::u16string& path) {
    BattleFileRead read = ReadBattleFile(path);
    if (!read.battle)
        Say(OpenFailureMessage(path, read.reason));
    return std::move(read.battle);
}

std::optional<std::u16string> ChooseBattleFileToRead() {
    CFileDialog dialog(/*openFileDialog=*/true, nullptr, nullptr, kOfnHideReadOnly,
                       kBattleFileFilter);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}

std::u16string LeftOutMessage(const std::u16string& path, int leftOut) {
    std::u16string count;
    FormatDecimal(leftOut, count);
    std::u16string maximum;
    FormatDecimal(kMaxUnits, maximum);
    const std::u16string units = leftOut == 1 ? u" unit from \"" : u" units from \"";
    const std::u16string were = leftOut == 1 ? u"\" was" : u"\" were";
    return count + units + BattleFileName(path) + were + u" left out: a battle holds at most " +
           maximum + u" units.";
}

bool IsKey(const KeyMessage& message, VirtualKey key, bool shift) {
    return message.key == key && message.control && message.shift == shift && !message.alt;
}

} // namespace

bool CVornikDlg::Save() {
    if (m_strFilePath.empty())
        return SaveAs();
    return SaveTo(m_strFilePath);
}

bool CVornikDlg::SaveAs() {
    CFileDialog dialog(/*openFileDialog=*/false, kBattleFileExtension + 1, m_strFilePath.c_str(),
                       kOfnHideReadOnly | kOfnOverwritePrompt, kBattleFileFilter);
    if (dialog.DoModal() != IDOK)
        return false;
    return SaveTo(WithBattleExtension(dialog.GetPathName()));
}

bool CVornikDlg::SaveTo(const std::u16string& path) {
    if (const std::optional<std::u16string> reason = WriteBattleFile(path, TakeSnapshot())) {
        Say(SaveFailureMessage(path, *reason));
        return false;
    }
    m_strFilePath = path;
    m_history.SetClean();
    UpdateCaption();
    return true;
}

void CVornikDlg::Open() {
    if (const std::optional<std::u16string> path = ChooseBattleFileToRead())
        OpenBattleFile(*path);
}

void CVornikDlg::AddUnitsFromFile() {
    if (const std::optional<std::u16string> path = ChooseBattleFileToRead())
        AddUnitsFromBattleFile(*path);
}

bool CVornikDlg::OpenBattleFile(const std::u16string& path) {
    const std::optional<BattleSnapshot> battle = ReadOrSay(path);
    if (!battle)
        return false;
    const BattleState before = BeginStep(StepKeeps::FileToo);
    ShowOpenedBattle(*battle);
    m_strFilePath = path;
    RecordStep(u"Open", before);
    m_history.SetClean();
    UpdateCaption();
    return true;
}

void CVornikDlg::ShowOpenedBattle(const BattleSnapshot& battle) {
    RestoreSnapshot(battle);
    UpdateScrollRange();
    // From the first page, so the page is the one that first shows the current unit.
    m_ctlBoardScroll.SetScrollPos(0, /*redraw=*/true);
    m_nFirstRow = 0;
    EnsureCurrentVisible();
    // Scrolling to the current unit has painted the board already.
    if (m_nFirstRow == 0)
        PaintBoard(m_nFirstRow);
}

void CVornikDlg::AddUnitsFromBattleFile(const std::u16string& path) {
    const std::optional<BattleSnapshot> battle = ReadOrSay(path);
    if (!battle)
        return;
    const int inFile = static_cast<int>(battle->units.size());
    const int taken = std::min(inFile, kMaxUnits - g_nUnits);
    if (taken > 0) {
        const BattleState before = BeginStep();
        for (int i = 0; i < taken; ++i)
            AppendUnitFrom(battle->units[static_cast<std::size_t>(i)]);
        UpdateScrollRange();
        UpdateData(true);
        PaintBoard(m_nFirstRow);
        RecordStep(u"Add Units from File", before);
    }
    if (taken < inFile)
        Say(LeftOutMessage(path, inFile - taken));
}

void CVornikDlg::OpenStartFile() {
    if (m_strStartFile.empty())
        return;
    // The battle the program starts with, not a step that could be undone to an empty one.
    const std::optional<BattleSnapshot> battle = ReadOrSay(m_strStartFile);
    if (!battle)
        return;
    ShowOpenedBattle(*battle);
    m_strFilePath = m_strStartFile;
    m_history.SetClean();
    UpdateCaption();
}

void CVornikDlg::UpdateCaption() {
    // A battle without a file has the template's caption: one that never touched a file, or
    // one whose Open was undone.
    std::u16string caption = kProgramName;
    if (!m_strFilePath.empty()) {
        const std::u16string mark = m_history.IsClean() ? u"" : u"*";
        caption = mark + BattleFileName(m_strFilePath) + u" - " + kProgramName;
    }
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CVornikDlg::OnCancel() {
    if (m_strFilePath.empty() || m_history.IsClean()) {
        CDialog::OnCancel();
        return;
    }
    const MessageBoxResult answer =
        MessageBox(kProgramName, u"Save changes to " + BattleFileName(m_strFilePath) + u"?",
                   MessageBoxButtons::SaveDiscardCancel);
    switch (answer) {
    case MessageBoxResult::Save:
        // A save that fails or is cancelled keeps the battle open, so nothing is lost.
        if (!Save())
            return;
        break;
    case MessageBoxResult::Discard:
        break;
    case MessageBoxResult::Cancel:
    case MessageBoxResult::Ok:
        return;
    }
    CDialog::OnCancel();
}

void CVornikDlg::AppendFileItems(CMenu& menu) {
    menu.AppendMenu(MenuItem::Separator);
    menu.AppendMenu(MenuItem::String, ID_SYS_SAVE, u"Save\tCtrl+S");
    menu.AppendMenu(MenuItem::String, ID_SYS_SAVE_AS, u"Save As...\tCtrl+Shift+S");
    menu.AppendMenu(MenuItem::String, ID_SYS_OPEN, u"Open...\tCtrl+O");
    menu.AppendMenu(MenuItem::String, ID_SYS_ADD_FROM_FILE, u"Add Units from File...\tCtrl+I");
}

bool CVornikDlg::OnFileCommand(unsigned command) {
    switch (command) {
    case ID_SYS_SAVE:
        Save();
        return true;
    case ID_SYS_SAVE_AS:
        SaveAs();
        return true;
    case ID_SYS_OPEN:
        Open();
        return true;
    case ID_SYS_ADD_FROM_FILE:
        AddUnitsFromFile();
        return true;
    default:
        return false;
    }
}

bool CVornikDlg::OnFileKey(const KeyMessage& message) {
    if (IsKey(message, VirtualKey::S, /*shift=*/false))
        return OnFileCommand(ID_SYS_SAVE);
    if (IsKey(message, VirtualKey::S, /*shift=*/true))
        return OnFileCommand(ID_SYS_SAVE_AS);
    if (IsKey(message, VirtualKey::O, /*shift=*/false))
        return OnFileCommand(ID_SYS_OPEN);
    if (IsKey(message, VirtualKey::I, /*shift=*/false))
        return OnFileCommand(ID_SYS_ADD_FROM_FILE);
    return false;
}
