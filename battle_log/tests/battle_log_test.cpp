// The battle's log through the real main window and the log's own window: steps, undo, redo, a
// battle file saved and opened again, recovery's format, and the exported files read back.
#include "battle_file/battle_file.h"
#include "battle_list/battle_list_window.h"
#include "battle_list/change_sentence.h"
#include "battle_log/battle_log_window.h"
#include "battle_log/log_export.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "recovery/recovery_format.h"
#include "roster/snapshot.h"
#include "ui/tests/main_window_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

#include <map>

namespace {

BattleLogEntry Entry(int round, std::int64_t ms, std::u16string sentence) {
    BattleLogEntry entry;
    entry.round = round;
    entry.msecsSinceEpoch = ms;
    entry.sentence = std::move(sentence);
    return entry;
}

// A file that cannot be opened reads as empty text, so the tests' line counts fail instead of the
// read passing unnoticed.
QString ReadText(const std::u16string& path) {
    QFile file(QString::fromStdU16String(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs the tests on the real main window with three units. Message boxes and file dialogs are
// answered in code, and the log is read through the table's model, so the tests compare the text a
// user gets.
class BattleLogTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SeedRandom(5);
        // Every box is recorded and answered with its default button, so no test stops to wait for
        // a person and each can check what was said.
        SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return request.defaultButton;
        });
        AddTestUnit(u"Goblin", 5, 10);
        AddTestUnit(u"Orc", 3, 4);
        AddTestUnit(u"Wolf", 1, 2);
    }
    void TearDown() override {
        // The answer set in SetUp holds `this`, so it must be gone before the fixture is.
        SetMessageBoxAnswer({});
        MainWindowFixture::TearDown();
    }

    std::u16string PathIn(const QString& name) { return m_dir.filePath(name).toStdU16String(); }
    void AnswerFileDialogs(std::optional<std::u16string> path) {
        // The path is copied into the answer, which stays in force for every later file dialog
        // until another is set.
        SetFileDialogAnswer([path](const FileDialogRequest&) { return path; });
    }
    // Rows and LogKey use this pointer unchecked, so a test must open the log before calling them.
    CBattleLogWindow* Window() { return m_dlg.BattleLogWindow().Window(); }
    void OpenByKey() {
        QTest::keyClick(m_dlg.Widget(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The rows as the window's table shows them.
    std::vector<QStringList> Rows() {
        std::vector<QStringList> rows;
        QAbstractItemModel* model = Window()->Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows.push_back(cells);
        }
        return rows;
    }
    // The key goes to the table, where the keyboard is when a user reads the rows, and not to the
    // main window.
    void LogKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(Window()->Table(), key, modifiers);
    }

    QTemporaryDir m_dir;
    std::vector<MessageBoxRequest> m_messages;
};

// Takes one battle through four steps, two undos, a redo, a save, a new branch and an open,
// comparing the rows each time with copies kept on the way.
TEST_F(BattleLogTest, StepsUndoRedoSaveAndOpenAgainKeepTheLogAsTheHistoryDoes) {
    OpenByKey();
    ASSERT_NE(Window(), nullptr) << "Ctrl+Shift+L opens the log";
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->Table()->accessibleName(), "Battle log");
    EXPECT_TRUE(Rows().empty()) << "no step yet";

