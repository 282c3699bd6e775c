// The keys as docs/keys.md lists them and as the program has them: every key of every command in
// the windows that take it, and every key the battle list's hint line names, stands in the page's
// table for that window. A key given to a command, or named in the hint, that the page leaves out
// fails here.
#include "battle_list/battle_list_window.h"
#include "commands/commands.h"
#include "ui/resource.h"
#include "ui/tests/main_window_fixture.h"

#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A key as the page and the hint write it: "Ctrl+Shift+S", "F5", "Page Down", "D", "+".
const QRegularExpression kKey(QStringLiteral(
    "(?:(?:Ctrl|Shift|Alt)\\+)*(?:F\\d{1,2}\\b|Page Up|Page Down|Space|Enter|Delete|Escape|Tab|"
    "Home|End|Up|Down|Left|Right|Menu|[A-Z](?![a-z])|[+=\\-])"));

std::set<QString> KeysIn(const QString& text) {
    std::set<QString> keys;
    for (const QRegularExpressionMatch& match : kKey.globalMatch(text))
        keys.insert(match.captured());
    return keys;
}

// The keys of each window's table on the page, by the window's heading.
std::map<QString, std::set<QString>> KeysPage() {
    QFile file(QStringLiteral(VORNIK_KEYS_PAGE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << VORNIK_KEYS_PAGE;
    std::map<QString, std::set<QString>> page;
    QString section;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("## "))) {
            section = line.mid(3).trimmed();
        } else if (line.startsWith(u'|') && !line.startsWith(QLatin1String("|---")) &&
                   !line.startsWith(QLatin1String("| Key |"))) {
            const QString keys = line.section(u'|', 1, 1);
            page[section].merge(KeysIn(keys));
        }
    }
    return page;
}

class KeysPageTest : public MainWindowFixture {};

TEST_F(KeysPageTest, EveryCommandsKeyAndEveryKeyOfTheHintLineIsOnThePage) {
    const std::map<QString, std::set<QString>> page = KeysPage();
    ASSERT_TRUE(page.count(QStringLiteral("Main window")) &&
                page.count(QStringLiteral("Battle list")));
    CCommands commands([](Command, bool) {});
    // The desktop's own keys for its standard commands work too, whatever they are on this
    // desktop; the page says so once rather than listing them.
    std::set<QString> desktops;
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::Save, QKeySequence::SaveAs, QKeySequence::Open, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::New}) {
        for (const QKeySequence& key : QKeySequence::keyBindings(standard))
            desktops.insert(key.toString(QKeySequence::PortableText));
    }
    // The main window takes every command's keys but the battle's own, which are its buttons';
    // the battle list takes them all.
    for (int c = 0; c <= static_cast<int>(Command::About); ++c) {
        const auto command = static_cast<Command>(c);
        for (const QKeySequence& key : commands.Action(command)->shortcuts()) {
            const QString written = key.toString(QKeySequence::PortableText);
            if (desktops.count(written) && !page.at(QStringLiteral("Battle list")).count(written))
                continue;
            EXPECT_TRUE(page.at(QStringLiteral("Battle list")).count(written))
                << written.toStdString() << " is not in the battle list's table";
            if (command != Command::NextStep && command != Command::NewBattle) {
                EXPECT_TRUE(page.at(QStringLiteral("Main window")).count(written))
                    << written.toStdString() << " is not in the main window's table";
            }
        }
    }

    QWidget* nameBox = Item(IDC_ENTRY_NAME);
    nameBox->setFocus();
    QTest::keyClick(nameBox, Qt::Key_L, Qt::ControlModifier);
    CBattleListWindow* list = m_dlg.BattleList().Window();
    ASSERT_NE(list, nullptr);
    QString hint;
    for (const QLabel* label : list->findChildren<QLabel*>()) {
        if (label->text().contains(QChar(0x00b7)))
            hint = label->text();
    }
    ASSERT_FALSE(hint.isEmpty()) << "the list shows no line of keys";
    const std::set<QString> hinted = KeysIn(hint);
    EXPECT_GE(hinted.size(), 10u) << hint.toStdString();
    for (const QString& key : hinted)
        EXPECT_TRUE(page.at(QStringLiteral("Battle list")).count(key))
            << key.toStdString() << ", which the list's hint line names, is not in its table";
}

} // namespace
