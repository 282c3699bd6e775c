/*
 * Hands the command line to VornikMain and returns its result.
 */
#include "ui/vornik_app.h"

int main(int argc, char** argv) {
    return VornikMain(argc, argv);
}
