// Seeded random sequences of Open, Save, Save As, Add Units from File, damage clicks, Next Step,
// undo and redo on the real main window, across three battle files in a temporary folder, with
// every question answered at random. After every action the window must keep the rule that
// nothing is lost or overwritten:
//   - the caption names the file Ctrl+S writes, and "*" shows exactly when the battle differs from
//     what that file held when this window last saved or opened it;
//   - Open over unsaved changes asks first, and Cancel leaves everything as it was;
//   - only the file a save was asked for changes on disk; every other keeps its bytes.
// The test keeps its own record of what each file held, from what it saw the window write.
#include "battle_file/battle_file.h"
#include "board/geometry.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "roster/roster.h"
#include "roster/snapshot.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"
#include "ui/tests/message_box_answers.h"
#include "ui/tests/roster_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

// Field by field, portraits by their kept pixels: a file gives new copies of them.
bool SameBattle(const BattleSnapshot& a, const BattleSnapshot& b) {
    if (a.units.size() != b.units.size() || a.initiativeOrder != b.initiativeOrder ||
        a.current != b.current || a.round != b.round)
        return false;
    for (std::size_t i = 0; i < a.units.size(); ++i) {
        const UnitSnapshot& x = a.units[i];
        const UnitSnapshot& y = b.units[i];
        if (!(x.name == y.name) || x.damage != y.damage || x.maxDamage != y.maxDamage ||
            x.dead != y.dead || x.baseIni != y.baseIni || x.d20 != y.d20 || x.ini != y.ini ||
            x.tieRank != y.tieRank || x.pc != y.pc || x.hasPicture != y.hasPicture ||
            x.hidden != y.hidden || x.conditions != y.conditions)
            return false;
        if (x.hasPicture && (x.picture.GetWidth() != y.picture.GetWidth() ||
                             x.picture.GetHeight() != y.picture.GetHeight() ||
                             !(x.picture.SourceImage() == y.picture.SourceImage())))
            return false;
    }
    return true;
}

