// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Unit names, kinds and rating names are told apart regardless of ASCII case: "Hood" and "HOOD" are one
// unit, and a spreadsheet's "Crack" is "crack".
bool equalIgnoringCase(std::string_view, std::string_view);
bool containsIgnoringCase(std::string_view text, std::string_view part);
std::string lowerCase(std::string_view);

// "Hood" with its quotes, for a message.
std::string inQuotes(std::string_view);
// Text read from a file as a message may show it: on one line, and cut short after `longest` bytes.
std::string shownInMessage(std::string_view text, std::size_t longest = 40);

// Whether the text is well-formed UTF-8, and how many characters it holds if it is.
bool isUtf8(std::string_view);
// Where the first byte is that doesn't belong to well-formed UTF-8, if one does.
std::optional<std::size_t> firstNonUtf8(std::string_view);
std::size_t characterCount(std::string_view utf8);

} // namespace keldra
