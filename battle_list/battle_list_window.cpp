#include "battle_list/battle_list_window.h"

#include "battle_list/amount_box.h"
#include "battle_list/conditions_editor.h"
#include "battle_list/unit_sentence.h"
#include "battle_list/value_box.h"
#include "commands/commands.h"
#include "commands/window_keys.h"
#include "platform/message_box.h"
#include "platform/placement.h"
#include "platform/settings.h"
#include "roster/roster.h"
#include "screen_reader/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr char kTitle[] = QT_TRANSLATE_NOOP("BattleList", "Vornik - Battle List");
constexpr int kBesideGap = 8;
// The Name column is as wide as the longest name, up to this many average characters; a longer
// name is cut rather than squeezing out the conditions.
constexpr int kNameColumnMaxCharacters = 24;
constexpr int kCellPadding = 16;
constexpr int kSelectionRestMs = 250;
// Where the list's size and place are kept between runs: "x,y,width,height".
constexpr char16_t kGeometryKey[] = u"BattleList/Geometry";

// The keys and what they do, shown under the list; docs/keys.md has each of them, as a test checks.
constexpr char kHint[] = QT_TRANSLATE_NOOP(
    "BattleList", "+ / - damage  \u00b7  D or a digit: damage by an amount, - heals  \u00b7  "
                  "Enter properties  \u00b7  C conditions  \u00b7  "
                  "H hide or show  \u00b7  Delete remove  \u00b7  P portrait  \u00b7  "
                  "R reroll d20  \u00b7  G group, Shift+G ungroup  \u00b7  "
                  "Shift or Ctrl with the arrows, Ctrl+Space, Ctrl+A: several units  \u00b7  "
                  "Space next step  \u00b7  "
                  "Ctrl+N new battle  \u00b7  Ctrl+Z undo  \u00b7  Ctrl+L board");

// Screen readers announce the list as a window of its own, as they do the main window.
QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<CBattleListWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

