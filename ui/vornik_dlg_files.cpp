// Battle files: Save, Save As, Open and Add Units from File by key and window menu, the caption
// that names the battle's file and marks unsaved changes, the question before a changed battle
// from a file is closed, the question before a save overwrites another program's save of the
// battle's file, and the file that the command line names. Open Recent and the folder the
// file dialogs start in are kept by vornik_dlg_recent.cpp.
//
// The battle_file library reads, checks and writes; this file only asks for paths, shows the
// battle it is given and says what went wrong. A battle that never touched a file keeps the
// caption "Vornik"; closing asks about it once it holds a unit, as nothing else holds it then.
#include "ui/vornik_dlg.h"

#include "battle_file/battle_file.h"
#include "platform/file_dialog.h"
#include "platform/filled_text.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/questions.h"
#include "ui/resource.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

constexpr char16_t kProgramName[] = u"Vornik";

void Say(const std::u16string& text) {
    MessageBoxReport(kProgramName, text);
}

// The file's battle and stamp, or no battle once the user has been told why it was refused.
BattleFileRead ReadOrSay(const std::u16string& path) {
    BattleFileRead read = ReadBattleFile(path);
    if (!read.battle)
        Say(OpenFailureMessage(path, read.reason));
    return read;
}

std::optional<std::u16string> ChooseBattleFileToRead(const std::u16string& folder) {
    CFileDialog dialog(/*openFileDialog=*/true, nullptr, nullptr, kOfnHideReadOnly,
                       BattleFileFilter().c_str());
    dialog.SetInitialFolder(folder);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}

std::u16string LeftOutMessage(const std::u16string& path, int leftOut) {
    std::u16string maximum;
    FormatDecimal(kMaxUnits, maximum);
    return Filled(QCoreApplication::translate("Messages",
                                              "%n units from \"%1\" were left out: a battle holds "
                                              "at most %2 units.",
                                              nullptr, leftOut),
                  BattleFileName(path), maximum);
}

} // namespace

const std::u16string& CVornikDlg::FilePath() const {
    static const std::u16string none;
    return m_pShown ? m_pShown->filePath : none;
}

bool CVornikDlg::HasUnsavedChanges() const {
    if (!m_pShown || m_pShown->filePath.empty())
        return false;
    const auto held = m_fileContents.find(m_pShown->filePath);
    return held == m_fileContents.end() || !IsSameBattle(*held->second, *m_pShown->battle);
}

bool CVornikDlg::HasUnsavedWork() const {
    return m_bRestoredNotSaved || HasUnsavedChanges();
}

bool CVornikDlg::IsNeverSaved() const {
    return m_pShown && m_pShown->filePath.empty() && !m_pShown->battle->units.empty();
}

bool CVornikDlg::Save() {
    if (FilePath().empty())
        return SaveAs();
    bool changedOnDisk = false;
    if (SaveTo(FilePath(), &changedOnDisk))
        return true;
    // A save that failed has said why.
    if (!changedOnDisk)
        return false;
    const std::u16string question = Filled(
        QCoreApplication::translate(
            "Messages", "%1 was changed by another program since it was opened. Overwrite it?"),
        BattleFileName(FilePath()));
    switch (AskToOverwrite(question)) {
    case OverwriteAnswer::Overwrite:
        return SaveTo(FilePath());
    case OverwriteAnswer::SaveAs:
        return SaveAs();
    case OverwriteAnswer::Cancel:
        break;
    }
    return false;
}

bool CVornikDlg::SaveAs() {
    CFileDialog dialog(/*openFileDialog=*/false, kBattleFileExtension + 1, FilePath().c_str(),
                       kOfnHideReadOnly | kOfnOverwritePrompt, BattleFileFilter().c_str());
    // A battle with a file starts in that file's folder, as its name is a full path.
    dialog.SetInitialFolder(BattleFolder());
    if (dialog.DoModal() != IDOK)
        return false;
    RememberBattleFolder(dialog.GetPathName());
    return SaveTo(WithBattleExtension(dialog.GetPathName()));
}

