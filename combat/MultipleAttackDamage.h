// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace keldra {

// The damage of up to five attacks on one target, in the order primary, second .. fifth; each 0..10.
using AttackDamages = std::array<int, 5>;

// The primary attack counts in full; each further one adds a bonus by its own position's thresholds.
int combineAttackDamage(const AttackDamages&);

} // namespace keldra
