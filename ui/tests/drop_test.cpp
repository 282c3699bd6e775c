// Files dragged from a file manager onto the real main window: the preview box takes one local
// picture file exactly as if it had been chosen in the chooser, and every other drag is refused.
#include "battle_file/battle_file.h"
#include "board/geometry.h"
#include "platform/colour.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "roster/snapshot.h"
#include "ui/about_dlg.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Opaque red as QImage::pixel returns it, with the alpha byte in front, so it can be compared
// directly with a pixel of the picture painted in Qt::red.
constexpr QRgb kRed = 0xFFFF0000;
// A window point, not one relative to the preview box. A test reading the box's own image must
// first take off PreviewBoxOrigin().
const QPoint kInPreview(60, 100);
// A point well inside the portrait of the card in slot 0 on the first page, in the board's pixels
// and in the window's.
const QPoint kPortraitPoint = QPoint(CardOrigin(0, 0).x + 73, CardOrigin(0, 0).y + 120);
// Drags are sent in window coordinates while the board image starts at its own (0, 0), so the
// board's offset in the window is added once, here.
const QPoint kPortraitInWindow = kPortraitPoint + QPoint(kBoardLeft, kBoardTop);
// Copy, move and link offered together leave the choice to the window, so a test can check that it
// answers with a copy.
constexpr Qt::DropActions kFileManagerActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

QMimeData* FileUrls(const QStringList& urls) {
    auto* data = new QMimeData;
    QList<QUrl> list;
    for (const QString& url : urls)
        list << (url.contains(QLatin1String("://")) ? QUrl(url) : QUrl::fromLocalFile(url));
    data->setUrls(list);
    return data;
}

// The answer during the drag and the answer to the drop are kept apart because a window can give
// them separately. The action tells the source what was done with its file, and means something
// only when the drop was accepted.
struct DragOutcome {
    bool shownTaken; // what the drag showed at its last point
    bool dropped;
    Qt::DropAction action;
};

