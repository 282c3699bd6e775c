// The main window's side of the battle list and of the board as screen readers see it: the
// window-menu item and Ctrl+L that open the list, and the commands the list's keys ask for, each
// run as the same button, click or key of this window runs it.
#include "ui/vornik_dlg.h"

#include "battle_file/battle_file.h"
#include "battle_list/change_sentence.h"
#include "board/geometry.h"
#include "platform/filled_text.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "screen_reader/announcer.h"
#include "ui/picture_chooser.h"
#include "ui/questions.h"
#include "ui/resource.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

// Hands the battle list a set of callbacks into this window, so a command given there changes the
// same roster the board draws. The changes made here share one order: refuse input that would
// change nothing, take the state with BeginStep, change the units, repaint, then pass that earlier
// state to RecordStep with the step's name. The callbacks hold this window's pointer, so they may
// run only while the window exists. Commands for one unit and for a selection part ways in
// OnUnitCommand and OnUnitsCommand, which pass the longer work on to methods of their own.
void CVornikDlg::OpenBattleList(bool takeKeyboard) {
    BattleListHandlers handlers;
    handlers.commands = &m_commands;
    handlers.mainWindow = [this] { ActivateWindow(); };
    handlers.unit = [this](UnitCommand command, CUnit& unit) { OnUnitCommand(command, unit); };
    handlers.units = [this](UnitsCommand command, const std::vector<CUnit*>& units) {
        OnUnitsCommand(command, units);
    };
    handlers.damageAmount = [this](const std::vector<CUnit*>& units, int amount) {
        ApplyAmount(units, amount);
    };
    handlers.groupByName = [this](bool on) { SetGroupByName(on); };
    handlers.skipDead = [this](bool on) { SetSkipDead(on); };
    handlers.setMaximum = [this](const std::vector<CUnit*>& units, int maximum) {
        SetMaximum(units, maximum);
    };
    handlers.setBase = [this](const std::vector<CUnit*>& units, int base) { SetBase(units, base); };
    handlers.addCondition = [this](const std::vector<CUnit*>& units, Condition condition) {
        if (units.empty())
            return;
        const BattleState before = BeginStep();
        // The condition is passed on without a move, since the next unit in the loop needs it
        // intact.
        for (CUnit* unit : units)
            AddCondition(*unit, condition);
        PaintBoard(m_nFirstRow);
        RecordStep(u"Add Condition", before);
    };
    handlers.changeCondition = [this](CUnit& unit, int index, Condition condition) {
        // The index must name a condition the unit has now: with three, 0 to 2 pass; with none,
        // nothing does. The test precedes BeginStep, so a stale index opens no step.
        if (index < 0 || index >= static_cast<int>(unit.m_conditions.size()))
            return;
        const BattleState before = BeginStep();
        ChangeCondition(unit, index, std::move(condition));
        PaintBoard(m_nFirstRow);
        RecordStep(u"Change Condition", before);
    };
    handlers.removeCondition = [this](CUnit& unit, int index) {
        if (index < 0 || index >= static_cast<int>(unit.m_conditions.size()))
            return;
        const BattleState before = BeginStep();
        // Erasing moves the later conditions down by one, so an index kept from before may now
        // name a different condition or none.
        unit.m_conditions.erase(unit.m_conditions.begin() + index);
        PaintBoard(m_nFirstRow);
        RecordStep(u"Remove Condition", before);
    };
    // The list's menu bar shows the window menu's own Open Recent, built only now.
    if (m_pRecentMenu)
        m_commands.SetMenu(Command::OpenRecent, m_pRecentMenu->Menu());
    m_battleList.Open(*this, std::move(handlers), takeKeyboard);
}

void CVornikDlg::AppendBattleListItem(CMenu& menu) {
    menu.AppendAction(ID_SYS_BATTLE_LIST, m_commands.Action(Command::BattleList));
    menu.AppendAction(ID_SYS_GIVE_TURN, m_commands.Action(Command::GiveTurn));
    menu.AppendAction(ID_SYS_BATTLE_LOG, m_commands.Action(Command::BattleLog));
}

