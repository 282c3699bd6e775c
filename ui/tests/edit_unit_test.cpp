// Editing a unit through the real main window and the modal Properties dialog: what OK stores,
// what Cancel gives back, the portrait after OK, and F1 over the dialog.
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "roster/roster.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Both colours are opaque and are compared whole, alpha byte included, with pixels of the painted
// board.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
// A point well inside the portrait of the card in slot 0 on the first page.
const QPoint kPortraitPoint = QPoint(CardOrigin(0, 0).x + 73, CardOrigin(0, 0).y + 120);

class EditUnitTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fixed seed makes the program's random draws the same on every run, so a failure can be
        // repeated.
        SeedRandom(5);
    }

    // Returns only when the dialog has closed, so checks after it see the final state. The
    // callback has to close the dialog itself, or the guard in RunPropertiesDialog cancels it and
    // reports a failure.
    void Edit(CUnit* u, const std::function<void(QWidget* dialog)>& act) {
        RunPropertiesDialog(m_dlg, u, act);
    }
};

TEST_F(EditUnitTest, CancelGivesEveryUnitBackItsInitiativeAndTieRank) {
    const struct {
        const char* what;
        std::function<void(QWidget*)> cancel;
    } cases[] = {
        {"Cancel", [](QWidget* d) { Press(d, IDCANCEL); }},
        {"Escape", [](QWidget* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); }},
        {"the close box", [](QWidget* d) { d->close(); }},
    };
    for (const auto& c : cases) {
        ClearRoster();
        AddTestUnit(u"A", 10, 0);
        // The edited unit shares initiative 10 with A and C, with D above and E below. The edits
        // take it from 10 to 15 level with D, to 15 + 7 = 22 above D, and to 2 + 7 = 9 below the
        // tie, so Cancel has several moves to undo.
        CUnit* edited = AddTestUnit(u"B", 10, 0);
        AddTestUnit(u"C", 10, 0);
        AddTestUnit(u"D", 15, 0);
        AddTestUnit(u"E", 4, 0);
        const auto before = InitiativeBySlot();
        // Copies the pointers in rank order, because the dialog rearranges the global array in
        // place while it is open.
        std::vector<CUnit*> orderBefore(g_byIni, g_byIni + g_nUnits);
        bool changedMeanwhile = false;
        Edit(edited, [&](QWidget* d) {
            Type(d, IDC_UNIT_BASE, "15");
            Type(d, IDC_UNIT_D20, "7");
            Type(d, IDC_UNIT_BASE, "2");
            Type(d, IDC_UNIT_NAME, "Renamed");
            // Taken before the dialog is cancelled; without it the test would also pass if the
            // fields had no live effect at all.
            changedMeanwhile = InitiativeBySlot() != before;
            c.cancel(d);
        });
        EXPECT_TRUE(changedMeanwhile) << c.what << ": the live changes changed nothing";
        EXPECT_EQ(InitiativeBySlot(), before) << c.what;
        // Compares the units themselves, so A, B and C must stand in their former order within the
        // tie and not merely have equal numbers.
        EXPECT_EQ(std::vector<CUnit*>(g_byIni, g_byIni + g_nUnits), orderBefore) << c.what;
        EXPECT_TRUE(InitiativeOrderIsSorted()) << c.what;
        EXPECT_EQ(edited->m_strName, u"B") << c.what;
        EXPECT_EQ(edited->m_nBaseIni, 10) << c.what;
        EXPECT_EQ(edited->m_nD20, 0) << c.what;
    }
}

TEST_F(EditUnitTest, OkKeepsTheRankOfTheLastLiveChange) {
    AddTestUnit(u"A", 12, 0);
    AddTestUnit(u"B", 12, 0);
    CUnit* edited = AddTestUnit(u"C", 3, 0);
    std::vector<std::pair<int, int>> lastLive;
    Edit(edited, [&](QWidget* d) {
        Type(d, IDC_UNIT_BASE, "12");
        // Typing "12" passes through 1 before it reaches 12 and ties with A and B. The ranks are
        // recorded after the last key, and OK has to keep exactly these without settling the tie a
        // second time.
        lastLive = InitiativeBySlot();
        Press(d, IDOK);
    });
    EXPECT_EQ(InitiativeBySlot(), lastLive) << "OK broke a tie anew or re-ranked";
    EXPECT_TRUE(InitiativeOrderIsSorted());
    EXPECT_EQ(edited->m_nBaseIni, 12);
    EXPECT_EQ(edited->m_nIni, 12);
}

