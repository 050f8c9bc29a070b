// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class UiToolkit;

// Starts the program, runs it until a window is closed, and ends it. Returns the exit status,
// which is 0 whatever happened.
int runProgram(UiToolkit&);

} // namespace keldra