class DropTest : public MainWindowFixture {
protected:
    // The file chooser is replaced by a function that reads m_answer when it is called, not when
    // it is installed. Choose() can therefore change the answer before each click.
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_red = m_dir.filePath("red.png");
        m_blue = m_dir.filePath("blue.bmp");
        ASSERT_TRUE(WriteSolidPicture(m_red, Qt::red));
        ASSERT_TRUE(WriteSolidPicture(m_blue, Qt::blue));
        SetFileDialogAnswer([this](const FileDialogRequest&) { return m_answer; });
    }

    // The picture, its flag and its path are globals that outlast a single drag. They are cleared
    // together so that a row expecting no preview does not see the one loaded by the row before.
    static void ForgetPreview() {
        g_preview.Destroy();
        g_bHasPreview = 0;
        g_strPreviewPath.clear();
    }

    // A drag as the window system delivers it: it enters at the first point, moves through
    // every point, and is dropped at the last, whatever the drag showed there.
    DragOutcome DragAndDrop(const QMimeData* data, const std::vector<QPoint>& path,
                            Qt::DropActions actions = kFileManagerActions,
                            Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // The events go to the native window rather than to a chosen child, so finding what lies
        // under the pointer is tested too. sendEvent returns after the event is handled, so each
        // answer can be read at once. The path must hold at least one point, as its front and back
        // are both used.
        QWindow* window = m_dlg.Widget()->windowHandle();
        QDragEnterEvent enter(path.front(), actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(window, &enter);
        bool shownTaken = enter.isAccepted();
        // The first point gets a move as well as the enter, so a path of one point sends enter,
        // move and drop. Each move overwrites the answer, leaving the one for the last point.
        for (QPoint point : path) {
            QDragMoveEvent move(point, actions, data, Qt::LeftButton, keys);
            QApplication::sendEvent(window, &move);
            shownTaken = move.isAccepted();
        }
        QDropEvent drop(path.back(), actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(window, &drop);
        return {shownTaken, drop.isAccepted(), drop.dropAction()};
    }

    // The answer has to be in place before the click, because the click is what opens the chooser
    // that asks for it.
    void Choose(const QString& path) {
        m_answer = path.toStdU16String();
        QTest::mouseClick(m_dlg.Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          kInPreview);
    }

    QImage PreviewShown() { return m_dlg.GetDlgItem(IDC_PREVIEW)->Widget()->grab().toImage(); }
    // The position is relative to the box's parent, so subtracting it from a window point relies
    // on the box lying directly in the main window.
    QPoint PreviewBoxOrigin() { return m_dlg.GetDlgItem(IDC_PREVIEW)->Widget()->pos(); }
    QTemporaryDir m_dir;
    QString m_red;
    QString m_blue;
    std::optional<std::u16string> m_answer;
};

// Each file goes in once through Choose() and once through DragAndDrop(), and the flag, path and
// painted box are compared. Fixed expectations are checked too, so both ways going wrong alike
// would still be noticed.
TEST_F(DropTest, ADroppedFileDoesWhatChoosingItDoes) {
    const QString text = m_dir.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Acceptance does not depend on the contents: the text file and the missing file are taken as
    // well, and their paths are remembered although no picture loads.
    const struct {
        const char* what;
        QString path;
        bool loads;
    } cases[] = {
        {"a picture replaces the one shown", m_red, true},
        {"a text file leaves no preview", text, false},
        {"a file gone before the drop leaves no preview", m_dir.filePath("gone.png"), false},
    };
    for (const auto& c : cases) {
        struct Result {
            int hasPreview;
            std::u16string path;
            QImage shown;
        };
        // The same file, from a box that shows a blue picture, once through each way in.
        Choose(m_blue);
        Choose(c.path);
        const Result chosen{g_bHasPreview, g_strPreviewPath, PreviewShown()};
        // Puts the blue picture back. Without this the drop would start from the result of
        // choosing the same file, and a drop that did nothing would pass.
        Choose(m_blue);
        std::unique_ptr<QMimeData> data(FileUrls({c.path}));
        const DragOutcome drag = DragAndDrop(data.get(), {kInPreview});
        const Result dropped{g_bHasPreview, g_strPreviewPath, PreviewShown()};

        EXPECT_TRUE(drag.shownTaken) << c.what;
        EXPECT_TRUE(drag.dropped) << c.what;
        EXPECT_EQ(drag.action, Qt::CopyAction) << c.what << ": the source would lose its file";
        EXPECT_EQ(dropped.hasPreview, c.loads ? 1 : 0) << c.what;
        EXPECT_EQ(dropped.path, c.path.toStdU16String()) << c.what;
        // The grabbed image starts at the box's corner, so the window point is shifted first: with
        // a box at (10, 20), the point (60, 100) would be read at (50, 80).
        const QRgb centre = dropped.shown.pixel(kInPreview - PreviewBoxOrigin());
        // A loaded picture must show red. Otherwise the blue one must have given way to the plain
        // face colour, compared without the alpha byte that pixel() adds.
        if (c.loads)
            EXPECT_EQ(centre, kRed) << c.what;
        else
            EXPECT_EQ(centre & 0xFFFFFF, GetSysColour(SysColour::ButtonFace))
                << c.what << ": the box goes on showing a released picture";
        EXPECT_EQ(dropped.hasPreview, chosen.hasPreview) << c.what;
        EXPECT_EQ(dropped.path, chosen.path) << c.what;
        EXPECT_EQ(dropped.shown, chosen.shown) << c.what;
    }
}

// The preview box takes a picture; anywhere else a drop is taken as a battle file, so a picture
// dropped there is refused as a bad Open is, and no card takes it.
TEST_F(DropTest, OnlyThePreviewAreaTakesAPicture) {
    // One unit without a picture fills slot 0, so the portrait point lies on a real card that
    // could wrongly take the file.
    AddTestUnit(u"Orc", 5, 0);
    m_dlg.PaintBoard(0);
    const QPoint board(kBoardLeft + 600, kBoardTop + 400);
    const auto centreOf = [this](int id) {
        return m_dlg.GetDlgItem(id)->Widget()->geometry().center();
    };
    // The last point of a path decides, wherever the drag entered. The edge constants are
    // inclusive: a drop at kPreviewRight is in the box, and one at kPreviewRight + 1 is outside.
    const struct {
        const char* what;
        std::vector<QPoint> path;
        bool preview;
    } cases[] = {
        {"top-left pixel inside the frame", {{kPreviewLeft, kPreviewTop}}, true},
        {"bottom-right pixel inside the frame", {{kPreviewRight, kPreviewBottom}}, true},
        {"entering over a card, dropped on the box", {kPortraitInWindow, board, kInPreview}, true},
        {"the frame's top-left corner", {{kPreviewLeft - 1, kPreviewTop - 1}}, false},
        {"right of the frame", {{kPreviewRight + 1, 100}}, false},
        {"below the frame", {{60, kPreviewBottom + 1}}, false},
        {"a card's portrait", {kPortraitInWindow}, false},
        {"the empty board", {board}, false},
        {"leaving the box for a card", {kInPreview, kPortraitInWindow}, false},
        {"the Name box", {centreOf(IDC_ENTRY_NAME)}, false},
        {"the Add button", {centreOf(IDC_ADD)}, false},
    };
    std::vector<MessageBoxRequest> messages;
    // Each message is recorded and answered with OK, so no box waits for a user and the rows can
    // count what was shown.
    SetMessageBoxAnswer([&messages](const MessageBoxRequest& request) {
        messages.push_back(request);
        return ButtonNamed(request, "OK");
    });
    for (const auto& c : cases) {
        ForgetPreview();
        messages.clear();
        std::unique_ptr<QMimeData> data(FileUrls({m_red}));
        const DragOutcome drag = DragAndDrop(data.get(), c.path);
        // Both answers are yes in every row, since the window also takes files outside the box.
        // Only what follows tells the two cases apart.
        EXPECT_TRUE(drag.shownTaken) << c.what;
        EXPECT_TRUE(drag.dropped) << c.what;
        EXPECT_EQ(g_bHasPreview, c.preview ? 1 : 0) << c.what;
        EXPECT_EQ(g_strPreviewPath.empty(), !c.preview) << c.what;
        if (c.preview) {
            EXPECT_TRUE(messages.empty()) << c.what;
        } else {
            // Stops the test on any other count, because the lines below read messages[0].
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].text, u"Cannot open \"red.png\": it is not a Vornik battle file.")
                << c.what;
            EXPECT_EQ(ShapeOf(messages[0]), kReportShape) << c.what;
        }
        // The refused file must not have replaced or emptied the battle, so the single Orc is
        // still there.
        EXPECT_EQ(g_nUnits, 1) << c.what;
        EXPECT_EQ(g_bySlot[0]->m_bHasPicture, 0) << c.what << ": a card took a portrait";
        EXPECT_NE(Board().pixel(kPortraitPoint), kRed) << c.what;
    }
    // The answer function refers to this test's own list of messages, so it is removed before that
    // list goes out of scope.
    SetMessageBoxAnswer({});
}

