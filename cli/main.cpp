// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"
#include "cli/SystemRandom.h"

#include <iostream>

// Hands the arguments after the program's name to runCommandLine and returns its exit status.
int main(int argc, char** argv)
{
    keldra::cli::SystemRandom random;
    return keldra::cli::runCommandLine({ argv + 1, argv + argc }, std::cout, std::cerr, random);
}
