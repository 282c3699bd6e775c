// The Properties dialog on real widgets: its layout and keys, the live re-ranking of the edited
// unit, the damage arithmetic, and the picture box's pixels through its four picture states.
#include "platform/colour.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "screen_reader/announcer.h"
#include "ui/resource.h"
#include "ui/tests/roster_fixture.h"
#include "ui/unit_info_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

// Opens UnitInfoDlg as a real window, sends it keys and clicks, and checks its fields, the edited
// unit and the initiative order. The fixture puts three units in the roster and fills the dialog's
// texts from the third before Open() creates the window. Tests that loop over cases build a new
// dialog for each and fill it the same way, except the add and sub cases, which share one. The
// picture tests answer the file chooser themselves and read pixels from a grab of the picture box,
// waiting where the change comes through the event loop.
constexpr int kSeed = 11;
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlack = Rgb(0, 0, 0);

// Drops the alpha byte, which QImage::pixel() sets to 0xFF for an opaque pixel: 0xFFFF0000 becomes
// 0xFF0000, to be compared with kRed. The point must lie inside the image.
Colour At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Where the run of `count` pixels from `from`, one `step` at a time, first differs from `want`;
// empty when every one of them has that colour.
std::string FirstOff(const QImage& image, QPoint from, QPoint step, int count, Colour want) {
    // From (0, 170) with step (1, 0) and count 138 it reads (0, 170) to (137, 170). A count of 0
    // reads nothing and gives the empty result.
    for (QPoint p = from; count > 0; p += step, --count) {
        // Checked before the pixel is read, so a box smaller than expected gives a message instead
        // of an invalid read.
        if (!image.rect().contains(p))
            return "outside the image at " + std::to_string(p.x()) + ", " + std::to_string(p.y());
        if (At(image, p.x(), p.y()) != want)
            return std::to_string(p.x()) + ", " + std::to_string(p.y());
    }
    return {};
}

// The value once it equals `want` or a second has passed: the dialog paints from the event loop.
// (QTRY_COMPARE reports to QtTest's log, which a gtest run never reads.)
template <class F, class T> T Eventually(F read, T want) {
    // On a timeout the value is read again, so that the failing comparison prints what was really
    // there.
    return QTest::qWaitFor([&] { return read() == want; }, 1000) ? want : read();
}

// Every test starts from the same three units and the same random seed. m_dlg is filled but not
// yet created, which lets a test change its texts before calling Open().
class UnitInfoDlgTest : public testing::Test {
protected:
    void SetUp() override {
        SeedRandom(kSeed);
        // The initiatives are 5, 11 and 7 + 3 = 10, so Mid is first, Edited second and Low third,
        // while the card slots keep the order of adding. The edited unit can therefore move either
        // way.
        AddTestUnit(u"Low", 5, 0);
        AddTestUnit(u"Mid", 11, 0);
        m_pUnit = AddTestUnit(u"Edited", 7, 3);
        Fill(m_dlg);
    }
    void TearDown() override {
        // The answers set by the picture tests capture local variables by reference, so none may
        // stay installed after its test.
        SetFileDialogAnswer({});
        ClearRoster();
    }

    // As the editor fills it, from the edited unit.
    void Fill(UnitInfoDlg& dlg) {
        dlg.m_strNameText = m_pUnit->m_strName;
        FormatDecimal(m_pUnit->m_nOrder, dlg.m_strOrderText);
        FormatDecimal(m_pUnit->m_nBaseIni, dlg.m_strBaseText);
        FormatDecimal(m_pUnit->m_nD20, dlg.m_strD20Text);
        FormatDecimal(m_pUnit->m_nIni, dlg.m_strResultText);
        // Fixed texts, not the unit's values: its own damage stays 0, which lets a test see that
        // nothing was stored before OK.
        dlg.m_strDamageText = u"3";
        dlg.m_strMaxText = u"10";
        dlg.m_pUnit = m_pUnit;
    }
    void Open(UnitInfoDlg& dlg) {
        // A failed ASSERT returns from this function alone, and gtest allows it only in functions
        // that return void.
        ASSERT_TRUE(dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.Widget()));
    }
    void Open() { Open(m_dlg); }

    // Looks in m_dlg, as do the helpers below; a test with a dialog of its own has to look up the
    // controls there.
    QWidget* Item(int id) { return m_dlg.GetDlgItem(id)->Widget(); }
    QLineEdit* Field(int id) { return qobject_cast<QLineEdit*>(Item(id)); }
    QString Text(int id) { return Field(id)->text(); }
    QWidget* Focus() { return m_dlg.Widget()->focusWidget(); }
    void Press(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }

    // Owned by the roster and gone after ClearRoster().
    CUnit* m_pUnit = nullptr;
    UnitInfoDlg m_dlg;
};

