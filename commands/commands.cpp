/*
 * Builds one QAction per command from a fixed table and passes each trigger, from a menu or a key,
 * to the owner's run function. GiveKeys attaches a CWindowKeys to a window; its callback notes
 * that window in keySource and triggers the action. Impl::Triggered then reads keySource to tell
 * key from menu and to find the window whose wrapper, if any, goes around the run.
 */
#include "commands/commands.h"

#include "commands/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <array>
#include <map>
#include <utility>

namespace {

// Holds only while About is the last enumerator: its value 15 gives 16 commands. One added after
// it would index past the end of the actions array.
constexpr int kCommandCount = static_cast<int>(Command::About) + 1;

struct Definition {
    Command command;
    const char* text;
    // The program's own keys, the first of them the one menus show; the desktop's standard keys
    // for the same command are added after them.
    QList<QKeySequence> keys;
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
};

// Own keys stay in front and duplicates are dropped: where the desktop also binds Save to Ctrl+S,
// the list still holds Ctrl+S once.
QList<QKeySequence> KeysOf(const Definition& definition) {
    QList<QKeySequence> keys = definition.keys;
    if (definition.standard != QKeySequence::UnknownKey)
        for (const QKeySequence& key : QKeySequence::keyBindings(definition.standard))
            if (!keys.contains(key))
                keys.append(key);
    return keys;
}

// Rows may stand in any order, since the constructor files each action under its command's value.
// A missing row would be zero-filled, so it would pass for PlayerView and leave its own command's
// action null. The texts are only marked here; the constructor translates them.
const std::array<Definition, kCommandCount>& Definitions() {
    static const std::array<Definition, kCommandCount> definitions = {{
        {Command::PlayerView,
         QT_TRANSLATE_NOOP("Commands", "Player View"),
         {QKeySequence(Qt::Key_F5)}},
        {Command::SharePlayerView,
         QT_TRANSLATE_NOOP("Commands", "Share Player View"),
         {QKeySequence(Qt::CTRL | Qt::Key_F5)}},
        {Command::BattleList,
         QT_TRANSLATE_NOOP("Commands", "Battle List"),
         {QKeySequence(Qt::CTRL | Qt::Key_L)}},
        {Command::BattleLog,
         QT_TRANSLATE_NOOP("Commands", "Battle Log"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
        {Command::Save,
         QT_TRANSLATE_NOOP("Commands", "Save"),
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         QKeySequence::Save},
        {Command::SaveAs,
         QT_TRANSLATE_NOOP("Commands", "Save As..."),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         QKeySequence::SaveAs},
        {Command::Open,
         QT_TRANSLATE_NOOP("Commands", "Open..."),
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         QKeySequence::Open},
        {Command::OpenRecent, QT_TRANSLATE_NOOP("Commands", "Open Recent"), {}},
        {Command::AddUnitsFromFile,
         QT_TRANSLATE_NOOP("Commands", "Add Units from File..."),
         {QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {Command::Undo,
         QT_TRANSLATE_NOOP("Commands", "Undo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         QKeySequence::Undo},
        {Command::Redo,
         QT_TRANSLATE_NOOP("Commands", "Redo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         QKeySequence::Redo},
        {Command::NextStep,
         QT_TRANSLATE_NOOP("Commands", "Next Step"),
         {QKeySequence(Qt::Key_Space)}},
        {Command::NewBattle,
         QT_TRANSLATE_NOOP("Commands", "New Battle"),
         {QKeySequence(Qt::CTRL | Qt::Key_N)},
         QKeySequence::New},
        {Command::PreviewPortrait,
         QT_TRANSLATE_NOOP("Commands", "Portrait for New Units..."),
         {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {Command::GiveTurn,
         QT_TRANSLATE_NOOP("Commands", "Give the Turn to the Selected Unit"),
         {}},
        {Command::About, QT_TRANSLATE_NOOP("Commands", "&About Vornik..."), {}},
    }};
    return definitions;
}

} // namespace

// Being a QObject, it owns the actions and ends its connections when it goes. A CWindowKeys
// belongs to its window instead and may outlive it, but forgets each action as that is destroyed.
struct CCommands::Impl : QObject {
    Run run;
    std::array<QAction*, kCommandCount> actions{};
    // By window; a window that goes is forgotten as it goes, when it is no longer a widget.
    std::map<const QObject*, CWindowKeys*> keys;
    std::map<const QObject*, Around> arounds;
    // The window whose key started the running command; null for one chosen from a menu.
    QPointer<QWidget> keySource;

    // An entry in either map means the window is already connected, so this has to run before an
    // entry is added.
    void Watch(QWidget* window) {
        if (keys.count(window) || arounds.count(window))
            return;
        QObject::connect(window, &QObject::destroyed, this, [this](QObject* gone) {
            keys.erase(gone);
            arounds.erase(gone);
        });
    }

    CWindowKeys& KeysOf(QWidget* window) {
        Watch(window);
        // Indexing inserts a null entry for a new window, which the next lines fill; a second call
        // finds the same object.
        CWindowKeys*& windowKeys = keys[window];
        if (!windowKeys) {
            windowKeys = new CWindowKeys(window, [this, window](QAction* action) {
                // Set first because trigger() emits its signal at once, so Triggered runs before
                // the next line.
                keySource = window;
                action->trigger();
                keySource = nullptr;
            });
        }
        return *windowKeys;
    }

    void Triggered(Command command) {
        const bool byKey = keySource;
        // A menu choice counts for the active window; with none active, no wrapper is found and
        // the command runs bare.
        QWidget* from = byKey ? keySource.data() : QApplication::activeWindow();
        // Cleared before the command runs, so that a menu command started while this one is still
        // running, say from a dialog's event loop, is not taken for a key.
        keySource = nullptr;
        const auto around = arounds.find(from);
        if (around == arounds.end()) {
            run(command, byKey);
            return;
        }
        // The wrapper may outlive this call's map entry, if the command closes its window.
        const Around wrap = around->second;
        wrap([this, command, byKey] { run(command, byKey); });
    }
};

CCommands::CCommands(Run run) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->run = std::move(run);
    for (const Definition& definition : Definitions()) {
        auto* action =
            new QAction(QCoreApplication::translate("Commands", definition.text), m_pImpl.get());
        action->setShortcuts(KeysOf(definition));
        action->setShortcutContext(Qt::WindowShortcut);
        const Command command = definition.command;
        QObject::connect(action, &QAction::triggered, m_pImpl.get(),
                         [impl = m_pImpl.get(), command] { impl->Triggered(command); });
        m_pImpl->actions[static_cast<int>(command)] = action;
    }
}

CCommands::~CCommands() = default;

QAction* CCommands::Action(Command command) const {
    return m_pImpl->actions[static_cast<int>(command)];
}

std::u16string CCommands::Text(Command command) const {
    return Action(command)->text().toStdU16String();
}

void CCommands::SetText(Command command, const std::u16string& text) {
    Action(command)->setText(QString::fromStdU16String(text));
}

// A disabled command's key is not matched by CWindowKeys, so the press goes on to the focused
// control.
void CCommands::SetEnabled(Command command, bool enabled) {
    Action(command)->setEnabled(enabled);
}

void CCommands::SetMenu(Command command, QMenu* menu) {
    Action(command)->setMenu(menu);
}

void CCommands::GiveKeys(QWidget* window, std::initializer_list<Command> commands) {
    CWindowKeys& keys = m_pImpl->KeysOf(window);
    for (Command command : commands)
        keys.Add(Action(command));
}

// A second call for the same window replaces its wrapper.
void CCommands::RunAround(QWidget* window, Around around) {
    m_pImpl->Watch(window);
    m_pImpl->arounds[window] = std::move(around);
}
