// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "toolkit/qt/QtToolkit.h"

// Runs the program on the Qt toolkit and returns its result.
int main(int argc, char* argv[])
{
    keldra::QtToolkit toolkit(argc, argv);
    return keldra::runProgram(toolkit);
}
