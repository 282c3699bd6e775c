/*
 * Creates a folder that lasts as long as the process and points XDG_CONFIG_HOME at it, or exits
 * with status 1.
 */
#include "platform/tests/temporary_config.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void UseTemporaryConfigFolder() {
    // Removed when the program ends.
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fputs("cannot make a temporary configuration folder\n", stderr);
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}
