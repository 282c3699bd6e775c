// Resource numbers and control identifiers of the program's dialogs, icon and strings.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_VORNIK_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;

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

// The About item of the window menu; system commands keep their four low bits clear.
constexpr unsigned ID_SYS_ABOUT = 0x0010;
