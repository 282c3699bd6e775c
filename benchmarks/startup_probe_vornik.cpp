// Vornik as it starts for the user, with the first-paint probe.
#include "platform/app.h"
#include "ui/vornik_app.h"

int main(int argc, char** argv) {
    return AfxWinMain(theApp, argc, argv);
}