TEST_F(UnitInfoDlgTest, ControlsStandAtTheirPixelsOfTheShellFontsDialogUnits) {
    Open();
    QWidget* window = m_dlg.Widget();
    EXPECT_EQ(window->windowTitle(), "Properties");
    EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Sans");
    // One dialog unit is 3/2 pixel across and 13/8 down: the shell font's 6 x 13 character cell.
    EXPECT_EQ(window->size(), QSize(390, 262)) << "the client area";
    // Sizes are rounded to whole pixels: a 75 x 23 button is 50 units across and 14 down, and 14 x
    // 13/8 is 22.75.
    const std::map<int, QRect> rects{
        {IDC_UNIT_AMOUNT, {230, 184, 39, 20}},    {IDOK, {162, 228, 75, 23}},
        {IDCANCEL, {305, 228, 75, 23}},           {IDC_UNIT_NAME, {53, 11, 96, 23}},
        {IDC_UNIT_BASE, {182, 57, 39, 20}},       {IDC_UNIT_PICTURE, {11, 44, 138, 171}},
        {IDC_UNIT_ORDER, {356, 11, 24, 23}},      {IDC_UNIT_REROLL, {236, 101, 74, 20}},
        {IDC_UNIT_LOAD_IMAGE, {11, 228, 92, 23}},
    };
    for (const auto& [id, rect] : rects)
        EXPECT_EQ(Item(id)->geometry(), rect) << "control " << id;
    QStringList labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    // Sorting makes the comparison independent of the order in which the labels were created.
    // Capitals sort before small letters, which is why add/sub: and d20 come last.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"+", "=", "Base", "Damage:", "Max:", "Name:",
                                   "Num by Iniciative:", "Result", "add/sub:", "d20"}));
}

TEST_F(UnitInfoDlgTest, OpensFilledWithTheFocusInTheAmountFieldAndReRanksNothing) {
    const auto before = InitiativeBySlot();
    // Finds out which number the seed yields first. The same seed is set again before Open(), so
    // any draw made while opening would shift the sequence and the later NextRandom() would give
    // another number.
    const int nextDraw = [] {
        SeedRandom(kSeed + 1);
        return NextRandom();
    }();
    SeedRandom(kSeed + 1);
    Open();
    EXPECT_EQ(Focus(), Item(IDC_UNIT_AMOUNT));
    EXPECT_EQ(Text(IDC_UNIT_NAME), "Edited");
    EXPECT_EQ(Text(IDC_UNIT_BASE), "7");
    EXPECT_EQ(Text(IDC_UNIT_D20), "3");
    EXPECT_EQ(Text(IDC_UNIT_RESULT), "10");
    // 10 stands between Mid's 11 and Low's 5.
    EXPECT_EQ(Text(IDC_UNIT_ORDER), "2");
    EXPECT_EQ(InitiativeBySlot(), before) << "filling the fields ran a change handler";
    EXPECT_EQ(NextRandom(), nextDraw) << "opening drew a tie-break";

    // Starting from the amount field, eight Tabs must come round to it again, so the list is the
    // complete ring. The read-only result and order fields are not in it.
    for (int id : {IDOK, IDCANCEL, IDC_UNIT_NAME, IDC_UNIT_BASE, IDC_UNIT_D20, IDC_UNIT_DAMAGE,
                   IDC_UNIT_MAX, IDC_UNIT_AMOUNT}) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        EXPECT_EQ(Focus(), Item(id)) << "Tab should reach control " << id;
    }
    for (int id : {IDC_UNIT_RESULT, IDC_UNIT_ORDER}) {
        const QString shown = Text(id);
        QTest::keyClicks(Field(id), "9");
        EXPECT_EQ(Text(id), shown) << "read-only field " << id << " took typing";
    }
}