void CVornikDlg::OpenBattleLog(bool takeKeyboard) {
    m_battleLog.Open(*this, m_battle, SyncShown()->battle->log.entries, &m_commands, takeKeyboard);
}

void CVornikDlg::ExposeBoardCards() {
    // The first slot is worked out at each call, so it follows scrolling. With 4 columns and first
    // row 2 it is 8.
    m_boardCards.Expose(m_ctlBoard, [this] { return g_nColumns * m_nFirstRow; });
}

void CVornikDlg::ChoosePortrait(CUnit& unit) {
    const std::optional<std::u16string> path = ChoosePictureFile();
    if (!path)
        return;
    CImage picture;
    // Load returns 0 on success. It fills a local picture, so a file that fails leaves the unit's
    // present portrait and flag as they were, with no step begun.
    if (picture.Load(*path) != 0) {
        MessageBoxReport(u"Vornik",
                         Filled(QCoreApplication::translate(
                                    "Messages", "Vornik cannot use \"%1\" as a portrait: it is "
                                                "not a picture that Vornik can read."),
                                BattleFileName(*path)));
        return;
    }
    const BattleState before = BeginStep();
    unit.m_picture = std::move(picture);
    unit.m_bHasPicture = 1;
    PaintBoard(m_nFirstRow);
    RecordStep(u"Portrait", before);
}

void CVornikDlg::ApplyAmount(const std::vector<CUnit*>& units, int amount) {
    // The sign carries the direction: above zero damages, below zero heals. Zero is turned away,
    // as it would record a step that changes nothing.
    if (units.empty() || amount == 0)
        return;
    const BattleState before = BeginStep();
    for (CUnit* unit : units)
        ApplyDamageAmount(unit, amount);
    PaintBoard(m_nFirstRow);
    RecordStep(amount > 0 ? u"Damage" : u"Heal", before);
}

void CVornikDlg::SetGroupByName(bool on) {
    if (on == g_bGroupByName)
        return;
    const BattleState before = BeginStep();
    ::SetGroupByName(on);
    PaintBoard(m_nFirstRow);
    RecordStep(u"Roll Once per Group of the Same Name", before);
}

void CVornikDlg::RemoveUnits(const std::vector<CUnit*>& units) {
    const int count = static_cast<int>(units.size());
    const std::u16string question =
        QCoreApplication::translate("Messages", "Remove %n units?", nullptr, count)
            .toStdU16String();
    if (!AskToRemove(question))
        return;
    // One step is opened around the whole loop, after the question, so a refusal leaves nothing to
    // close.
    const BattleState before = BeginStep();
    // Each removal may move the others' slots, so each is found again by its address.
    for (CUnit* unit : units) {
        // Only addresses are compared here; the unit itself is not read. An address no longer
        // among the first g_nUnits slots gives exactly g_nUnits and is skipped below. The count is
        // read afresh for each unit, as removals change it.
        const auto slot = std::find(g_bySlot, g_bySlot + g_nUnits, unit) - g_bySlot;
        if (slot >= g_nUnits)
            continue;
        CardHit hit;
        hit.nSlot = static_cast<int>(slot);
        RemoveCard(hit);
    }
    RecordStep(u"Remove", before);
}

void CVornikDlg::OnUnitsCommand(UnitsCommand command, const std::vector<CUnit*>& units) {
    if (units.empty())
        return;
    switch (command) {
    case UnitsCommand::Damage:
    case UnitsCommand::Heal:
        ApplyAmount(units, command == UnitsCommand::Damage ? 1 : -1);
        return;
    case UnitsCommand::HideOrShow: {
        // Mixed rows are all hidden first: a second press then shows them all.
        const bool hide =
            std::any_of(units.begin(), units.end(), [](const CUnit* u) { return !u->m_bHidden; });
        const BattleState before = BeginStep();
        for (CUnit* unit : units)
            unit->m_bHidden = hide ? 1 : 0;
        PaintBoard(m_nFirstRow);
        RecordStep(hide ? u"Hide" : u"Show", before);
        return;
    }
    case UnitsCommand::Remove:
        RemoveUnits(units);
        return;
    case UnitsCommand::PlayerCharacter:
        MarkPlayerCharacters(units);
        return;
    case UnitsCommand::Group:
    case UnitsCommand::Ungroup: {
        // Both commands share this step; the command is tested again below to pick the call and
        // the step's name.
        const BattleState before = BeginStep();
        if (command == UnitsCommand::Group)
            GroupUnits(units);
        else
            UngroupUnits(units);
        PaintBoard(m_nFirstRow);
        RecordStep(command == UnitsCommand::Group ? u"Group Initiative" : u"Ungroup Initiative",
                   before);
        return;
    }
    }
}

