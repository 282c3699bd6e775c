// Recovery through the main window: the battle handed to the recovery store after every change,
// the question at start when an earlier run did not close properly, and the store's files let go
// of on a normal end.
//
// The recovery library keeps and reads the files; this file decides when, and what the user is
// told. A window given no store keeps nothing, as tests that do not ask for recovery expect.
#include "ui/vornik_dlg.h"

#include "platform/local_time.h"
#include "platform/message_box.h"
#include "recovery/recovery.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"

#include <string>

namespace {

constexpr char16_t kProgramName[] = u"Vornik";

void Say(const std::u16string& text) {
    MessageBox(kProgramName, text, MessageBoxButtons::Ok);
}

std::u16string RestoreQuestion(const StaleRecovery& stale) {
    std::u16string count;
    FormatDecimal(stale.units, count);
    return u"Vornik did not close properly. Restore the battle from " +
           LocalDateTimeText(stale.savedAtMs) + u" (" + count +
           (stale.units == 1 ? u" unit" : u" units") + u")?";
}

} // namespace

bool CVornikDlg::StartRecovery() {
    if (!m_pRecovery)
        return false;
    if (const std::optional<std::u16string> reason = m_pRecovery->Start()) {
        Say(u"Vornik cannot keep battles for recovery after a crash: " + *reason +
            u". Everything else works as usual.");
        return false;
    }
    const std::vector<StaleRecovery> stale = m_pRecovery->FindStale();
    if (stale.empty())
        return false;
    // The newest one is offered; the others stay for a later start.
    const StaleRecovery& newest = stale.front();
    const RecoveryRead read = m_pRecovery->Read(newest.path);
    if (!read.state) {
        const std::u16string aside = m_pRecovery->MoveAside(newest.path);
        Say(u"The battle kept when Vornik last ended cannot be restored: " + read.reason +
            u". Its file was kept as \"" + aside + u"\".");
        m_pRecovery->ReleaseStale();
        return false;
    }
    bool restored = false;
    switch (MessageBox(kProgramName, RestoreQuestion(newest), MessageBoxButtons::RestoreDiscard)) {
    case MessageBoxResult::Restore:
        ShowRecoveredBattle(*read.state);
        // This run's own copy is on disk before the old one goes, so nothing is lost between;
        // when it could not be written, the old one stays for the next start.
        KeepRecovery();
        m_pRecovery->Flush();
        if (!m_pRecovery->LastWriteFailure())
            m_pRecovery->Discard(newest.path);
        restored = true;
        break;
    case MessageBoxResult::Discard:
        m_pRecovery->Discard(newest.path);
        break;
    default:
        break;
    }
    m_pRecovery->ReleaseStale();
    return restored;
}

void CVornikDlg::ShowRecoveredBattle(const RecoveryState& state) {
    RestoreSnapshot(state.battle);
    m_pShown = NewFiledBattle(TakeSnapshot(), state.filePath);
    // Without unsaved changes the battle is what its file held; with them, the file's own
    // contents are unknown here, and the mark stays until the battle is saved.
    if (!state.filePath.empty() && !state.unsavedChanges)
        m_fileContents[state.filePath] = m_pShown->battle;
    UpdateScrollRange();
    m_ctlBoardScroll.SetScrollPos(state.firstRow, /*redraw=*/true);
    m_nFirstRow = m_ctlBoardScroll.GetScrollPos();
    m_strEntryName = state.entryName;
    GetDlgItem(IDC_ENTRY_NAME)->SetWindowText(m_strEntryName);
    PaintBoard(m_nFirstRow);
    UpdateCaption();
    m_playerView.BattleChanged();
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
    // A write that failed is told once, not at every step, until one succeeds again.
    const std::optional<std::u16string> failure = m_pRecovery->LastWriteFailure();
    if (failure && !m_bRecoveryFailureTold)
        Say(u"Vornik cannot keep this battle for recovery after a crash: " + *failure +
            u". Save it to keep it.");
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
