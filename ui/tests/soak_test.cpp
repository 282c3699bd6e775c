// A long seeded run of random user actions on the real main window: clicks anywhere, the
// buttons, the wheel and the scroll bar, maximise and restore, typing and pasting, the
// Properties dialog worked and closed with OK or Cancel, the picture chooser with good and bad
// files, the About box, and undo and redo by key and by window menu. After every step the roster
// and the scroll bar must be consistent, and an undo followed by a redo must change nothing.
//
// Run longer by hand:  ui_soak_tests --seed=N --steps=N
#include "board/geometry.h"
#include "platform/app.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/tests/temporary_config.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives one CVornikDlg with random input until the step limit or the time limit is reached,
// whichever comes first. The test alternates Soak::Step(), which picks and performs an action,
// with Soak::Problem(), which looks for broken state and returns its description. A dialog that
// runs modally inside a step is worked by a zero-interval timer ticking in that dialog's own event
// loop. A failed undo and redo comparison waits in m_problem until Problem() reports it. main()
// sets the limits and the seed before gtest runs the test that reads them.
std::uint32_t g_seed = 1;
int g_steps = 20000;
// CI bounds the run by time as well, since a sanitizer build runs several times slower.
int g_seconds = 120;

// Holds the main window by reference, so the window must outlive it; the test declares the window
// first and so destroys it last.
class Soak {
public:
    // The files are made before the chooser's answer is installed, because ChooseFile() picks from
    // m_files.
    Soak(CVornikDlg& dlg, std::uint32_t seed) : m_dlg(dlg), m_random(seed) {
        MakeFiles();
        SetFileDialogAnswer([this](const FileDialogRequest&) { return ChooseFile(); });
        // Whatever opens a dialog (a right click on a card, F1), the dialog is worked at random
        // and closed from inside its own modal run.
        QObject::connect(&m_driver, &QTimer::timeout, [this] {
            // Null while no dialog is up, which is the usual case between steps. The main window
            // is passed over too, so that a tick cannot send it an Escape.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_dlg.Widget())
                return;
            // The Properties dialog is recognised by its title alone; under another title it would
            // just get the Escape.
            if (modal->windowTitle() == "Properties")
                WorkProperties(modal);
            else
                QTest::keyClick(FocusOf(modal), Qt::Key_Escape);
        });
        m_driver.start(0);
    }
    // The installed answer captures this object, so it must be taken out before the object goes.
    ~Soak() { SetFileDialogAnswer({}); }

    void Step() {
        // Each value has about one chance in twenty, so an action with two labels is twice as
        // likely: Add, at 0 and 1, takes about one step in ten. 15 is the one value without a
        // label and reaches the default, which edits a unit.
        switch (Pick(20)) {
        case 0:
        case 1:
            Press(IDC_ADD);
            return;
        // Pick(30) gives 0 to 29 clicks, all at the same point of the board.
        case 16:
            // A stretch of removals, so that the board also empties and pages back up.
            for (int i = Pick(30); i > 0; --i)
                Click(QPoint(kBoardLeft + kBoardMargin + 133, kBoardTop + kBoardMargin + 196),
                      Qt::LeftButton);
            return;
        case 2:
            Press(IDC_NEXT_STEP);
            return;
        case 3:
            Press(IDC_NEW_BATTLE);
            return;
        case 4:
        case 5:
            ClickCard(Qt::LeftButton);
            return;
        case 6:
            ClickCard(Qt::RightButton);
            return;
        case 7:
            ClickAnywhere();
            return;
        case 8:
            Wheel();
            return;
        case 9:
            // QAbstractSlider's actions run from 1, a single step, to 7, a move; 0 means no action
            // and is left out.
            Bar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(1 + Pick(7)));
            return;
        case 10:
            if (m_dlg.Widget()->isMaximized())
                m_dlg.Widget()->showNormal();
            else
                m_dlg.Widget()->showMaximized();
            // The new window size is delivered through the event loop, and Problem() is about to
            // compare the scroll range that depends on the layout.
            QCoreApplication::processEvents();
            return;
        case 11:
        case 12:
            Enter(Edit(Pick(2) ? IDC_ENTRY_NAME : IDC_ENTRY_INI));
            return;
        case 13:
            Click(QPoint(kPreviewLeft + Pick(136), kPreviewTop + Pick(169)),
                  Pick(2) ? Qt::LeftButton : Qt::RightButton);
            return;
        case 14:
            QTest::keyClick(FocusOf(m_dlg.Widget()), Qt::Key_F1);
            return;
        case 17:
            // One to three in a row, possibly more than the history holds, so running out of steps
            // is exercised as well.
            for (int i = 1 + Pick(3); i > 0; --i)
                Undo();
            return;
        case 18:
            for (int i = 1 + Pick(3); i > 0; --i)
                Redo();
            return;
        case 19:
            UndoAndRedo();
            return;
        default:
            // An empty roster must be skipped: Pick(0) would divide by zero.
            if (g_nUnits > 0)
                m_dlg.EditUnit(g_bySlot[Pick(g_nUnits)]);
            return;
        }
    }

    // Returns the first problem found, or an empty string. m_problem is not cleared, so once set
    // it is what every later call returns.
    std::string Problem() {
        if (!m_problem.empty())
            return m_problem;
        // Dialogs opened by a step are expected to have been closed before the step returned.
        if (QApplication::activeModalWidget())
            return "a dialog was left open";
        std::string roster = RosterProblem();
        if (!roster.empty())
            return roster;
        const int position = Bar()->value();
        if (position < Bar()->minimum() || position > Bar()->maximum())
            return "the scroll position lies outside its range";
        // Catches a step that changed the roster or the layout without giving the bar its new
        // range.
        if (Bar()->maximum() != ScrollRangeMaximum())
            return "the scroll range is out of step with the roster";
        return {};
    }

