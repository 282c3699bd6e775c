// Recovery through the real main window, with a store in a folder of the test's own: the
// question at start and its three answers, a bad recovery file, a folder where nothing can be
// kept, and what a normal end and a session's end leave behind. An instance that ended without
// closing properly is a recovery file whose lock nobody holds.
#include "battle_file/battle_file.h"
#include "battle_file/tests/battle_files.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "recovery/recovery.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/tests/dialog_driver.h"
#include "ui/tests/locale_environment.h"
#include "ui/tests/message_box_answers.h"
#include "ui/tests/roster_fixture.h"
#include "ui/vornik_app.h"
#include "ui/vornik_dlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Nine units, two pages, a portrait on some, and every field that the window shows.
RecoveryState LeftBehind(const std::u16string& filePath) {
    // One portrait serves slots 0, 2, 4, 6 and 8, so the kept battle holds several units with the
    // same picture as well as units with none.
    const CImage portrait = NoisePortrait(QSize(60, 80), 3, /*alpha=*/false);
    RecoveryState state;
    for (int slot = 0; slot < 9; ++slot) {
        // Slots 0 to 8 become Wolf 1 to Wolf 9, with 20 down to 12 as the next argument. The
        // number in the name is a single character counted up from '1', so a tenth unit would get
        // a colon instead of a digit.
        UnitSnapshot unit =
            MakeUnit(u"Wolf " + std::u16string(1, char16_t(u'1' + slot)), 20 - slot, 0);
        unit.hasPicture = slot % 2 == 0;
        if (unit.hasPicture)
            unit.picture = portrait;
        unit.damage = slot;
        unit.maxDamage = 9;
        state.battle.units.push_back(unit);
        // The order is the identity, so the 7 set as current below means Wolf 8 whether it is
        // taken as a slot or as a place in the order.
        state.battle.initiativeOrder.push_back(slot);
    }
    state.battle.current = 7;
    state.filePath = filePath;
    state.unsavedChanges = true;
    // The row and the entry name lie outside the battle, so IsSameBattle on the snapshots says
    // nothing of them; the restore test checks them on the scroll bar and in the entry field.
    state.firstRow = 1;
    state.entryName = u"Goblin 7";
    return state;
}

// A test prepares files in Folder(), calls Start and then looks at m_messages, the roster and the
// files. The roster and theApp are global and outlive a window, so a test that starts a second
// window clears what the first one put there. Before another Start both m_pDlg and m_pStore have
// to be reset, the dialog first, because it holds a plain pointer to the store.
class RecoveryWindowTest : public testing::Test {
protected:
    void SetUp() override {
        SeedRandom(3);
        // Each request is recorded before it is answered. The two answers are read when a box
        // appears, not here, so a test may change m_answer or m_saveAnswer between steps; m_answer
        // goes to the restore question and m_saveAnswer to every other box.
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return ButtonNamed(request,
                               ShapeOf(request) == kRestoreShape ? m_answer : m_saveAnswer);
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is. The window
        // goes next, while the store it points to is still alive.
        SetMessageBoxAnswer({});
        if (m_pDlg)
            m_pDlg->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        ClearRoster();
    }

    // Neither part of this path exists in a new temporary folder. A test that writes a file here
    // before any store has started must make the folder itself.
    QString Folder() const { return m_dir.filePath(QStringLiteral("state/vornik")); }
    QStringList RecoveryFiles() const {
        // The pattern has to match the whole name, so neither lock files nor a file moved aside as
        // bad.recovery.bad-* is counted.
        return QDir(Folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }

    // A recovery file as an instance that was killed leaves it: kept by a store of its own, with
    // no lock beside it.
    QString LeaveBehind(const RecoveryState& state) {
        RecoveryStore other(Folder().toStdU16String());
        // Start returns something that tests false when all went well, so EXPECT_FALSE here means
        // success.
        EXPECT_FALSE(other.Start());
        other.Keep(std::make_shared<RecoveryState>(state));
        // The copy below reads the file from disk, so what Keep was given must be written out
        // first.
        other.Flush();
        // A fresh UUID gives each copy a name of its own, so several can lie in the folder at
        // once, and no lock goes by that name.
        const QString left = QDir(Folder()).filePath(
            QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".recovery"));
        EXPECT_TRUE(QFile::copy(QString::fromStdU16String(other.OwnFilePath()), left));
        // Its portraits stay: the copy refers to them.
        other.Remove();
        return left;
    }