void CVornikDlg::OnUnitCommand(UnitCommand command, CUnit& unit) {
    // The card as a click on it would find it; one off the page is changed without drawing, and
    // shows so when the page comes to it.
    CardHit hit;
    hit.nSlot = unit.m_nSlot;
    const int firstSlot = g_nColumns * m_nFirstRow;
    hit.bOnCard = IsOnPage(unit.m_nSlot, firstSlot);
    // Column and row mean something only when bOnCard is set. With 4 columns and first slot 8,
    // slot 13 is column 1, row 1; slot 5, above the page, would give column -3.
    hit.nColumn = (unit.m_nSlot - firstSlot) % g_nColumns;
    hit.nRow = (unit.m_nSlot - firstSlot) / g_nColumns;
    switch (command) {
    case UnitCommand::Damage:
    case UnitCommand::Heal: {
        const bool damage = command == UnitCommand::Damage;
        if (hit.bOnCard) {
            damage ? RaiseDamage(&unit, hit) : LowerDamage(&unit, hit);
            return;
        }
        // Off the page there is no card to redraw, so the bare change is recorded without a
        // PaintBoard.
        const BattleState before = BeginStep();
        damage ? DamageByOne(&unit) : HealByOne(&unit);
        RecordStep(damage ? u"Damage" : u"Heal", before);
        return;
    }
    case UnitCommand::Properties:
        // EditUnit opens its own step and either records or cancels it, so none is begun here.
        EditUnit(&unit);
        return;
    case UnitCommand::Remove:
        RemoveCard(hit);
        return;
    case UnitCommand::HideOrShow: {
        const BattleState before = BeginStep();
        // The flag is flipped before the step is named, so the name below reads the new state: a
        // visible unit becomes hidden and records "Hide".
        unit.m_bHidden = unit.m_bHidden ? 0 : 1;
        PaintBoard(m_nFirstRow);
        RecordStep(unit.m_bHidden ? u"Hide" : u"Show", before);
        return;
    }
    case UnitCommand::Portrait:
        ChoosePortrait(unit);
        return;
    case UnitCommand::Detach: {
        // Without a portrait there is nothing to detach, and leaving here avoids an empty step.
        if (!unit.m_bHasPicture)
            return;
        const BattleState before = BeginStep();
        unit.m_bHasPicture = 0;
        unit.m_picture.Destroy();
        PaintBoard(m_nFirstRow);
        RecordStep(u"Detach Portrait", before);
        return;
    }
    case UnitCommand::GiveTurn:
        GiveTurn(unit);
        return;
    case UnitCommand::RerollD20: {
        const BattleState before = BeginStep();
        // Kept before ChangeInitiative runs, to tell afterwards whether the roll altered the
        // result.
        const int initiative = unit.m_nIni;
        unit.m_nD20 = RollD20();
        // The new total is base plus roll, so base 3 and roll 14 give 17. The addition saturates,
        // so a base near the integer limit stops there instead of overflowing.
        ChangeInitiative(&unit, SaturatingAdd(unit.m_nBaseIni, unit.m_nD20));
        PaintBoard(m_nFirstRow);
        RecordStep(u"Reroll d20", before);
        // The same result again changes nothing a listener hears of, yet whoever rolled waits
        // for it: it is said as a new result is.
        if (unit.m_nIni == initiative) {
            // The slot is read only now, after the change of initiative, because ranking may have
            // moved the unit and the sentence looks it up by slot in the battle SyncShown returns.
            Announce(Widget(), InitiativeSentence(*SyncShown()->battle,
                                                  static_cast<std::size_t>(unit.m_nSlot)));
        }
        return;
    }
    }
}
