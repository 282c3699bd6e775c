// What the program says when there is no display to show its window on.
//
// Services:
//   - NoDisplayMessage: the text to print, or nothing when a window can be shown (a display is
//     set, or the toolkit was told which platform to use).
//   - VncAddressMessage: where to connect when the toolkit shows the window over VNC.
#pragma once

#include <optional>
#include <string>

struct DisplayEnvironment {
    std::optional<std::string> display;        // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> qpaPlatform;    // QT_QPA_PLATFORM
};

DisplayEnvironment ReadDisplayEnvironment();
std::optional<std::string> NoDisplayMessage(const DisplayEnvironment& env,
                                            const std::string& programPath);
std::optional<std::string> VncAddressMessage(const DisplayEnvironment& env);
