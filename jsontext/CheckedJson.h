// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// Why a JSON text was not taken.
struct JsonProblem {
    enum class Kind { NotJson, NumberTooLarge, TooDeep, TooManyValues, RepeatedKey };
    Kind kind = Kind::NotJson;
    // One line, safe to show, without the parser's position and without echoing what it read:
    // "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal",
    // "a number too large to read", "nested more than 4 levels deep, which Keldra never writes",
    // "more values than Keldra ever writes in one file", "\"armor\" is given twice".
    std::string reason;
    // Where the parser stopped, for NotJson and NumberTooLarge: the bytes read.
    std::size_t byte = 0;
    // For RepeatedKey: the key as the file has it, the key as a message shows it (in quotes, escaped,
    // cut short), and where the object that holds it twice is, as the keys and list positions (from
    // 0) that lead to it from the top ({"units", "2"}).
    std::string key;
    std::string shownKey;
    std::vector<std::string> path;
};

// What a format's files can hold at most, from what Keldra writes in them.
struct JsonLimits {
    // Lists and objects one inside another; the outermost counts one.
    std::size_t maxDepth = 0;
    // Values of every kind, lists and objects included, which bounds the memory the parsed value
    // takes whatever the text (a list of a million zeros takes 16 bytes for each two of text).
    std::size_t maxValues = 0;
};

struct CheckedJson {
    nlohmann::json value;
    // Set when the text was refused; the value is then null.
    std::optional<JsonProblem> problem;
};

// The position in the top object's list `key` that a path starts in ({"rolls", "2", ...} gives 2),
// or none when it starts elsewhere.
std::optional<std::size_t> listPosition(const std::vector<std::string>& path, std::string_view key);

// Parses untrusted text in one pass, in time linear in its length. A list or object deeper than the
// limit is refused before it is built, so nothing deeper than the format's own depth ever reaches a
// reader, whose copies and walks recurse; so is a value past the count. A key given twice in one
// object is refused rather than letting one of the two win unseen. Never throws on any text.
CheckedJson parseCheckedJson(std::string_view text, const JsonLimits&);

} // namespace keldra
