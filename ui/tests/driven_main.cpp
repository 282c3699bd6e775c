// The program with its test drive attached (test_drive.h): what the tests that run the real
// program as a process of its own start, in place of the program as shipped.
#include "ui/tests/test_drive.h"
#include "ui/vornik_app.h"

int main(int argc, char** argv) {
    TheProgramHooks().beforeMainWindow = PrepareTestDrive;
    TheProgramHooks().mainWindowUp = StartTestDrive;
    return VornikMain(argc, argv);
}