TEST_F(UnitInfoDlgTest, TypingIntoBaseReRanksAtEveryKeystroke) {
    // With an empty base and a d20 of 0 the result equals what is typed into the base field, so
    // the expected ranks can be read straight off.
    m_dlg.m_strBaseText.clear();
    m_dlg.m_strD20Text = u"0";
    Open();
    Field(IDC_UNIT_BASE)->setFocus();
    QTest::keyClick(Field(IDC_UNIT_BASE), Qt::Key_1);
    EXPECT_EQ(Text(IDC_UNIT_RESULT), "1");
    EXPECT_EQ(Text(IDC_UNIT_ORDER), "3") << "1 ranks below 5 and 11";
    EXPECT_EQ(m_pUnit->m_nIni, 1);
    QTest::keyClick(Field(IDC_UNIT_BASE), Qt::Key_2);
    EXPECT_EQ(Text(IDC_UNIT_RESULT), "12");
    EXPECT_EQ(Text(IDC_UNIT_ORDER), "1") << "12 ranks above 11";
    EXPECT_EQ(m_pUnit->m_nIni, 12);
    EXPECT_EQ(g_byIni[0], m_pUnit);
    EXPECT_TRUE(InitiativeOrderIsSorted());
    // The unit's initiative follows the typing at once, but its base and d20 still hold the 7 and
    // 3 from SetUp().
    EXPECT_EQ(m_pUnit->m_nBaseIni, 7) << "only OK stores the base";
    EXPECT_EQ(m_pUnit->m_nD20, 3);
}

TEST_F(UnitInfoDlgTest, BaseAndD20TextsSumByTheNumberRules) {
    // The texts are parsed leniently: an empty one is 0, one with a letter is -1, so x and 12 give
    // 11, and a sum beyond INT_MAX stays at INT_MAX.
    const struct {
        const char* what;
        QString base;
        QString d20;
        int sum;
    } cases[] = {
        {"emptied base counts as 0", "", "5", 5},
        {"pasted letter counts as -1", "x", "12", 11},
        {"sum stops at the top of the range", "2147483647", "5", INT_MAX},
        {"d20 of 0", "9", "0", 9},
    };
    for (const auto& c : cases) {
        UnitInfoDlg dlg;
        Fill(dlg);
        Open(dlg);
        auto* d20 = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_UNIT_D20)->Widget());
        auto* base = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_UNIT_BASE)->Widget());
        // Each setText() re-ranks by itself. In the first case the sum is 7 + 5 = 12 after this
        // line and 0 + 5 = 5 after the next; the checks look at the second.
        d20->setText(c.d20);
        base->setText(c.base);
        std::u16string expected;
        FormatDecimal(c.sum, expected);
        auto* result = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_UNIT_RESULT)->Widget());
        auto* order = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_UNIT_ORDER)->Widget());
        EXPECT_EQ(result->text().toStdU16String(), expected) << c.what;
        EXPECT_EQ(m_pUnit->m_nIni, c.sum) << c.what;
        // Compared with the unit's own number rather than a fixed rank, because the sums 5 and 11
        // tie with Low and Mid, and a tie is settled by a random draw.
        EXPECT_EQ(order->text(), QString::number(m_pUnit->m_nOrder)) << c.what;
        EXPECT_TRUE(InitiativeOrderIsSorted()) << c.what;
    }
}

