// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class UiToolkit;

// Starts the program, runs it until a window is closed, and ends it. Returns the exit status: 0
// once a window was closed, 1 when the start failed (no audio output, or a window that could not
// be opened), after one line on standard error that says what failed.
int runProgram(UiToolkit&);

} // namespace keldra
