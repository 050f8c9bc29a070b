// SPDX-License-Identifier: MIT
#include "toolkit/DiceEntry.h"

#include "toolkit/Utf8Text.h"

#include <cstdio>

namespace keldra {

// Turns what a player types or pastes into die faces, and words the message when something can't
// be taken. faceOfKey is the test for a typed key, and pastedDice puts each pasted character
// through it too, so both ways in accept the same digits. missingDieText looks at fields still
// being filled, while enteredDiceProblem checks the count and range of a finished entry. The
// functions keep no state between calls, and the two checks answer with an empty string when there
// is nothing to object to.
std::string_view diceSourceText(DiceSource source)
{
    switch (source) {
    case DiceSource::Keldra:
        return "Keldra rolls the dice";
    case DiceSource::Own:
        return "I roll my own dice";
    }
    return {};
}

std::optional<int> faceOfKey(char32_t key)
{
    // The digits are consecutive code points, so U'4' - U'0' gives 4. Digits of other scripts lie
    // outside the range and give none.
    if (key >= U'1' && key <= U'6')
        return static_cast<int>(key - U'0');
    return std::nullopt;
}

namespace {

// A key as typed, in quotes; one the player can't see as its code.
std::string shownKey(char32_t key)
{
    // A space fails the first test and shows as U+0020. The upper bound also keeps the cast to
    // char within ASCII: é comes out as U+00E9.
    if (key > U' ' && key < 0x7f)
        return std::string("\"") + static_cast<char>(key) + "\"";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(key));
    return code;
}

// One character of what was dropped as a message can show it: a control or no character is a blank.
void appendShown(char32_t point, std::string& text)
{
    if (point < 0x20 || point == 0x7f || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        point = U' ';
    appendUtf8(point, text);
}

// What was dropped, on one line and cut short after 20 characters, as a message shows it.
std::string shownDropped(std::u32string_view dropped)
{
    constexpr std::size_t longest = 20;
    std::string shown = "\"";
    // Cut by code points before encoding, so the cut never splits a UTF-8 sequence.
    for (const char32_t point : dropped.substr(0, longest))
        appendShown(point, shown);
    return shown + (dropped.size() > longest ? "…\"" : "\"");
}

bool isGapAfterAFace(char32_t c) { return c == U' ' || c == U',' || c == U'\t' || c == U'\n' || c == U'\r'; }

} // namespace

std::string refusedKeyText(std::string_view label, char32_t key)
{
    return std::string(label) + ": " + shownKey(key) + " is not a face of a die; type 1 to 6.";
}

PastedDice pastedDice(const DiceRequest& request, std::size_t field, std::u32string_view text)
{
    PastedDice pasted;
    // The sizes are unsigned, so a field past the last label must give 0 here rather than wrap
    // round to a huge room.
    const std::size_t room = field < request.labels.size() ? request.labels.size() - field : 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::optional<int> face = faceOfKey(text[at]);
        // Gaps pass before the room is looked at, so a line break after the last die drops
        // nothing.
        if (!face && isGapAfterAFace(text[at]))
            continue;
        if (face && pasted.faces.size() < room) {
            pasted.faces.push_back(*face);
            continue;
        }
        // With two labels and field 0, "3, 5 6" fills 3 and 5, then drops "6" because the roll
        // takes 2 dice.
        const std::string why = face ? "the roll takes " + std::to_string(request.labels.size()) + " dice."
                                     : shownKey(text[at]) + " is not a face of a die.";
        // No room means that `field` has no label to read.
        const std::string label = room > 0 ? request.labels[field] : std::string("Dice");
        pasted.dropped
            = label + ": " + shownDropped(text.substr(at)) + " was dropped from the pasted text; " + why;
        break;
    }
    return pasted;
}

std::string missingDieText(const DiceRequest& request, const std::vector<std::optional<int>>& fields)
{
    for (std::size_t index = 0; index < request.labels.size(); ++index) {
        if (index >= fields.size() || !fields[index])
            return "Type the " + request.labels[index] + " die.";
    }
    return {};
}

std::string enteredDiceProblem(const DiceRequest& request, const EnteredDice& entered)
{
    // Must come first: the loop below uses a face's position as an index into the labels.
    if (entered.faces.size() != request.labels.size())
        return std::to_string(entered.faces.size()) + " dice entered where the roll takes "
            + std::to_string(request.labels.size());
    for (std::size_t index = 0; index < entered.faces.size(); ++index) {
        const int face = entered.faces[index];
        if (face < 1 || face > 6)
            return request.labels[index] + ": " + std::to_string(face) + " is not a face of a die";
    }
    return {};
}

} // namespace keldra
