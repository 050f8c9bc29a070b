// SPDX-License-Identifier: MIT
#include "toolkit/EscapedText.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// What a name from outside becomes in a one-line message: nothing in it may break the line or
// reach the terminal as a control, and everything printable stays as it is.
TEST(EscapedTextTest, ControlCharactersAreEscapedAndPrintableTextStays)
{
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view escaped;
    };
    const Case cases[] {
        { "plain", "/home/ann/.local/share", "/home/ann/.local/share" },
        { "newline, tab, return", "a\nb\tc\rd", "a\\nb\\tc\\rd" },
        { "a title-setting sequence with ESC and BEL", "\x1b]0;x\x07", "\\x1b]0;x\\x07" },
        { "NUL and DEL", std::string_view("a\0b\x7f", 4), "a\\x00b\\x7f" },
#ifdef _WIN32
        { "a path's backslashes stay as they are", "C:\\Users\\ann\\new.json", "C:\\Users\\ann\\new.json" },
#else
        { "a backslash doubles, so an escape can't be faked", "a\\x1b", "a\\\\x1b" },
#endif
        { "UTF-8 of two, three and four bytes", "Görlitz 港 🚢", "Görlitz 港 🚢" },
        { "a C1 control (NEL) in UTF-8", "a\xc2\x85z", "a\\xc2\\x85z" },
        { "the first character after the C1 controls", "\xc2\xa0", "\xc2\xa0" },
        { "a byte that is no UTF-8 (CSI of 8-bit terminals)",
            "a\x9b"
            "2J",
            "a\\x9b2J" },
        { "a sequence cut short", "\xe6\xb8", "\\xe6\\xb8" },
        { "an overlong slash", "\xc0\xaf", "\\xc0\\xaf" },
        { "a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80" },
        { "past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(escapedText(row.text), row.escaped);
    }
}

} // namespace
} // namespace keldra