CBattleListWindow::CBattleListWindow(QWidget* mainWindow, BattleListHandlers handlers)
    : QWidget(mainWindow, Qt::Window), m_handlers(std::move(handlers)), m_model(this) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)factoryInstalled;
    setWindowTitle(QCoreApplication::translate("BattleList", kTitle));
    // The main window's end is the program's end; closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_pStatus = new QLabel(this);
    m_pStatus->setTextFormat(Qt::PlainText);
    // A long line (many conditions ended at once) wraps instead of widening the window across
    // onto the players' screen.
    m_pStatus->setWordWrap(true);
    m_pStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_pTable = new QTableView(this);
    m_pTable->setModel(&m_model);
    m_pTable->setAccessibleName(QCoreApplication::translate("BattleList", "Units"));
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Shift and Ctrl with the arrows, Ctrl+Space and Ctrl+A select several units, which damage,
    // heal, conditions, hiding and removal then take as one step.
    m_pTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setTabKeyNavigation(false);
    // Conditions wrap within their row, so a secret mark at the end of a long list is never cut.
    m_pTable->setWordWrap(true);
    m_pTable->setTextElideMode(Qt::ElideMiddle);
    m_pTable->setIconSize(QSize(CBattleListModel::kPortraitSize, CBattleListModel::kPortraitSize));
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->verticalHeader()->setDefaultSectionSize(CBattleListModel::kPortraitSize + 4);
    m_pTable->verticalHeader()->setMinimumSectionSize(CBattleListModel::kPortraitSize + 4);
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setSectionResizeMode(CBattleListModel::kName,
                                                       QHeaderView::Interactive);
    m_pTable->horizontalHeader()->setSectionResizeMode(CBattleListModel::kConditions,
                                                       QHeaderView::Stretch);
    for (int column :
         {CBattleListModel::kInitiative, CBattleListModel::kDamage, CBattleListModel::kState})
        m_pTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(m_pTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == CBattleListModel::kConditions)
            EditConditions();
        else if (index.column() == CBattleListModel::kShown)
            RunOnSelected(UnitCommand::HideOrShow);
        else
            RunOnSelected(UnitCommand::Properties);
    });
    connect(m_pTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RememberSelection(); });
    // The count is said once the selection rests, not at every row Shift+Down passes.
    m_pSaySelection = new QTimer(this);
    m_pSaySelection->setSingleShot(true);
    m_pSaySelection->setInterval(kSelectionRestMs);
    connect(m_pSaySelection, &QTimer::timeout, this, [this] {
        const int selected = static_cast<int>(m_pTable->selectionModel()->selectedRows().size());
        if (selected > 1)
            Announce(this, QCoreApplication::translate("BattleList", "%n units selected.", nullptr,
                                                       selected)
                               .toStdU16String());
    });
    connect(m_pTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_bRefreshing)
            return;
        RememberSelection();
        UpdateStatus();
        m_pSaySelection->start();
    });

    auto* hint = new QLabel(QCoreApplication::translate("BattleList", kHint), this);
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStatus);
    layout->addWidget(m_pTable, 1);
    layout->addWidget(hint);

    m_pKeys = new CWindowKeys(this);
    const auto key = [](auto... k) { return QList<QKeySequence>{QKeySequence(k)...}; };
    AddAction(QCoreApplication::translate("Commands", "Damage +1"),
              key(Qt::Key_Plus, Qt::Key_Equal), [this] { RunOnAllSelected(UnitsCommand::Damage); });
    AddAction(QCoreApplication::translate("Commands", "Damage -1"), key(Qt::Key_Minus),
              [this] { RunOnAllSelected(UnitsCommand::Heal); });
    AddAction(QCoreApplication::translate("Commands", "Damage or Heal by Amount..."),
              key(Qt::Key_D), [this] { AskAmount(); });
    // A digit opens the same box with itself typed; these keys stay off the menus.
    for (int digit = 0; digit <= 9; ++digit) {
        auto* typed = new QAction(this);
        typed->setShortcut(QKeySequence(Qt::Key_0 + digit));
        connect(typed, &QAction::triggered, this,
                [this, digit] { AskAmount(QString::number(digit)); });
        m_pKeys->Add(typed);
    }
    AddAction(QCoreApplication::translate("Commands", "Properties..."),
              key(Qt::Key_Return, Qt::Key_Enter),
              [this] { RunOnSelected(UnitCommand::Properties); });
    AddAction(QCoreApplication::translate("Commands", "Conditions..."), key(Qt::Key_C),
              [this] { EditConditions(); });
    AddAction(QCoreApplication::translate("Commands", "Hide or Show to the Players"),
              key(Qt::Key_H), [this] { RunOnAllSelected(UnitsCommand::HideOrShow); });
    AddAction(QCoreApplication::translate("Commands", "Remove"), key(Qt::Key_Delete),
              [this] { RunOnAllSelected(UnitsCommand::Remove); });
    AddAction(QCoreApplication::translate("Commands", "Portrait..."), key(Qt::Key_P),
              [this] { RunOnSelected(UnitCommand::Portrait); });
    AddAction(QCoreApplication::translate("Commands", "Detach Portrait"),
              key(Qt::SHIFT | Qt::Key_P), [this] { RunOnSelected(UnitCommand::Detach); });
    AddAction(QCoreApplication::translate("Commands", "Reroll d20"), key(Qt::Key_R),
              [this] { RunOnSelected(UnitCommand::RerollD20); });
    AddAction(QCoreApplication::translate("Commands", "Group Initiative"), key(Qt::Key_G),
              [this] { GroupSelected(true); });
    AddAction(QCoreApplication::translate("Commands", "Ungroup Initiative"),
              key(Qt::SHIFT | Qt::Key_G), [this] { GroupSelected(false); });
    AddAction(QCoreApplication::translate("Commands", "Player Character"), key(Qt::Key_K),
              [this] { RunOnAllSelected(UnitsCommand::PlayerCharacter); });
    AddAction(QCoreApplication::translate("Commands", "Set Maximum..."), key(Qt::Key_M),
              [this] { AskMaximum(); });
    AddAction(QCoreApplication::translate("Commands", "Set Base..."), key(Qt::Key_B),
              [this] { AskBase(); });
    AddAction(QCoreApplication::translate("Commands", "Give the Turn"), key(Qt::Key_T),
              [this] { RunOnSelected(UnitCommand::GiveTurn); });
    m_pSkipDead = new QAction(QCoreApplication::translate("Commands", "Pass Over the Dead"), this);
    m_pSkipDead->setCheckable(true);
    connect(m_pSkipDead, &QAction::triggered, this, [this](bool on) {
        if (m_handlers.skipDead)
            KeepingTheKeyboard([this, on] { m_handlers.skipDead(on); });
    });
    m_pGroupByName = new QAction(
        QCoreApplication::translate("Commands", "Roll once per group of the same name"), this);
    m_pGroupByName->setCheckable(true);
    connect(m_pGroupByName, &QAction::triggered, this, [this](bool on) {
        if (m_handlers.groupByName)
            KeepingTheKeyboard([this, on] { m_handlers.groupByName(on); });
    });
    if (CCommands* commands = m_handlers.commands) {
        // The program's own commands, the very actions of the main window's menu.
        const std::initializer_list<Command> shared = {Command::NextStep,
                                                       Command::NewBattle,
                                                       Command::Undo,
                                                       Command::Redo,
                                                       Command::Save,
                                                       Command::SaveAs,
                                                       Command::Open,
                                                       Command::AddUnitsFromFile,
                                                       Command::PlayerView,
                                                       Command::PreviewPortrait,
                                                       Command::SharePlayerView,
                                                       Command::BattleLog};
        commands->GiveKeys(this, shared);
        for (Command command : shared)
            addAction(commands->Action(command));
        commands->RunAround(
            this, [this](const std::function<void()>& command) { KeepingTheKeyboard(command); });
    }
    // Back to the main window is the one command that means to leave the list.
    AddAction(QCoreApplication::translate("Commands", "Board"), key(Qt::CTRL | Qt::Key_L), [this] {
        if (m_handlers.mainWindow)
            m_handlers.mainWindow();
    });
    // The same actions, with their keys, on the list's context menu.
    m_pTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_pTable->addActions(actions());
    AddMenuBar(*layout);

    resize(kNormalWidth, kNormalHeight);
    BattleChanged();
}

