// SPDX-License-Identifier: MIT
// The salts the dialog takes: one line of visible text that reads the same on both sides, so that a
// player can't try invisible or look-alike variants of the opponent's salt until the dice suit.
#include "verifiable/SaltCheck.h"

#include <gtest/gtest.h>

namespace keldra::verifiable {
namespace {

// Each variant a cheating player could type in place of the salt the opponent sent, refused with the
// character it holds.
TEST(SaltCheckTest, ALookAlikeOfTheOpponentsSaltIsRefusedNamingTheCharacter)
{
    struct Case {
        const char* name;
        std::string salt;
        // A plain string, although saltRefusal() returns an optional: a salt that is wrongly taken
        // gives no value, which is unequal to any text and fails the comparison.
        std::string refusal;
    };
    // The ending that the rows for invisible characters share; each puts its own code point in
    // front.
    const std::string invisible = ", an invisible character, can't be told apart on the other side.";
    const Case cases[] {
        { "a zero-width space after a word", "Bruno,\u200b 26 December", "U+200B" + invisible },
        { "a zero-width non-joiner", "Bru\u200cno", "U+200C" + invisible },
        { "a word joiner", "Bruno\u2060", "U+2060" + invisible },
        { "a byte order mark", "\ufeffBruno", "U+FEFF" + invisible },
        { "a soft hyphen", "Bru\u00adno", "U+00AD" + invisible },
        { "a variation selector", "Bruno \u2764\ufe0f", "U+FE0F" + invisible },
        { "a Hangul filler", "Bruno\u3164", "U+3164" + invisible },
        { "a right-to-left override", "Bruno \u202eDecember",
            "U+202E, a bidirectional control, can't be told apart on the other side." },
        { "a left-to-right mark", "Bruno\u200e",
            "U+200E, a bidirectional control, can't be told apart on the other side." },
        { "a no-break space", "Bruno,\u00a026 December",
            "U+00A0, a no-break or other odd space, can't be told apart from a space on the other side." },
        { "an ideographic space", "Bruno\u3000turn",
            "U+3000, a no-break or other odd space, can't be told apart from a space on the other side." },
        { "a line separator", "Bruno\u2028turn 14",
            "U+2028, a line break, can't be told apart on the other side: a salt is one line." },
        { "a next-line control", "Bruno\u0085turn 14",
            "U+0085, a line break, can't be told apart on the other side: a salt is one line." },
        { "a line feed", "Bruno\nturn 14",
            "U+000A, a line break, can't be told apart on the other side: a salt is one line." },
        { "a C1 control", "Bruno\u009b31m",
            "U+009B, a control character, can't be told apart on the other side." },
        { "a tab", "Bruno\tturn", "U+0009, a control character, can't be told apart on the other side." },
        { "DEL", "Bruno\x7f", "U+007F, a control character, can't be told apart on the other side." },
        { "a decomposed letter", "u\u0308ber Wasser",
            "U+0308, a combining mark, can't be told apart on the other side from the letter that has it: "
            "type the letter with its accent." },
        { "an Angstrom sign for the letter", "\u212bngstr\u00f6m",
            "U+212B, a character that Unicode writes as another (it is not in normal form NFC), can't be "
            "told apart on the other side." },
        { "a Kelvin sign for K", "\u212aarl",
            "U+212A, a character that Unicode writes as another (it is "
            "not in normal form NFC), can't be told apart on the other side." },
        { "a Greek question mark for a semicolon", "Bruno\u037e turn",
            "U+037E, a character that Unicode writes as another (it is not in normal form NFC), can't be "
            "told apart on the other side." },
        { "conjoining Hangul letters", "\u1112\u1161\u11ab",
            "U+1112, a Hangul letter that joins its neighbours, can't be told apart on the other side from "
            "the syllable they make." },
        { "a private-use character", "Bruno\ue000",
            "U+E000, a private-use character, can't be told apart on the other side." },
        { "a noncharacter", "Bruno\U0010ffff",
            "U+10FFFF, not a character of Unicode, can't be told apart on the other side." },
        { "a leading space", " Bruno",
            "The salt starts with a space, which can't be told apart on the other side." },
        { "a trailing space", "Bruno ",
            "The salt ends with a space, which can't be told apart on the other side." },
        { "two spaces", "Bruno,  26 December",
            "The salt has two spaces in a row, which can't be told apart from one on the other side." },
        { "empty", "", "The salt is empty: enter the text your opponent sent." },
        { "not UTF-8", "Bruno\xc3", "The salt is not valid UTF-8 text." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole sentence, so rewording a message in the check means changing its row
        // here as well.
        EXPECT_EQ(saltRefusal(c.salt), c.refusal);
    }
}

// What people send as a salt is taken as it is: words in any script, accents precomposed, emoji,
// punctuation.
TEST(SaltCheckTest, VisibleTextInAnyScriptIsTaken)
{
    // Several of these are the permitted twins of refused salts above. U+00C5 is the letter that
    // the Angstrom sign U+212B normalizes to, and the syllable U+D55C is what the refused letters
    // U+1112, U+1161 and U+11AB make together. The anchor U+2693 stands without a variation
    // selector, and the Hebrew word needs no bidirectional control. The single "x" shows that one
    // visible character is enough.
    for (const std::string salt : { "Bruno, 26 December, 16:50, rough seas",
             "Nordkap, 26 Dezember \u2013 \u00fcber Wasser", "\u00c5ngstr\u00f6m caf\u00e9 na\u00efve",
             "\u6c34\u96f7 \ud55c\uad6d\uc5b4", "\u0410\u0434\u043c\u0438\u0440\u0430\u043b",
             "\u05e2\u05d1\u05e8\u05d9\u05ea", "\U0001f6a2 \u2693 #14!", "x" }) {
        // Names the salt in a failure message, as these cases have no names of their own.
        SCOPED_TRACE(salt);
        EXPECT_EQ(saltRefusal(salt), std::nullopt);
    }
}

// The refusals above quote these names, so their form is part of the messages: capital hexadecimal
// digits, filled up with zeros to at least four and never cut. Thus 0x9 becomes U+0009, while
// 0x1f6a2 keeps its five digits and 0x10ffff, the highest code point, its six.
TEST(SaltCheckTest, CodePointsAreNamedAsUnicodeNamesThem)
{
    EXPECT_EQ(codePointName(0x9), "U+0009");
    EXPECT_EQ(codePointName(0x200b), "U+200B");
    EXPECT_EQ(codePointName(0x1f6a2), "U+1F6A2");
    EXPECT_EQ(codePointName(0x10ffff), "U+10FFFF");
}

} // namespace
} // namespace keldra::verifiable