    // The main window as start-up makes it, with the store.
    CVornikDlg& Start(const QString& folder) {
        // Assigning m_pStore destroys an earlier store at once, before the line below replaces the
        // dialog. That is why tests that start twice reset both themselves.
        m_pStore = std::make_unique<RecoveryStore>(folder.toStdU16String());
        m_pDlg = std::make_unique<CVornikDlg>();
        // The store has to be in place before Create. The restore question has been asked and
        // answered by the time Start returns, and callers check m_messages right after it.
        m_pDlg->UseRecovery(m_pStore.get());
        theApp.m_pMainWnd = m_pDlg.get();
        EXPECT_TRUE(m_pDlg->Create());
        return *m_pDlg;
    }
    QWidget* Item(int id) { return m_pDlg->GetDlgItem(id)->Widget(); }
    void Escape() { QTest::keyClick(m_pDlg->Widget()->focusWidget(), Qt::Key_Escape); }
    QString Caption() { return ShownCaption(m_pDlg->Widget()); }

    ResourcesRegistered m_resources;
    // Members are destroyed in reverse order: the dialog, then the store it uses, and the folder
    // with its files last.
    QTemporaryDir m_dir;
    std::unique_ptr<RecoveryStore> m_pStore;
    std::unique_ptr<CVornikDlg> m_pDlg;
    std::vector<MessageBoxRequest> m_messages;
    std::string m_answer = "Restore";
    std::string m_saveAnswer = "Discard";
};

TEST_F(RecoveryWindowTest, RestoreShowsTheBattleAsItsLastStepLeftIt) {
    // Only the path goes into the recovery state; wolves.vornik is never written. The battle and
    // the caption must therefore come from the recovery file alone.
    const std::u16string file = m_dir.filePath("wolves.vornik").toStdU16String();
    const RecoveryState left = LeftBehind(file);
    const QString stale = LeaveBehind(left);

    CVornikDlg& dlg = Start(Folder());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    EXPECT_EQ(ShapeOf(m_messages[0]), kRestoreShape);
    const std::u16string& text = m_messages[0].text;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words. What stands between them and the unit count is left unchecked.
    EXPECT_EQ(text.rfind(u"Vornik did not close properly. Restore the battle from ", 0), 0u);
    EXPECT_NE(text.find(u" (9 units)?"), std::u16string::npos);

    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), left.battle));
    EXPECT_EQ(Caption(), "*wolves.vornik - Vornik");
    EXPECT_EQ(qobject_cast<QScrollBar*>(Item(IDC_BOARD_SCROLL))->value(), 1);
    EXPECT_EQ(dlg.GetDlgItem(IDC_ENTRY_NAME)->GetWindowText(), u"Goblin 7");
    EXPECT_EQ(dlg.History().Count(), 0) << "the history starts from the restored battle";
    EXPECT_FALSE(QFileInfo::exists(stale)) << "taken over by this run";
    // The store's own file is read back without a Flush by the test, so the restored battle must
    // already be kept when Start returns. A second crash right after the first would then lose
    // nothing.
    const RecoveryRead own = m_pStore->Read(m_pStore->OwnFilePath());
    ASSERT_TRUE(own.state.has_value());
    EXPECT_TRUE(IsSameBattle(own.state->battle, left.battle)) << "kept again at once";

    // The first step after it is undone back to it.
    QTest::mouseClick(Item(IDC_NEXT_STEP), Qt::LeftButton);
    QTest::keyClick(dlg.Widget()->focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(IsSameBattle(TakeSnapshot(), left.battle));
}

TEST_F(RecoveryWindowTest, ARestoredBattleWithoutAFileIsAskedForBeforeItIsReplacedOrClosed) {
    LeaveBehind(LeftBehind(u""));
    const std::u16string other = m_dir.filePath("other.vornik").toStdU16String();
    ASSERT_FALSE(WriteBattleFile(other, SampleBattle()));
    CVornikDlg& dlg = Start(Folder());
    ASSERT_EQ(g_nUnits, 9);
    EXPECT_EQ(Caption(), "Vornik") << "the caption stays as it is for a battle without a file";

    // With Cancel as the answer, OpenBattleFile has to return false and leave all nine units, and
    // Escape has to leave the window open.
    m_saveAnswer = "Cancel";
    EXPECT_FALSE(dlg.OpenBattleFile(other));
    EXPECT_EQ(m_messages.back().text, u"Save the restored battle?");
    EXPECT_EQ(ShapeOf(m_messages.back()), kSaveChangesShape);
    EXPECT_EQ(g_nUnits, 9) << "Cancel keeps the restored battle";
    Escape();
    EXPECT_TRUE(dlg.Widget()->isVisible()) << "closing asks too";

    // Saved through Save As, it is ordinary work again.
    const std::u16string kept = m_dir.filePath("kept.vornik").toStdU16String();
    // The battle has no file, so answering Save needs a path; this answer supplies it to the file
    // dialog. The path is captured by value and the answer is removed once the file is open.
    SetFileDialogAnswer([kept](const FileDialogRequest&) { return kept; });
    m_saveAnswer = "Save";
    const std::size_t asked = m_messages.size();
    EXPECT_TRUE(dlg.OpenBattleFile(other));
    SetFileDialogAnswer({});
    EXPECT_EQ(m_messages.size(), asked + 1) << "one question, answered Save";
    // The expected battle is built anew, which works because LeftBehind gives the same battle each
    // time it is called.
    EXPECT_TRUE(IsSameBattle(ReadBattleFile(kept).battle.value(), LeftBehind(u"").battle));
    EXPECT_EQ(Caption(), "other.vornik - Vornik");
    Escape();
    EXPECT_EQ(m_messages.size(), asked + 1) << "the opened file's battle closes without a question";
}

