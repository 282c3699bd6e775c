// Key messages, as a dialog's PreTranslateMessage sees them before the dialog handles them.
//
// Services:
//   - VirtualKey: the keys the dialog framework itself acts on; every other key is Other, and
//     a program's own keys are its business, not this layer's.
//   - KeyMessage: a key press with its modifiers and the control that has the keyboard focus.
#pragma once

enum class VirtualKey { Other, Return, Escape, Tab, BackTab, F1, F4, Space };

struct KeyMessage {
    VirtualKey key = VirtualKey::Other;
    bool shift = false;
    bool control = false;
    bool alt = false;
    int focusId = 0; // control identifier of the focused control, 0 for none
};
