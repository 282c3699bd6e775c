// Feeds arbitrary bytes to the battle-file reader. Any crash, hang, leak or undefined behaviour
// is a finding; a refusal is the expected answer to nearly every input.
//
// A battle that the reader accepts is put into the roster and played on with the program's own
// operations, chosen by the input's last bytes, so a file that passes every check yet holds
// something the roster cannot bear (a rank that overflows, an order the sort never made) shows
// up here too.
#include "battle_file/battle_file.h"
#include "battle_file/fuzz/roster_moves.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Enough for every kind of operation to follow every other several times over.
constexpr int kMaxMoves = 200;

} // namespace

// The image decoder warns about every broken portrait; those warnings would bury the fuzzer's own
// output. The portraits are decoded on several threads, through Qt's image plug-ins, which want
// the application object made first, as the program makes it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BattleFileRead read =
        ParseBattle(std::string_view(reinterpret_cast<const char*>(data), size));
    // A battle is only ever given when every check passed, and never together with a reason.
    if (read.battle.has_value() == !read.reason.empty())
        std::abort();
    if (!read.battle)
        return 0;
    if (!IsRestorable(*read.battle))
        std::abort();

    RestoreSnapshot(*read.battle);
    CheckRoster("opening the battle");
    // A written file opens with the same keys every time; its end holds the units' fields.
    ByteSource bytes(data, size, ByteSource::From::End);
    SeedRandomFrom(bytes);
    for (int i = 0; i < kMaxMoves; ++i) {
        const char* played = PlayRosterMove(bytes);
        if (!played)
            break;
        CheckRoster(played);
    }
    ClearRoster();
    return 0;
}
