// SPDX-License-Identifier: MIT
#include "toolkit/EscapedText.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace keldra {

namespace {

// Writes two digits for any byte, the high half first: 0x1B gives "\x1b" and 0x07 gives "\x07".
// The unsigned parameter keeps both indexes within 0 to 15.
void appendHexEscape(std::string& text, std::uint8_t byte)
{
    constexpr std::string_view digits = "0123456789abcdef";
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of `bytes`, or 0:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t sequenceLength(std::string_view bytes)
{
    // `char` may be signed, so bytes are compared as unsigned values. `bytes` must not be empty,
    // because the lead byte is read at once.
    const auto byteAt = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const std::uint8_t lead = byteAt(0);
    std::size_t length = 0;
    // The usual range of a continuation byte; some lead bytes below narrow it for the second byte.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte below 0xA0 would be an overlong form; after 0xED, one above
        // 0x9F would be a surrogate.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // 0xF0 0x90 starts at U+10000, the first code point that needs four bytes, and 0xF4 0x8F
        // leads up to U+10FFFF, the last one.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off at the end of the text is not read
    // past. The second byte is fully checked here, which is why the loop starts at the third.
    if (bytes.size() < length || byteAt(1) < secondLow || byteAt(1) > secondHigh)
        return 0;
    for (std::size_t at = 2; at < length; ++at) {
        if (!isContinuation(byteAt(at)))
            return 0;
    }
    return length;
}

} // namespace

std::string escapedText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte >= 0x80) {
            const std::size_t length = sequenceLength(text.substr(at));
            // U+0080 to U+009F, the C1 controls, which some terminals act on as ESC sequences.
            const bool isC1Control
                = length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F;
            if (length == 0 || isC1Control) {
                appendHexEscape(escaped, byte);
                ++at;
                continue;
            }
            escaped.append(text.substr(at, length));
            at += length;
            continue;
        }
        switch (byte) {
        case '\\':
            // Windows's paths are made of backslashes, and its file names hold no controls.
            escaped += std::filesystem::path::preferred_separator == '\\' ? "\\" : "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                appendHexEscape(escaped, byte);
            else
                escaped += static_cast<char>(byte);
        }
        ++at;
    }
    return escaped;
}

} // namespace keldra
