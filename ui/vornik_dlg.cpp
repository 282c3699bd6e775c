#include "ui/vornik_dlg.h"

#include "battle_file/battle_file.h"
#include "menu_keys/menu_keys.h"

#include "platform/app.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "roster/roster.h"
#include "screen_reader/edit_box_accessible.h"
#include "ui/about_dlg.h"
#include "ui/resource.h"
#include "ui/resources.h"
#include "ui/vornik_app.h"

#include <cstdint>
#include <ctime>
#include <map>

CPoint CenteredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return CPoint{(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

CVornikDlg::CVornikDlg(CWnd* pParent)
    : CDialog(VornikTemplate(), pParent), m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                                                              : LoadIconResource(IDR_MAINFRAME)) {
    // Before the window makes its edit boxes: a screen reader's first question about one fixes
    // how it is read for good.
    InstallEditBoxAccessible();
}

CVornikDlg::~CVornikDlg() = default;

const MessageMap& CVornikDlg::GetMessageMap() const {
    static const MessageMap map{
        &CDialog::GetMessageMap(),
        {
            MapSysCommand<CVornikDlg>(&CVornikDlg::OnSysCommand),
            MapPaint<CVornikDlg>(&CVornikDlg::OnPaint),
            MapQueryDragIcon<CVornikDlg>(&CVornikDlg::OnQueryDragIcon),
            MapLButtonDown<CVornikDlg>(&CVornikDlg::OnLButtonDown),
            MapRButtonDown<CVornikDlg>(&CVornikDlg::OnRButtonDown),
            MapSize<CVornikDlg>(&CVornikDlg::OnSize),
            MapCommand<CVornikDlg>(IDC_ADD, &CVornikDlg::OnAdd),
            MapCommand<CVornikDlg>(IDC_NEXT_STEP, &CVornikDlg::OnNextStep),
            MapCommand<CVornikDlg>(IDC_NEW_BATTLE, &CVornikDlg::OnNewBattle),
            MapVScroll<CVornikDlg>(&CVornikDlg::OnVScroll),
            MapMouseWheel<CVornikDlg>(&CVornikDlg::OnMouseWheel),
            MapDragOver<CVornikDlg>(&CVornikDlg::OnDragOver),
            MapDropFiles<CVornikDlg>(&CVornikDlg::OnDropFiles),
        }};
    return map;
}

void CVornikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW, m_ctlPreview);
    DDX_Text(pDX, IDC_ENTRY_INI, m_strEntryIni);
    DDX_Control(pDX, IDC_ENTRY_INI, m_ctlEntryIni);
    DDX_Text(pDX, IDC_ENTRY_NAME, m_strEntryName);
    DDX_Check(pDX, IDC_ENTRY_PC, m_nEntryPC);
    DDX_Check(pDX, IDC_ADD_D20, m_nEntryAddD20);
    DDX_Control(pDX, IDC_BOARD, m_ctlBoard);
    DDX_Control(pDX, IDC_ADD_D20, m_ctlAddD20);
    DDX_Control(pDX, IDC_BOARD_SCROLL, m_ctlBoardScroll);
    DDX_Scroll(pDX, IDC_BOARD_SCROLL, m_nFirstRow);
}