TEST_F(UnitInfoDlgTest, RerollKeepsOtherEditsAndEveryQuickPressRolls) {
    // A unit far ahead of the others has no ties, so each press draws exactly one roll.
    FormatDecimal(100, m_dlg.m_strBaseText);
    // The two rolls are drawn in advance, then the same seed is set again so that the dialog's
    // presses must produce them in the same order. This relies on Open() drawing nothing.
    SeedRandom(kSeed);
    const int first = RollD20();
    const int second = RollD20();
    ASSERT_NE(first, second) << "the seed must give two different rolls to tell the presses apart";
    SeedRandom(kSeed);
    Open();
    QTest::keyClicks(Field(IDC_UNIT_NAME), "Grunt");
    Field(IDC_UNIT_DAMAGE)->setText("9");
    Press(IDC_UNIT_REROLL);
    EXPECT_EQ(Text(IDC_UNIT_D20), QString::number(first));
    EXPECT_EQ(Text(IDC_UNIT_RESULT), QString::number(100 + first));
    EXPECT_EQ(Text(IDC_UNIT_ORDER), "1");
    // The typed letters go in after the name already there; a reroll that refilled the fields from
    // the unit would bring back Edited.
    EXPECT_EQ(Text(IDC_UNIT_NAME), "EditedGrunt");
    EXPECT_EQ(Text(IDC_UNIT_DAMAGE), "9");
    EXPECT_EQ(m_pUnit->m_nIni, 100 + first);

    // Two presses in quick succession, through the window as the window system delivers them.
    SeedRandom(kSeed);
    // geometry() is relative to the button's parent, so its centre serves as a position in the
    // window because the button sits directly in it.
    const QPoint reroll = Item(IDC_UNIT_REROLL)->geometry().center();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(m_dlg.Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, reroll);
    // Had one of the presses been dropped, the field would still show the first roll, which the
    // ASSERT_NE above makes sure is a different number.
    EXPECT_EQ(Text(IDC_UNIT_D20), QString::number(second)) << "the second press was lost";
}

TEST_F(UnitInfoDlgTest, AddAndSubCountTheAmountAndEmptyIt) {
    // The amount follows the same parsing as the other numbers, so x is -1: 5 + (-1) is 4 and 5 -
    // (-1) is 6. Results are held between 0 and 2147483647, so 3 - 5 ends at 0. An empty amount is
    // 0 and still rewrites 007 as 7.
    const struct {
        const char* what;
        QString damage;
        QString amount;
        int button;
        QString result;
    } cases[] = {
        {"add", "3", "5", IDC_UNIT_ADD, "8"},
        {"sub", "8", "5", IDC_UNIT_SUB, "3"},
        {"sub past zero stops at 0", "3", "5", IDC_UNIT_SUB, "0"},
        {"empty amount rewrites without leading zeros", "007", "", IDC_UNIT_ADD, "7"},
        {"letter in the amount makes add lower by one", "5", "x", IDC_UNIT_ADD, "4"},
        {"letter in the amount makes sub raise by one", "5", "x", IDC_UNIT_SUB, "6"},
        {"add stops at the top of the range", "2147483647", "1", IDC_UNIT_ADD, "2147483647"},
        {"sub of -1 stops at the top of the range", "2147483647", "x", IDC_UNIT_SUB, "2147483647"},
    };
    Open();
    for (const auto& c : cases) {
        // All cases share one open dialog, so both fields are set anew each time.
        Field(IDC_UNIT_DAMAGE)->setText(c.damage);
        Field(IDC_UNIT_AMOUNT)->setText(c.amount);
        Press(c.button);
        EXPECT_EQ(Text(IDC_UNIT_DAMAGE), c.result) << c.what;
        EXPECT_EQ(Text(IDC_UNIT_AMOUNT), "") << c.what;
    }
    // The damage texts came from Fill() and the cases, none of which wrote to the unit.
    EXPECT_EQ(m_pUnit->m_nDamage, 0) << "only OK stores the damage";
}

