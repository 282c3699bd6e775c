// The real program killed in the middle of a seeded battle and started again, as after a crash:
// the battle comes back at most about a second behind, a second instance never takes the battle
// of one that still runs, and a normal end leaves nothing in the state folder.
//
// Each child runs offscreen with every home folder inside a temporary folder, so no display
// and none of the user's own files are ever touched.
#include "ui/tests/program_sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The writer keeps the file at most about a second behind; the margin is for a loaded machine.
constexpr qint64 kLostTailMs = VORNIK_SANITIZED ? 2000 : 1500;

// What a start shows with nothing to restore.
std::string FreshStartState() {
    Sandbox fresh;
    return fresh.RunToDump();
}

// The restored battle is one the journal shows, at most the lost tail behind its last step.
void ExpectRestored(const std::vector<JournalEntry>& journal, const std::string& dump) {
    ASSERT_FALSE(journal.empty());
    const JournalEntry& last = journal.back();
    for (std::size_t i = journal.size(); i-- > 0;) {
        if (journal[i].state != dump)
            continue;
        const qint64 behind = last.ms - journal[i].ms;
        std::cout << "restored step " << i << " of " << journal.size() - 1 << ", " << behind
                  << " ms behind the last\n";
        EXPECT_LE(behind, kLostTailMs) << "the restored battle is too old; the journal ends:\n"
                                       << JournalTail(journal, 3) << "restored:\n  [" << i << "] "
                                       << journal[i].ms << ' ' << dump;
        return;
    }
    ADD_FAILURE() << "the restored battle is none the journal shows; it ends:\n"
                  << JournalTail(journal, 5) << "restored:\n  " << dump;
}

void ExpectRestartRestores(Sandbox& sandbox) {
    const std::vector<JournalEntry> journal = ReadJournal(sandbox.JournalPath());
    const std::string dump = sandbox.RunToDump();
    if (journal.empty()) {
        std::cout << "killed before its first step\n";
        EXPECT_EQ(dump, FreshStartState()) << "a battle came back that was never made";
    } else {
        ExpectRestored(journal, dump);
    }
    EXPECT_TRUE(sandbox.LeftBehind().isEmpty())
        << "a normal end left behind: " << sandbox.LeftBehind().join(u' ').toStdString();
}

struct KillCase {
    const char* name;
    unsigned seed;
    bool waitForSteps; // else killed as soon as it runs, before any step could be kept
};

// Names the case in test listings, where the bytes of the record would say nothing.
void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KillAndRestart : public testing::TestWithParam<KillCase> {};

TEST_P(KillAndRestart, RestoresTheBattleAtMostASecondBehind) {
    const KillCase& c = GetParam();
    Sandbox sandbox;
    const std::unique_ptr<QProcess> drive = sandbox.StartDrive(c.seed);
    if (c.waitForSteps) {
        ASSERT_TRUE(WaitForStepsBeyond(sandbox, *drive, 0)) << "no step was taken; it said:\n"
                                                            << sandbox.Output().toStdString();
        std::mt19937 random(c.seed);
        const int waitMs = std::uniform_int_distribution<int>(400, 2500)(random);
        std::cout << "killed " << waitMs << " ms after its first step\n";
        QThread::msleep(static_cast<unsigned long>(waitMs));
    }
    ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
    ExpectRestartRestores(sandbox);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillAndRestart,
                         testing::Values(KillCase{"BeforeTheFirstStep", 11, false},
                                         KillCase{"Seed1", 1, true}, KillCase{"Seed2", 2, true},
                                         KillCase{"Seed3", 3, true}, KillCase{"Seed4", 4, true}),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name);
                         });

// The longest text the Name box takes comes back with the battle; once, a name the box held was
// longer than the reader took, and the battle was set aside.
TEST(KillAndRestart, RestoresANameBoxOfFortyThousandCharacters) {
    constexpr std::size_t kLength = 40000;
    Sandbox sandbox;
    sandbox.SetVariable(QStringLiteral("VORNIK_TEST_ENTRY_NAME"), QString::number(kLength));
    const std::unique_ptr<QProcess> drive = sandbox.StartDrive(6);
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *drive, 20)) << sandbox.Output().toStdString();
    QThread::msleep(1200);
    ASSERT_NO_FATAL_FAILURE(Kill(*drive, sandbox));
    const std::vector<JournalEntry> journal = ReadJournal(sandbox.JournalPath());
    const std::string name = " name " + std::string(kLength, 'x');
    ASSERT_FALSE(journal.empty());
    ASSERT_TRUE(journal.back().state.ends_with(name)) << "the box did not take the name";

    const std::string dump = sandbox.RunToDump();
    EXPECT_TRUE(dump.ends_with(name)) << "the name did not come back; it said:\n"
                                      << sandbox.Messages().toStdString();
    ExpectRestored(journal, dump);
}

TEST(TwoInstances, SecondLeavesARunningBattleAlone) {
    const std::string fresh = FreshStartState();
    Sandbox sandbox;
    const std::unique_ptr<QProcess> first = sandbox.StartDrive(5);
    // Long enough for the first one's battle to be on disk.
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *first, 200)) << sandbox.Output().toStdString();

    EXPECT_EQ(sandbox.RunToDump(), fresh) << "the second instance took the running one's battle";

    // The first one goes on stepping, asked nothing by the second.
    const std::size_t stepsSoFar = ReadJournal(sandbox.JournalPath()).size();
    ASSERT_TRUE(WaitForStepsBeyond(sandbox, *first, stepsSoFar + 50))
        << sandbox.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(Kill(*first, sandbox));
    ExpectRestartRestores(sandbox);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
