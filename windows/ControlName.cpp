// SPDX-License-Identifier: MIT
#include "windows/ControlName.h"

#include "windows/ControlRow.h"

namespace keldra {

namespace {

// Builds a control's accessible name from label captions looked up in the window's table; an id
// without a row adds an empty caption.
std::string_view captionOf(std::span<const ControlRow> rows, ControlId id)
{
    for (const auto& row : rows) {
        if (row.id == id)
            return row.captionOrItems.caption;
    }
    return {};
}

} // namespace

std::string accessibleName(std::span<const ControlRow> rows, const ControlName& name)
{
    std::string joined;
    for (const auto id : name.captionsOf) {
        if (id == ControlId {})
            continue;
        // "DAMAGE" and "LEVEL" give "DAMAGE LEVEL", with no leading space.
        if (!joined.empty())
            joined += ' ';
        joined += captionOf(rows, id);
    }
    return joined;
}

} // namespace keldra
