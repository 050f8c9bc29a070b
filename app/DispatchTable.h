// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

namespace keldra {

class UiToolkit;

using Handler = void (*)(UiToolkit&);

struct DispatchEntry {
    ControlId id {};
    Handler handler = nullptr;
};

// The handler of a control, or nullptr for the many controls whose state is only read by a roll.
Handler handlerFor(ControlId);

} // namespace keldra
