#include "battle_list/battle_list_window.h"

#include "battle_list/conditions_editor.h"
#include "battle_list/unit_sentence.h"
#include "commands/commands.h"
#include "commands/window_keys.h"
#include "platform/message_box.h"
#include "platform/placement.h"
#include "platform/settings.h"
#include "roster/roster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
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

constexpr char kTitle[] = "Vornik - Battle List";
constexpr int kBesideGap = 8;
// The Name column is as wide as the longest name, up to this many average characters; a longer
// name is cut rather than squeezing out the conditions.
constexpr int kNameColumnMaxCharacters = 24;
constexpr int kCellPadding = 16;
// Where the list's size and place are kept between runs: "x,y,width,height".
constexpr char16_t kGeometryKey[] = u"BattleList/Geometry";

// The keys and what they do, shown under the list; the same keys are in the README.
constexpr char kHint[] = "+ / - damage  \u00b7  Enter properties  \u00b7  C conditions  \u00b7  "
                         "H hide or show  \u00b7  Delete remove  \u00b7  P portrait  \u00b7  "
                         "R reroll d20  \u00b7  Space next step  \u00b7  "
                         "Ctrl+N new battle  \u00b7  Ctrl+Z undo  \u00b7  Ctrl+L board";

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
    setWindowTitle(QString::fromUtf8(kTitle));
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
    m_pTable->setAccessibleName(QStringLiteral("Units"));
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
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

    auto* hint = new QLabel(QString::fromUtf8(kHint), this);
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStatus);
    layout->addWidget(m_pTable, 1);
    layout->addWidget(hint);

    m_pKeys = new CWindowKeys(this);
    const auto key = [](auto... k) { return QList<QKeySequence>{QKeySequence(k)...}; };
    AddAction(QStringLiteral("Damage +1"), key(Qt::Key_Plus, Qt::Key_Equal),
              [this] { RunOnSelected(UnitCommand::Damage); });
    AddAction(QStringLiteral("Damage -1"), key(Qt::Key_Minus),
              [this] { RunOnSelected(UnitCommand::Heal); });
    AddAction(QStringLiteral("Properties..."), key(Qt::Key_Return, Qt::Key_Enter),
              [this] { RunOnSelected(UnitCommand::Properties); });
    AddAction(QStringLiteral("Conditions..."), key(Qt::Key_C), [this] { EditConditions(); });
    AddAction(QStringLiteral("Hide or Show to the Players"), key(Qt::Key_H),
              [this] { RunOnSelected(UnitCommand::HideOrShow); });
    AddAction(QStringLiteral("Remove"), key(Qt::Key_Delete),
              [this] { RunOnSelected(UnitCommand::Remove); });
    AddAction(QStringLiteral("Portrait..."), key(Qt::Key_P),
              [this] { RunOnSelected(UnitCommand::Portrait); });
    AddAction(QStringLiteral("Detach Portrait"), key(Qt::SHIFT | Qt::Key_P),
              [this] { RunOnSelected(UnitCommand::Detach); });
    AddAction(QStringLiteral("Reroll d20"), key(Qt::Key_R),
              [this] { RunOnSelected(UnitCommand::RerollD20); });
    if (CCommands* commands = m_handlers.commands) {
        // The program's own commands, the very actions of the main window's menu.
        const std::initializer_list<Command> shared = {
            Command::NextStep,   Command::NewBattle,      Command::Undo, Command::Redo,
            Command::Save,       Command::SaveAs,         Command::Open, Command::AddUnitsFromFile,
            Command::PlayerView, Command::PreviewPortrait};
        commands->GiveKeys(this, shared);
        for (Command command : shared)
            addAction(commands->Action(command));
        commands->RunAround(
            this, [this](const std::function<void()>& command) { KeepingTheKeyboard(command); });
    }
    // Back to the main window is the one command that means to leave the list.
    AddAction(QStringLiteral("Board"), key(Qt::CTRL | Qt::Key_L), [this] {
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
            if (action->text() == QLatin1String(text))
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
    QMenu* battle = bar->addMenu(QStringLiteral("&Battle"));
    fill(battle, {"Next Step", "New Battle", "", "Open..."});
    if (m_handlers.commands) {
        // The main window's own Open Recent, so both always list the same battles.
        QAction* recent = m_handlers.commands->Action(Command::OpenRecent);
        battle->addAction(recent);
        connect(battle, &QMenu::aboutToShow, recent,
                [recent] { recent->setEnabled(recent->menu() && !recent->menu()->isEmpty()); });
    }
    fill(battle, {"Add Units from File...", "Save", "Save As..."});
    fill(bar->addMenu(QStringLiteral("&Edit")),
         {"Undo", "Redo", "", "Damage +1", "Damage -1", "Properties...", "Conditions...",
          "Hide or Show to the Players", "Remove", "", "Portrait...", "Detach Portrait",
          "Reroll d20", "", "Portrait for New Units..."});
    fill(bar->addMenu(QStringLiteral("&View")), {"Player View", "Board"});
    if (m_handlers.commands)
        bar->addMenu(QStringLiteral("&Help"))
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

void CBattleListWindow::BattleChanged(const std::vector<std::u16string>& ended) {
    m_bRefreshing = true;
    m_model.Refresh();
    m_bRefreshing = false;
    RestoreSelection();
    UpdateStatus(ended);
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
        MessageBox(u"Vornik",
                   u"Vornik cannot keep the battle list's size and place: " + *problem + u".",
                   MessageBoxButtons::Ok);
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
    if (CUnit* unit = SelectedUnit())
        return {unit};
    return {};
}

void CBattleListWindow::SelectSlot(int slot) {
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.index(row, 0).data(CBattleListModel::kSlotRole).toInt() == slot) {
            m_pTable->setCurrentIndex(m_model.index(row, 0));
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
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid() || current.row() != row)
        m_pTable->setCurrentIndex(m_model.index(row, current.isValid() ? current.column() : 0));
    m_pTable->selectRow(row);
    RememberSelection();
}

void CBattleListWindow::UpdateStatus(const std::vector<std::u16string>& ended) {
    const QString count =
        g_nUnits == 1 ? QStringLiteral("1 unit") : QStringLiteral("%1 units").arg(g_nUnits);
    QString status = QStringLiteral("Round %1. ").arg(g_nRound) + count;
    if (g_nUnits > 0)
        status += QStringLiteral(". ") + TurnSentence();
    if (!ended.empty()) {
        QStringList names;
        for (const std::u16string& name : ended)
            names << QStringView(name).toString();
        status += QStringLiteral(" Ended: ") + names.join(QStringLiteral(", ")) + u'.';
    }
    // A screen reader hears this line change when the turn passes.
    m_pStatus->setText(status);
}