TEST_F(UnitInfoDlgTest, EnterInTheAmountFieldAddsAndKeepsTheDialogOpen) {
    Open();
    // The focus is in the amount field from the start, and the damage is 3, so 5 makes it 8 and
    // the later 2 makes it 10.
    QTest::keyClicks(Focus(), "5");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Text(IDC_UNIT_DAMAGE), "8");
    EXPECT_EQ(Text(IDC_UNIT_AMOUNT), "");
    EXPECT_EQ(Focus(), Item(IDC_UNIT_AMOUNT));
    // The first announcement has to be out before the second sum is entered, or the text checked
    // at the end might not belong to that one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AnnouncementPending(m_dlg.Widget()); }));
    QTest::keyClicks(Focus(), "2");
    // Key_Enter is the keypad's key and Key_Return the main one; both have to add.
    QTest::keyClick(Focus(), Qt::Key_Enter);
    EXPECT_EQ(Text(IDC_UNIT_DAMAGE), "10");
    EXPECT_TRUE(m_dlg.Widget()->isVisible());
    // The box is empty again, so a screen reader is told the sum.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AnnouncementPending(m_dlg.Widget()); }));
    EXPECT_EQ(LastAnnouncement(m_dlg.Widget()),
              u"Damage 10 of " + Text(IDC_UNIT_MAX).toStdU16String() + u".");
}

TEST_F(UnitInfoDlgTest, EnterElsewhereIsOkWhileEscapeAndTheCloseBoxCancel) {
    // Return on a focused button presses that button, so on Cancel it cancels although elsewhere
    // it means OK. The amount field, where Return adds, is covered by the test before this one.
    const struct {
        const char* what;
        int focus;
        Qt::Key key; // Qt::Key_unknown: the close box
        int result;
    } cases[] = {
        {"Enter in the name field", IDC_UNIT_NAME, Qt::Key_Return, IDOK},
        {"Enter in the Max field", IDC_UNIT_MAX, Qt::Key_Return, IDOK},
        {"Enter on the OK button", IDOK, Qt::Key_Return, IDOK},
        {"Enter on the Cancel button", IDCANCEL, Qt::Key_Return, IDCANCEL},
        {"Escape", IDC_UNIT_AMOUNT, Qt::Key_Escape, IDCANCEL},
        {"the close box", IDC_UNIT_NAME, Qt::Key_unknown, IDCANCEL},
    };
    for (const auto& c : cases) {
        UnitInfoDlg dlg;
        Fill(dlg);
        Open(dlg);
        QWidget* focus = dlg.GetDlgItem(c.focus)->Widget();
        focus->setFocus();
        // Gives the text fields new content before the dialog ends, so that the check below can
        // tell typed text from the name set by Fill().
        if (auto* field = qobject_cast<QLineEdit*>(focus))
            field->setText("Typed");
        if (c.key == Qt::Key_unknown)
            dlg.Widget()->close();
        else
            QTest::keyClick(focus, c.key);
        // Closing hides the window but does not destroy it while dlg lives, so its result can
        // still be read.
        auto* window = qobject_cast<QDialog*>(dlg.Widget());
        EXPECT_FALSE(window->isVisible()) << c.what;
        EXPECT_EQ(window->result(), c.result) << c.what;
        // True for the first case alone: the other case that starts in the name field ends by the
        // close box, as a cancel.
        if (c.focus == IDC_UNIT_NAME && c.result == IDOK) {
            EXPECT_EQ(dlg.m_strNameText, u"Typed") << "OK reads the fields";
        }
    }
}

