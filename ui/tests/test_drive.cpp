/*
 * Lets a test in another process steer the program through environment variables and read the
 * battle back as one line of text. PrepareTestDrive installs the message box answers first;
 * StartTestDrive then starts one of two repeating callbacks. One writes the state once and closes
 * the window, the other takes a seeded random step on each call and adds the state after it to a
 * journal. If both are asked for, the dump wins. The callbacks run after StartTestDrive has
 * returned, so they own copies or shared pointers of what they need, except the window, which they
 * hold by reference and which must outlive them.
 */
#include "ui/tests/test_drive.h"

#include "platform/message_box.h"
#include "platform/timer.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/vornik_dlg.h"

#include <QLineEdit>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// A variable that is set but empty counts as not set, so callers need to check for null alone.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Spaces separate the fields of the state line, so a space inside a name becomes '_' like anything
// outside printable ASCII: "Orc 2" is written "Orc_2".
std::string Plain(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text)
        out += c > 32 && c < 127 ? static_cast<char>(c) : '_';
    return out;
}

std::string State(CVornikDlg& dlg) {
    const BattleSnapshot battle = TakeSnapshot();
    std::ostringstream line;
    for (const UnitSnapshot& u : battle.units) {
        line << Plain(u.name) << ':' << u.damage << ',' << u.maxDamage << ',' << u.dead << ','
             << u.baseIni << ',' << u.d20 << ',' << u.ini << ',' << u.tieRank << ',' << u.pc << ','
             << u.hasPicture << ' ';
    }
    // The slots follow in order of initiative: 2, 0, 1 is written "order,2,0,1".
    line << "order";
    for (const int slot : battle.initiativeOrder)
        line << ',' << slot;
    line << " current " << battle.current << " file " << Plain(dlg.FilePath()) << " unsaved "
         << dlg.HasUnsavedChanges() << " page " << dlg.m_ctlBoardScroll.GetScrollPos() << " name "
         << Plain(dlg.GetDlgItem(IDC_ENTRY_NAME)->GetWindowText());
    return line.str();
}

// A message on one line, spaces kept.
std::string Printable(const std::u16string& text) {
    // A line break is below 32 and becomes '_', which keeps a message of several lines on one.
    std::string out;
    for (const char16_t c : text)
        out += c >= 32 && c < 127 ? static_cast<char>(c) : '_';
    return out;
}

// The system clock is used because another process can compare its own times with it, which a
// steady clock does not promise.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Takes one of eight equally likely draws: two add a unit, the others each have one action. A draw
// that cannot be carried out, such as damage on an empty board, changes nothing.
void Step(CVornikDlg& dlg, std::mt19937& random) {
    // Gives 0 to n - 1, so n must be at least 1; the cases that pick a unit check for an empty
    // roster first.
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    switch (pick(8)) {
    case 0:
    case 1:
        if (g_nUnits < 20)
            dlg.OnAdd();
        return;
    case 2:
        dlg.OnNextStep();
        return;
    case 3:
        dlg.OnNewBattle();
        return;
    case 4:
        if (g_nUnits > 0) {
            // The damage goes straight to the roster, past the window's handlers, so the repaint
            // and the undo record are made here. The earlier state has to be taken before the
            // change.
            const CVornikDlg::BattleState before = dlg.BeginStep();
            DamageByOne(g_bySlot[pick(g_nUnits)]);
            dlg.PaintBoard(dlg.m_ctlBoardScroll.GetScrollPos());
            dlg.RecordStep(u"Damage", before);
        }
        return;
    case 5:
        if (g_nUnits > 0) {
            const CVornikDlg::BattleState before = dlg.BeginStep();
            RemoveUnit(pick(g_nUnits), [&dlg] { dlg.OnNextStep(); });
            // The range is set before the scroll position is read, so the board is painted at the
            // position that holds after the unit has gone.
            dlg.UpdateScrollRange();
            dlg.PaintBoard(dlg.m_ctlBoardScroll.GetScrollPos());
            dlg.RecordStep(u"Remove", before);
        }
        return;
    case 6:
        dlg.Undo();
        return;
    default:
        dlg.Redo();
        return;
    }
}