private:
    // Gives 0 to n - 1 and needs n above zero. The C++ standard fixes the numbers mt19937 yields
    // for a seed, and a plain remainder, unlike the library's distributions, maps them the same
    // way everywhere.
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(n)); }

    QString RandomText() {
        // Texts at the edges of number parsing and of names: 2147483648 is one more than a 32-bit
        // int holds, and the Cyrillic sample is dropped by the filter in Enter() when typed, so
        // there it gets in only by pasting.
        static const char16_t* const samples[] = {u"",
                                                  u"0",
                                                  u"7",
                                                  u"12",
                                                  u"Orc9",
                                                  u"-5",
                                                  u" 3",
                                                  u"x",
                                                  u"99999999999",
                                                  u"Goblin_Archer_99",
                                                  u"\u0416\u0443\u043a",
                                                  u"2147483648"};
        // One time in four a run of digits, one in four a repeated letter, otherwise a sample.
        switch (Pick(4)) {
        case 0: {
            QString digits;
            // Up to 13 digits, where 10 are enough to pass the int range; a count of 0 gives an
            // empty text.
            for (int i = Pick(14); i > 0; --i)
                digits += QChar(u'0' + Pick(10));
            return digits;
        }
        case 1:
            // Up to 299 characters, far longer than the 20 that Enter() lets through as typed
            // keys.
            return QString(Pick(300), QChar(u'A' + Pick(26)));
        default:
            return QString::fromStdU16String(samples[Pick(std::size(samples))]);
        }
    }

    void MakeFiles() {
        QImage picture(40, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(m_dir.filePath("good.png"));
        picture.save(m_dir.filePath("good.jpg"));
        // Text under a picture's extension, so the name looks right but loading has to fail. The
        // file is closed when this object goes at the end of the function.
        QFile text(m_dir.filePath("notes.bmp"));
        text.open(QIODevice::WriteOnly);
        text.write("not a picture\n");
        QDir(m_dir.path()).mkdir("folder");
        // The last path is never created, and the one before it is a folder.
        m_files = {m_dir.filePath("good.png"), m_dir.filePath("good.jpg"),
                   m_dir.filePath("notes.bmp"), m_dir.filePath("folder"),
                   m_dir.filePath("missing.png")};
    }

    // One outcome more than there are files: with five files Pick(6) gives 0 to 5, and 5 stands
    // for a cancelled chooser.
    std::optional<std::u16string> ChooseFile() {
        const int i = Pick(static_cast<int>(m_files.size()) + 1);
        if (i == static_cast<int>(m_files.size()))
            return std::nullopt;
        return m_files[i].toStdU16String();
    }

    // The id must belong to a control of the main window, as the result of the lookup is used
    // unchecked.
    QWidget* Item(int id) { return m_dlg.GetDlgItem(id)->Widget(); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(Item(id)); }
    QScrollBar* Bar() { return qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL)); }
    // Keys go to the child that has the focus within the window, or to the window itself when no
    // child has it.
    static QWidget* FocusOf(QWidget* window) {
        QWidget* focus = window->focusWidget();
        return focus ? focus : window;
    }

    void Press(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    void Click(QPoint point, Qt::MouseButton button) {
        QTest::mouseClick(m_dlg.Widget(), button, Qt::NoModifier, point);
    }
    void ClickCard(Qt::MouseButton button) {
        // Mostly the zones that do something; sometimes anywhere on the board.
        const CPoint origin = CardOrigin(Pick(g_nColumns), Pick(g_nRows));
        // Offsets from the card's top left corner. (133, 196) stands twice and so gets a third of
        // the clicks; it is also the point that the stretch of removals in Step() uses.
        static const QPoint zones[] = {{80, 196}, {133, 196}, {133, 196},
                                       {70, 100}, {150, 100}, {20, 215}};
        const QPoint offset = zones[Pick(std::size(zones))];
        Click(QPoint(kBoardLeft + origin.x + offset.x(), kBoardTop + origin.y + offset.y()),
              button);
    }
    void ClickAnywhere() {
        const QSize size = m_dlg.Widget()->size();
        Click(QPoint(Pick(size.width()), Pick(size.height())),
              Pick(2) ? Qt::LeftButton : Qt::RightButton);
    }
    void Wheel() {
        const QPointF at(400, 200);
        // Qt reports 120 for one notch of an ordinary wheel, so these are two notches one way to
        // three the other, with 0 for an event that carries no movement.
        const int deltas[] = {-240, -120, 0, 120, 360};
        QWheelEvent event(at, m_dlg.Widget()->mapToGlobal(at), QPoint(), QPoint(0, deltas[Pick(5)]),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_dlg.Widget(), &event);
    }
    void Enter(QLineEdit* edit) {
        edit->setFocus();
        // Typing replaces the whole text, while pasting goes in at the cursor, so a field's
        // content can grow from step to step.
        if (Pick(2)) {
            edit->selectAll();
            // Typed keys are what a keyboard sends; other characters come in by pasting.
            QString typed = RandomText().left(20);
            // Keeps 0x20 to 0x7F. If nothing is left, no key is sent and the field keeps its old
            // text.
            typed.removeIf([](QChar c) { return c.unicode() >= 0x80 || c.unicode() < 0x20; });
            QTest::keyClicks(edit, typed);
        } else {
            QApplication::clipboard()->setText(RandomText());
            edit->paste();
        }
    }

    // The key and the menu item are two routes to one command, so using either at random tests
    // both.
    void Undo() {
        switch (Pick(2)) {
        case 0:
            QTest::keyClick(FocusOf(m_dlg.Widget()), Qt::Key_Z, Qt::ControlModifier);
            return;
        default:
            TriggerMenuItem(ID_SYS_UNDO);
            return;
        }
    }
    void Redo() {
        switch (Pick(3)) {
        case 0:
            QTest::keyClick(FocusOf(m_dlg.Widget()), Qt::Key_Y, Qt::ControlModifier);
            return;
        case 1:
            QTest::keyClick(FocusOf(m_dlg.Widget()), Qt::Key_Z,
                            Qt::ControlModifier | Qt::ShiftModifier);
            return;
        default:
            TriggerMenuItem(ID_SYS_REDO);
            return;
        }
    }
    // A greyed item does nothing when triggered, just as a user cannot choose it.
    void TriggerMenuItem(unsigned command) {
        // The command number is kept in each action's data. A number that no item carries leaves
        // the menu untouched.
        for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == command)
                action->trigger();
        }
    }
    void UndoAndRedo() {
        // With nothing to undo but something to redo, the undo would do nothing and the redo would
        // move the battle on, which would look like a failure.
        if (!m_dlg.History().CanUndo())
            return;
        const BattleSnapshot before = TakeSnapshot();
        // Each call picks its own route, so an undo by key may be paired with a redo by menu.
        Undo();
        Redo();
        if (!(TakeSnapshot() == before))
            m_problem = "an undo and a redo changed the battle";
    }

    void WorkProperties(QWidget* dialog) {
        static const int fields[] = {IDC_UNIT_NAME,   IDC_UNIT_BASE, IDC_UNIT_D20,
                                     IDC_UNIT_DAMAGE, IDC_UNIT_MAX,  IDC_UNIT_AMOUNT};
        static const int buttons[] = {IDC_UNIT_REROLL, IDC_UNIT_ADD, IDC_UNIT_SUB,
                                      IDC_UNIT_LOAD_IMAGE, IDC_UNIT_DETACH};
        // Zero to five edits or button presses; the load button gets its file from ChooseFile().
        for (int i = Pick(6); i > 0; --i) {
            if (Pick(2)) {
                if (QLineEdit* field = Control<QLineEdit>(dialog, fields[Pick(6)]))
                    field->setText(RandomText());
            } else if (auto* button = Control<QAbstractButton>(dialog, buttons[Pick(5)])) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // Return in the name field is OK. The focus is moved there first because Return in the
        // amount field adds the amount and leaves the dialog open. Escape and closing the window
        // both cancel.
        switch (Pick(3)) {
        case 0:
            if (QLineEdit* name = Control<QLineEdit>(dialog, IDC_UNIT_NAME)) {
                name->setFocus();
                QTest::keyClick(name, Qt::Key_Return);
                return;
            }
            [[fallthrough]];
        case 1:
            QTest::keyClick(FocusOf(dialog), Qt::Key_Escape);
            return;
        default:
            dialog->close();
            return;
        }
    }

    CVornikDlg& m_dlg;
    // Separate from the roster's own generator, which the test seeds through SeedRandom().
    std::mt19937 m_random;
    QTemporaryDir m_dir;
    std::vector<QString> m_files;
    QTimer m_driver;
    std::string m_problem;
};

