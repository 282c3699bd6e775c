/*
 * Builds a dialog's window and child widgets from a template and turns widget signals, keys and
 * system commands into messages. DoModal and Create share Initialise, which builds the window
 * before OnInitDialog runs, since data exchange and focus need the widgets. A control with an id
 * has a wrapper owned by m_items; Bind puts a caller's object in front of it through m_bound.
 * Messages go through Dispatch to the message map, so a closing request ends up as IDCANCEL
 * whether it came from Escape or the system menu. m_bEnded and m_nEndResult carry a result given
 * before the modal loop starts.
 */
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/button.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/edit.h"
#include "platform/icon_data.h"
#include "platform/menu.h"
#include "platform/scroll_bar.h"
#include "platform/static.h"
#include "platform/surface_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtMath>

#include <vector>

namespace {

// Controls with this id get no entry in m_items, so GetDlgItem cannot find them and Tab skips
// them.
constexpr int kNoControlId = -1;

// The template's texts are the untranslated ones, so that one template serves every language.
QString Translated(const DialogTemplate& dialog, const std::u16string& text) {
    const QString written = QString::fromStdU16String(text);
    if (!dialog.translationContext || written.isEmpty())
        return written;
    // The UTF-8 form of the template's text is the lookup key; Qt returns that same text when it
    // has no translation for it.
    return QCoreApplication::translate(dialog.translationContext, written.toUtf8().constData());
}

QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

Qt::WindowFlags FlagsFor(unsigned style) {
    // CustomizeWindowHint turns off Qt's default title bar buttons, so the ones added below follow
    // the style bits.
    Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    flags |= (style & kModalFrame) ? Qt::Dialog : Qt::Window;
    if (style & kSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & kMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & kMaximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

Qt::FocusPolicy FocusFor(const ControlTemplate& control) {
    // Without kTabStop a control can still take the focus by a click. MoveFocus tests the same
    // bit, so the two agree on what Tab reaches.
    return (control.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

Qt::Alignment AlignmentFor(const ControlTemplate& control) {
    return ((control.style & kCentre) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(dialogTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

// The map is built at the first call and then shared by all dialogs. Enter, Escape and buttons
// with the ids IDOK and IDCANCEL send the same commands, so these two entries serve them all.
const MessageMap& CDialog::GetMessageMap() const {
    static const MessageMap map{&CWnd::GetMessageMap(),
                                {
                                    MapCommand<CDialog>(IDOK, &CDialog::OnOK),
                                    MapCommand<CDialog>(IDCANCEL, &CDialog::OnCancel),
                                    MapSysCommand<CDialog>(&CDialog::OnSysCommand),
                                    MapPaint<CDialog>(&CDialog::OnPaint),
                                }};
    return map;
}

// Returns IDCANCEL when a window already exists or cannot be set up, so a caller cannot tell these
// cases from a cancelled dialog.
int CDialog::DoModal() {
    if (m_pWindow || !Initialise())
        return IDCANCEL;
    // If OnInitDialog called EndDialog, done() has already run and exec() would start a loop that
    // nothing ends. The stored result is returned instead: EndDialog(IDOK) in OnInitDialog gives
    // IDOK without the window being shown.
    const int result = m_bEnded ? m_nEndResult : m_pWindow->exec();
    DestroyWindow();
    return result;
}

bool CDialog::Create() {
    if (m_pWindow)
        return true;
    if (!Initialise())
        return false;
    // A dialog that ended itself in OnInitDialog stays unshown, though Create still returns true
    // and the window exists.
    if (!m_bEnded)
        m_pWindow->show();
    return true;
}

bool CDialog::Initialise() {
    if (!BuildWindow())
        return false;
    // Cleared before OnInitDialog, so that an EndDialog made in there is remembered, while one
    // from an earlier run is forgotten.
    m_bEnded = false;
    const bool focusFirst = OnInitDialog();
    // OnInitDialog is open to overriding code that may destroy the window, so it is tested again
    // before the focus is moved.
    if (!m_pWindow)
        return false;
    if (focusFirst)
        MoveFocus(/*forward=*/true);
    return true;
}

// The lookup tables are emptied before the window goes, so GetDlgItem returns null while the
// widgets are being destroyed. Calling this without a window does no harm, as deleting a null
// pointer does nothing.
void CDialog::DestroyWindow() {
    m_bound.clear();
    m_items.clear();
    delete m_pWindow.data();
}

void CDialog::EndDialog(int result) {
    // Recorded before done(), because DoModal reads these two when the modal loop has not started
    // yet.
    m_bEnded = true;
    m_nEndResult = result;
    if (m_pWindow)
        m_pWindow->done(result);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (!m_pWindow)
        return false;
    // A count rather than a flag: if DoDataExchange calls UpdateData again, the inner call's end
    // leaves the outer exchange still marked. The edit and button handlers check IsExchanging and
    // send no notifications meanwhile.
    ++m_nExchangeDepth;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    --m_nExchangeDepth;
    return true;
}

// A bound object comes first, because Bind leaves the dialog's own wrapper for the same id in
// m_items. Null means that neither table has the id.
CWnd* CDialog::GetDlgItem(int id) {
    const auto bound = m_bound.find(id);
    if (bound != m_bound.end())
        return bound->second;
    const auto item = m_items.find(id);
    return item == m_items.end() ? nullptr : item->second.get();
}

// Does nothing for a control that is already bound or an id the template lacks, so repeated calls
// are harmless. The dialog keeps a plain pointer and takes no ownership: the control must live as
// long as GetDlgItem may return it.
void CDialog::Bind(int id, CWnd& control) {
    if (control.IsBound())
        return;
    const auto item = m_items.find(id);
    if (item == m_items.end())
        return;
    control.Attach(item->second->Widget(), id);
    m_bound[id] = &control;
}

// The result goes to Initialise: true moves the focus to a tab stop, while an override that sets
// the focus itself returns false to keep it there.
bool CDialog::OnInitDialog() {
    UpdateData(/*saveAndValidate=*/false);
    return true;
}

void CDialog::OnOK() {
    // The controls are read before EndDialog, as DoModal destroys the window once its loop ends
    // and UpdateData then has nothing to read.
    UpdateData(/*saveAndValidate=*/true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

// Returns true when the key has been dealt with here and false when it has not, as for Ctrl+Tab or
// Alt+Enter.
bool CDialog::PreTranslateMessage(const KeyMessage& message) {
    const bool plain = !message.shift && !message.control && !message.alt;
    switch (message.key) {
    case VirtualKey::Tab:
    case VirtualKey::BackTab:
        if (message.control || message.alt)
            return false;
        // Backward movement arrives either as BackTab or as Tab with Shift held; both give false
        // here.
        MoveFocus(message.key == VirtualKey::Tab && !message.shift);
        return true;
    case VirtualKey::Return: {
        if (message.alt)
            return false;
        // Only a focused push button takes Enter for itself. A check box is no QPushButton, so
        // Enter on it, as in an edit field, sends IDOK.
        auto* button = m_pWindow ? qobject_cast<QPushButton*>(m_pWindow->focusWidget()) : nullptr;
        if (button) {
            button->click();
            return true;
        }
        Message command;
        command.controlId = IDOK;
        Dispatch(command);
        return true;
    }
    case VirtualKey::Escape: {
        Message command;
        command.controlId = IDCANCEL;
        Dispatch(command);
        return true;
    }
    case VirtualKey::F1:
        // Help with a modifier means nothing here, and must not reach the toolkit's own
        // context help either.
        if (plain)
            SendHelp();
        return true;
    case VirtualKey::Space:
        if (!message.alt || message.control || message.shift)
            return false;
        if (m_pWindow)
            m_pWindow->PopupSystemMenu();
        return true;
    case VirtualKey::F4: {
        if (!message.alt || message.control || message.shift)
            return false;
        // Alt+F4 is sent as the close system command, which OnSysCommand turns into IDCANCEL, so
        // it ends the dialog the same way as Escape.
        Message close;
        close.id = MessageId::SysCommand;
        close.sysCommand = kScClose;
        Dispatch(close);
        return true;
    }
    case VirtualKey::Other:
        return false;
    }
    return false;
}

CMenu* CDialog::GetSystemMenu(bool /*revert*/) {
    return m_pWindow ? m_pWindow->SystemMenu() : nullptr;
}

void CDialog::InvalidateRect(const CRect* rect, bool erase) {
    CWnd::InvalidateRect(rect, erase);
    SchedulePaint();
}

void CDialog::Dispatch(Message& message) {
    if (OnCmdMsg(message))
        return;
    // Commands nobody in the dialog handles go on to the application object, as the main
    // window has no owner to pass them to.
    CWinApp* app = AfxGetApp();
    if (message.id == MessageId::Command && app && app->m_pMainWnd == this)
        app->OnCmdMsg(message);
}

// Gathers invalidations into one paint: ten calls before the event loop runs again queue a single
// RunPendingPaint.
void CDialog::SchedulePaint() {
    if (!m_pWindow || m_bPaintPending)
        return;
    m_bPaintPending = true;
    // The window is the call's context object, so Qt drops the queued call if the window is
    // destroyed first and the captured dialog pointer is not used after that.
    QMetaObject::invokeMethod(
        m_pWindow.data(), [this] { RunPendingPaint(); }, Qt::QueuedConnection);
}

void CDialog::RunPendingPaint() {
    if (!m_bPaintPending)
        return;
    // Cleared before the message is sent, so that a paint handler which invalidates again gets a
    // further paint.
    m_bPaintPending = false;
    Message paint;
    paint.id = MessageId::Paint;
    Dispatch(paint);
}

void CDialog::OnSysCommand(unsigned id, long /*param*/) {
    if (!m_pWindow)
        return;
    switch (id & kSysCommandMask) {
    // Sent as a command instead of calling EndDialog, so a derived dialog that handles IDCANCEL
    // decides whether it closes.
    case kScClose: {
        Message cancel;
        cancel.controlId = IDCANCEL;
        Dispatch(cancel);
        return;
    }
    case kScMinimize:
        // The command can arrive although the title bar has no such button, so the style is
        // checked here too.
        if (m_template.style & kMinimizeBox)
            m_pWindow->showMinimized();
        return;
    case kScMaximize:
        if (m_template.style & kMaximizeBox)
            m_pWindow->showMaximized();
        return;
    case kScRestore:
        m_pWindow->showNormal();
        return;
    case kScKeyMenu:
        m_pWindow->PopupSystemMenu();
        return;
    default:
        return;
    }
}

void CDialog::OnPaint() {
    // The dialog's face is its retained pixels, which the toolkit shows as they are.
}

bool CDialog::BuildWindow() {
    QWidget* parent = m_pParentWnd ? m_pParentWnd->Widget() : nullptr;
    // While a modal dialog is open, Qt blocks input to windows that are not below it. A dialog
    // without a parent is therefore placed under the active modal one, and under the active window
    // only when there is none.
    if (!parent)
        parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    const QSize clientSize(DialogUnitsToPixels(m_template.width, m_template.unitX),
                           DialogUnitsToPixels(m_template.height, m_template.unitY));
    auto* window = new DialogWindow(this, parent, FlagsFor(m_template.style), clientSize,
                                    /*keepSize=*/true);
    // Set before the controls are made, because CreateControl takes its parent window from
    // m_pWindow.
    m_pWindow = window;
    Attach(window, 0);
    window->setWindowTitle(Translated(m_template, m_template.caption));
    window->setFont(DialogFont(m_template.fontFace, m_template.fontPointSize));
    // Only a dialog that answers drags sees them; the others stay closed to drops, as before.
    Message dragOver;
    dragOver.id = MessageId::DragOver;
    window->setAcceptDrops(GetMessageMap().Find(dragOver) != nullptr);
    if (m_template.style & kModalFrame)
        window->setFixedSize(clientSize);
    if (m_template.style & kSysMenu)
        window->CreateSystemMenu(m_template.style & kMaximizeBox);
    std::vector<QWidget*> created;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control);
        widget->setGeometry(ToQRect(ToPixels(m_template, control)));
        widget->setProperty("controlId", control.id);
        if (!control.accessibleName.empty())
            widget->setAccessibleName(Translated(m_template, control.accessibleName));
        // Qt shows children together with their parent unless they were hidden explicitly, so this
        // keeps the control hidden when the window appears.
        if (control.style & kHidden)
            widget->setVisible(false);
        window->WatchKeys(widget);
        // Template order matters for the stacking pass below: lowering A, B and C in turn leaves C
        // at the bottom and A on top.
        created.push_back(widget);
    }
    // The first control of the template lies on top, as dialogs stack their controls.
    for (QWidget* widget : created)
        widget->lower();
    return true;
}

// Makes the widget, which the window owns as its Qt parent, and a matching wrapper, which goes
// into m_items. The caller sets geometry and visibility.
QWidget* CDialog::CreateControl(const ControlTemplate& control) {
    DialogWindow* window = m_pWindow.data();
    const QString text = Translated(m_template, control.text);
    const int id = control.id;
    std::unique_ptr<CWnd> item;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Edit: {
        auto* edit = new EditWidget(window, control.style & kDigitsOnly);
        edit->setAlignment(AlignmentFor(control));
        edit->setReadOnly(control.style & kReadOnly);
        // Zero or less means that the template sets no limit, and Qt's default stays.
        if (control.maxLength > 0)
            edit->setMaxLength(control.maxLength);
        edit->setFrame(control.style & kBorder);
        edit->setFocusPolicy(FocusFor(control));
        // textChanged also fires when code sets the text, so without the check below UpdateData
        // would report its own writes as the user's edits.
        QObject::connect(edit, &QLineEdit::textChanged, window, [this, id] {
            if (IsExchanging())
                return;
            Message change;
            change.controlId = id;
            change.code = Notification::Change;
            Dispatch(change);
        });
        widget = edit;
        item = std::make_unique<CEdit>();
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::AutoCheckBox: {
        QAbstractButton* button = nullptr;
        if (control.kind == ControlKind::PushButton) {
            auto* push = new QPushButton(text, window);
            // The toolkit would make a button the dialog's default and press it on Enter.
            push->setAutoDefault(false);
            push->setDefault(false);
            button = push;
        } else {
            button = new QCheckBox(text, window);
        }
        button->setFocusPolicy(FocusFor(control));
        // clicked is not emitted when code sets a check state, only for a user's click or a
        // click() call such as the one PreTranslateMessage makes on Enter.
        QObject::connect(button, &QAbstractButton::clicked, window, [this, id] {
            if (IsExchanging())
                return;
            Message click;
            click.controlId = id;
            Dispatch(click);
        });
        widget = button;
        item = std::make_unique<CButton>();
        break;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(text, window);
        // Keeps Qt from reading a text that looks like markup as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(((control.style & kCentre) ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setWordWrap(control.style & kWordWrap);
        widget = label;
        item = std::make_unique<CStatic>();
        break;
    }
    case ControlKind::StaticFrame:
        widget = new SurfaceWidget(window, GetSysColour(SysColour::ButtonFace),
                                   /*blackFrame=*/true);
        item = std::make_unique<CStatic>();
        break;
    case ControlKind::StaticEtchedLine: {
        auto* line = new QFrame(window);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        widget = line;
        item = std::make_unique<CStatic>();
        break;
    }
    case ControlKind::StaticIcon: {
        auto* label = new QLabel(window);
        // When the icon cannot be loaded the label stays empty, but it still exists and can be
        // found by its id.
        if (HICON icon = LoadIconResource(control.iconResource)) {
            const int size = GetSystemMetric(SysMetric::IconWidth);
            label->setPixmap(icon->icon.pixmap(QSize(size, size)));
        }
        widget = label;
        item = std::make_unique<CStatic>();
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(text, window);
        item = std::make_unique<CStatic>();
        break;
    case ControlKind::VerticalScrollBar: {
        widget = new ScrollBarWidget(window, [this, id](ScrollAction action, int thumb) {
            Message scroll;
            scroll.id = MessageId::VScroll;
            scroll.scrollAction = action;
            scroll.thumbPosition = thumb;
            // Looked up at each scroll, not when the widget is made, so an object bound later is
            // the one reported. The cast gives null if that object is not a CScrollBar.
            scroll.scrollBar = dynamic_cast<CScrollBar*>(GetDlgItem(id));
            Dispatch(scroll);
        });
        item = std::make_unique<CScrollBar>();
        break;
    }
    }
    // Static is whatever is not listed here, so a new interactive kind must be added or it will
    // ignore the mouse and refuse the focus.
    const bool isStatic =
        control.kind != ControlKind::Edit && control.kind != ControlKind::PushButton &&
        control.kind != ControlKind::AutoCheckBox && control.kind != ControlKind::VerticalScrollBar;
    if (isStatic) {
        // Statics report no clicks: the press reaches the dialog at the same point.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setFocusPolicy(Qt::NoFocus);
    }
    item->Attach(widget, id);
    // Two controls with the same id leave only the later one's wrapper in the table. Without an id
    // the wrapper ends with this call, while the widget lives on in the window.
    if (id != kNoControlId)
        m_items[id] = std::move(item);
    return widget;
}

// Collects the tab stops afresh at each call, in template order, so controls hidden or disabled
// since the last move are passed over.
void CDialog::MoveFocus(bool forward) {
    if (!m_pWindow)
        return;
    std::vector<QWidget*> stops;
    for (const ControlTemplate& control : m_template.controls) {
        if (!(control.style & kTabStop) || control.id == kNoControlId)
            continue;
        CWnd* item = GetDlgItem(control.id);
        QWidget* widget = item ? item->Widget() : nullptr;
        // isHidden, not isVisible: Initialise moves the focus before the window is shown, when
        // isVisible is still false for all its children.
        if (widget && !widget->isHidden() && widget->isEnabled())
            stops.push_back(widget);
    }
    if (stops.empty())
        return;
    QWidget* focus = m_pWindow->focusWidget();
    const auto current = std::find(stops.begin(), stops.end(), focus);
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(stops.size());
    // Used when the focus is on none of the stops: forward starts at the first, backward at the
    // last.
    std::ptrdiff_t next = 0;
    if (current != stops.end()) {
        const std::ptrdiff_t at = current - stops.begin();
        // Wraps at both ends. With three stops, forward from 2 gives 3 % 3 = 0, and backward from
        // 0 gives (0 + 3 - 1) % 3 = 2; adding count keeps the left side from going negative.
        next = forward ? (at + 1) % count : (at + count - 1) % count;
    } else if (!forward) {
        next = count - 1;
    }
    // The reason matters to the widget: a line edit selects its whole text when the focus comes by
    // Tab.
    stops[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
}

// Help goes to the main window first and to the application if that does not handle it. This
// dialog's own map is not asked unless it is the main window.
void CDialog::SendHelp() {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd)
        return;
    Message help;
    help.controlId = kIdHelp;
    if (!app->m_pMainWnd->OnCmdMsg(help))
        app->OnCmdMsg(help);
}