// A user who restores what was left behind and otherwise writes nothing: Restore, the default of
// the one question whose escape is not shown; Discard over unsaved changes; and for the others
// what Escape chooses, Cancel or a report's OK. It reads the buttons, not their texts, so it
// answers alike in every language.
std::size_t DrivenAnswer(const MessageBoxRequest& request) {
    if (!request.buttons[request.escapeButton].shown)
        return request.defaultButton;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        if (request.buttons[i].standard == MessageBoxStandardButton::Discard)
            return i;
    }
    return request.escapeButton;
}

} // namespace

void PrepareTestDrive() {
    const char* answer = Variable("VORNIK_TEST_ANSWER");
    if (!answer || std::strcmp(answer, "restore") != 0)
        return;
    // Each text asked or told, one a line, for a test to read what the user would have seen.
    const char* messages = Variable("VORNIK_TEST_MESSAGES");
    // The answer function is used long after this one returns, and a stream cannot be copied, so
    // the lambda holds it through a shared pointer.
    auto log = messages ? std::make_shared<std::ofstream>(messages, std::ios::app) : nullptr;
    SetMessageBoxAnswer([log](const MessageBoxRequest& request) {
        // std::endl flushes, so the text is in the file before the answer is given.
        if (log)
            *log << Printable(request.text) << std::endl;
        return DrivenAnswer(request);
    });
}

void StartTestDrive(CVornikDlg& dlg) {
    if (const char* dump = Variable("VORNIK_TEST_DUMP")) {
        const std::string path = dump;
        const char* save = Variable("VORNIK_TEST_SAVE");
        // -1 means no save at all, while 0 saves without passing a turn and 3 passes three turns
        // first.
        const int stepsBeforeSave = save ? std::atoi(save) : -1;
        const char* after = Variable("VORNIK_TEST_SAVE_AFTER");
        const std::string go = after ? after : "";
        // The temporary stream creates an empty file and closes it at once; its existence is the
        // signal.
        if (!go.empty())
            std::ofstream(go + ".waiting");
        // Returning true asks to be called again, false ends the calls. With a go file to wait
        // for, the callback looks for it again and again; without one it does its work on the
        // first call.
        RunEvery(go.empty() ? 0 : 1, [&dlg, path, stepsBeforeSave, go] {
            if (!go.empty() && !std::ifstream(go))
                return true;
            if (stepsBeforeSave >= 0) {
                for (int i = 0; i < stepsBeforeSave; ++i)
                    dlg.OnNextStep();
                dlg.Save();
            }
            // The stream is closed at the end of this statement, so the dump is complete before
            // the window begins to close.
            std::ofstream(path) << State(dlg) << '\n';
            // As Escape closes it: the save question, then the recovery files let go.
            dlg.OnCancel();
            return false;
        });
        return;
    }
    const char* seed = Variable("VORNIK_TEST_DRIVE");
    const char* journal = Variable("VORNIK_TEST_JOURNAL");
    if (!seed || !journal)
        return;
    if (const char* length = Variable("VORNIK_TEST_ENTRY_NAME")) {
        auto* box = static_cast<QLineEdit*>(dlg.GetDlgItem(IDC_ENTRY_NAME)->Widget());
        // With the old text selected, the inserted letters replace it instead of being added to
        // it.
        box->selectAll();
        box->insert(QString(std::atoi(length), QLatin1Char('x')));
    }
    // One generator is shared by all calls, so the random sequence goes on from step to step
    // instead of starting over.
    auto random = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(std::atol(seed)));
    auto out = std::make_shared<std::ofstream>(journal, std::ios::app);
    RunEvery(5, [&dlg, random, out] {
        Step(dlg, *random);
        // Flushed at once: a kill takes the process, not what the kernel already holds.
        *out << NowMs() << ' ' << State(dlg) << std::endl;
        return true;
    });
}