TEST(Soak, RandomActionsKeepTheBattleConsistent) {
    ResourcesRegistered resources;
    CVornikDlg dlg;
    theApp.m_pMainWnd = &dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.Widget()));
    SeedRandom(g_seed);
    Soak soak(dlg, g_seed);
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    // The clock is read between steps, so a step under way is finished. 1000LL makes the product
    // 64 bits wide, so a large --seconds does not overflow.
    for (; step < g_steps && clock.elapsed() < g_seconds * 1000LL; ++step) {
        soak.Step();
        const std::string problem = soak.Problem();
        // Steps count from 0, so a failure at step 41 needs --steps=42 to be reached again.
        ASSERT_TRUE(problem.empty())
            << problem << " after step " << step << "; replay with --seed=" << g_seed
            << " --steps=" << step + 1;
    }
    std::printf("soak: seed %u, %d steps in %.1f s, %d units at the end\n", g_seed, step,
                clock.elapsed() / 1000.0, g_nUnits);
    // The main window pointer, the roster and the preview are globals that outlive this test,
    // while the dialog ends with it.
    theApp.m_pMainWnd = nullptr;
    ClearRoster();
    g_preview.Destroy();
    g_bHasPreview = 0;
}

} // namespace

int main(int argc, char** argv) {
    // Our own options first; gtest sees the rest.
    std::vector<char*> rest;
    // Starts at 0 so that the program name, which matches no option, stays first in the list. The
    // offsets 7, 8 and 10 are the lengths of the prefixes.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seed=", 7) == 0)
            g_seed = static_cast<std::uint32_t>(std::strtoul(argv[i] + 7, nullptr, 10));
        else if (std::strncmp(argv[i], "--steps=", 8) == 0)
            g_steps = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            g_seconds = std::atoi(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    // Counted before the closing null is added, as argc does not include it. QApplication keeps a
    // reference to this variable, so it has to live as long as the application.
    int restCount = static_cast<int>(rest.size());
    // Both parsers move the arguments down over the ones they take, the closing null included.
    rest.push_back(nullptr);
    // Qt picks its platform plugin when the QApplication is built, so this has to come first. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseTemporaryConfigFolder();
    testing::InitGoogleTest(&restCount, rest.data());
    QApplication application(restCount, rest.data());
    // By default Qt quits when the last visible window closes, which this run of opening and
    // closing windows must not set off.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
