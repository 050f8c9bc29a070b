// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Unit names, kinds and rating names are told apart regardless of case: "Hood" and "HOOD" are one
// unit, "Ägir" and "ägir" too, and a spreadsheet's "Crack" is "crack". Case is Unicode's simple case
// folding over the Latin, Greek and Cyrillic blocks (so "ß" is not "SS", and a final "ς" is "σ"), and
// a no-break space is the space it shows, as a name pasted from a web page has it.
bool equalIgnoringCase(std::string_view, std::string_view);
bool containsIgnoringCase(std::string_view text, std::string_view part);
// The text as names compare: case folded, no-break spaces as spaces.
std::string lowerCase(std::string_view);

// Whether the text holds a control character (C0, DEL or C1) or a line or paragraph separator: what
// would break a line of a report or a row of a table.
bool hasControlCharacter(std::string_view utf8);
// The text with each of those as a space, and a byte that is not UTF-8 as U+FFFD.
std::string onOneLine(std::string_view utf8);
// Whether the text starts or ends with a space or a no-break space.
bool hasBlankAtAnEnd(std::string_view utf8);
// The text cut to at most `longest` bytes where a character ends.
std::string_view cutToBytes(std::string_view utf8, std::size_t longest);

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
