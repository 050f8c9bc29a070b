// SPDX-License-Identifier: MIT
#include "cli/NumberList.h"

#include "cli/UsageError.h"

#include <charconv>
#include <string>
#include <system_error>

namespace keldra::cli {

// Reads whole numbers, alone or in a comma-separated list. parseInteger accepts a text only when
// all of it is one number that fits an int; parseNumberList cuts at the commas and throws at the
// first item it refuses.
std::optional<int> parseInteger(std::string_view text)
{
    // from_chars takes no plus sign, so it is removed first. "+-5" keeps its plus and fails, where
    // it would otherwise read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

std::vector<int> parseNumberList(std::string_view text, std::string_view option, std::string_view valid)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // An empty item is refused too, so "5," and "" both throw and the returned list is never
        // empty.
        const std::string_view item
            = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::optional<int> value = parseInteger(item);
        if (!value) {
            throw UsageError(std::string(option) + ": '" + std::string(item)
                + "' is not a number; valid: " + std::string(valid));
        }
        numbers.push_back(*value);
        if (comma == std::string_view::npos)
            return numbers;
        start = comma + 1;
    }
}

} // namespace keldra::cli
