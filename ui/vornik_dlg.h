// The main window: the entry panel with the preview box, the board frame and its scroll bar.
//
// This file's part is the window's members and their data exchange, its set-up, its window menu
// and icon, its minimised painting, and the preview box, which takes a picture file from the
// chooser or dropped from a file manager. The battle commands, the board's paging, the card
// painting, the battle's history and its files come in through the same message map from their
// own files.
#pragma once

#include "battle/battle.h"
#include "battle_file/battle_file_stamp.h"
#include "battle_list/battle_list_link.h"
#include "battle_list/board_cards.h"
#include "battle_log/battle_log_link.h"
#include "board/geometry.h"
#include "commands/commands.h"
#include "picture/image.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/scroll_bar.h"
#include "platform/static.h"
#include "platform/undo_stack.h"
#include "player_view/player_view_link.h"
#include "share/share_link.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMenu;
class CUnit;
struct BattleSnapshot;
struct ReportedTotal;
class RecoveryStore;
struct RecoveryRead;
struct RecoveryState;
struct StaleRecovery;

// The preview box's picture, which every unit added while it is shown receives.
extern CImage g_preview;
extern std::u16string g_strPreviewPath;
extern int g_bHasPreview;

// The inside of the preview box's one-pixel frame, in client pixels, both ends included.
constexpr int kPreviewLeft = 6;
constexpr int kPreviewTop = 33;
constexpr int kPreviewRight = 141;
constexpr int kPreviewBottom = 201;

// Where a minimised window draws its icon: centred, by divisions that truncate towards zero.
CPoint CenteredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

class CVornikDlg : public CDialog {
public:
    explicit CVornikDlg(CWnd* pParent = nullptr);
    ~CVornikDlg() override;

    HICON m_hIcon;
    CStatic m_ctlPreview;
    std::u16string m_strEntryIni = u"0";
    CEdit m_ctlEntryIni;
    std::u16string m_strEntryName = u"NPC";
    int m_nEntryPC = 0;
    CStatic m_ctlBoard;
    int m_nEntryAddD20 = 1;
    CButton m_ctlAddD20;
    CScrollBar m_ctlBoardScroll;
    int m_nFirstRow = 0;

    const MessageMap& GetMessageMap() const override;

    bool InPreviewArea(int x, int y) const;
    void PickPreviewPicture();
    void ClearPreviewPicture();

    void OnPaint();

    // The board.
    void UpdateScrollRange();
    void EnsureCurrentVisible();
    CardHit CardFromPoint(int x, int y);
    void PaintBoard(int firstRow);

    // The battle commands.
    void OnAdd();
    void OnNextStep();
    void OnNewBattle();

    // Edits one unit in the Properties dialog: OK applies the edits and repaints the board,
    // Cancel gives every unit back its initiative from before the dialog.
    void EditUnit(CUnit* pUnit);

