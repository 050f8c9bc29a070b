// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace keldra {

// Appends the code point as UTF-8; the caller has made it one (no surrogate, at most U+10FFFF).
void appendUtf8(char32_t point, std::string& text);

} // namespace keldra
