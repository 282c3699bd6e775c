// Another instance of the program for the tests: it starts recovery, keeps a battle of three units
// with one portrait per seed given (or, told "start", nothing), prints where its recovery file is
// or would be, and is then killed, so that it never ends properly.
//
//     recovery_instance FOLDER keep|start [SEED...]
#include "recovery/recovery.h"
#include "recovery/tests/recovery_states.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const bool keep = std::string(argv[2]) == "keep";
    std::vector<quint32> seeds;
    for (int i = 3; i < argc; ++i)
        seeds.push_back(static_cast<quint32>(std::stoul(argv[i])));
    RecoveryStore store(QFile::decodeName(argv[1]).toStdU16String());
    if (store.Start())
        return 1;
    if (keep)
        store.Keep(std::make_shared<RecoveryState>(BattleOfPortraits(seeds, 3)));
    store.Flush();
    if (store.LastWriteFailure())
        return 1;
    std::printf("%s\n",
                QFile::encodeName(QString::fromStdU16String(store.OwnFilePath())).constData());
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    return 0;
}