    // The battle's history, kept for the session. Every change of the battle is one step, made
    // in three moves: `before = BeginStep()` before anything changes, then the change with its
    // painting, then `RecordStep(label, before)` (or `CancelStep()` when the change came to
    // nothing and should leave no step). Undo and Redo put back the battle with its file, the
    // board's page and, for a step that asked for it, the Name box text, and repaint the board. A
    // step begun while another is under way (the Next Step that a removal runs) is part of the
    // outer one.
    //
    // The file and its mark. Every battle the history keeps carries the file it belongs to: the
    // file Ctrl+S writes and the caption names while that battle is shown. A step's new battle
    // belongs to the file of the battle it changed, and an Open's to the opened file. A save
    // records what the file now holds and gives every kept battle equal to the saved one to that
    // file. The caption's "*" is then one comparison: the shown battle against what its file held
    // when this window last saved or opened it. So no order of Open, Save, Save As, undo and redo
    // can make Ctrl+S write another file than the caption names, or hide a difference.
    enum class StepKeeps { BattleOnly, NameBoxToo };
    struct FiledBattle {
        std::shared_ptr<const BattleSnapshot> battle;
        std::u16string filePath; // empty while the battle belongs to no file
    };
    // What a step ended ("Stunned on Goblin 2"), and the timed conditions of the units it
    // removed, which count no longer.
    struct StepEnds {
        std::vector<std::u16string> ended;
        std::vector<std::u16string> uncounted;
    };
    struct BattleState {
        std::shared_ptr<FiledBattle> shown;
        int firstRow = 0;
        // Kept by steps that give the Name box its text back (Add).
        std::optional<std::u16string> entryName;
        StepKeeps keeps = StepKeeps::BattleOnly;
        // What the step that made this battle ended, which the battle list shows again when
        // undo or redo comes back to it.
        StepEnds ends;
    };
    BattleState BeginStep(StepKeeps keeps = StepKeeps::BattleOnly);
    // Every step leaves its entry in the battle's log, but for one that brings a log of its own
    // (`logged` false: an opened battle, whose log is the file's).
    void RecordStep(const std::u16string& label, const BattleState& before, bool logged = true);
    void CancelStep();
    void Undo();
    void Redo();
    CUndoStack& History() { return m_history; }

    // The player view for the table's screen: F5 or the window menu opens it, or brings it to
    // the front; it follows every change of the battle.
    void OpenPlayerView();
    CPlayerViewLink& PlayerView() { return m_playerView; }
    CShareLink& Share() { return m_share; }
    // The battle list: Ctrl+L opens it with the keyboard, the window menu beside this window
    // without; it follows every change of the battle, and its keys run this window's commands.
    void OpenBattleList(bool takeKeyboard);
    CBattleListLink& BattleList() { return m_battleList; }
    // The battle's log in a window of its own; by key it takes the keyboard.
    void OpenBattleLog(bool takeKeyboard);
    CBattleLogLink& BattleLogWindow() { return m_battleLog; }
    // What a view connects to for every change of the battle.
    const CBattle& Battle() const { return m_battle; }
    // Battle files, by key and window menu. Save writes to the battle's file, asking for one the
    // first time as Save As does, and asking before it overwrites a file that another program
    // has changed since this window read or wrote it; both return whether the battle was saved.
    // Open replaces the battle with a file's, Add Units from File appends a file's units; each is
    // one step. A file that is refused, or a save that fails, says why in a message box and
    // changes nothing.
    bool Save();
    bool SaveAs();
    void Open();
    void AddUnitsFromFile();
    bool OpenBattleFile(const std::u16string& path);
    void AddUnitsFromBattleFile(const std::u16string& path);
    // The file the shown battle belongs to, which Save writes; empty while it belongs to none.
    const std::u16string& FilePath() const;
    // Whether the shown battle differs from what its file held when this window last saved or
    // opened it; false for a battle without a file.
    bool HasUnsavedChanges() const;
    // Whether closing or replacing the shown battle would lose work: unsaved changes in its file,
    // or a battle brought back after a crash and neither saved nor let go since, with or without
    // a file.
    bool HasUnsavedWork() const;
    // Whether the shown battle holds units and belongs to no file, so that nothing but this
    // window holds it: closing asks about it too.
    bool IsNeverSaved() const;
    // The desktop session is ending. A battle with unsaved work, or one never saved, gets the
    // closing question when `mayAsk` lets the program ask; else it is kept for recovery. Returns
    // false when the user chose to stay.
    bool OnSessionEnd(const std::function<bool()>& mayAsk);
    // A file to open once the window is set up, as the command line names it.
    std::u16string m_strStartFile;
    // The store that keeps the battle for recovery after a crash, given before the window is
    // created; without one the window keeps nothing beyond its run.
    // `earlier`, when given, is the folder an earlier version kept its files in: what it holds is
    // offered once too, and goes once restored or discarded.
    void UseRecovery(RecoveryStore* store, RecoveryStore* earlier = nullptr) {
        m_pRecovery = store;
        m_pEarlierRecovery = earlier;
    }

protected:
    // The test build's drive (ui/tests/test_drive.h) reads and works the window from within.
    friend void StartTestDrive(CVornikDlg& dlg);
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSysCommand(unsigned nID, long lParam);
    // Every command of the window menu, its keys and the battle list's menus comes here.
    void RunCommand(Command command, bool byKey);
    HICON OnQueryDragIcon();
    void OnLButtonDown(unsigned nFlags, CPoint point);
    void OnRButtonDown(unsigned nFlags, CPoint point);
    void OnSize(SizeKind kind, int cx, int cy);
    void OnVScroll(ScrollAction action, int thumbPosition, CScrollBar* pScrollBar);
    bool OnMouseWheel(unsigned nFlags, short zDelta, CPoint point);
    bool OnDragOver(const std::vector<std::u16string>& files, CPoint point);
    void OnDropFiles(unsigned nFlags, const std::vector<std::u16string>& files, CPoint point);

private:
    void LoadPreviewPicture(const std::u16string& path);
    void ErasePreviewArea();
    void DrawPreview();
    void SetUpBoard();
    void RaiseDamage(CUnit* u, const CardHit& hit);
    void LowerDamage(CUnit* u, const CardHit& hit);
    void RemoveCard(const CardHit& hit);
    void PaintBoardOnPaint();