// A battle file dropped outside the preview box opens as Ctrl+O opens it, with the same question
// over unsaved changes; dropped with Ctrl held, its units are added as Ctrl+I adds them.
TEST_F(DropTest, ABattleFileDroppedOnTheWindowOpensOrWithCtrlAddsItsUnits) {
    // Three wolves with initiative 10, 9 and 8. Each index joins initiativeOrder as its unit is
    // added, so the order 0, 1, 2 already runs from highest to lowest.
    BattleSnapshot battle;
    for (int i = 0; i < 3; ++i) {
        UnitSnapshot unit;
        unit.name = u"Wolf";
        unit.baseIni = unit.ini = 10 - i;
        battle.units.push_back(unit);
        battle.initiativeOrder.push_back(i);
    }
    const QString wolves = m_dir.filePath("wolves.vornik");
    // An empty result means the file was written; a value here is a failure.
    ASSERT_FALSE(WriteBattleFile(wolves.toStdU16String(), battle).has_value());
    const QPoint board(kBoardLeft + 600, kBoardTop + 400);
    std::vector<MessageBoxRequest> messages;
    // The answer function reads this variable by reference, so changing it later switches from
    // Cancel to Discard without installing a new function.
    std::string answer = "Cancel";
    SetMessageBoxAnswer([&](const MessageBoxRequest& request) {
        messages.push_back(request);
        return ButtonNamed(request, answer);
    });
    std::unique_ptr<QMimeData> data(FileUrls({wolves}));

    EXPECT_TRUE(DragAndDrop(data.get(), {board}).dropped);
    EXPECT_EQ(g_nUnits, 3);
    EXPECT_EQ(ShownCaption(m_dlg.Widget()), "wolves.vornik - Vornik");
    EXPECT_EQ(g_bHasPreview, 0);

    // Three units and three more make 6. The caption keeps the file's name but gains the asterisk,
    // as the battle no longer matches the file.
    EXPECT_TRUE(DragAndDrop(data.get(), {board}, kFileManagerActions, Qt::ControlModifier).dropped);
    EXPECT_EQ(g_nUnits, 6) << "added, as Ctrl+I adds";
    EXPECT_EQ(ShownCaption(m_dlg.Widget()), "*wolves.vornik - Vornik");
    // Checked after both drops: opening over an unchanged battle asks nothing, and neither does
    // adding.
    EXPECT_TRUE(messages.empty());

    // Over unsaved changes the question comes first; Cancel leaves the battle as it was.
    DragAndDrop(data.get(), {kPortraitInWindow});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"Save changes to wolves.vornik?");
    EXPECT_EQ(ShapeOf(messages[0]), kSaveChangesShape);
    EXPECT_EQ(g_nUnits, 6);
    answer = "Discard";
    DragAndDrop(data.get(), {kPortraitInWindow});
    // The count shows that the file replaced the battle: adding would have given 9, and keeping it
    // 6. The asterisk goes because the battle matches its file again.
    EXPECT_EQ(g_nUnits, 3);
    EXPECT_EQ(ShownCaption(m_dlg.Widget()), "wolves.vornik - Vornik");
    SetMessageBoxAnswer({});
}

