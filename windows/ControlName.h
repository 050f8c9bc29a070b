// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keldra {

struct ControlRow;

// Where an input or result control takes its accessible name from, and the part of the window it
// sits in. The name is always a caption the user sees, so a screen reader says what the screen
// shows; the part of the window tells apart the controls that share a caption ("Evading?", "Pilot
// Quality"), which is why it goes into the description and never into the name.
struct ControlName {
    ControlId control {};
    // The labels whose captions, joined by a space, name the control ("DAMAGE" and "LEVEL"). A
    // check box or option button is named by its own caption and lists itself. No control carries
    // the number 0, so ControlId { 0 } leaves the second place empty.
    std::array<ControlId, 2> captionsOf {};
    std::string_view partOfWindow;

    constexpr bool namedByOwnCaption() const { return captionsOf[0] == control; }
};

constexpr ControlName ownCaption(int control, std::string_view partOfWindow)
{
    const ControlId id { static_cast<std::int16_t>(control) };
    return { id, { id, ControlId {} }, partOfWindow };
}

constexpr ControlName labelledBy(int control, int label, std::string_view partOfWindow)
{
    return { ControlId { static_cast<std::int16_t>(control) },
        { ControlId { static_cast<std::int16_t>(label) }, ControlId {} }, partOfWindow };
}

// A result field under two labels, read top to bottom.
constexpr ControlName labelledBy(int control, int upperLabel, int lowerLabel, std::string_view partOfWindow)
{
    return { ControlId { static_cast<std::int16_t>(control) },
        { ControlId { static_cast<std::int16_t>(upperLabel) },
            ControlId { static_cast<std::int16_t>(lowerLabel) } },
        partOfWindow };
}

// The name as the window's table spells the captions.
std::string accessibleName(std::span<const ControlRow> rows, const ControlName&);

} // namespace keldra