QAction* CBattleListWindow::AddAction(const QString& text, const QList<QKeySequence>& keys,
                                      std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);
    m_pKeys->Add(action);
    return action;
}

void CBattleListWindow::AddMenuBar(QVBoxLayout& layout) {
    // Every command by name, for desktops and users that reach commands through menus.
    const auto byText = [this](const char* text) -> QAction* {
        for (QAction* action : actions())
            if (action->text() == QCoreApplication::translate("Commands", text))
                return action;
        return nullptr;
    };
    const auto fill = [&byText](QMenu* menu, std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            if (!*text)
                menu->addSeparator();
            else if (QAction* action = byText(text))
                menu->addAction(action);
        }
    };
    auto* bar = new QMenuBar(this);
    QMenu* battle = bar->addMenu(QCoreApplication::translate("BattleList", "&Battle"));
    fill(battle, {"Next Step", "Give the Turn", "New Battle", "", "Open..."});
    if (m_handlers.commands) {
        // The main window's own Open Recent, so both always list the same battles.
        QAction* recent = m_handlers.commands->Action(Command::OpenRecent);
        battle->addAction(recent);
        connect(battle, &QMenu::aboutToShow, recent,
                [recent] { recent->setEnabled(recent->menu() && !recent->menu()->isEmpty()); });
    }
    fill(battle, {"Add Units from File...", "Save", "Save As..."});
    battle->addSeparator();
    battle->addAction(m_pGroupByName);
    battle->addAction(m_pSkipDead);
    fill(bar->addMenu(QCoreApplication::translate("BattleList", "&Edit")),
         {"Undo",
          "Redo",
          "",
          "Damage +1",
          "Damage -1",
          "Damage or Heal by Amount...",
          "Properties...",
          "Conditions...",
          "Hide or Show to the Players",
          "Remove",
          "",
          "Portrait...",
          "Detach Portrait",
          "Reroll d20",
          "Group Initiative",
          "Ungroup Initiative",
          "",
          "Player Character",
          "Set Maximum...",
          "Set Base...",
          "",
          "Portrait for New Units..."});
    fill(bar->addMenu(QCoreApplication::translate("BattleList", "&View")),
         {"Player View", "Share Player View", "Battle Log", "Board"});
    if (m_handlers.commands)
        bar->addMenu(QCoreApplication::translate("BattleList", "&Help"))
            ->addAction(m_handlers.commands->Action(Command::About));
    layout.setMenuBar(bar);
}