    const std::int64_t start = QDateTime::currentMSecsSinceEpoch();
    std::vector<QStringList> shown;
    for (int i = 0; i < 4; ++i) {
        // The snapshot is taken before the step so that the expected sentence can be worked out
        // here, apart from the log.
        const BattleSnapshot before = TakeSnapshot();
        m_dlg.OnNextStep();
        const std::u16string said = ChangeSentence(before, TakeSnapshot(), {});
        ASSERT_EQ(Rows().size(), static_cast<std::size_t>(i + 1)) << "one row a step";
        const QStringList row = Rows().back();
        EXPECT_EQ(row[0].toInt(), g_nRound) << "the round the step left";
        EXPECT_EQ(row[2], QString::fromStdU16String(said)) << "what a screen reader heard";
        // These copies are the reference for undo, redo and the opened file: a row must come back
        // with its old time, not a new one.
        shown.push_back(row);
    }
    EXPECT_EQ(shown[3][0], "2") << "the fourth Next Step of three units begins round 2";
    const QTime time = QTime::fromString(shown[0][1], QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(time.isValid()) << shown[0][1].toStdString();
    // The shown time has no milliseconds and the step ran a little after `start`, so a difference
    // of up to two seconds is accepted.
    EXPECT_LE(std::abs(time.secsTo(QDateTime::fromMSecsSinceEpoch(start).time())), 2);

    // The keyboard is on a row of its own: steps, undo and redo keep it there.
    Window()->Table()->setCurrentIndex(Window()->Table()->model()->index(1, 2));
    // Two undos leave rows 0 and 1 of the four, so the current row 1 is now the last one and must
    // still be current.
    LogKey(Qt::Key_Z);
    LogKey(Qt::Key_Z);
    EXPECT_EQ(Rows(), std::vector<QStringList>(shown.begin(), shown.begin() + 2))
        << "undo takes the undone steps out";
    EXPECT_EQ(Window()->Table()->currentIndex().row(), 1);
    LogKey(Qt::Key_Y);
    EXPECT_EQ(Rows(), std::vector<QStringList>(shown.begin(), shown.begin() + 3))
        << "redo brings its step back as it was";
    EXPECT_EQ(Window()->Table()->currentIndex().row(), 1);

    // Saved with three steps in the log and the fourth still undone; the opened file must
    // therefore show exactly the first three rows.
    const std::u16string path = PathIn("fight.vornik");
    AnswerFileDialogs(path);
    QTest::keyClick(m_dlg.Widget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const BattleFileRead saved = ReadBattleFile(path);
    ASSERT_TRUE(saved.battle) << std::string(saved.reason.begin(), saved.reason.end());
    EXPECT_EQ(saved.battle->log.entries, Window()->Model().Log());

    // A step after undo leaves a new branch: the step it replaced is gone for good.
    m_dlg.Undo();
    // Undo leaves two rows and the new step makes three again, so the count alone would not show a
    // branch; that nothing can be redone does.
    m_dlg.OnNextStep();
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_FALSE(m_dlg.History().CanRedo());

    // Opening the file gives the log the file's story, and undoing the open gives it back.
    const std::vector<QStringList> beforeOpen = Rows();
    AnswerFileDialogs(path);
    QTest::keyClick(m_dlg.Widget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Rows(), std::vector<QStringList>(shown.begin(), shown.begin() + 3))
        << "the opened battle's log, and no entry for the opening";
    // Opening is itself a step of the history, so a single undo is enough to return to the branch
    // and its rows.
    m_dlg.Undo();
    EXPECT_EQ(Rows(), beforeOpen);
}

TEST_F(BattleLogTest, TheWindowMenuAndTheListOfferTheLog) {
    QAction* item = nullptr;
    // The entry is found by its command number, which leaves its text to be checked separately.
    for (QAction* action : m_dlg.GetSystemMenu(false)->Menu()->actions())
        if (action->data().toUInt() == ID_SYS_BATTLE_LOG)
            item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Battle Log");
    // A step is taken before the log opens so that there is a newest row to be current.
    m_dlg.OnNextStep();
    item->trigger();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->testAttribute(Qt::WA_ShowWithoutActivating))
        << "from the menu, the keyboard stays where it was";
    EXPECT_EQ(Window()->Table()->currentIndex().row(), 0) << "the newest row is at hand";
    // Escape hides the window without destroying it, so Window() can still be asked whether it is
    // visible.
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_FALSE(Window()->isVisible());

    m_dlg.OpenBattleList(/*takeKeyboard=*/true);
    QWidget* list = m_dlg.BattleList().Window();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Window()->isVisible()) << "the list's key opens the log too";
}

