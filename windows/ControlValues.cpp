// SPDX-License-Identifier: MIT
#include "windows/ControlValues.h"

#include "toolkit/UiToolkit.h"
#include "windows/ItemLists.h"

namespace keldra {

// Turns a control's state into the whole number a combat rule works with; selections are not
// range-checked here.
int selectedIndex(const UiToolkit& toolkit, ControlId id) { return toolkit.comboSelection(id); }

int selectedCount(const UiToolkit& toolkit, ControlId id) { return toolkit.comboSelection(id) + 1; }

int selectedModifier(const UiToolkit& toolkit, ControlId id)
{
    // Index 0 ("-3") gives -3, index 3 gives 0 and index 6 gives 3.
    return toolkit.comboSelection(id) - items::noModifier;
}

int checkValue(const UiToolkit& toolkit, ControlId id)
{
    switch (toolkit.checkState(id)) {
    case CheckState::Unchecked:
        return 0;
    case CheckState::Checked:
        return 1;
    }
    return 0;
}

} // namespace keldra