bool CVornikDlg::SaveTo(const std::u16string& given, bool* changedOnDisk) {
    const std::u16string path = AbsoluteBattlePath(given);
    const std::shared_ptr<FiledBattle> shown = SyncShown();
    const auto stamp = changedOnDisk ? m_fileStamps.find(path) : m_fileStamps.end();
    BattleFileSave save = SaveBattleFile(path, *shown->battle,
                                         stamp != m_fileStamps.end() ? &stamp->second : nullptr);
    switch (save.outcome) {
    case BattleFileSave::Outcome::Saved:
        break;
    case BattleFileSave::Outcome::ChangedOnDisk:
        *changedOnDisk = true;
        return false;
    case BattleFileSave::Outcome::Failed:
        Say(SaveFailureMessage(path, save.reason));
        return false;
    }
    m_fileContents[path] = shown->battle;
    m_bRestoredNotSaved = false;
    m_fileStamps[path] = std::move(save.written);
    // Every kept battle that the file now holds belongs to it, so undoing and redoing back to the
    // saved battle shows it saved, in the file it was saved to.
    for (const std::weak_ptr<FiledBattle>& kept : m_filedBattles) {
        if (const std::shared_ptr<FiledBattle> filed = kept.lock()) {
            if (filed->battle == shown->battle || IsSameBattle(*filed->battle, *shown->battle))
                filed->filePath = path;
        }
    }
    UpdateCaption();
    KeepRecovery();
    RememberRecentBattle(path);
    return true;
}

void CVornikDlg::Open() {
    const std::optional<std::u16string> path = ChooseBattleFileToRead(BattleFolder());
    if (!path)
        return;
    RememberBattleFolder(*path);
    OpenBattleFile(*path);
}

void CVornikDlg::AddUnitsFromFile() {
    const std::optional<std::u16string> path = ChooseBattleFileToRead(BattleFolder());
    if (!path)
        return;
    RememberBattleFolder(*path);
    AddUnitsFromBattleFile(*path);
}

bool CVornikDlg::OpenBattleFile(const std::u16string& given) {
    const std::u16string path = AbsoluteBattlePath(given);
    // The question first: saving may write the very file that is to be opened.
    if (!MayLeaveBattle(Leaving::ForAnotherBattle))
        return false;
    const BattleFileRead read = ReadOrSay(path);
    if (!read.battle)
        return false;
    const BattleState before = BeginStep();
    ShowOpenedBattle(*read.battle);
    m_pShown = NewFiledBattle(WithLog(TakeSnapshot(), read.battle->log), path);
    m_fileContents[path] = m_pShown->battle;
    m_bRestoredNotSaved = false;
    m_fileStamps[path] = *read.stamp;
    RecordStep(u"Open", before, /*logged=*/false);
    RememberRecentBattle(path);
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
    // A battle opened is read from the list and the caption, not as every unit added.
    m_pAnnounced = std::make_shared<const BattleSnapshot>(TakeSnapshot());
}

