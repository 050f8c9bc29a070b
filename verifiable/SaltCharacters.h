// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace keldra::verifiable {

// Why a character can't be part of a salt: each kind would let two salts that look alike differ,
// or one salt read differently on the other side.
enum class SaltCharacter {
    Control, // C0 and C1 controls, DEL
    LineBreak, // LF, VT, FF, CR, NEL, U+2028, U+2029
    Invisible, // format characters and the other default-ignorable ones
    Bidirectional, // the marks, embeddings, overrides and isolates that reorder text
    OddSpace, // every space but U+0020
    CombiningMark, // Mn, Mc and Me: a letter with one may also come precomposed
    JoiningLetter, // the conjoining Hangul letters, which compose into syllables
    NotNormal, // a character whose normal form NFC is another, as U+212B ANGSTROM SIGN
    PrivateUse, // nothing says what it shows
    Unassigned, // not a character yet, or never one
};

// What the character is, if it is one a salt may not hold. Generated from the Unicode database by
// tools/salt-characters.py, which also checks that text of the characters left is always in NFC.
std::optional<SaltCharacter> refusedSaltCharacter(char32_t);

} // namespace keldra::verifiable
