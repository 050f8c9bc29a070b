// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <optional>

namespace keldra {

// The result controls of one window.
struct ResultPanel {
    WindowId window {};
    ControlId rollButton {};
    ControlId redDie {};
    ControlId blueDie {};
    // Empty where the window has no such control; the presenter asserts on a step that needs it
    // and otherwise skips it.
    std::optional<ControlId> hitsField;
    ControlId levelField {};
    ControlId targetPicture {};
    std::optional<ControlId> detectionLabel;
};

// The values are matched to the fields by position. Most share the type ControlId, so two swapped
// ids would still compile and update the wrong control.
inline constexpr ResultPanel surfaceResultPanel { WindowId::Surface, ControlId { 54 }, ControlId { 63 },
    ControlId { 64 }, ControlId { 56 }, ControlId { 59 }, ControlId { 60 }, std::nullopt };
inline constexpr ResultPanel airResultPanel { WindowId::Air, ControlId { 127 }, ControlId { 139 },
    ControlId { 140 }, ControlId { 135 }, ControlId { 138 }, ControlId { 121 }, std::nullopt };
inline constexpr ResultPanel miscResultPanel { WindowId::Misc, ControlId { 171 }, ControlId { 179 },
    ControlId { 180 }, std::nullopt, ControlId { 183 }, ControlId { 172 }, ControlId { 184 } };

} // namespace keldra