void CBattleListWindow::ShowFor(QWidget* mainWindow, bool takeKeyboard) {
    if (!isVisible()) {
        if (const std::optional<QRect> kept = KeptGeometry()) {
            setGeometry(*kept);
        } else {
            QScreen* screen = mainWindow->screen();
            const QSize size(kNormalWidth, kNormalHeight);
            setGeometry(LeastCoveringRect(mainWindow->frameGeometry(), screen->availableGeometry(),
                                          size, size * 2 / 3, kBesideGap));
        }
        FitNameColumn();
        setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
        show();
    } else {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    if (takeKeyboard) {
        TakeKeyboard();
        m_pTable->setFocus(Qt::ShortcutFocusReason);
        if (!m_pTable->currentIndex().isValid() && m_model.rowCount() > 0)
            RestoreSelection();
    }
}

void CBattleListWindow::TakeKeyboard() {
    // activateWindow() would do nothing while the main window has the keyboard, as the toolkit
    // counts an owner's windows active with it.
    if (QWindow* window = windowHandle())
        window->requestActivate();
    m_pTable->setFocus(Qt::OtherFocusReason);
}

void CBattleListWindow::BattleChanged(const std::vector<std::u16string>& ended,
                                      const std::vector<std::u16string>& uncounted) {
    m_ended = ended;
    m_uncounted = uncounted;
    m_bRefreshing = true;
    m_model.Refresh();
    m_bRefreshing = false;
    // The rows, and the selection with them, are kept through every change; only a selected unit
    // that has gone needs a row chosen in its place.
    if (SelectionLostAUnit())
        RestoreSelection();
    if (m_pGroupByName)
        m_pGroupByName->setChecked(g_bGroupByName);
    if (m_pSkipDead)
        m_pSkipDead->setChecked(g_bSkipDead);
    UpdateStatus();
    FitNameColumn();
    if (m_pEditor)
        m_pEditor->BattleChanged();
}

void CBattleListWindow::FitNameColumn() {
    const QFontMetrics metrics(m_pTable->font());
    int widest = metrics.horizontalAdvance(
        m_model.headerData(CBattleListModel::kName, Qt::Horizontal).toString());
    for (int row = 0; row < m_model.rowCount(); ++row)
        widest =
            std::max(widest, metrics.horizontalAdvance(
                                 m_model.index(row, CBattleListModel::kName).data().toString()));
    const int cap = metrics.averageCharWidth() * kNameColumnMaxCharacters;
    m_pTable->horizontalHeader()->resizeSection(CBattleListModel::kName,
                                                std::min(widest, cap) +
                                                    CBattleListModel::kPortraitSize + kCellPadding);
}

std::optional<QRect> CBattleListWindow::KeptGeometry() const {
    const QStringList parts =
        QStringView(CSettings().GetString(kGeometryKey)).toString().split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect kept(numbers[0], numbers[1], numbers[2], numbers[3]);
    // A place on a screen that is gone, or a size no screen holds, is not used.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(kept))
            return kept;
    }
    return std::nullopt;
}

void CBattleListWindow::KeepGeometry() {
    const QRect place = geometry();
    const QString text = QStringLiteral("%1,%2,%3,%4")
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height());
    const std::optional<std::u16string> problem =
        CSettings().SetString(kGeometryKey, text.toStdU16String());
    if (problem && !m_bGeometryProblemTold) {
        m_bGeometryProblemTold = true;
        MessageBoxReport(u"Vornik",
                         QCoreApplication::translate(
                             "Messages", "Vornik cannot keep the battle list's size and place: %1.")
                             .arg(QString::fromStdU16String(*problem))
                             .toStdU16String());
    }
}

void CBattleListWindow::hideEvent(QHideEvent* event) {
    // Only the user's own closing: a minimised list keeps where it was.
    if (!event->spontaneous())
        KeepGeometry();
    QWidget::hideEvent(event);
}

void CBattleListWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The selected row took the focus before the window had the keyboard, and a screen reader
    // heard nothing of it: it is said again once the window is active, on opening the list or
    // coming back to it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { SayCurrentRow(); });
}