// All rows aim at the preview box, where a single local picture is accepted, so each refusal comes
// from the data or the offered actions and not from the place.
TEST_F(DropTest, AnythingButOneLocalFileIsRefused) {
    const auto twoFiles = [](const QString& red, const QString& blue) {
        return FileUrls({red, blue});
    };
    // The data is built by a function because the picture paths exist only once SetUp has run. The
    // last row offers a good file but no copy action, and that alone is enough to refuse it.
    const struct {
        const char* what;
        std::function<QMimeData*(const QString& red, const QString& blue)> data;
        Qt::DropActions actions;
    } cases[] = {
        {"text",
         [](const QString& red, const QString&) {
             auto* data = new QMimeData;
             // The text is the path of a real picture, so this shows that a path given as plain
             // text does not count as a file.
             data->setText(red);
             return data;
         },
         kFileManagerActions},
        {"two files", twoFiles, kFileManagerActions},
        {"a web address",
         [](const QString&, const QString&) { return FileUrls({"https://example.org/orc.png"}); },
         kFileManagerActions},
        {"a local file and a web address",
         [](const QString& red, const QString&) {
             // One usable file among two addresses does not rescue the drag: the list is refused
             // whole, not searched for a local entry.
             return FileUrls({red, "https://example.org/orc.png"});
         },
         kFileManagerActions},
        {"a file offered only to move",
         [](const QString& red, const QString&) { return FileUrls({red}); }, Qt::MoveAction},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMimeData> data(c.data(m_red, m_blue));
        const DragOutcome drag = DragAndDrop(data.get(), {kInPreview}, c.actions);
        EXPECT_FALSE(drag.shownTaken) << c.what;
        EXPECT_FALSE(drag.dropped) << c.what;
        EXPECT_EQ(g_bHasPreview, 0) << c.what;
        EXPECT_TRUE(g_strPreviewPath.empty()) << c.what;
    }
}

TEST_F(DropTest, NothingIsTakenWhileAModalDialogIsOpen) {
    std::unique_ptr<QMimeData> data(FileUrls({m_red}));
    std::optional<DragOutcome> drag;
    // DoModal does not return until the dialog closes, so the drag is queued first and runs inside
    // the dialog's own event loop. Escape then closes the dialog.
    QTimer::singleShot(0, [&] {
        drag = DragAndDrop(data.get(), {kInPreview});
        if (QWidget* about = QApplication::activeModalWidget())
            QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
    });
    // If Escape does not close the dialog, this cancels it after 5 seconds so that DoModal returns
    // and the checks below can run.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(IDCANCEL);
    });
    guard.start(5000);
    CAboutDlg about;
    about.DoModal();
    // Shows that the queued drag really ran. Without it there would be no outcome to read below.
    ASSERT_TRUE(drag.has_value());
    EXPECT_FALSE(drag->shownTaken);
    EXPECT_FALSE(drag->dropped);
    EXPECT_EQ(g_bHasPreview, 0);

    // Once the dialog has closed, the same drag is taken.
    EXPECT_TRUE(DragAndDrop(data.get(), {kInPreview}).dropped);
    // The same data at the same point now loads, so the open dialog was the reason for the
    // refusal.
    EXPECT_EQ(g_bHasPreview, 1);
}

// Here the main window is itself the active modal widget, unlike in the fixture's tests. A rule
// that refused drops whenever any modal window is open would fail here.
TEST(DropOnTheRunningProgram, TheMainWindowRunModallyTakesADrop) {
    // Must come before the dialog is made, as the window is built from the registered resources.
    ResourcesRegistered resources;
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    ASSERT_TRUE(WriteSolidPicture(red, Qt::red));
    std::unique_ptr<QMimeData> data(FileUrls({red}));
    CVornikDlg dlg;
    bool dropped = false;
    // Queued before DoModal so that it runs once the window is up. It sends an enter and a drop
    // without a move between them, then Escape to end the modal run.
    QTimer::singleShot(0, [&] {
        QWidget* main = QApplication::activeModalWidget();
        QDragEnterEvent enter(kInPreview, kFileManagerActions, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(main->windowHandle(), &enter);
        QDropEvent drop(kInPreview, kFileManagerActions, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(main->windowHandle(), &drop);
        dropped = drop.isAccepted();
        QTest::keyClick(main->focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dropped) << "the program's own modal run shut out drops";
    EXPECT_EQ(g_bHasPreview, 1);
    // The preview globals outlive dlg, and this test has no fixture to reset them, so it clears
    // them itself for the tests that follow.
    g_preview.Destroy();
    g_bHasPreview = 0;
    g_strPreviewPath.clear();
}

} // namespace
