// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra::verifiable {

// The longest salt taken, in bytes: a phrase or a few words, not a file.
inline constexpr std::size_t maxSaltBytes = 1000;

// Why a salt can't be taken, or nothing if it can. A salt is one line of visible text that reads the
// same on both sides, byte for byte, so that the player can't try look-alike variants of it until
// the dice suit: UTF-8 in normal form NFC; no control, line break, invisible, bidirectional-control,
// private-use or unassigned character, no space but U+0020, no combining mark; no space at either
// end and never two in a row; not empty, and at most maxSaltBytes bytes. The reason names the first
// character at fault: "U+200B, an invisible character, can't be told apart on the other side." The
// salt dialog and keldra-cli verify both ask this.
std::optional<std::string> saltRefusal(std::string_view salt);

// The code points of well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF),
// or none.
std::optional<std::vector<char32_t>> codePointsOf(std::string_view utf8);

// "U+200B": a code point as Unicode names it, at least four hexadecimal digits.
std::string codePointName(char32_t);

} // namespace keldra::verifiable
