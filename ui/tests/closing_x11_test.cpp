// The real program closed as a user closes it under a real window manager (ui/tests/under_xvfb.sh:
// Xvfb with openbox): keys and clicks typed through the server, and the question a real message
// box whose buttons are pressed with the keyboard. A battle with units that no file holds is not
// let go without an answer, and what the answer says is what happens to it and to its recovery.
#include "ui/tests/program_sandbox.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kWaitMs = 20000;

bool WaitUntil(const std::function<bool()>& condition) {
    for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (condition())
            return true;
        QThread::msleep(kPollMs);
    }
    return condition();
}

// Runs a tool to its end and returns what it printed; empty when it failed.
QString Output(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(kWaitMs) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void Xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(kWaitMs));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// The program's visible windows titled "Vornik": the main window, and the question while it asks.
QStringList VornikWindows() {
    return Output(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^Vornik$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

enum class Close { Escape, AltF4, CloseBox };

class ClosingX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under ui/tests/under_xvfb.sh";
        m_sandbox.SetVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_sandbox.SetVariable(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        m_sandbox.SetVariable(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_sandbox.SetVariable(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        m_program = m_sandbox.Start();
        ASSERT_TRUE(WaitUntil([&] { return VornikWindows().size() == 1; }))
            << "the main window never showed";
        m_main = VornikWindows().front();
        ASSERT_TRUE(WaitUntil([&] {
            return Output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
                       .trimmed() == m_main;
        })) << "the window manager never activated the main window";
    }
    void TearDown() override {
        if (m_program && m_program->state() == QProcess::Running) {
            m_program->kill();
            m_program->waitForFinished(kWaitMs);
        }
    }

    // A unit as the keyboard adds one: its name, then Add, two tab stops on.
    void AddUnit() {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                 QStringLiteral("Goblin")});
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                 QStringLiteral("space")});
        ASSERT_TRUE(WaitUntil([&] { return !RecoveryFiles().isEmpty(); }))
            << "the unit never reached the recovery file";
    }

    QStringList RecoveryFiles() const {
        return m_sandbox.LeftBehind().filter(QRegularExpression(QStringLiteral("\\.recovery$")));
    }

    void CloseBy(Close close) {
        switch (close) {
        case Close::Escape:
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            return;
        case Close::AltF4:
            // openbox's own key, which asks the window to close as its close box does.
            Xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
            return;
        case Close::CloseBox: {
            // The close box is at the right of openbox's title bar, above the window's top right.
            const QString info =
                Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m_main});
            const auto number = [&](const char* label) {
                const QRegularExpression pattern(QLatin1String(label) +
                                                 QStringLiteral(":\\s+(-?\\d+)"));
                return pattern.match(info).captured(1).toInt();
            };
            const int x = number("Absolute upper-left X") + number("Width") - 11;
            const int y = number("Absolute upper-left Y") - 10;
            Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                     QStringLiteral("click"), QStringLiteral("1")});
            return;
        }
        }
    }

    bool Asks() {
        return WaitUntil([&] { return VornikWindows().size() == 2; });
    }
    bool Ends() {
        const bool ended = m_program->waitForFinished(kWaitMs);
        return ended && m_program->exitStatus() == QProcess::NormalExit &&
               m_program->exitCode() == 0;
    }

    Sandbox m_sandbox;
    std::unique_ptr<QProcess> m_program;
    QString m_main;
};

TEST_F(ClosingX11Test, EveryWayOfClosingAsksAndCancelKeepsTheBattleThenDiscardLeavesNothing) {
    AddUnit();
    const QStringList kept = RecoveryFiles();
    for (const Close close : {Close::Escape, Close::AltF4, Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(close));
        CloseBy(close);
        ASSERT_TRUE(Asks()) << "closed without a question";
        // Escape in the question is Cancel.
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(WaitUntil([&] { return VornikWindows().size() == 1; }));
        QThread::msleep(300);
        EXPECT_EQ(m_program->state(), QProcess::Running);
        EXPECT_EQ(RecoveryFiles(), kept) << "Cancel keeps the battle for recovery";
    }
    // Discard, one tab stop after Save, the default.
    CloseBy(Close::AltF4);
    ASSERT_TRUE(Asks());
    Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")});
    ASSERT_TRUE(Ends()) << m_sandbox.Output().toStdString();
    EXPECT_EQ(m_sandbox.LeftBehind(), QStringList()) << "nothing is left to restore";
}

TEST_F(ClosingX11Test, SaveGoesThroughSaveAsAndACancelledSaveAsKeepsTheBattle) {
    AddUnit();
    CloseBy(Close::Escape);
    ASSERT_TRUE(Asks());
    // Save, then Escape in the Save As dialog.
    Xdotool({QStringLiteral("key"), QStringLiteral("space")});
    ASSERT_TRUE(WaitUntil([&] {
        return !Output(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("Save")})
                    .isEmpty();
    })) << "no Save As dialog";
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(WaitUntil([&] { return VornikWindows().size() == 1; }));
    QThread::msleep(300);
    EXPECT_EQ(m_program->state(), QProcess::Running);
    EXPECT_FALSE(RecoveryFiles().isEmpty());

    const QString path = m_sandbox.Path("home") + QStringLiteral("/goblins.vornik");
    CloseBy(Close::Escape);
    ASSERT_TRUE(Asks());
    Xdotool({QStringLiteral("key"), QStringLiteral("space")});
    ASSERT_TRUE(WaitUntil([&] {
        return !Output(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("Save")})
                    .isEmpty();
    }));
    // The name box has the keyboard as the dialog opens.
    QThread::msleep(500);
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(Ends()) << m_sandbox.Output().toStdString();
    EXPECT_TRUE(ReadText(path).contains(QStringLiteral("Goblin"))) << "the battle was not saved";
    EXPECT_EQ(m_sandbox.LeftBehind(), QStringList());
}

TEST_F(ClosingX11Test, ABattleWithoutUnitsEndsOnEscapeAtOnce) {
    CloseBy(Close::Escape);
    ASSERT_TRUE(Ends()) << "a question, or no end: " << VornikWindows().join(' ').toStdString();
    EXPECT_EQ(m_sandbox.LeftBehind(), QStringList());
}

} // namespace