TEST_F(RecoveryWindowTest, ARestoredBattlesFileChangedByAnotherProgramIsAskedAboutBeforeASave) {
    const std::u16string file = m_dir.filePath("wolves.vornik").toStdU16String();
    ASSERT_FALSE(WriteBattleFile(file, SampleBattle()));
    LeaveBehind(LeftBehind(file));
    CVornikDlg& dlg = Start(Folder());
    ASSERT_EQ(g_nUnits, 9);
    // Another instance saves the file meanwhile.
    BattleSnapshot theirs = SampleBattle();
    theirs.current = 2;
    // The write comes after Start, so the file differs from what lay there when the battle was
    // restored. That difference is what Save has to notice.
    ASSERT_FALSE(WriteBattleFile(file, theirs));

    // The restore question is dropped from the record, so the overwrite question becomes
    // m_messages[0] and the count of one covers the save alone.
    m_messages.clear();
    m_saveAnswer = "Cancel";
    EXPECT_FALSE(dlg.Save());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(ShapeOf(m_messages[0]), kOverwriteShape);
    EXPECT_TRUE(IsSameBattle(*ReadBattleFile(file).battle, theirs)) << "their save is kept";
}

TEST_F(RecoveryWindowTest, DiscardDeletesAndEscapeKeepsForALaterStart) {
    const struct {
        const char* what;
        const char* answer;
        bool stays;
    } rows[] = {
        {"Discard", "Discard", false},
        {"Escape or the close box", "Later", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString stale = LeaveBehind(LeftBehind(u""));
        m_messages.clear();
        m_answer = row.answer;
        Start(Folder());
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(g_nUnits, 0) << "an empty battle";
        EXPECT_EQ(Caption(), "Vornik");
        EXPECT_EQ(QFileInfo::exists(stale), row.stays);
        // Each row needs a window and a store of its own. They go in this order so that the dialog
        // never outlives the store it points to.
        m_pDlg->DestroyWindow();
        m_pDlg.reset();
        m_pStore.reset();
        // After Discard the file is already gone and this does nothing. After Later it is still
        // there and would be offered to any row that followed.
        QFile::remove(stale);
    }
}

TEST_F(RecoveryWindowTest, OnlyTheNewestOfSeveralIsOfferedAndNothingWhenNoneIsLeft) {
    Start(Folder());
    EXPECT_TRUE(m_messages.empty()) << "nothing to restore, nothing asked";
    m_pDlg->DestroyWindow();
    m_pDlg.reset();
    m_pStore.reset();

    RecoveryState older = LeftBehind(u"");
    // Cut to one unit, the battle needs its order and current unit cut as well: the old order
    // names slots up to 8 and current is 7, both outside a battle of one.
    older.battle.units.resize(1);
    older.battle.initiativeOrder = {0};
    older.battle.current = 0;
    const QString first = LeaveBehind(older);
    // The pause gives the two files different times, since the newer one is chosen. The unit
    // counts, one against nine, then show which was offered.
    QTest::qWait(5);
    const QString newest = LeaveBehind(LeftBehind(u""));
    Start(Folder());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find(u"(9 units)"), std::u16string::npos);
    EXPECT_EQ(g_nUnits, 9);
    EXPECT_TRUE(QFileInfo::exists(first)) << "kept for a later start";
    EXPECT_FALSE(QFileInfo::exists(newest));
}