// Exports the same two steps as plain text and as Markdown, told apart by the file's ending, and
// then to a folder that does not exist.
TEST_F(BattleLogTest, ExportWritesPlainTextOrMarkdownAndSaysWhyItCannot) {
    m_dlg.OnNextStep();
    m_dlg.OnNextStep();
    m_dlg.OpenBattleLog(/*takeKeyboard=*/true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    const std::vector<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);

    const std::u16string text = PathIn("notes.txt");
    AnswerFileDialogs(text);
    LogKey(Qt::Key_E);
    const QStringList lines = ReadText(text).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << ReadText(text).toStdString(); // title, blank, 2 steps, end
    EXPECT_EQ(lines[0], "Battle Log");
    // The table's columns are round, time and sentence, while the text file puts the time first,
    // hence the order 1, 0, 2.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lines[2 + i], rows[static_cast<std::size_t>(i)][1] + "  Round " +
                                    rows[static_cast<std::size_t>(i)][0] + "  " +
                                    rows[static_cast<std::size_t>(i)][2]);

    const std::u16string markdown = PathIn("notes.md");
    AnswerFileDialogs(markdown);
    LogKey(Qt::Key_E);
    const QStringList table = ReadText(markdown).split(QLatin1Char('\n'));
    // Seven pieces: heading, blank line, column names, rule, two steps, and the empty piece after
    // the last line break.
    ASSERT_EQ(table.size(), 7) << ReadText(markdown).toStdString();
    EXPECT_EQ(table[0], "# Battle Log");
    EXPECT_EQ(table[2], "| Round | Time | What happened |");
    EXPECT_EQ(table[3], "|---|---|---|");
    for (int i = 0; i < 2; ++i) {
        QString sentence = rows[static_cast<std::size_t>(i)][2];
        // Only the underscore is escaped in the expected text, so this relies on the two sentences
        // holding none of the other characters that MarkdownCell escapes.
        sentence.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        EXPECT_EQ(table[4 + i], "| " + rows[static_cast<std::size_t>(i)][0] + " | " +
                                    rows[static_cast<std::size_t>(i)][1] + " | " + sentence + " |");
    }
    // Both exports succeeded without a box, so the failure below must be the first message.
    EXPECT_TRUE(m_messages.empty());

    // The folder "gone" was never made, so the file cannot be opened for writing.
    AnswerFileDialogs(PathIn("gone/notes.txt"));
    LogKey(Qt::Key_E);
    ASSERT_EQ(m_messages.size(), 1u) << "a failure is said";
    EXPECT_EQ(m_messages[0].title, u"Vornik");
    const QString said = QString::fromStdU16String(m_messages[0].text);
    // The message names the file without its folder. The reason after the colon comes from the
    // system and is not compared.
    EXPECT_TRUE(said.startsWith("Cannot export the battle log to \"notes.txt\": "))
        << said.toStdString();
}

TEST(BattleLogFormat, MarkdownKeepsEveryCellOneCellOfOneLine) {
    BattleLog log;
    // One sentence holds a bar, a line break and asterisks, so that each could break the row in
    // its own way.
    log.Append(Entry(2, 0, u"a | b\nc *d*"));
    const QString text = QString::fromStdString(LogText(log, LogFormat::Markdown));
    // Only the end of the text is compared, as the clock time earlier in the row depends on the
    // local time zone.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" | a \\| b c \\*d\\* |\n"))) << text.toStdString();
}

