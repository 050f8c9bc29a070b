// SPDX-License-Identifier: MIT
// A program's arguments and standard streams on POSIX systems, which pass bytes through as they are.
#include "toolkit/platform/Platform.h"

namespace keldra::platform {

std::vector<std::string> programArguments(int argc, char** argv) { return { argv + 1, argv + argc }; }

void useUtf8StandardStreams() { }

} // namespace keldra::platform
