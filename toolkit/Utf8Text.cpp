// SPDX-License-Identifier: MIT
#include "toolkit/Utf8Text.h"

namespace keldra {

// Encodes one code point as one to four bytes, chosen by its range, and relies on the caller for a
// valid one.
void appendUtf8(char32_t point, std::string& text)
{
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | point >> 6);
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // For U+20AC the top four bits are 2, giving 0xE2; the two lower groups of six bits give
        // 0x82 and 0xAC.
        text += static_cast<char>(0xE0 | point >> 12);
        text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | point >> 18);
        text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace keldra