TEST_F(EditUnitTest, OkStoresTheFieldsAsTyped) {
    // A null text leaves its field as the dialog filled it; texts are pasted whole.
    const struct {
        const char* what;
        // The texts put into the five fields, in the order in which they are set below.
        const char *name, *base, *d20, *damage, *max;
        std::u16string storedName;
        int baseIni, d20Roll, damageCount, maxDamage, dead;
    } cases[] = {
        {"no edit", nullptr, nullptr, nullptr, nullptr, nullptr, u"Orc", 7, 3, 2, 5, 0},
        {"empty name stays empty", "", nullptr, nullptr, nullptr, nullptr, u"", 7, 3, 2, 5, 0},
        {"20-character name is kept whole", "Goblin_Archer_Chief1", nullptr, nullptr, nullptr,
         nullptr, u"Goblin_Archer_Chief1", 7, 3, 2, 5, 0},
        {"letter in Max stores -1 and counts as dead", nullptr, nullptr, nullptr, "0", "x", u"Orc",
         7, 3, 0, -1, 1},
        {"damage reaching the maximum is dead", nullptr, nullptr, nullptr, "5", "5", u"Orc", 7, 3,
         5, 5, 1},
        {"maximum 0 is never dead", nullptr, nullptr, nullptr, "99", "0", u"Orc", 7, 3, 99, 0, 0},
        {"d20 of 0", nullptr, "12", "0", nullptr, nullptr, u"Orc", 12, 0, 2, 5, 0},
    };
    for (const auto& c : cases) {
        ClearRoster();
        CUnit* u = AddTestUnit(u"Orc", 7, 3);
        u->m_nDamage = 2;
        u->m_nMaxDamage = 5;
        u->m_bDead = 1; // OK sets the flag anew from the numbers
        Edit(u, [&](QWidget* d) {
            // Only a null pointer leaves the field alone. An empty string is set like any other
            // text, which is how the case of the empty name clears the field.
            const auto set = [d](int id, const char* text) {
                if (text)
                    Control<QLineEdit>(d, id)->setText(QString::fromUtf8(text));
            };
            set(IDC_UNIT_NAME, c.name);
            set(IDC_UNIT_BASE, c.base);
            set(IDC_UNIT_D20, c.d20);
            set(IDC_UNIT_DAMAGE, c.damage);
            set(IDC_UNIT_MAX, c.max);
            Press(d, IDOK);
        });
        EXPECT_EQ(u->m_strName, c.storedName) << c.what;
        EXPECT_EQ(u->m_nBaseIni, c.baseIni) << c.what;
        EXPECT_EQ(u->m_nD20, c.d20Roll) << c.what;
        // OK has to keep the initiative equal to the sum of its parts: 7 + 3 = 10 in most cases,
        // 12 + 0 = 12 in the last.
        EXPECT_EQ(u->m_nIni, c.baseIni + c.d20Roll) << c.what;
        EXPECT_EQ(u->m_nDamage, c.damageCount) << c.what;
        EXPECT_EQ(u->m_nMaxDamage, c.maxDamage) << c.what;
        // A unit is dead when its damage reaches a maximum other than 0. Damage 0 against the
        // stored -1 is therefore dead, as is 5 of 5, while 99 against 0 is not.
        EXPECT_EQ(u->m_bDead, c.dead) << c.what;
    }
    // The unit whose d20 became 0 keeps its initiative through a new battle.
    NewBattle();
    // Slot 0 still holds the unit of the table's last case, with base 12 and d20 0, so 12 means
    // the new battle gave it no roll.
    EXPECT_EQ(g_bySlot[0]->m_nIni, 12);
}

// A name passes through the dialog's field as its characters stand: a leading U+FEFF or U+FFFE is
// no byte order mark there.
TEST_F(EditUnitTest, OkWithoutEditsKeepsEveryCharacterOfTheName) {
    // A conversion that looks for a byte order mark would drop the leading U+FEFF. On U+FFFE it
    // would also swap the bytes of what follows, turning "a" from 0x0061 into 0x6100.
    for (const std::u16string& name : {std::u16string(u"\uFEFFOrc"), std::u16string(u"\uFFFEab")}) {
        ClearRoster();
        CUnit* u = AddTestUnit(name, 1, 0);
        Edit(u, [](QWidget* d) { Press(d, IDOK); });
        EXPECT_TRUE(u->m_strName == name);
    }
}

