// Recovery through the main window: the battle handed to the recovery store after every change,
// the question at start when an earlier run did not close properly, and the store's files let go
// of on a normal end.
//
// The recovery library keeps and reads the files; this file decides when, and what the user is
// told. A window given no store keeps nothing, as tests that do not ask for recovery expect.
#include "ui/vornik_dlg.h"

#include "battle_file/battle_file_stamp.h"
#include "picture/file_identity.h"
#include "platform/filled_text.h"
#include "platform/local_time.h"
#include "platform/message_box.h"
#include "recovery/recovery.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/questions.h"
#include "ui/resource.h"

#include <QCoreApplication>
#include <QDir>

#include <string>

namespace {

constexpr char16_t kProgramName[] = u"Vornik";

void Say(const std::u16string& text) {
    MessageBoxReport(kProgramName, text);
}

std::u16string RestoreQuestion(const StaleRecovery& stale) {
    std::u16string count;
    FormatDecimal(stale.units, count);
    return Filled(stale.units == 1
                      ? QCoreApplication::translate(
                            "Recovery", "Vornik did not close properly. Restore the battle from "
                                        "%1 (%2 unit)?")
                      : QCoreApplication::translate(
                            "Recovery", "Vornik did not close properly. Restore the battle from "
                                        "%1 (%2 units)?"),
                  LocalDateTimeText(stale.savedAtMs), count);
}

} // namespace

bool CVornikDlg::StartRecovery() {
    if (!m_pRecovery)
        return false;
    if (const std::optional<std::u16string> reason = m_pRecovery->Start()) {
        Say(Filled(QCoreApplication::translate(
                       "Recovery", "Vornik cannot keep battles for recovery after a crash: %1. "
                                   "Everything else works as usual."),
                   *reason));
    }
    // Even a folder where nothing can be kept may hold a battle that can be read.
    bool restored = OfferStale(*m_pRecovery);
    // What an earlier version left in the folder it used comes after, so nothing it kept is lost.
    if (!restored && m_pEarlierRecovery)
        restored = OfferStale(*m_pEarlierRecovery);
    return restored;
}

bool CVornikDlg::OfferStale(RecoveryStore& from) {
    const std::vector<StaleRecovery> stale = from.FindStale();
    TellHeldByOtherUsers(from);
    TellLocksNotFiles(from);
    bool restored = false;
    // The newest one that can be restored is offered; the others stay for a later start.
    for (const StaleRecovery& candidate : stale) {
        const RecoveryRead read = from.Read(candidate.path);
        if (read.newerVersion) {
            Say(Filled(QCoreApplication::translate(
                           "Recovery", "The battle kept in \"%1\" was written by a newer version "
                                       "of Vornik. It is left as it is; start that version to "
                                       "restore it."),
                       candidate.path));
            continue;
        }
        if (!read.state) {
            const std::u16string aside = from.MoveAside(candidate.path);
            Say(aside.empty()
                    ? Filled(QCoreApplication::translate(
                                 "Recovery", "The battle kept when Vornik last ended cannot be "
                                             "restored: %1. Its file was left where it is."),
                             read.reason)
                    : Filled(QCoreApplication::translate(
                                 "Recovery", "The battle kept when Vornik last ended cannot be "
                                             "restored: %1. Its file was kept as \"%2\"."),
                             read.reason, aside));
            continue;
        }
        restored = OfferRecovered(from, candidate, read);
        break;
    }
    from.ReleaseStale();
    return restored;
}

bool CVornikDlg::OfferRecovered(RecoveryStore& from, const StaleRecovery& stale,
                                const RecoveryRead& read) {
    switch (AskToRestore(RestoreQuestion(stale))) {
    case RestoreAnswer::Restore:
        break;
    case RestoreAnswer::Discard:
        from.Discard(stale.path);
        if (IdentityOfPath(stale.path))
            Say(Filled(QCoreApplication::translate(
                           "Recovery", "The battle kept in \"%1\" could not be deleted; it will "
                                       "be offered again at the next start."),
                       stale.path));
        return false;
    case RestoreAnswer::Later:
        return false;
    }
    ShowRecoveredBattle(*read.state);
    // Until it is saved or let go, closing or opening another battle asks first, whether or
    // not it came from a file: the restored battle exists nowhere else.
    m_bRestoredNotSaved =
        read.state->unsavedChanges || (FilePath().empty() && !read.state->battle.units.empty());
    if (FilePath().empty() && !read.state->filePath.empty())
        Say(Filled(QCoreApplication::translate(
                       "Recovery", "The restored battle came from \"%1\", a name without its "
                                   "folder, so Vornik cannot tell which file that is. The battle "
                                   "is restored without a file; save it to choose one."),
                   read.state->filePath));
    TellWithoutPortraits(*read.state, read.withoutPortrait);
    // This run's own copy is on disk before the old one goes, so nothing is lost between;
    // when it could not be written, the old one stays for the next start.
    KeepRecovery();
    m_pRecovery->Flush();
    TellWriteFailure();
    if (m_pRecovery->IsOn() && !m_pRecovery->LastWriteFailure())
        from.Discard(stale.path);
    return true;
}