TEST(BattleLogBound, OnlyTheNewestEntriesAreKeptAndCopiesKeepTheirOwn) {
    BattleLog log;
    BattleLog early;
    // More than twice the limit, so that entries are dropped long after the log first fills up.
    const std::size_t total = BattleLog::kMaxEntries * 2 + 37;
    for (std::size_t i = 0; i < total; ++i) {
        // The running number serves as the time, which lets the checks below tell which entries
        // were kept.
        log.Append(Entry(1, static_cast<std::int64_t>(i), u"step"));
        // Copied when it holds ten entries, numbers 0 to 9; the later appends and drops in `log`
        // must not reach it.
        if (i == 9)
            early = log;
    }
    EXPECT_EQ(log.size(), BattleLog::kMaxEntries);
    EXPECT_EQ(log.dropped(), total - BattleLog::kMaxEntries);
    // With kMaxEntries + 37 entries dropped, the oldest one left is number kMaxEntries + 37.
    EXPECT_EQ(log[0].msecsSinceEpoch, static_cast<std::int64_t>(total - BattleLog::kMaxEntries));
    EXPECT_EQ(log[log.size() - 1].msecsSinceEpoch, static_cast<std::int64_t>(total - 1));
    ASSERT_EQ(early.size(), 10u);
    EXPECT_EQ(early[9].msecsSinceEpoch, 9);
}

// A battle's file and its recovery file keep the log; a log that cannot be one is refused.
TEST(BattleLogFiles, FilesAndRecoveryKeepTheLogAndRefuseADamagedOne) {
    BattleSnapshot battle;
    // The time ends in 123 milliseconds, so a file that kept only whole seconds would fail the
    // comparison.
    battle.log.entries.Append(Entry(1, 1767225600123, u"Round 1. Goblin acts now."));
    battle.log.entries.Append(Entry(3, 1767225660000, u"Orc, damage 4 of 9."));
    const std::optional<QByteArray> bytes = SerializeBattle(battle);
    ASSERT_TRUE(bytes);
    const BattleFileRead read = ParseBattle(bytes->toStdString());
    ASSERT_TRUE(read.battle);
    EXPECT_EQ(read.battle->log.entries, battle.log.entries);
    EXPECT_FALSE(SerializeBattle(BattleSnapshot())->contains("\"log\"")) << "no log, no key";

    RecoveryState state;
    state.battle = battle;
    // The battle has no units and so no pictures, which is why both callbacks can return nothing.
    const std::optional<QByteArray> kept =
        SerializeRecovery(state, [](const CImage&) { return std::optional<QString>(); });
    ASSERT_TRUE(kept);
    const RecoveryRead recovered =
        ParseRecovery(*kept, [](const QString&) { return std::optional<QByteArray>(); });
    ASSERT_TRUE(recovered.state) << std::string(recovered.reason.begin(), recovered.reason.end());
    EXPECT_EQ(recovered.state->battle.log.entries, battle.log.entries);

    // Each damaged file starts from this valid one and differs only under "log", so a refusal can
    // come from nothing else.
    const QJsonObject good = QJsonDocument::fromJson(*bytes).object();
    QJsonArray tooMany;
    // The loop runs up to and including kMaxEntries, which makes the list one entry too long.
    for (std::size_t i = 0; i <= BattleLog::kMaxEntries; ++i)
        tooMany.append(good.value("log").toArray().at(0));
    // Gives a list with just the first good entry, one of its values replaced.
    const auto entryWith = [&](const char* key, const QJsonValue& value) {
        QJsonObject entry = good.value("log").toArray().at(0).toObject();
        entry.insert(QLatin1String(key), value);
        return QJsonArray{entry};
    };
    const std::map<std::string, QJsonValue> damaged = {
        {"not a list", QJsonValue(3)},
        {"too long", tooMany},
        {"round 0", entryWith("round", 0)},
        {"round as text", entryWith("round", "3")},
        {"no time", entryWith("time", "yesterday")},
        {"text a number", entryWith("text", 5)},
        {"entry not an object", QJsonArray{7}},
    };
    for (const auto& [what, log] : damaged) {
        QJsonObject root = good;
        root.insert(QLatin1String("log"), log);
        const BattleFileRead refused =
            ParseBattle(QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_FALSE(refused.battle) << what;
        // The reason must mention "log", so that the message points to the damaged part.
        EXPECT_NE(QString::fromStdU16String(refused.reason).indexOf("log"), -1) << what;
    }
}

} // namespace
