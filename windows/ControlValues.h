// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

namespace keldra {

class UiToolkit;

// The value a rule takes from a control. A combo box gives its selected index: the number shown for
// the lists that start at "0", the position for named lists.
int selectedIndex(const UiToolkit&, ControlId);
// Lists that start at "1" ("# Torpedoes Fired", "# of Bombs"): the index plus 1.
int selectedCount(const UiToolkit&, ControlId);
// The "-3" to "+3" modifier lists: the index minus 3.
int selectedModifier(const UiToolkit&, ControlId);
// A check box or option button: 1 when checked, 0 when not.
int checkValue(const UiToolkit&, ControlId);

} // namespace keldra
