// SPDX-License-Identifier: MIT
#include "roster/NameText.h"

#include "roster/CaseFoldingTable.h"
#include "toolkit/Utf8Text.h"

#include <algorithm>

namespace keldra {

namespace {

// Beyond Unicode: a byte that doesn't start well-formed UTF-8 stands for itself as this plus the
// byte, so that it matches only the same byte and is written back as it was.
constexpr char32_t strayByte = 0x110000;

// One step through a text: the code point and the bytes it took. The length is at least 1, so a
// loop that adds it moves forward even over malformed bytes.
struct Decoded {
    char32_t point = 0;
    std::size_t length = 1;
};

// Judges by the lead byte alone. A continuation byte gives 1 here, and decodeAt then finds it
// malformed.
std::size_t sequenceLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Needs `at` to lie inside the text and at the start of a character; a position inside one yields
// stray bytes.
Decoded decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return { lead, 1 };
    const std::size_t length = sequenceLength(lead);
    // firstNonUtf8 gives a position, and an optional holding position 0 still counts as true. Only
    // the lead byte is consumed on failure, so the bytes after it are decoded afresh.
    if (text.size() - at < length || firstNonUtf8(text.substr(at, length)))
        return { strayByte + lead, 1 };
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For
    // C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9, "é".
    char32_t point = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        point = point << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    return { point, length };
}

void encode(char32_t point, std::string& text)
{
    // Undoes decodeAt's marking, so decoding and encoding a malformed text returns the same bytes.
    if (point >= strayByte)
        text += static_cast<char>(point - strayByte);
    else
        appendUtf8(point, text);
}

// The no-break space, the figure space and the narrow no-break space.
bool isNoBreakSpace(char32_t point) { return point == 0x00A0 || point == 0x2007 || point == 0x202F; }

// The C1 range stops at 0x9F, just short of the no-break space 0xA0, which counts as a blank
// instead.
bool isControl(char32_t point)
{
    return point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0x2028 || point == 0x2029;
}

char32_t folded(char32_t point)
{
    if (isNoBreakSpace(point))
        return U' ';
    // Finds the first run that starts beyond the point, so the run before it is the only one that
    // can hold it. This needs the table sorted by `first` and its runs not to overlap.
    const auto after = std::ranges::upper_bound(caseFoldRuns, point, {}, &CaseFoldRun::first);
    if (after == caseFoldRuns.begin())
        return point;
    const CaseFoldRun& run = *(after - 1);
    // With a stride of 2 only every second point from the run's first is folded; those between are
    // left as they are.
    if (point > run.last || (point - run.first) % static_cast<char32_t>(run.stride) != 0)
        return point;
    return static_cast<char32_t>(static_cast<int>(point) + run.offset);
}

// Calls `each` with every code point of the text in order.
template <typename Each> void forEachPoint(std::string_view text, Each each)
{
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        each(decoded.point);
        at += decoded.length;
    }
}

} // namespace

// Compares point by point without building folded copies. Each side advances by its own length,
// since equal points may differ in bytes: a no-break space takes two, the space it matches one.
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t atA = 0;
    std::size_t atB = 0;
    while (atA < a.size() && atB < b.size()) {
        const Decoded pointA = decodeAt(a, atA);
        const Decoded pointB = decodeAt(b, atB);
        if (folded(pointA.point) != folded(pointB.point))
            return false;
        atA += pointA.length;
        atB += pointB.length;
    }
    // Both must be used up: "Hood" against "Hoods" leaves the loop with no difference found but
    // one letter over.
    return atA == a.size() && atB == b.size();
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    // Folding both sides first lets a plain byte search do the work. An empty part is found in
    // every text.
    return lowerCase(text).find(lowerCase(part)) != std::string::npos;
}

std::string lowerCase(std::string_view text)
{
    std::string lowered;
    lowered.reserve(text.size());
    forEachPoint(text, [&lowered](char32_t point) { encode(folded(point), lowered); });
    return lowered;
}

bool hasControlCharacter(std::string_view utf8)
{
    bool found = false;
    forEachPoint(utf8, [&found](char32_t point) { found = found || isControl(point); });
    return found;
}

std::string onOneLine(std::string_view utf8)
{
    std::string line;
    line.reserve(utf8.size());
    forEachPoint(utf8, [&line](char32_t point) {
        // The result can be longer than the input, as one stray byte becomes the three bytes of
        // U+FFFD; a length limit has to be applied afterwards.
        encode(isControl(point) ? U' ' : point >= strayByte ? U'\uFFFD' : point, line);
    });
    return line;
}

bool hasBlankAtAnEnd(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    std::size_t last = utf8.size() - 1;
    // Steps back over continuation bytes to the last character's lead byte. A final no-break space
    // ends in 0xA0, which says nothing without the 0xC2 before it.
    while (last > 0 && (static_cast<unsigned char>(utf8[last]) & 0xC0u) == 0x80u)
        --last;
    const auto blank = [](char32_t point) { return point == U' ' || isNoBreakSpace(point); };
    return blank(decodeAt(utf8, 0).point) || blank(decodeAt(utf8, last).point);
}

std::string_view cutToBytes(std::string_view utf8, std::size_t longest)
{
    if (utf8.size() <= longest)
        return utf8;
    std::size_t end = longest;
    // utf8[end] is the first byte left out; if it continues a character, the cut would split that
    // one. "aé" cut to 2 bytes moves back to 1 and gives "a".
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0u) == 0x80u)
        --end;
    return utf8.substr(0, end);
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
    // The dots come on top of `longest`, so the result may be three bytes longer than that.
    return text.size() > longest ? line + "..." : line;
}

bool isUtf8(std::string_view text) { return !firstNonUtf8(text); }

// Returns where the faulty sequence starts, even if a later byte of it is the wrong one.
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
            // Reached by continuation bytes, by C0 and C1, which could only start overlong forms,
            // and by leads above F4, which would pass U+10FFFF.
            return i;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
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