void CBattleListWindow::SayCurrentRow() {
    const QModelIndex current = m_pTable->currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !m_pTable->hasFocus())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(m_pTable);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focus(m_pTable, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void CBattleListWindow::EditConditions() {
    EditConditions(SelectedUnits());
}

void CBattleListWindow::EditConditions(const std::vector<CUnit*>& units) {
    if (units.empty())
        return;
    KeepingTheKeyboard([this, &units] {
        CConditionsEditor editor(this, units, m_handlers);
        m_pEditor = &editor;
        editor.exec();
    });
}

void CBattleListWindow::KeepingTheKeyboard(const std::function<void()>& command) {
    const bool hadKeyboard = isActiveWindow();
    QPointer<CBattleListWindow> self(this);
    command();
    // A dialog, a question or a message hands the keyboard to the main window as it closes,
    // and a window manager may do so a moment later; the user works in the list and goes on
    // there, on the same row.
    if (!self || !hadKeyboard || !isVisible())
        return;
    TakeKeyboard();
    RestoreSelection();
}

CUnit* CBattleListWindow::SelectedUnit() const {
    const QModelIndex current = m_pTable->currentIndex();
    return current.isValid() ? m_model.UnitAt(current.row()) : nullptr;
}

std::vector<CUnit*> CBattleListWindow::SelectedUnits() const {
    QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<CUnit*> units;
    for (const QModelIndex& row : rows) {
        if (CUnit* unit = m_model.UnitAt(row.row()))
            units.push_back(unit);
    }
    if (units.empty()) {
        if (CUnit* unit = SelectedUnit())
            units.push_back(unit);
    }
    return units;
}

void CBattleListWindow::RunOnAllSelected(UnitsCommand command) {
    const std::vector<CUnit*> units = SelectedUnits();
    if (units.size() == 1) {
        // One unit goes the way of its card's own click, drawing included.
        switch (command) {
        case UnitsCommand::Damage:
            return RunOnSelected(UnitCommand::Damage);
        case UnitsCommand::Heal:
            return RunOnSelected(UnitCommand::Heal);
        case UnitsCommand::HideOrShow:
            return RunOnSelected(UnitCommand::HideOrShow);
        case UnitsCommand::Remove:
            return RunOnSelected(UnitCommand::Remove);
        case UnitsCommand::Group:
        case UnitsCommand::Ungroup:
        case UnitsCommand::PlayerCharacter:
            break;
        }
    }
    if (units.empty() || !m_handlers.units)
        return;
    // The units that take the removed ones' slots are not what the user chose.
    if (command == UnitsCommand::Remove)
        m_selectedOthers.clear();
    KeepingTheKeyboard([this, command, &units] { m_handlers.units(command, units); });
    // A question answered No left the rows as they were.
    RememberSelection();
}

void CBattleListWindow::GroupSelected(bool group) {
    const std::vector<CUnit*> units = SelectedUnits();
    if (group && units.size() < 2) {
        Announce(this, QCoreApplication::translate("BattleList",
                                                   "Select two or more units to group them.")
                           .toStdU16String());
        return;
    }
    RunOnAllSelected(group ? UnitsCommand::Group : UnitsCommand::Ungroup);
}

void CBattleListWindow::AskAmount(const QString& typed) {
    const std::vector<CUnit*> units = SelectedUnits();
    if (units.empty() || !m_handlers.damageAmount)
        return;
    const int count = static_cast<int>(units.size());
    const QString who = units.size() == 1
                            ? UnitName(*units.front())
                            : QCoreApplication::translate("BattleList", "%n units", nullptr, count);
    KeepingTheKeyboard([this, &who, &typed] {
        CAmountBox box(this, who, typed);
        if (box.exec() != QDialog::Accepted)
            return;
        // The dialog ran the event loop, in which nothing changes the battle; the units are
        // taken again all the same, as the rows now show them.
        const std::vector<CUnit*> now = SelectedUnits();
        if (!now.empty())
            m_handlers.damageAmount(now, box.Amount());
    });
}

void CBattleListWindow::AskMaximum() {
    AskValue(QCoreApplication::translate("BattleList", "Maximum - %1"),
             QCoreApplication::translate("BattleList", "&Maximum damage (0 for none):"),
             m_handlers.setMaximum);
}

void CBattleListWindow::AskBase() {
    AskValue(QCoreApplication::translate("BattleList", "Base - %1"),
             QCoreApplication::translate("BattleList", "&Base initiative:"), m_handlers.setBase);
}

void CBattleListWindow::AskValue(const QString& title, const QString& label, const SetValue& set) {
    const std::vector<CUnit*> units = SelectedUnits();
    if (units.empty() || !set)
        return;
    const int count = static_cast<int>(units.size());
    const QString who = units.size() == 1
                            ? UnitName(*units.front())
                            : QCoreApplication::translate("BattleList", "%n units", nullptr, count);
    KeepingTheKeyboard([this, &title, &label, &who, &set] {
        CValueBox box(this, title.arg(who), label);
        if (box.exec() != QDialog::Accepted)
            return;
        const std::vector<CUnit*> now = SelectedUnits();
        if (!now.empty())
            set(now, box.Value());
    });
}

void CBattleListWindow::SelectSlot(int slot) {
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.index(row, 0).data(CBattleListModel::kSlotRole).toInt() == slot) {
            // The view's own call would read the keys held now: Ctrl would toggle the row.
            m_pTable->selectionModel()->setCurrentIndex(m_model.index(row, 0),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
            return;
        }
    }
}

