// The battle's history: one step per change of the battle, undone and redone by Ctrl+Z, Ctrl+Y
// and Ctrl+Shift+Z whichever control has the focus, and by the window menu's Undo and Redo.
//
// A step keeps the whole battle before and after it, not the change: putting back a value is the
// same for every kind of step, and it costs little, since consecutive snapshots share every
// portrait's pixels and every unchanged name.
#include "ui/vornik_dlg.h"

#include "battle_list/change_sentence.h"
#include "battle_log/log_entry.h"
#include "platform/menu.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"

#include <QDateTime>
#include <QObject>

#include <cassert>
#include <functional>
#include <utility>

namespace {

class BattleStep : public CUndoStack::Step {
public:
    using Show = std::function<void(const CVornikDlg::BattleState&)>;

    BattleStep(Show show, CVornikDlg::BattleState before, CVornikDlg::BattleState after)
        : m_show(std::move(show)), m_before(std::move(before)), m_after(std::move(after)) {}

    void Undo() override { m_show(m_before); }
    void Redo() override { m_show(m_after); }

private:
    Show m_show;
    CVornikDlg::BattleState m_before;
    CVornikDlg::BattleState m_after;
};

} // namespace

CVornikDlg::BattleState CVornikDlg::BeginStep(StepKeeps keeps) {
    ++m_nOpenSteps;
    if (m_nOpenSteps > 1)
        return {};
    return CurrentState(keeps);
}

void CVornikDlg::RecordStep(const std::u16string& label, const BattleState& before, bool logged) {
    assert(m_nOpenSteps > 0 && "a step recorded that was never begun");
    if (--m_nOpenSteps > 0)
        return;
    m_shownEnds = m_stepEnds;
    BattleState after = CurrentState(before.keeps);
    if (logged)
        LogStep(before, after);
    m_history.Push(
        label, std::make_unique<BattleStep>([this](const BattleState& state) { ShowState(state); },
                                            before, std::move(after)));
    BattleChanged();
}

void CVornikDlg::LogStep(const BattleState& before, BattleState& after) {
    const BattleSnapshot& now = *after.shown->battle;
    std::optional<BattleLogEntry> entry = LogEntryFor(*before.shown->battle, now, m_stepEnds.ended,
                                                      QDateTime::currentMSecsSinceEpoch());
    if (!entry)
        return;
    // The log is kept with the battle, so undo and redo take its entries out and back in.
    BattleSnapshot logged = now;
    logged.log.entries.Append(std::move(*entry));
    m_pShown = NewFiledBattle(std::move(logged), after.shown->filePath);
    after.shown = m_pShown;
}

void CVornikDlg::CancelStep() {
    assert(m_nOpenSteps > 0 && "a step cancelled that was never begun");
    --m_nOpenSteps;
}

void CVornikDlg::Undo() {
    if (!m_history.CanUndo())
        return;
    m_history.Undo();
    // Nothing ends by undoing; the list shows again what the step before had ended.
    m_stepEnds = {};
    BattleChanged();
}

void CVornikDlg::Redo() {
    if (!m_history.CanRedo())
        return;
    m_history.Redo();
    // A redone step ends what it ended the first time, and is said so again.
    m_stepEnds = m_shownEnds;
    BattleChanged();
}

CVornikDlg::BattleState CVornikDlg::CurrentState(StepKeeps keeps) {
    BattleState state;
    // One step mostly starts where the last one ended: the two share one entry.
    state.shown = SyncShown();
    // The scroll bar, not m_nFirstRow, knows the page: scrolling moves only the bar.
    state.firstRow = m_ctlBoardScroll.GetScrollPos();
    // The box itself: Add may leave the member cut while the box keeps the whole text.
    state.keeps = keeps;
    if (keeps == StepKeeps::NameBoxToo)
        state.entryName = GetDlgItem(IDC_ENTRY_NAME)->GetWindowText();
    state.ends = m_shownEnds;
    return state;
}

const std::shared_ptr<CVornikDlg::FiledBattle>& CVornikDlg::SyncShown() {
    BattleSnapshot battle = TakeSnapshot();
    // The roster holds no log: the battle's goes on from the battle shown.
    if (m_pShown)
        battle.log = m_pShown->battle->log;
    if (!m_pShown || !(*m_pShown->battle == battle))
        m_pShown = NewFiledBattle(std::move(battle), m_pShown ? m_pShown->filePath : u"");
    return m_pShown;
}

std::shared_ptr<CVornikDlg::FiledBattle> CVornikDlg::NewFiledBattle(BattleSnapshot battle,
                                                                    std::u16string filePath) {
    auto filed = std::make_shared<FiledBattle>();
    filed->battle = std::make_shared<const BattleSnapshot>(std::move(battle));
    filed->filePath = std::move(filePath);
    // The history forgets battles beyond its limit; their entries go with them.
    std::erase_if(m_filedBattles,
                  [](const std::weak_ptr<FiledBattle>& kept) { return kept.expired(); });
    m_filedBattles.push_back(filed);
    return filed;
}

void CVornikDlg::ShowState(const BattleState& state) {
    assert(state.shown && state.shown->battle && IsRestorable(*state.shown->battle) &&
           "a step without a battle to show");
    RestoreSnapshot(*state.shown->battle);
    m_pShown = state.shown;
    m_shownEnds = state.ends;
    UpdateScrollRange();
    // A window maximised or restored since then has another range, which the bar keeps to.
    m_ctlBoardScroll.SetScrollPos(state.firstRow, /*redraw=*/true);
    m_nFirstRow = m_ctlBoardScroll.GetScrollPos();
    if (state.entryName) {
        m_strEntryName = *state.entryName;
        GetDlgItem(IDC_ENTRY_NAME)->SetWindowText(m_strEntryName);
    }
    PaintBoard(m_nFirstRow);
}

void CVornikDlg::FollowTheBattle() {
    // In the order they hear each change: the players' screen first, what screen readers say
    // after the list they read, and the battle kept on disk last.
    m_playerView.Follow(m_battle);
    m_share.Follow(m_battle);
    m_battleList.Follow(m_battle);
    AnnounceChanges(m_battle, Widget());
    m_boardCards.Follow(m_battle);
    QObject::connect(&m_battle, &CBattle::changed, Widget(), [this] {
        UpdateCaption();
        KeepRecovery();
    });
}

void CVornikDlg::BattleChanged() {
    m_commands.SetEnabled(Command::Undo, m_history.CanUndo());
    m_commands.SetEnabled(Command::Redo, m_history.CanRedo());
    // Every step, undo and redo leaves the shown battle as the roster holds it, as recovery
    // relies on too, so the roster is not copied a second time.
    BattleChange change;
    change.before = m_pAnnounced;
    change.after =
        m_pShown ? m_pShown->battle : std::make_shared<const BattleSnapshot>(TakeSnapshot());
    StepEnds told = std::exchange(m_stepEnds, {});
    change.ended = std::move(told.ended);
    change.uncounted = std::move(told.uncounted);
    change.shownEnded = m_shownEnds.ended;
    change.shownUncounted = m_shownEnds.uncounted;
    m_pAnnounced = change.after;
    m_battle.Changed(change);
}

void CVornikDlg::AppendHistoryItems(CMenu& menu) {
    menu.AppendMenu(MenuItem::Separator);
    menu.AppendAction(ID_SYS_UNDO, m_commands.Action(Command::Undo));
    menu.AppendAction(ID_SYS_REDO, m_commands.Action(Command::Redo));
    BattleChanged();
}
