// The program's message boxes as tests meet them through the seam of platform/message_box.h: a
// request written as one line, to compare with the program's questions below, and the button a
// test answers with, named as the user reads it.
#pragma once

#include "platform/message_box.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

// A standard button by its English name; one of the caller's by its text.
inline std::string ButtonName(const MessageBoxButton& button) {
    if (!button.standard)
        return QString::fromStdU16String(button.text).toStdString();
    switch (*button.standard) {
    case MessageBoxStandardButton::Ok:
        return "OK";
    case MessageBoxStandardButton::Save:
        return "Save";
    case MessageBoxStandardButton::Discard:
        return "Discard";
    case MessageBoxStandardButton::Cancel:
        return "Cancel";
    }
    return "?";
}

// The icon, then each button in the order given: a standard one by its name, one of the caller's
// by its text in quotes and its role, "(default)" after the one Enter chooses and "(hidden)" after
// one not shown; then the one Escape and the close box choose.
inline std::string ShapeOf(const MessageBoxRequest& request) {
    const auto named = [&](std::size_t i) {
        const MessageBoxButton& button = request.buttons.at(i);
        return button.standard ? ButtonName(button) : "'" + ButtonName(button) + "'";
    };
    std::string shape = request.icon == MessageBoxIcon::Warning ? "warning:" : "question:";
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const MessageBoxButton& button = request.buttons[i];
        shape += (i == 0 ? " " : ", ") + named(i);
        if (!button.standard) {
            switch (button.role) {
            case MessageBoxButtonRole::Accept:
                shape += " accept";
                break;
            case MessageBoxButtonRole::Reject:
                shape += " reject";
                break;
            case MessageBoxButtonRole::Destructive:
                shape += " destructive";
                break;
            case MessageBoxButtonRole::Action:
                shape += " action";
                break;
            }
        }
        if (i == request.defaultButton)
            shape += " (default)";
        if (!button.shown)
            shape += " (hidden)";
    }
    return shape + "; Escape: " + named(request.escapeButton);
}

inline constexpr char kReportShape[] = "warning: OK (default); Escape: OK";
inline constexpr char kSaveChangesShape[] =
    "question: Save (default), Discard, Cancel; Escape: Cancel";
// Escape and the close box leave the battle for a later start, through a button not shown.
inline constexpr char kRestoreShape[] =
    "question: 'Restore' accept (default), Discard, 'Later' reject (hidden); Escape: 'Later'";
// Enter overwrites nothing.
inline constexpr char kOverwriteShape[] =
    "warning: 'Overwrite' destructive, 'Save As' action, Cancel (default); Escape: Cancel";
// Undo brings back what is removed, so Enter removes.
inline constexpr char kRemoveShape[] =
    "question: 'Remove' destructive (default), Cancel; Escape: Cancel";

// The index of the button named `name` as ButtonName names it. A report has no answer but its
// OK, which it gives whatever a test names; any other request without such a button fails the
// test and answers as Escape would.
inline std::size_t ButtonNamed(const MessageBoxRequest& request, std::string_view name) {
    if (ShapeOf(request) == kReportShape)
        return 0;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        if (ButtonName(request.buttons[i]) == name)
            return i;
    }
    ADD_FAILURE() << "no button \"" << name << "\" in " << ShapeOf(request);
    return request.escapeButton;
}
