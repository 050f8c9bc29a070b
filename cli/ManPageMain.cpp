// SPDX-License-Identifier: MIT
// Writes the manual page to the file named by its one argument: the keldra-cli-man target keeps
// docs/keldra-cli.1 in step with --help.
#include "cli/ManPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: keldra-cli-manpage FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << keldra::cli::manPage();
    return file ? 0 : 1;
}
