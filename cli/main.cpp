// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"
#include "cli/SystemRandom.h"
#include "toolkit/platform/Platform.h"

#include <iostream>

int main(int argc, char** argv)
{
    // Done first, because the command line below is handed both output streams to write to.
    keldra::platform::useUtf8StandardStreams();
    keldra::cli::SystemRandom random;
    // The value returned becomes the process's exit status.
    return keldra::cli::runCommandLine(
        keldra::platform::programArguments(argc, argv), std::cout, std::cerr, random);
}
