/*
 * Turns three environment variables into advice for the user: how to run the program over VNC when
 * none of them is set, or where to connect when the toolkit is already told to use VNC. The
 * variables are read into a DisplayEnvironment first, and both message functions work from that
 * struct alone. Each returns nothing when its case does not apply.
 */
#include "platform/display_check.h"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <regex>

namespace {

// An empty variable counts as unset, so DISPLAY="" alone still leads to the no-display message.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

constexpr const char* kVncAddress = "127.0.0.1";
constexpr const char* kVncDefaultPort = "5900";

} // namespace

DisplayEnvironment ReadDisplayEnvironment() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

std::optional<std::string> NoDisplayMessage(const DisplayEnvironment& env,
                                            const std::string& programPath) {
#if defined(__unix__) && !defined(__APPLE__)
    // One variable is enough to stay silent; whether the display it names can be reached is not
    // tested here.
    if (env.display || env.waylandDisplay || env.qpaPlatform)
        return std::nullopt;
    const std::string address = std::string(kVncAddress) + ":" + kVncDefaultPort;
    const std::string command = std::string("QT_QPA_PLATFORM=vnc:addr=") + kVncAddress +
                                ":port=" + kVncDefaultPort + " " + programPath;
    return QCoreApplication::translate("Display",
                                       "There is no display to show the window on; to use it "
                                       "through a VNC viewer instead, run:\n  %1\nand connect "
                                       "the viewer to %2.\n")
        .arg(QString::fromLocal8Bit(command), QString::fromLatin1(address))
        .toLocal8Bit()
        .toStdString();
#else
    (void)env;
    (void)programPath;
    return std::nullopt;
#endif
}

std::optional<std::string> VncAddressMessage(const DisplayEnvironment& env) {
    // Searching back from position 0 can match only at the start: "vnc:port=5901" passes, "xcb"
    // does not.
    if (!env.qpaPlatform || env.qpaPlatform->rfind("vnc", 0) != 0)
        return std::nullopt;
    const std::string& spec = *env.qpaPlatform;
    std::smatch match;
    static const std::regex kPort(":port=([0-9]+)");
    static const std::regex kAddr(":addr=([^:]+)");
    const std::string port =
        std::regex_search(spec, match, kPort) ? match[1].str() : std::string(kVncDefaultPort);
    const std::string addr =
        std::regex_search(spec, match, kAddr) ? match[1].str() : std::string("0.0.0.0");
    return QCoreApplication::translate("Display",
                                       "The window is shown over VNC: connect a viewer to %1.\n")
        .arg(QString::fromLocal8Bit(addr + ":" + port))
        .toLocal8Bit()
        .toStdString();
}
