// Feeds arbitrary bytes to the battle-file reader. Any crash, hang, leak or undefined behaviour
// is a finding; a refusal is the expected answer to nearly every input.
#include "battle_file/battle_file.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// The image decoder warns about every broken portrait; those warnings would bury the fuzzer's own
// output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BattleFileRead read =
        ParseBattle(std::string_view(reinterpret_cast<const char*>(data), size));
    // A battle is only ever given when every check passed, and never together with a reason.
    if (read.battle.has_value() == !read.reason.empty())
        std::abort();
    if (read.battle && !IsRestorable(*read.battle))
        std::abort();
    return 0;
}
