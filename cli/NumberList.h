// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace keldra::cli {

// A whole decimal number and nothing else. A leading "+" is allowed, as the modifier lists show one.
std::optional<int> parseInteger(std::string_view text);

// Reads "5,2,4,6". Throws UsageError naming the option, the bad item and `valid`.
std::vector<int> parseNumberList(std::string_view text, std::string_view option, std::string_view valid);

} // namespace keldra::cli