    void AppendHistoryItems(CMenu& menu);
    BattleState CurrentState(StepKeeps keeps);
    // The shown battle as the roster holds it now: the same entry when nothing changed outside a
    // step, else a new one in the same file.
    const std::shared_ptr<FiledBattle>& SyncShown();
    std::shared_ptr<FiledBattle> NewFiledBattle(BattleSnapshot battle, std::u16string filePath);
    void ShowState(const BattleState& state);
    // The one place that runs after every change of the battle: every recorded step, every undo
    // and every redo. It tells every view of the battle the roster now holds through the battle's
    // one signal: whatever shows the battle beyond the board connects to that.
    void BattleChanged();
    // Connects the views to that signal, once the window is there.
    void FollowTheBattle();

    void AppendPlayerViewItem(CMenu& menu);
    void AppendShareItem(CMenu& menu);
    void AppendBattleListItem(CMenu& menu);
    // The step's entry in the log of the battle `after` holds, which becomes the shown one.
    void LogStep(const BattleState& before, BattleState& after);
    void ExposeBoardCards();
    void OnUnitCommand(UnitCommand command, CUnit& unit);
    // A command on several units at once, one step.
    void OnUnitsCommand(UnitsCommand command, const std::vector<CUnit*>& units);
    void ApplyAmount(const std::vector<CUnit*>& units, int amount);
    void SetGroupByName(bool on);
    // The players' own rolls and the turn, each one step (vornik_dlg_players.cpp). With player
    // characters in the battle, asks for their players' totals; false when the user cancelled.
    bool AskPlayersRolls(std::vector<ReportedTotal>& reported);
    void GiveTurn(CUnit& unit);
    // The battle list's selected unit, else the list opens to choose one.
    void GiveTurnToSelected();
    void SetSkipDead(bool on);
    void MarkPlayerCharacters(const std::vector<CUnit*>& units);
    void SetMaximum(const std::vector<CUnit*>& units, int maximum);
    void SetBase(const std::vector<CUnit*>& units, int base);
    void RemoveUnits(const std::vector<CUnit*>& units);
    // A new portrait for the unit, chosen as the preview box chooses one; one step.
    void ChoosePortrait(CUnit& unit);
    void AppendFileItems(CMenu& menu);
    // Writes the battle to the path and says why when it cannot. Given changedOnDisk, it writes
    // only when no other program has written the file since this window last read or wrote it
    // (a file gone since, or one this window never read or wrote, has not changed), and sets it
    // instead of writing when one has; the check and the write are one step.
    bool SaveTo(const std::u16string& path, bool* changedOnDisk = nullptr);

