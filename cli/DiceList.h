// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AttackRoll.h"
#include "odds/Rule.h"

#include <string_view>

namespace keldra::cli {

// Reads --dice: attack and defense, and for the rules of windows 1 and 2 the two damage dice. The
// rules that count hits need all four; window 3 draws only two. Throws UsageError.
AttackRoll parseDiceList(Rule, std::string_view text);

} // namespace keldra::cli
