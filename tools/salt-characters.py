#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes verifiable/SaltCharacters.cpp: the characters a verifiable session's salt may not hold,
as ranges of code points with the reason, from the Unicode database of the Python that runs it.

    python3 tools/salt-characters.py > verifiable/SaltCharacters.cpp

A salt must read the same on both sides. Refused are controls and line breaks, invisible and
bidirectional-control characters, spaces other than U+0020, combining marks and the conjoining
Hangul letters (the only characters that compose with what precedes them), the characters that are
not their own normal form NFC, private-use and unassigned code points. What is left is in NFC one
character at a time and composes with nothing, so any text of it is in NFC as it stands: no
normalization table is needed to say so, and the script checks that this holds.
"""
import sys
import unicodedata

LINE_BREAKS = {0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029}
BIDIRECTIONAL = {0x061C, 0x200E, 0x200F, *range(0x202A, 0x202F), *range(0x2066, 0x206A)}
# Default-ignorable characters outside the format category: the Hangul fillers, the combining
# grapheme joiner, the Khmer inherent vowels and the variation selectors, which show nothing.
INVISIBLE = {0x115F, 0x1160, 0x3164, 0xFFA0, 0x034F, 0x17B4, 0x17B5, *range(0x180B, 0x1810),
             *range(0xFE00, 0xFE10), *range(0xE0100, 0xE01F0)}
# A braille pattern with no dots shows as a space.
ODD_SPACES = {0x2800}
JAMO = [range(0x1100, 0x1200), range(0xA960, 0xA980), range(0xD7B0, 0xD800)]

KINDS = ["Control", "LineBreak", "Invisible", "Bidirectional", "OddSpace", "CombiningMark",
         "JoiningLetter", "NotNormal", "PrivateUse", "Unassigned"]


def kind(code):
    c = chr(code)
    category = unicodedata.category(c)
    if code in LINE_BREAKS:
        return "LineBreak"
    if category == "Cc":
        return "Control"
    if code in BIDIRECTIONAL:
        return "Bidirectional"
    if category == "Cf" or code in INVISIBLE:
        return "Invisible"
    if (category == "Zs" and code != 0x20) or code in ODD_SPACES:
        return "OddSpace"
    if category.startswith("M"):
        return "CombiningMark"
    if any(code in block for block in JAMO):
        return "JoiningLetter"
    if not unicodedata.is_normalized("NFC", c):
        return "NotNormal"
    if category == "Co":
        return "PrivateUse"
    if category == "Cn":
        return "Unassigned"
    return None


def main():
    kinds = {}
    for code in range(0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        kinds[code] = kind(code)

    # What is taken composes with nothing and reorders nothing: every canonical composition pair
    # ends in a refused character, and every character of a combining class other than 0 is refused.
    for code, found in kinds.items():
        c = chr(code)
        if found is None and unicodedata.combining(c) != 0:
            sys.exit(f"U+{code:04X} has a combining class but is taken")
        decomposition = unicodedata.decomposition(c).split()
        if decomposition and not decomposition[0].startswith("<") and len(decomposition) == 2:
            second = int(decomposition[1], 16)
            if kinds.get(second) is None:
                sys.exit(f"U+{code:04X} composes from U+{second:04X}, which is taken")

    ranges = []
    for code in sorted(kinds):
        found = kinds[code]
        if found is None:
            continue
        if ranges and ranges[-1][2] == found and ranges[-1][1] + 1 == code:
            ranges[-1][1] = code
        else:
            ranges.append([code, code, found])

    print("// SPDX-License-Identifier: MIT")
    print(f"// Written by tools/salt-characters.py from Unicode {unicodedata.unidata_version}; run it again rather")
    print("// than edit this file.")
    print('#include "verifiable/SaltCharacters.h"')
    print()
    print("#include <algorithm>")
    print("#include <array>")
    print()
    print("namespace keldra::verifiable {")
    print()
    print("namespace {")
    print()
    print("struct RefusedRange {")
    print("    char32_t first;")
    print("    char32_t last;")
    print("    SaltCharacter kind;")
    print("};")
    print()
    print("// clang-format off")
    print(f"constexpr std::array<RefusedRange, {len(ranges)}> refusedRanges {{ {{")
    for first, last, found in ranges:
        print(f"    {{ 0x{first:04X}, 0x{last:04X}, SaltCharacter::{found} }},")
    print("} };")
    print("// clang-format on")
    print()
    print("} // namespace")
    print()
    print("std::optional<SaltCharacter> refusedSaltCharacter(char32_t code)")
    print("{")
    print("    const auto found = std::upper_bound(refusedRanges.begin(), refusedRanges.end(), code,")
    print("        [](char32_t value, const RefusedRange& range) { return value < range.first; });")
    print("    if (found == refusedRanges.begin() || code > std::prev(found)->last)")
    print("        return std::nullopt;")
    print("    return std::prev(found)->kind;")
    print("}")
    print()
    print("} // namespace keldra::verifiable")


main()
