// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Rule.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace keldra::cli {

// The units named by --attacker and --target; empty where none was named.
struct UnitNames {
    std::string attacker;
    std::string target;
};

// The rule's inputs as name=value words: the ratings of the named units for their sides, read from the
// roster file, then the player's own inputs, which replace a unit's rating of the same name. Throws
// UsageError for a roster file that is refused or missing, a name it doesn't hold, or a unit that
// can't be that side of the rule. The file is read only when a unit is named.
std::vector<std::string> withUnitInputs(
    Rule, const UnitNames&, std::span<const std::string> inputs, const std::filesystem::path& rosterFile);

} // namespace keldra::cli
