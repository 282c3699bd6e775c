/*
 * Shows the battle log in a window of its own, follows the battle and exports the log to a file.
 * The constructor fills the model and then connects to CBattle::changed, so each change passes its
 * log to the model and on to the table, even while the window is hidden. ShowFor() places and
 * shows the window or brings it forward, then goes to the newest row. Export() writes the model's
 * copy, whether asked for by the button or by Ctrl+E.
 */
#include "battle_log/battle_log_window.h"

#include "battle/battle.h"
#include "battle_log/log_export.h"
#include "commands/commands.h"
#include "platform/file_dialog.h"
#include "platform/filled_text.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "platform/placement.h"
#include "roster/snapshot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kNormalWidth = 640;
constexpr int kNormalHeight = 420;
constexpr int kBesideGap = 8;

} // namespace

CBattleLogWindow::CBattleLogWindow(QWidget* mainWindow, const CBattle& battle, const BattleLog& log,
                                   CCommands* commands)
    : QWidget(mainWindow, Qt::Window), m_model(this) {
    setWindowTitle(QCoreApplication::translate("BattleLog", "Vornik - Battle Log"));
    // The main window's end is the program's end; closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_model.Show(log);

    m_pTable = new QTableView(this);
    m_pTable->setModel(&m_model);
    m_pTable->setAccessibleName(QCoreApplication::translate("BattleLog", "Battle log"));
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the buttons instead of walking through its cells.
    m_pTable->setTabKeyNavigation(false);
    m_pTable->setWordWrap(true);
    m_pTable->verticalHeader()->setVisible(false);
    // Wrapped sentences need rows as tall as their text.
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setSectionResizeMode(CBattleLogModel::kRound,
                                                       QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setSectionResizeMode(CBattleLogModel::kTime,
                                                       QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setStretchLastSection(true);

    m_pExport = new QPushButton(QCoreApplication::translate("BattleLog", "&Export..."), this);
    connect(m_pExport, &QPushButton::clicked, this, [this] { Export(); });
    auto* close = new QPushButton(QCoreApplication::translate("BattleLog", "Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pExport);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTable);
    layout->addLayout(buttons);

    // `commands` may be null; the window is then given no undo and redo keys.
    if (commands)
        commands->GiveKeys(this, {Command::Undo, Command::Redo});

    m_followed = connect(&battle, &CBattle::changed, this, [this](const BattleChange& change) {
        // Asked before Show(), which changes the row count: once a row is added, the old last row
        // no longer looks like the newest. Having no current row counts as watching the newest.
        const bool atNewest = !m_pTable->currentIndex().isValid() ||
                              m_pTable->currentIndex().row() == m_model.rowCount() - 1;
        m_model.Show(change.after->log.entries);
        // The newest row stays in sight for those who watch it; the keyboard stays where it
        // was, so a screen reader does not say the step a second time.
        if (atNewest)
            m_pTable->scrollToBottom();
    });
    resize(kNormalWidth, kNormalHeight);
}

CBattleLogWindow::~CBattleLogWindow() {
    // Members are destroyed before the QObject base drops its connections, so the connection is
    // cut first; a change arriving in between would reach a model that is gone.
    disconnect(m_followed);
}

void CBattleLogWindow::ShowFor(QWidget* mainWindow, bool takeKeyboard) {
    // A window coming back from hidden is placed anew at the normal size, so a size the user gave
    // it is not kept.
    if (!isVisible()) {
        if (mainWindow && mainWindow->screen()) {
            const QSize size(kNormalWidth, kNormalHeight);
            setGeometry(LeastCoveringRect(mainWindow->frameGeometry(),
                                          mainWindow->screen()->availableGeometry(), size,
                                          size * 2 / 3, kBesideGap));
        }
        // Qt reads this attribute as the window is shown, so it must be set before show(), and
        // again at each showing because `takeKeyboard` may differ.
        setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
        show();
    } else {
        // A minimized window still counts as visible and lands here; raise() alone would not
        // restore it.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    // This moves the current row to the newest even in a window already open, so later steps are
    // scrolled into sight again. An empty log has no row to go to.
    if (m_model.rowCount() > 0)
        m_pTable->setCurrentIndex(
            m_model.index(m_model.rowCount() - 1, CBattleLogModel::kSentence));
    m_pTable->scrollToBottom();
    if (takeKeyboard) {
        // activateWindow() would do nothing while the main window has the keyboard, as the
        // toolkit counts an owner's windows active with it.
        if (QWindow* window = windowHandle())
            window->requestActivate();
        m_pTable->setFocus(Qt::ShortcutFocusReason);
    }
}

void CBattleLogWindow::Export() {
    // Held in a variable because the dialog gets a bare pointer into it, which must stay valid
    // through DoModal().
    const std::u16string filter = Filled(QCoreApplication::translate(
        "BattleLog", "Plain text (*.txt)|*.txt|Markdown (*.md)|*.md||"));
    CFileDialog dialog(false, u"txt", u"", kOfnOverwritePrompt | kOfnHideReadOnly, filter.c_str());
    if (dialog.DoModal() != IDOK)
        return;
    const std::u16string path = dialog.GetPathName();
    // A returned reason is reported with the file's name, without its folder; with no reason the
    // export ends silently. The log is read after the dialog closes, so it is written as it stands
    // then.
    if (const std::optional<std::u16string> reason = WriteLogFile(path, m_model.Log()))
        MessageBoxReport(
            u"Vornik",
            Filled(QCoreApplication::translate("BattleLog",
                                               "Cannot export the battle log to \"%1\": %2."),
                   QFileInfo(QString::fromStdU16String(path)).fileName().toStdU16String(),
                   *reason));
}

// Keys arrive here when the focused child has not taken them. The modifiers must match exactly, so
// Shift+Escape goes on to QWidget and does not close the window.
void CBattleLogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (event->key() == Qt::Key_E && event->modifiers() == Qt::ControlModifier) {
        Export();
        return;
    }
    QWidget::keyPressEvent(event);
}
