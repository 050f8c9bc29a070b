// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"
#include "toolkit/UiToolkit.h"

#include <array>
#include <cstdint>
#include <span>

namespace keldra {

// A list of controls that a mode switch enables or disables together.
template <typename... Numbers>
constexpr std::array<ControlId, sizeof...(Numbers)> controlIds(Numbers... numbers)
{
    return { ControlId { static_cast<std::int16_t>(numbers) }... };
}

void setGroupEnablement(UiToolkit&, std::span<const ControlId> group, Enablement);

} // namespace keldra
