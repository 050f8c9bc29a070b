// SPDX-License-Identifier: MIT
#include "windows/ControlGroup.h"

namespace keldra {

// Sets one enabled state on each control of a list; an empty list changes nothing.
void setGroupEnablement(UiToolkit& toolkit, std::span<const ControlId> group, Enablement enablement)
{
    for (const auto id : group)
        toolkit.setEnabled(id, enablement);
}

} // namespace keldra
