// SPDX-License-Identifier: MIT
#include "roster/NameText.h"

#include <algorithm>

namespace keldra {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(char a, char b) { return lower(a) == lower(b); }

} // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, sameIgnoringCase);
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    // Not std::ranges::search: clang 14, which builds the fuzzers, can't take the subrange it returns
    // from GCC 12's library.
    return part.empty()
        || std::search(text.begin(), text.end(), part.begin(), part.end(), sameIgnoringCase) != text.end();
}

std::string lowerCase(std::string_view text)
{
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), lower);
    return lowered;
}

std::string inQuotes(std::string_view text)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on literal + std::string in Release.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string shownInMessage(std::string_view text, std::size_t longest)
{
    std::string line(text.substr(0, longest));
    std::ranges::replace_if(
        line, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text.size() > longest ? line + "..." : line;
}

bool isUtf8(std::string_view text) { return !firstNonUtf8(text); }

std::optional<std::size_t> firstNonUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
        } else {
            return i;
        }
        if (text.size() - i < length)
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return i;
            point = point << 6 | (next & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and points beyond Unicode are not UTF-8.
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (point < smallest || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return i;
        i += length;
    }
    return std::nullopt;
}

std::size_t characterCount(std::string_view utf8)
{
    // Every byte but the continuation bytes starts a character.
    return static_cast<std::size_t>(
        std::ranges::count_if(utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

} // namespace keldra