void CVornikDlg::AddUnitsFromBattleFile(const std::u16string& path) {
    const std::optional<BattleSnapshot> battle = ReadOrSay(path).battle;
    if (!battle)
        return;
    const int inFile = static_cast<int>(battle->units.size());
    if (inFile == 0) {
        Say(Filled(QCoreApplication::translate("Messages", "\"%1\" holds no units to add."),
                   BattleFileName(path)));
        return;
    }
    const int taken = std::min(inFile, kMaxUnits - g_nUnits);
    if (taken > 0) {
        const BattleState before = BeginStep();
        std::vector<CUnit*> added;
        for (int i = 0; i < taken; ++i)
            added.push_back(AppendUnitFrom(battle->units[static_cast<std::size_t>(i)]));
        TimeAppendedConditions(battle->units, added);
        GroupAppendedUnits(battle->units, added);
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
    const BattleFileRead read = ReadOrSay(m_strStartFile);
    if (!read.battle)
        return;
    ShowOpenedBattle(*read.battle);
    m_pShown = NewFiledBattle(WithLog(TakeSnapshot(), read.battle->log), m_strStartFile);
    m_fileContents[m_strStartFile] = m_pShown->battle;
    m_fileStamps[m_strStartFile] = *read.stamp;
    UpdateCaption();
    RememberRecentBattle(m_strStartFile);
}

void CVornikDlg::UpdateCaption() {
    // A battle without a file has the template's caption: one that never touched a file, or
    // one whose Open was undone. The toolkit marks the unsaved changes ("[*]" stands where "*"
    // goes) and gives the desktop the battle's file.
    QWidget* window = Widget();
    const bool modified = !FilePath().empty() && HasUnsavedChanges();
    QString caption = QString::fromUtf16(kProgramName);
    if (!FilePath().empty()) {
        const QString placeholder = QStringLiteral("[*]");
        QString name = QString::fromStdU16String(BattleFileName(FilePath()));
        if (name.contains(placeholder)) {
            // The file's own "[*]" is shown as it stands, doubled as the toolkit wants; the
            // toolkit then misplaces its mark after it (Qt 6.4 and 6.8), so the mark is ours.
            name.replace(placeholder, placeholder + placeholder);
            caption = (modified ? QStringLiteral("*") : QString()) + name + QStringLiteral(" - ") +
                      caption;
        } else {
            caption = placeholder + name + QStringLiteral(" - ") + caption;
        }
    }
    const QString file = QString::fromStdU16String(FilePath());
    if (window->windowFilePath() != file)
        window->setWindowFilePath(file);
    if (window->windowTitle() != caption)
        window->setWindowTitle(caption);
    window->setWindowModified(modified);
}

bool CVornikDlg::MayLeaveBattle(Leaving leaving) {
    SyncShown();
    // Another battle opened over a never-saved one is a step that Undo takes back; the end of the
    // program is not.
    const bool neverSaved = leaving == Leaving::Program && !m_bRestoredNotSaved && IsNeverSaved();
    if (!HasUnsavedWork() && !neverSaved)
        return true;
    // A battle without a file has no name to give; Save then asks for one.
    std::u16string question;
    if (neverSaved)
        question = Filled(QCoreApplication::translate(
            "Messages", "This battle has not been saved. Save it before closing?"));
    else if (FilePath().empty())
        question = Filled(QCoreApplication::translate("Messages", "Save the restored battle?"));
    else
        question = Filled(QCoreApplication::translate("Messages", "Save changes to %1?"),
                          BattleFileName(FilePath()));
    switch (AskToSaveChanges(question)) {
    case SaveChangesAnswer::Save:
        // A save that fails or is cancelled keeps the battle, so nothing is lost.
        return Save();
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void CVornikDlg::OnCancel() {
    // The user answered for this battle as the session ended; the window closes with it.
    const bool answered =
        m_pLetGoAtSessionEnd && m_pShown && *SyncShown()->battle == *m_pLetGoAtSessionEnd;
    if (answered || MayLeaveBattle(Leaving::Program)) {
        EndRecovery();
        CDialog::OnCancel();
    }
}

bool CVornikDlg::OnSessionEnd(const std::function<bool()>& mayAsk) {
    SyncShown();
    if (!HasUnsavedWork() && !IsNeverSaved())
        return true;
    if (!mayAsk()) {
        KeepForRecovery();
        return true;
    }
    if (!MayLeaveBattle(Leaving::Program))
        return false;
    m_pLetGoAtSessionEnd = m_pShown->battle;
    return true;
}

void CVornikDlg::AppendFileItems(CMenu& menu) {
    menu.AppendMenu(MenuItem::Separator);
    menu.AppendAction(ID_SYS_SAVE, m_commands.Action(Command::Save));
    menu.AppendAction(ID_SYS_SAVE_AS, m_commands.Action(Command::SaveAs));
    menu.AppendAction(ID_SYS_OPEN, m_commands.Action(Command::Open));
    AppendRecentItems(menu);
    menu.AppendAction(ID_SYS_ADD_FROM_FILE, m_commands.Action(Command::AddUnitsFromFile));
}