TEST_F(UnitInfoDlgTest, PictureBoxFollowsItsFourStates) {
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    const QString blue = dir.filePath("blue.bmp");
    const QString text = dir.filePath("notes.jpg");
    ASSERT_TRUE(WriteSolidPicture(red, Qt::red));
    ASSERT_TRUE(WriteSolidPicture(blue, Qt::blue));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture here");
    notes.close();
    ASSERT_EQ(m_pUnit->SetPicture(red.toStdU16String()), 1);

    // The chooser's answer reads this variable through a reference, so each chooseIn() below sets
    // what the next press of the load button will get.
    std::optional<std::u16string> answer;
    SetFileDialogAnswer([&](const FileDialogRequest&) { return answer; });
    const Colour face = GetSysColour(SysColour::ButtonFace);
    const Colour black = Rgb(0, 0, 0);
    {
        UnitInfoDlg dlg;
        Fill(dlg);
        // The dialog is pointed at the unit's picture and does not own it; m_ownPicture holds what
        // the user loads in the dialog.
        dlg.m_bShowPicture = 1;
        dlg.m_pShownPicture = &m_pUnit->m_picture;
        Open(dlg);
        // Grabs the control anew at each call, so a value read through it is the box as it stands
        // at that moment.
        const auto box = [&] {
            return dlg.GetDlgItem(IDC_UNIT_PICTURE)->Widget()->grab().toImage();
        };
        const auto press = [&](int id) {
            QTest::mouseClick(dlg.GetDlgItem(id)->Widget(), Qt::LeftButton);
        };
        // An empty path stands for a cancelled chooser, which returns no value at all.
        const auto chooseIn = [&](const QString& path) {
            answer = path.isEmpty() ? std::nullopt : std::optional(path.toStdU16String());
            press(IDC_UNIT_LOAD_IMAGE);
        };

        // The unit's picture, inside the one-pixel frame from (1, 1), 136 pixels wide.
        EXPECT_EQ(Eventually([&] { return At(box(), 1, 1); }, kRed), kRed);
        // The control is 138 pixels wide: the frame takes columns 0 and 137, the picture columns 1
        // to 136.
        EXPECT_EQ(At(box(), 0, 0), black);
        EXPECT_EQ(At(box(), 136, 80), kRed);
        EXPECT_EQ(At(box(), 137, 80), black);

        chooseIn("");
        EXPECT_EQ(At(box(), 60, 60), kRed) << "a cancelled chooser changed the box";
        EXPECT_EQ(dlg.m_bOwnPicture, 0);

        chooseIn(blue);
        EXPECT_EQ(At(box(), 60, 60), kBlue) << "own picture";
        EXPECT_EQ(dlg.m_bOwnPicture, 1);
        // The box now shows the dialog's own copy, no longer the unit's picture.
        EXPECT_EQ(dlg.m_pShownPicture, &dlg.m_ownPicture);

        chooseIn(text);
        // A text file named .jpg fails to load and the box goes back to the plain button face. The
        // erase comes through the event loop, so the pixel is waited for.
        EXPECT_EQ(Eventually([&] { return At(box(), 60, 60); }, face), face);
        EXPECT_EQ(At(box(), 0, 0), black);
        // The flags alone do not tell a failed reload from the opening state, as both have 1 for
        // the shown picture and 0 for the own one; the pixels do. The path of the failed file is
        // kept all the same.
        EXPECT_EQ(dlg.m_bShowPicture, 1) << "failed reload";
        EXPECT_EQ(dlg.m_bOwnPicture, 0);
        EXPECT_EQ(dlg.m_strNewPicturePath, text.toStdU16String());

        chooseIn(blue);
        EXPECT_EQ(At(box(), 60, 60), kBlue) << "own picture again after a failed reload";
        // Detaching differs from a failed reload in that m_bShowPicture drops to 0.
        press(IDC_UNIT_DETACH);
        EXPECT_EQ(Eventually([&] { return At(box(), 60, 60); }, face), face);
        EXPECT_EQ(At(box(), 0, 60), black) << "the frame survives the erase";
        EXPECT_EQ(dlg.m_bShowPicture, 0) << "no picture";
        EXPECT_EQ(dlg.m_bOwnPicture, 0);
        EXPECT_TRUE(dlg.m_ownPicture.IsNull()) << "detach released the loaded picture";

        chooseIn(blue);
        EXPECT_EQ(At(box(), 60, 60), kBlue) << "own picture after detach";
        EXPECT_EQ(m_pUnit->m_bHasPicture, 1) << "the dialog never touches the unit's portrait";
    }
    // Checked outside the block, after the dialog has been destroyed.
    EXPECT_EQ(g_pPictureBoxDC, nullptr) << "the dialog forgets the box's surface as it goes";
}