    // Recent battles and the folder of battle files, kept for the user between runs. Every battle
    // opened or saved goes to the top of Open Recent; every battle file used sets the folder the
    // battle file dialogs start in. A failure to keep them is told once a run.
    void AppendRecentItems(CMenu& menu);
    void UpdateRecentMenu();
    bool OnRecentCommand(unsigned command);
    void RememberBattleFolder(const std::u16string& path);
    void RememberRecentBattle(const std::u16string& path);
    std::u16string BattleFolder() const;
    void TellSettingsProblem(const std::optional<std::u16string>& problem, bool reading = false);
    // Asks whether to save a battle with unsaved work before it is closed or replaced, and, as the
    // program ends, a never-saved one too. Returns whether it may go: saved, discarded or nothing
    // to ask.
    enum class Leaving { ForAnotherBattle, Program };
    bool MayLeaveBattle(Leaving leaving);

    // Recovery. StartRecovery offers the battle an earlier run left behind and returns whether it
    // was restored; KeepRecovery hands the shown battle to the store after every change.
    bool StartRecovery();
    // Offers the newest battle `from` holds that can be restored; returns whether it was.
    bool OfferStale(RecoveryStore& from);
    bool OfferRecovered(RecoveryStore& from, const StaleRecovery& stale, const RecoveryRead& read);
    void ShowRecoveredBattle(const RecoveryState& state);
    void TellWithoutPortraits(const RecoveryState& state, const std::vector<int>& withoutPortrait);
    void TellHeldByOtherUsers(const RecoveryStore& store);
    void TellLocksNotFiles(const RecoveryStore& store);
    void KeepRecovery();
    void TellWriteFailure();
    void KeepForRecovery();
    void EndRecovery();
    void ShowOpenedBattle(const BattleSnapshot& battle);
    void OpenStartFile();
    void UpdateCaption();

    CUndoStack m_history;
    int m_nOpenSteps = 0;
    // The battle on the board as the last step, undo, redo or save left it, with its file.
    std::shared_ptr<FiledBattle> m_pShown;
    // Every battle the history still keeps, for a save to give to its file.
    std::vector<std::weak_ptr<FiledBattle>> m_filedBattles;
    // What each file held when this window last saved or opened it.
    std::map<std::u16string, std::shared_ptr<const BattleSnapshot>> m_fileContents;
    // Each file as this window last read or wrote it, to tell another program's save from ours.
    std::map<std::u16string, BattleFileStamp> m_fileStamps;
    // The battle the user let go when the session ended, so closing does not ask about it again.
    std::shared_ptr<const BattleSnapshot> m_pLetGoAtSessionEnd;
    CPlayerViewLink m_playerView;
    // The players' view in their own browsers, while shared.
    CShareLink m_share;
    CBattleListLink m_battleList;
    CBattleLogLink m_battleLog;
    // What the step under way has ended so far, told with it and then gone; and what the step
    // that made the shown battle ended, which undo and redo bring back with their battle.
    StepEnds m_stepEnds;
    StepEnds m_shownEnds;
    CBoardCards m_boardCards;
    // Every view follows the battle's one signal; ended first of them, it leaves none behind.
    CBattle m_battle;
    RecoveryStore* m_pRecovery = nullptr;
    RecoveryStore* m_pEarlierRecovery = nullptr;
    bool m_bRecoveryKeptAtEnd = false;
    // A battle restored after a crash that has been neither saved nor let go since.
    bool m_bRestoredNotSaved = false;
    bool m_bRecoveryFailureTold = false;
    CMenu* m_pRecentMenu = nullptr;
    // The battle as the views were last told of it.
    std::shared_ptr<const BattleSnapshot> m_pAnnounced;
    CCommands m_commands{[this](Command command, bool byKey) { RunCommand(command, byKey); }};
    bool m_bSettingsFailureTold = false;
};