TEST_F(EditUnitTest, OkGivesTheUnitThePortraitTheDialogEndedWith) {
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    ASSERT_TRUE(WriteSolidPicture(red, Qt::red));
    std::optional<std::u16string> answer;
    SetFileDialogAnswer([&](const FileDialogRequest&) { return answer; });

    const struct {
        const char* what;
        std::function<void(QWidget*, const QString& blue)> act;
        // The flag expected on the unit after OK; the colour beside it can use 0 for no portrait
        // because an opaque pixel has alpha 0xFF and is never 0.
        int hasPicture;
        QRgb shown; // 0: no portrait
    } cases[] = {
        {"detach, OK", [](QWidget* d, const QString&) { Press(d, IDC_UNIT_DETACH); }, 0, 0},
        {"load new image, OK", [](QWidget* d, const QString&) { Press(d, IDC_UNIT_LOAD_IMAGE); }, 1,
         kBlue},
        {"load new image, file deleted, OK",
         [](QWidget* d, const QString& blue) {
             Press(d, IDC_UNIT_LOAD_IMAGE);
             // The file goes after the dialog has loaded it and before OK. The expected red means
             // that the unit then keeps its former portrait and does not end up with none.
             QFile::remove(blue);
         },
         1, kRed},
        {"detach, load new image, OK",
         [](QWidget* d, const QString&) {
             Press(d, IDC_UNIT_DETACH);
             Press(d, IDC_UNIT_LOAD_IMAGE);
         },
         1, kBlue},
        {"load new image, detach, OK",
         [](QWidget* d, const QString&) {
             Press(d, IDC_UNIT_LOAD_IMAGE);
             Press(d, IDC_UNIT_DETACH);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        ClearRoster();
        const QString blue = dir.filePath("blue.bmp");
        // Written again for each case, since one of them deletes it.
        ASSERT_TRUE(WriteSolidPicture(blue, Qt::blue));
        answer = blue.toStdU16String();
        CUnit* u = AddTestUnit(u"Orc", 7, 3);
        ASSERT_EQ(u->SetPicture(red.toStdU16String()), 1);
        Edit(u, [&](QWidget* d) {
            c.act(d, blue);
            // Pressed here for every case, so the actions in the table stop short of closing the
            // dialog.
            Press(d, IDOK);
        });
        EXPECT_EQ(u->m_bHasPicture, c.hasPicture) << c.what;
        // The flag and the image have to agree: a detached unit holds no image, and a unit with
        // the flag set has one.
        EXPECT_EQ(u->m_picture.IsNull(), c.hasPicture == 0) << c.what;
        const QRgb shown = Board().pixel(kPortraitPoint);
        if (c.shown != 0)
            EXPECT_EQ(shown, c.shown) << c.what;
        else
            EXPECT_TRUE(shown != kRed && shown != kBlue) << c.what << ": the card shows a portrait";
    }
}

TEST_F(EditUnitTest, CancelAfterLoadingLeavesThePortrait) {
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    const QString blue = dir.filePath("blue.png");
    ASSERT_TRUE(WriteSolidPicture(red, Qt::red));
    ASSERT_TRUE(WriteSolidPicture(blue, Qt::blue));
    SetFileDialogAnswer([&](const FileDialogRequest&) { return blue.toStdU16String(); });
    CUnit* u = AddTestUnit(u"Orc", 7, 3);
    ASSERT_EQ(u->SetPicture(red.toStdU16String()), 1);
    // Neither the loading nor the detaching may reach the unit before OK, so after Cancel it must
    // still have the red picture.
    Edit(u, [](QWidget* d) {
        Press(d, IDC_UNIT_LOAD_IMAGE);
        Press(d, IDC_UNIT_DETACH);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(u->m_bHasPicture, 1);
    // Painted anew, so the pixel read next comes from the portrait the unit has now.
    m_dlg.PaintBoard(0);
    EXPECT_EQ(Board().pixel(kPortraitPoint), kRed);
}

TEST_F(EditUnitTest, HelpKeyOpensTheAboutBoxOverTheDialog) {
    CUnit* u = AddTestUnit(u"Orc", 7, 3);
    QString aboutTitle;
    QString ownerTitle;
    bool stillOpen = false;
    Edit(u, [&](QWidget* d) {
        // Queued before the key is sent, because the About box runs its own modal loop inside the
        // F1 key click. The timer fires in that loop, notes both titles and closes the box, and
        // only then does the click return.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            if (!about)
                return;
            aboutTitle = about->windowTitle();
            if (QWidget* owner = about->parentWidget())
                ownerTitle = owner->windowTitle();
            QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(d->focusWidget(), Qt::Key_F1);
        // Read after the About box has gone and before Cancel, so it tells whether the Escape
        // closed the About box alone.
        stillOpen = d->isVisible();
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(aboutTitle.toStdString(), "About Vornik");
    EXPECT_EQ(ownerTitle.toStdString(), "Properties") << "the About box opened beneath the dialog";
    EXPECT_TRUE(stillOpen) << "closing the About box closed the dialog beneath it";
}

} // namespace