TEST_F(UnitInfoDlgTest, PortraitFillsTheInsideOfAnIntactFrame) {
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    const QString blue = dir.filePath("blue.bmp");
    const QString green = dir.filePath("green.png");
    const QString text = dir.filePath("notes.jpg");
    ASSERT_TRUE(WriteSolidPicture(red, Qt::red));
    ASSERT_TRUE(WriteSolidPicture(blue, Qt::blue));
    ASSERT_TRUE(WriteSolidPicture(green, Qt::green));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture here");
    notes.close();
    ASSERT_EQ(m_pUnit->SetPicture(red.toStdU16String()), 1);
    QString answer;
    SetFileDialogAnswer([&](const FileDialogRequest&) { return answer.toStdU16String(); });

    // The third case ends on green rather than blue, so a box that had gone back to the picture
    // before the failure would be noticed.
    const struct {
        const char* what;
        std::vector<QString> chosen; // files given to "load new image", in turn
        Colour portrait;
    } cases[] = {
        {"unit's picture", {}, kRed},
        {"own picture after load new image", {blue}, kBlue},
        {"own picture after a failed reload", {blue, text, green}, kGreen},
    };
    // Loading in one dialog leaves the unit's red picture as it is, so every case starts from the
    // same state.
    for (const auto& c : cases) {
        UnitInfoDlg dlg;
        Fill(dlg);
        dlg.m_bShowPicture = 1;
        dlg.m_pShownPicture = &m_pUnit->m_picture;
        Open(dlg);
        for (const QString& file : c.chosen) {
            answer = file;
            QTest::mouseClick(dlg.GetDlgItem(IDC_UNIT_LOAD_IMAGE)->Widget(), Qt::LeftButton);
        }
        QWidget* box = dlg.GetDlgItem(IDC_UNIT_PICTURE)->Widget();
        // (1, 169) is the bottom left pixel inside the frame, so a picture that stops short of the
        // last row fails here already.
        EXPECT_EQ(Eventually([&] { return At(box->grab().toImage(), 1, 169); }, c.portrait),
                  c.portrait)
            << c.what;
        // Let an erase that the failed reload asked for reach the screen first.
        QTest::qWait(20);
        // One grab serves all the lines below, so they describe the same painting of the box.
        const QImage image = box->grab().toImage();
        ASSERT_EQ(image.size(), QSize(138, 171)) << c.what;
        // The lines run along both sides of the border. The control is 138 x 171, so the inside is
        // 136 x 169: columns 1 to 136 and rows 1 to 169. The picture files are 20 x 30 and of one
        // colour, so they must be stretched to the full inside in both directions to give these
        // results.
        const struct {
            const char* line;
            QPoint from;
            QPoint step;
            int count;
            Colour colour;
        } lines[] = {
            {"top frame", {0, 0}, {1, 0}, 138, kBlack},
            {"bottom frame", {0, 170}, {1, 0}, 138, kBlack},
            {"left frame", {0, 0}, {0, 1}, 171, kBlack},
            {"right frame", {137, 0}, {0, 1}, 171, kBlack},
            {"portrait's top row", {1, 1}, {1, 0}, 136, c.portrait},
            {"portrait's bottom row", {1, 169}, {1, 0}, 136, c.portrait},
            {"portrait's left column", {1, 1}, {0, 1}, 169, c.portrait},
            {"portrait's right column", {136, 1}, {0, 1}, 169, c.portrait},
        };
        for (const auto& l : lines) {
            // An empty string means the whole line has the expected colour; otherwise the failure
            // shows the first pixel that is off.
            EXPECT_EQ(FirstOff(image, l.from, l.step, l.count, l.colour), "")
                << c.what << ": " << l.line;
        }
    }
}

} // namespace