TEST_F(RecoveryWindowTest, ABadRecoveryFileIsNamedAndMovedAsideNotDeleted) {
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QString bad = QDir(Folder()).filePath(QStringLiteral("bad.recovery"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text breaks off inside the battle object, after a format and version that look
        // right. It is not valid JSON, so the file must be reported as damaged.
        file.write(R"({"format":"vornik-recovery","version":1,"battle":{)");
    }
    Start(Folder());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(ShapeOf(m_messages[0]), kReportShape);
    EXPECT_EQ(m_messages[0].text.rfind(
                  u"The battle kept when Vornik last ended cannot be restored: it is damaged", 0),
              0u)
        << QString::fromStdU16String(m_messages[0].text).toStdString();
    EXPECT_EQ(g_nUnits, 0);
    EXPECT_FALSE(QFileInfo::exists(bad));
    const QStringList aside =
        QDir(Folder()).entryList({QStringLiteral("bad.recovery.bad-*")}, QDir::Files);
    EXPECT_EQ(aside.size(), 1) << "the bytes are kept under another name";
}

// The question and the refusal are the window's sentences around the recovery library's reasons;
// both follow the user's language.
TEST_F(RecoveryWindowTest, TheQuestionAndTheReasonFollowTheUsersLanguage) {
    LocaleEnvironment env({{"LANGUAGE", "fr"}, {"LANG", "fr_FR.UTF-8"}});
    // The translations are installed after the environment is set and before Start, so that the
    // boxes shown during start-up are already in French.
    InstallTranslations();
    LeaveBehind(LeftBehind(u""));
    QTest::qWait(5);
    // Newer, so it is read first, refused, and the good one offered after it.
    {
        QFile file(QDir(Folder()).filePath(QStringLiteral("bad.recovery")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"vornik-recovery","version":1,"battle":{)");
    }
    Start(Folder());
    ASSERT_EQ(m_messages.size(), 2u);
    const std::u16string& refusal = m_messages[0].text;
    const std::u16string& question = m_messages[1].text;
    EXPECT_EQ(question.rfind(u"Vornik ne s’est pas fermé correctement. Restaurer le combat du ", 0),
              0u)
        << QString::fromStdU16String(question).toStdString();
    EXPECT_NE(question.find(u" (9 unités) ?"), std::u16string::npos);
    // The compared text stops at the opening quotation mark, because the name that follows has an
    // ending that is not fixed.
    EXPECT_EQ(refusal.rfind(u"Le combat gardé à la dernière fin de Vornik ne peut pas être "
                            u"restauré : il est endommagé ou incomplet. Son fichier a été gardé "
                            u"sous « ",
                            0),
              0u)
        << QString::fromStdU16String(refusal).toStdString();
}

TEST_F(RecoveryWindowTest, AFolderWhereNothingCanBeKeptIsToldOnceAndLosesNothingElse) {
    // A plain file stands where a parent folder is needed, so the store's folder cannot be
    // created, whatever rights the test runs with.
    const QString blocker = m_dir.filePath(QStringLiteral("file"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CVornikDlg& dlg = Start(blocker + QStringLiteral("/vornik"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(
        m_messages[0].text.rfind(u"Vornik cannot keep battles for recovery after a crash: ", 0),
        0u);
    // Each click is a step that would be kept if there were a folder. The count of messages
    // staying at one shows that the failure is not reported again for each step.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    EXPECT_EQ(g_nUnits, 3);
    EXPECT_TRUE(dlg.History().CanUndo());
    EXPECT_EQ(m_messages.size(), 1u) << "said once";
}

TEST_F(RecoveryWindowTest, ANormalEndLeavesNothingAndASessionEndWithoutAQuestionKeepsTheBattle) {
    // A normal end, with a battle of changes in a file: the question, then nothing left.
    CVornikDlg& dlg = Start(Folder());
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    // Without the Flush the count below would depend on whether the write had finished yet.
    m_pStore->Flush();
    EXPECT_EQ(RecoveryFiles().size(), 1) << "kept after the step";
    Escape();
    EXPECT_FALSE(dlg.Widget()->isVisible());
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    EXPECT_TRUE(QDir(Folder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
    m_pDlg->DestroyWindow();
    m_pDlg.reset();
    m_pStore.reset();
    // The unit added above is still in the global roster after the window is gone and would
    // otherwise be part of the second battle.
    ClearRoster();

    // The session ends and may not ask: the battle with its unsaved changes stays, and the next
    // start offers it.
    CVornikDlg& second = Start(Folder());
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    const std::u16string kept = m_dir.filePath("kept.vornik").toStdU16String();
    SetFileDialogAnswer([kept](const FileDialogRequest&) { return kept; });
    ASSERT_TRUE(second.SaveAs());
    SetFileDialogAnswer({});
    // The file holds one unit and the roster now two. The two units found after the last Start can
    // therefore come only from the recovery file, not from kept.vornik.
    QTest::mouseClick(Item(IDC_ADD), Qt::LeftButton);
    // The callback answers whether a question may be shown; false forbids it. The window is still
    // closed with Escape afterwards, and that must not delete the kept battle as it did in the
    // first half.
    EXPECT_TRUE(theApp.OnSessionEnd([] { return false; }));
    Escape();
    m_pDlg->DestroyWindow();
    m_pDlg.reset();
    m_pStore.reset();
    ClearRoster();
    EXPECT_EQ(RecoveryFiles().size(), 1);

    m_messages.clear();
    Start(Folder());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(g_nUnits, 2);
    EXPECT_EQ(Caption(), "*kept.vornik - Vornik");
}

} // namespace
