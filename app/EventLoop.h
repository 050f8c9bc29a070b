// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class UiToolkit;

// Hands every control event to its handler, one at a time, until any window is closed.
void runEventLoop(UiToolkit&);

} // namespace keldra
