// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {
class RandomSource;
}

namespace keldra::cli {

// Bad input of any kind: a one-line message on the error stream and nothing else.
inline constexpr int badInputStatus = 2;
// The result could not be written: one line on the error stream.
inline constexpr int writeFailedStatus = 1;

// Runs keldra-cli on its arguments (without the program name). Writes the result to `out`, or a
// one-line message to `err` on bad input or when `out` fails, and returns the exit status. `random` gives the
// draws of `resolve` when --draws is left out.
int runCommandLine(
    std::vector<std::string> arguments, std::ostream& out, std::ostream& err, RandomSource& random);

// The --help text of the program (empty command) or of one command, exactly as printed.
std::string helpText(std::string_view command);

} // namespace keldra::cli