QByteArray BytesOf(const std::u16string& path) {
    QFile file(QString::fromStdU16String(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileSequence : public MainWindowFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            if (ShapeOf(request) == kSaveChangesShape)
                ++m_questions;
            return ButtonNamed(request, m_answer);
        });
        SetFileDialogAnswer([this](const FileDialogRequest&) { return m_fileAnswer; });
    }
    void TearDown() override {
        SetMessageBoxAnswer({});
        MainWindowFixture::TearDown();
    }

    // Three files that each hold a battle of their own, one of them with a portrait.
    void WriteFiles() {
        const QString green = m_dir.filePath("green.png");
        ASSERT_TRUE(WriteSolidPicture(green, Qt::darkGreen));
        CImage portrait;
        ASSERT_EQ(portrait.Load(green.toStdU16String()), 0);
        for (int f = 0; f < 3; ++f) {
            m_files[static_cast<std::size_t>(f)] =
                m_dir.filePath(QStringLiteral("%1.vornik").arg(QChar('a' + f))).toStdU16String();
            BattleSnapshot battle;
            for (int i = 0; i <= f; ++i) {
                UnitSnapshot unit;
                unit.name = u"Unit " + std::u16string(1, char16_t(u'A' + f)) +
                            std::u16string(1, char16_t(u'1' + i));
                unit.baseIni = unit.ini = 10 - i;
                unit.maxDamage = 3;
                unit.hasPicture = f == 1;
                if (unit.hasPicture)
                    unit.picture = portrait;
                battle.units.push_back(unit);
                battle.initiativeOrder.push_back(i);
            }
            const std::u16string& path = m_files[static_cast<std::size_t>(f)];
            ASSERT_FALSE(WriteBattleFile(path, battle).has_value());
            m_bytes[path] = BytesOf(path);
        }
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    const std::u16string& AnyFile() { return m_files[static_cast<std::size_t>(Pick(3))]; }
    std::optional<std::u16string> FileOrCancel() {
        if (Pick(5) == 0)
            return std::nullopt;
        return AnyFile();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* focus = m_dlg.Widget()->focusWidget();
        QTest::keyClick(focus ? focus : m_dlg.Widget(), key, modifiers);
    }

    // Whether the window, by the test's own record, shows changes its file does not hold.
    bool Unsaved() {
        const std::u16string& file = m_dlg.FilePath();
        if (file.empty())
            return false;
        const auto held = m_held.find(file);
        return held == m_held.end() || !SameBattle(TakeSnapshot(), held->second);
    }

    // One random action; returns what it was, for the trace.
    std::string Act() {
        const BattleSnapshot before = TakeSnapshot();
        const std::u16string fileBefore = m_dlg.FilePath();
        const bool unsavedBefore = Unsaved();
        m_answer = std::array{"Save", "Discard", "Cancel"}[static_cast<std::size_t>(Pick(3))];
        m_questions = 0;
        m_expectWrite.reset();
        std::ostringstream what;
        switch (Pick(9)) {
        case 0: {
            const std::u16string file = AnyFile();
            m_fileAnswer = file;
            what << "open " << QString::fromStdU16String(BattleFileName(file)).toStdString()
                 << " answering " << m_answer;
            if (unsavedBefore && m_answer == "Save")
                m_expectWrite = fileBefore;
            Key(Qt::Key_O);
            EXPECT_EQ(m_questions, unsavedBefore ? 1 : 0) << "Open asks exactly over changes";
            if (unsavedBefore && m_answer == "Cancel") {
                EXPECT_TRUE(SameBattle(TakeSnapshot(), before)) << "Cancel keeps the battle";
                EXPECT_EQ(m_dlg.FilePath(), fileBefore);
            } else {
                EXPECT_EQ(m_dlg.FilePath(), file);
                const BattleFileRead read = ReadBattleFile(file);
                EXPECT_TRUE(read.battle && SameBattle(TakeSnapshot(), *read.battle));
                m_held[file] = TakeSnapshot();
            }
            break;
        }
        case 1:
            m_fileAnswer = FileOrCancel();
            what << "save";
            m_expectWrite = fileBefore.empty() ? m_fileAnswer : fileBefore;
            Key(Qt::Key_S);
            break;
        case 2:
            m_fileAnswer = FileOrCancel();
            what << "save as";
            m_expectWrite = m_fileAnswer;
            Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case 3:
            m_fileAnswer = AnyFile();
            what << "add units from file";
            Key(Qt::Key_I);
            EXPECT_EQ(m_dlg.FilePath(), fileBefore) << "adding keeps the battle's file";
            break;
        case 4:
        case 5:
            what << "damage";
            if (g_nUnits > 0)
                QTest::mouseClick(m_dlg.Widget(), Pick(3) ? Qt::LeftButton : Qt::RightButton,
                                  Qt::NoModifier,
                                  QPoint(kBoardLeft + kBoardMargin + 80 + kCellWidth * Pick(2),
                                         kBoardTop + kBoardMargin + 196));
            break;
        case 6:
            what << "next step";
            QTest::mouseClick(Item(IDC_NEXT_STEP), Qt::LeftButton);
            break;
        case 7:
            what << "undo";
            Key(Qt::Key_Z);
            break;
        default:
            what << "redo";
            Key(Qt::Key_Y);
            break;
        }
        return what.str();
    }

    // The files on disk: only the one a save was asked for may have changed; when it did, the
    // window saved it, and it now holds what the window showed.
    void CheckFiles(const BattleSnapshot& shown) {
        for (const std::u16string& file : m_files) {
            const QByteArray now = BytesOf(file);
            if (now == m_bytes[file])
                continue;
            EXPECT_TRUE(m_expectWrite && *m_expectWrite == file)
                << QString::fromStdU16String(file).toStdString() << " was written unasked";
            m_bytes[file] = now;
            const BattleFileRead read = ReadBattleFile(file);
            ASSERT_TRUE(read.battle.has_value());
            m_held[file] = *read.battle;
            // A save from the question before an Open wrote the battle that was shown before it.
            if (m_dlg.FilePath() == file && m_questions == 0) {
                EXPECT_TRUE(SameBattle(*read.battle, shown)) << "the file holds the shown battle";
            }
        }
    }

    // The rule: the caption names the battle's file and marks exactly the unsaved changes.
    void CheckCaption() {
        const std::u16string& file = m_dlg.FilePath();
        QString expected = QStringLiteral("Vornik");
        if (!file.empty()) {
            EXPECT_TRUE(m_held.count(file)) << "a file this window never saved or opened";
            expected = QString::fromStdU16String(BattleFileName(file)) + " - Vornik";
            if (Unsaved())
                expected.prepend('*');
        }
        EXPECT_EQ(ShownCaption(m_dlg.Widget()), expected);
        EXPECT_EQ(m_dlg.HasUnsavedChanges(), Unsaved());
    }

    void Run(std::uint32_t seed, int actions) {
        m_random.seed(seed);
        SeedRandom(seed);
        for (int i = 0; i < actions && !HasFailure(); ++i) {
            const std::string what = Act();
            SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(i) + ": " +
                         what);
            CheckFiles(TakeSnapshot());
            CheckCaption();
            ASSERT_TRUE(RosterProblem().empty()) << RosterProblem();
        }
    }

    QTemporaryDir m_dir;
    std::array<std::u16string, 3> m_files;
    std::map<std::u16string, QByteArray> m_bytes;
    std::map<std::u16string, BattleSnapshot> m_held;
    std::mt19937 m_random;
    std::string m_answer = "OK";
    std::optional<std::u16string> m_fileAnswer;
    std::optional<std::u16string> m_expectWrite;
    int m_questions = 0;
};

TEST_P(FileSequence, NoSequenceLosesOrOverwritesABattle) {
    WriteFiles();
    Run(static_cast<std::uint32_t>(GetParam()), 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FileSequence, testing::Range(1, 13));

} // namespace