void CVornikDlg::TellWithoutPortraits(const RecoveryState& state,
                                      const std::vector<int>& withoutPortrait) {
    if (withoutPortrait.empty())
        return;
    std::u16string names;
    for (const int slot : withoutPortrait) {
        if (!names.empty())
            names += u", ";
        const std::u16string& name = state.battle.units[static_cast<std::size_t>(slot)].name;
        if (name.empty()) {
            std::u16string number;
            FormatDecimal(slot + 1, number);
            names += Filled(QCoreApplication::translate("Recovery", "unit %1"), number);
        } else {
            names += name;
        }
    }
    Say(Filled(QCoreApplication::translate(
                   "Recovery", "The battle was restored, but the portrait files of these units "
                               "were missing or could not be read, so they came back without "
                               "their portraits: %1."),
               names));
}

void CVornikDlg::TellHeldByOtherUsers(const RecoveryStore& store) {
    for (const std::u16string& path : store.HeldByOtherUsers())
        Say(Filled(QCoreApplication::translate(
                       "Recovery", "The battle kept in \"%1\" belongs to another user, so it "
                                   "cannot be offered here. Start Vornik as that user to restore "
                                   "it, or make its files yours (chown) and start Vornik again."),
                   path));
}

void CVornikDlg::TellLocksNotFiles(const RecoveryStore& store) {
    for (const LockNotAFile& found : store.LocksNotFiles()) {
        QString text;
        switch (found.kind) {
        case LockNotAFile::Kind::Folder:
            text = QCoreApplication::translate(
                "Recovery", "The battle kept in \"%1\" cannot be offered: its lock \"%2\" is a "
                            "folder, not a file. Remove that folder, then start Vornik again to "
                            "restore the battle.");
            break;
        case LockNotAFile::Kind::NamedPipe:
            text = QCoreApplication::translate(
                "Recovery", "The battle kept in \"%1\" cannot be offered: its lock \"%2\" is a "
                            "named pipe, not a file. Remove that pipe, then start Vornik again to "
                            "restore the battle.");
            break;
        case LockNotAFile::Kind::Other:
            text = QCoreApplication::translate(
                "Recovery", "The battle kept in \"%1\" cannot be offered: its lock \"%2\" is not "
                            "a regular file. Remove it, then start Vornik again to restore the "
                            "battle.");
            break;
        }
        Say(Filled(text, found.path, found.lock));
    }
}

void CVornikDlg::ShowRecoveredBattle(const RecoveryState& state) {
    RestoreSnapshot(state.battle);
    // An earlier version kept a path as the command line gave it, relative to a folder that is
    // no longer known: it might name another file, so it names none.
    const std::u16string filePath =
        QDir::isAbsolutePath(QStringView(state.filePath).toString()) ? state.filePath : u"";
    m_pShown = NewFiledBattle(WithLog(TakeSnapshot(), state.battle.log), filePath);
    // Without unsaved changes the battle is what its file held; with them, the file's own
    // contents are unknown here, and the mark stays until the battle is saved.
    if (!filePath.empty() && !state.unsavedChanges)
        m_fileContents[filePath] = m_pShown->battle;
    // What the file held when the crashed run last saw it is unknown; from now on, another
    // program's save of it is asked about before Ctrl+S writes over it.
    if (!filePath.empty()) {
        if (std::optional<BattleFileStamp> stamp = StampOfFile(filePath))
            m_fileStamps[filePath] = std::move(*stamp);
    }
    UpdateScrollRange();
    m_ctlBoardScroll.SetScrollPos(state.firstRow, /*redraw=*/true);
    m_nFirstRow = m_ctlBoardScroll.GetScrollPos();
    m_strEntryName = state.entryName;
    GetDlgItem(IDC_ENTRY_NAME)->SetWindowText(m_strEntryName);
    PaintBoard(m_nFirstRow);
    UpdateCaption();
    m_playerView.BattleChanged();
    m_share.Show(*m_pShown->battle);
    m_pAnnounced = m_pShown->battle;
}

void CVornikDlg::KeepRecovery() {
    if (!m_pRecovery || !m_pRecovery->IsOn() || !m_pShown)
        return;
    auto state = std::make_shared<RecoveryState>();
    state->battle = *m_pShown->battle;
    state->filePath = m_pShown->filePath;
    state->unsavedChanges = HasUnsavedChanges();
    state->firstRow = m_ctlBoardScroll.GetScrollPos();
    state->entryName = GetDlgItem(IDC_ENTRY_NAME)->GetWindowText();
    m_pRecovery->Keep(std::move(state));
    TellWriteFailure();
}

void CVornikDlg::TellWriteFailure() {
    // A write that failed is told once, not at every step, until one succeeds again.
    const std::optional<std::u16string> failure = m_pRecovery->LastWriteFailure();
    if (failure && !m_bRecoveryFailureTold)
        Say(Filled(QCoreApplication::translate(
                       "Recovery", "Vornik cannot keep this battle for recovery after a crash: "
                                   "%1. Save it to keep it."),
                   *failure));
    m_bRecoveryFailureTold = failure.has_value();
}

void CVornikDlg::KeepForRecovery() {
    if (!m_pRecovery)
        return;
    KeepRecovery();
    m_pRecovery->Flush();
    m_bRecoveryKeptAtEnd = true;
}

void CVornikDlg::EndRecovery() {
    // A session that ended without letting the user answer keeps its battle for the next start.
    if (m_pRecovery && !m_bRecoveryKeptAtEnd)
        m_pRecovery->Remove();
}