bool CVornikDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FollowTheBattle();

    // A window without a window menu simply goes without the About item.
    if (CMenu* pSysMenu = GetSystemMenu(false)) {
        AppendPlayerViewItem(*pSysMenu);
        AppendBattleListItem(*pSysMenu);
        AppendShareItem(*pSysMenu);
        AppendFileItems(*pSysMenu);
        AppendHistoryItems(*pSysMenu);
        std::u16string strAboutMenu;
        LoadStringResource(IDS_ABOUTBOX, strAboutMenu);
        if (!strAboutMenu.empty()) {
            m_commands.SetText(Command::About, strAboutMenu);
            pSysMenu->AppendMenu(MenuItem::Separator);
            pSysMenu->AppendAction(ID_SYS_ABOUT, m_commands.Action(Command::About));
        }
    }
    // The window menu's commands act by their keys wherever the keyboard is in the window, an
    // entry box's own undo included.
    m_commands.GiveKeys(Widget(), {Command::PlayerView, Command::SharePlayerView,
                                   Command::BattleList, Command::Save, Command::SaveAs,
                                   Command::Open, Command::AddUnitsFromFile, Command::Undo,
                                   Command::Redo, Command::PreviewPortrait, Command::BattleLog});
    // The window menu's key, Alt+Space, is the window manager's on most desktops; F10 and the
    // Menu key reach the same menu there.
    InstallMenuKeys(Widget(), [this]() -> QMenu* {
        CMenu* menu = GetSystemMenu(false);
        return menu ? menu->Menu() : nullptr;
    });
    SetIcon(m_hIcon, /*bigIcon=*/true);
    SetIcon(m_hIcon, /*bigIcon=*/false);

    SetUpBoard();
    ExposeBoardCards();
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    // Named from the folder the program started in, which is not where it may start next time.
    m_strStartFile = AbsoluteBattlePath(m_strStartFile);
    // A restored battle is not set aside for the command line's file without the usual question.
    if (StartRecovery() && !m_strStartFile.empty())
        OpenBattleFile(m_strStartFile);
    else
        OpenStartFile();
    if (TheProgramHooks().mainWindowUp)
        TheProgramHooks().mainWindowUp(*this);
    return true;
}

void CVornikDlg::OnOK() {
    // Enter neither closes the main window nor acts.
}

void CVornikDlg::OnSysCommand(unsigned nID, long lParam) {
    static const std::map<unsigned, Command> items = {
        {ID_SYS_PLAYER_VIEW, Command::PlayerView},
        {ID_SYS_SHARE_PLAYER_VIEW, Command::SharePlayerView},
        {ID_SYS_BATTLE_LIST, Command::BattleList},
        {ID_SYS_BATTLE_LOG, Command::BattleLog},
        {ID_SYS_GIVE_TURN, Command::GiveTurn},
        {ID_SYS_SAVE, Command::Save},
        {ID_SYS_SAVE_AS, Command::SaveAs},
        {ID_SYS_OPEN, Command::Open},
        {ID_SYS_ADD_FROM_FILE, Command::AddUnitsFromFile},
        {ID_SYS_UNDO, Command::Undo},
        {ID_SYS_REDO, Command::Redo},
        {ID_SYS_ABOUT, Command::About},
    };
    if (const auto item = items.find(nID & kSysCommandMask); item != items.end()) {
        RunCommand(item->second, /*byKey=*/false);
        return;
    }
    if (OnRecentCommand(nID & kSysCommandMask))
        return;
    CDialog::OnSysCommand(nID, lParam);
}

void CVornikDlg::RunCommand(Command command, bool byKey) {
    switch (command) {
    case Command::PlayerView:
        OpenPlayerView();
        return;
    case Command::SharePlayerView:
        m_share.Toggle(*this);
        return;
    case Command::BattleList:
        // By its key the list takes the keyboard; from the menu it opens beside this window.
        OpenBattleList(/*takeKeyboard=*/byKey);
        return;
    case Command::BattleLog:
        OpenBattleLog(/*takeKeyboard=*/byKey);
        return;
    case Command::Save:
        Save();
        return;
    case Command::SaveAs:
        SaveAs();
        return;
    case Command::Open:
        Open();
        return;
    case Command::OpenRecent:
        // A menu of its own; its items come through OnSysCommand.
        return;
    case Command::AddUnitsFromFile:
        AddUnitsFromFile();
        return;
    case Command::Undo:
        Undo();
        return;
    case Command::Redo:
        Redo();
        return;
    case Command::NextStep:
        OnNextStep();
        return;
    case Command::NewBattle:
        OnNewBattle();
        return;
    case Command::PreviewPortrait:
        PickPreviewPicture();
        return;
    case Command::GiveTurn:
        GiveTurnToSelected();
        return;
    case Command::About: {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    }
}

HICON CVornikDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CVornikDlg::OnPaint() {
    if (IsIconic()) {
        CDC* dc = GetDC();
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, GetSysColour(SysColour::ButtonFace));
        const CPoint origin = CenteredIconOrigin(client.Width(), client.Height(),
                                                 GetSystemMetric(SysMetric::IconWidth),
                                                 GetSystemMetric(SysMetric::IconHeight));
        dc->DrawIcon(origin.x, origin.y, m_hIcon);
        ReleaseDC(dc);
    } else {
        CDialog::OnPaint();
    }
    PaintBoardOnPaint();
}
