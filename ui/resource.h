// Resource numbers and control identifiers of the program's dialogs, icon and strings.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_VORNIK_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDD_UNIT_INFO = 129;

constexpr int IDC_ENTRY_NAME = 1000;
constexpr int IDC_ADD = 1001;
constexpr int IDC_NEXT_STEP = 1002;
constexpr int IDC_NEW_BATTLE = 1003;
constexpr int IDC_ENTRY_INI = 1004;
constexpr int IDC_ENTRY_PC = 1005;
constexpr int IDC_PREVIEW = 1006;
constexpr int IDC_BOARD = 1008;
constexpr int IDC_ADD_D20 = 1009;
constexpr int IDC_BOARD_SCROLL = 1019;
constexpr int IDC_STATIC = -1;

// The Properties dialog's controls; its order field shares its number with the board's scroll bar,
// as every dialog numbers its controls on its own.
constexpr int IDC_UNIT_PICTURE = 1010;
constexpr int IDC_UNIT_BASE = 1011;
constexpr int IDC_UNIT_D20 = 1012;
constexpr int IDC_UNIT_RESULT = 1013;
constexpr int IDC_UNIT_REROLL = 1014;
constexpr int IDC_UNIT_DAMAGE = 1015;
constexpr int IDC_UNIT_MAX = 1016;
constexpr int IDC_UNIT_LOAD_IMAGE = 1017;
constexpr int IDC_UNIT_NAME = 1018;
constexpr int IDC_UNIT_ORDER = 1019;
constexpr int IDC_UNIT_DETACH = 1020;
constexpr int IDC_UNIT_ADD = 1021;
constexpr int IDC_UNIT_AMOUNT = 1022;
constexpr int IDC_UNIT_SUB = 1023;

// The About item of the window menu; system commands keep their four low bits clear.
constexpr unsigned ID_SYS_ABOUT = 0x0010;
// The battle history's items of the window menu.
constexpr unsigned ID_SYS_UNDO = 0x0020;
constexpr unsigned ID_SYS_REDO = 0x0030;
// Opens the player view for the table's screen.
constexpr unsigned ID_SYS_PLAYER_VIEW = 0x0040;
// Shares the player view with the players' browsers, or stops sharing.
constexpr unsigned ID_SYS_SHARE_PLAYER_VIEW = 0x0210;
// The battle file's items of the window menu.
constexpr unsigned ID_SYS_SAVE = 0x0050;
constexpr unsigned ID_SYS_SAVE_AS = 0x0060;
constexpr unsigned ID_SYS_OPEN = 0x0070;
constexpr unsigned ID_SYS_ADD_FROM_FILE = 0x0080;
// Opens the battle list.
constexpr unsigned ID_SYS_BATTLE_LIST = 0x0200;
// Opens the battle's log.
constexpr unsigned ID_SYS_BATTLE_LOG = 0x0410;
// Gives the turn to the unit the battle list has selected.
constexpr unsigned ID_SYS_GIVE_TURN = 0x0220;
// Open Recent, and one command for each of its entries, most recent first.
constexpr unsigned ID_SYS_OPEN_RECENT = 0x0090;
constexpr int kRecentBattles = 5;
constexpr unsigned ID_SYS_RECENT_FIRST = 0x00A0;
constexpr unsigned ID_SYS_RECENT_LAST = ID_SYS_RECENT_FIRST + 0x10 * (kRecentBattles - 1);
