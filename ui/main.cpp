#include "platform/app.h"
#include "ui/vornik_app.h"

int main(int argc, char** argv) {
    return AfxWinMain(theApp, argc, argv);
}
