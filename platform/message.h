// Window messages and command notifications, as handlers receive them.
//
// Services:
//   - MessageId: the kinds of message a message map can name.
//   - Notification: what a control reports with a command (a click, a change of its text).
//   - SizeKind, ScrollAction: the arguments of size and scroll messages.
//   - Mouse key flags that come with mouse messages (kMkLButton...).
//   - The command identifiers of the framework: IDOK, IDCANCEL, kIdHelp; and the system commands
//     of the window menu (kScRestore...), whose four low bits are always clear.
//   - Message: one message with its arguments, the unit that message maps dispatch.
#pragma once

#include "platform/icon.h"
#include "platform/point.h"

#include <string>
#include <vector>

class CScrollBar;

enum class MessageId {
    Command,
    SysCommand,
    Paint,
    QueryDragIcon,
    LButtonDown,
    RButtonDown,
    Size,
    VScroll,
    MouseWheel,
    DragOver,
    DropFiles,
};

enum class Notification { Clicked, Change };

enum class SizeKind { Restored, Minimized, Maximized };

enum class ScrollAction {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll,
};

constexpr unsigned kMkLButton = 0x0001;
constexpr unsigned kMkRButton = 0x0002;
constexpr unsigned kMkShift = 0x0004;
constexpr unsigned kMkControl = 0x0008;
constexpr unsigned kMkMButton = 0x0010;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int kIdHelp = 0xE146;

constexpr unsigned kScMinimize = 0xF020;
constexpr unsigned kScMaximize = 0xF030;
constexpr unsigned kScClose = 0xF060;
constexpr unsigned kScRestore = 0xF120;
constexpr unsigned kScKeyMenu = 0xF100;
constexpr unsigned kSysCommandMask = 0xFFF0;

struct Message {
    MessageId id = MessageId::Command;

    // Command: the identifier of the control or command, and what happened.
    int controlId = 0;
    Notification code = Notification::Clicked;

    // Mouse messages: the key flags and the point in client coordinates.
    unsigned keyFlags = 0;
    CPoint point;

    // SysCommand.
    unsigned sysCommand = 0;
    long sysParam = 0;

    // Size: the kind of change and the new client size.
    SizeKind sizeKind = SizeKind::Restored;
    int cx = 0;
    int cy = 0;

    // VScroll: the action, the thumb position of the two thumb actions, and the sender.
    ScrollAction scrollAction = ScrollAction::EndScroll;
    int thumbPosition = 0;
    CScrollBar* scrollBar = nullptr;

    // MouseWheel: signed, in eighths of a degree.
    short wheelDelta = 0;

    // QueryDragIcon's answer.
    HICON dragIcon = nullptr;

    // DragOver and DropFiles: the local files of the drag, in the order the source gives them,
    // with the point in `point` and Shift and Ctrl in `keyFlags`. DragOver's answer: whether a
    // drop there would be taken.
    std::vector<std::u16string> files;
    bool dropTaken = false;
};