void CBattleListWindow::RunOnSelected(UnitCommand command) {
    CUnit* unit = SelectedUnit();
    if (!unit || !m_handlers.unit)
        return;
    KeepingTheKeyboard([this, command, unit] { m_handlers.unit(command, *unit); });
}

void CBattleListWindow::RememberSelection() {
    if (m_bRefreshing)
        return;
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid())
        return;
    m_nSelectedSerial = current.data(CBattleListModel::kSerialRole).toULongLong();
    m_nSelectedSlot = current.data(CBattleListModel::kSlotRole).toInt();
    m_selectedOthers.clear();
    const QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    if (rows.size() < 2)
        return;
    for (const QModelIndex& row : rows) {
        if (row.row() != current.row())
            m_selectedOthers.emplace_back(row.data(CBattleListModel::kSerialRole).toULongLong(),
                                          row.data(CBattleListModel::kSlotRole).toInt());
    }
}

bool CBattleListWindow::SelectionLostAUnit() const {
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid())
        return m_model.rowCount() > 0;
    if (current.data(CBattleListModel::kSerialRole).toULongLong() != m_nSelectedSerial)
        return true;
    const QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    return rows.size() != static_cast<qsizetype>(m_selectedOthers.size()) + 1;
}

void CBattleListWindow::RestoreSelection() {
    const int rows = m_model.rowCount();
    if (rows == 0)
        return;
    int row = m_model.RowOfSerial(m_nSelectedSerial);
    if (row < 0 && m_nSelectedSlot < 0) {
        row = 0;
    } else if (row < 0) {
        // A unit made again by undo or redo, or one removed: the unit in its card slot now, else
        // the last card.
        const CUnit* unit = g_bySlot[std::min(m_nSelectedSlot, g_nUnits - 1)];
        row = static_cast<int>(std::find(g_byIni, g_byIni + g_nUnits, unit) - g_byIni);
    }
    // Moving the current row and selecting rows tell the selection at every move; it is
    // remembered once, as it ends.
    m_bRefreshing = true;
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid() || current.row() != row)
        m_pTable->selectionModel()->setCurrentIndex(
            m_model.index(row, current.isValid() ? current.column() : 0),
            QItemSelectionModel::NoUpdate);
    // Explicit selection commands: the view's own would read the keys held now, and Ctrl, still
    // down after Ctrl+Z, would toggle rows.
    if (m_selectedOthers.empty()) {
        m_pTable->selectionModel()->select(
            m_model.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_bRefreshing = false;
        RememberSelection();
        return;
    }
    // Several units: each by serial, else the unit that took its card slot.
    QItemSelection selection;
    const auto add = [&selection, this](int r) {
        selection.select(m_model.index(r, 0), m_model.index(r, CBattleListModel::kColumnCount - 1));
    };
    add(row);
    for (const auto& [serial, slot] : m_selectedOthers) {
        int other = m_model.RowOfSerial(serial);
        if (other < 0 && slot >= 0 && slot < g_nUnits)
            other =
                static_cast<int>(std::find(g_byIni, g_byIni + g_nUnits, g_bySlot[slot]) - g_byIni);
        if (other >= 0)
            add(other);
    }
    m_pTable->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_bRefreshing = false;
    RememberSelection();
}

void CBattleListWindow::UpdateStatus() {
    const QString count = QCoreApplication::translate("BattleList", "%n units", nullptr, g_nUnits);
    QString status =
        QCoreApplication::translate("BattleList", "Round %1. %2").arg(g_nRound).arg(count);
    if (g_nUnits > 0)
        status += QStringLiteral(". ") + TurnSentence();
    const auto list = [](const std::vector<std::u16string>& names) {
        QStringList texts;
        for (const std::u16string& name : names)
            texts << QStringView(name).toString();
        return texts.join(QStringLiteral(", "));
    };
    // Each a sentence of its own, after those before it.
    if (!m_ended.empty())
        status += u' ' + QCoreApplication::translate("BattleList", "Ended: %1.").arg(list(m_ended));
    if (!m_uncounted.empty())
        status += u' ' + QCoreApplication::translate("BattleList", "No longer counted: %1.")
                             .arg(list(m_uncounted));
    const auto selected = m_pTable->selectionModel()->selectedRows().size();
    if (selected > 1)
        status += u' ' + QCoreApplication::translate("BattleList", "%1 selected.").arg(selected);
    // A screen reader hears this line change when the turn passes.
    m_pStatus->setText(status);
}
