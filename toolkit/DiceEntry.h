// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// Where the dice of a roll come from: Keldra draws them, or the player rolls real dice at the table
// and enters the faces.
enum class DiceSource { Keldra, Own };

// "Keldra rolls the dice", "I roll my own dice": as the Log's header and the odds panel say it.
std::string_view diceSourceText(DiceSource);

// The dice a roll asks the player for before anything of it happens: one field per die the rule
// reads, in the order they are typed.
struct DiceRequest {
    // "Gunnery combat: your dice"
    std::string title;
    // "Red (attack)", "Blue (defence)", then the damage dice where the rule reads them.
    std::vector<std::string> labels;
    bool operator==(const DiceRequest&) const = default;
};

// The faces the player entered, one per label of the request, in its order.
struct EnteredDice {
    std::vector<int> faces;
    bool operator==(const EnteredDice&) const = default;
};

// The face a key gives a die's field: '1' to '6'; none for any other key.
std::optional<int> faceOfKey(char32_t key);

// Why a key typed into a die's field is refused: "Red (attack): "7" is not a face of a die; type 1
// to 6." The key is shown as typed, a character the player can't see as its code.
std::string refusedKeyText(std::string_view label, char32_t key);
// Why the entry can't be taken yet: "Type the Blue (defence) die." Empty when every field has its
// face.
std::string missingDieText(const DiceRequest&, const std::vector<std::optional<int>>& fields);

// What a text pasted (or dropped) into the die field `field` gives, as if it were typed there: each
// face fills that field and then the ones after it; blanks, commas and line breaks between faces pass.
// The rest from a character that is no face, or from a face past the last field, is dropped.
struct PastedDice {
    // For the field pasted into and those after it, in order.
    std::vector<int> faces;
    // What was dropped and why: "Red (attack): "x4" was dropped from the pasted text; "x" is not a
    // face of a die." Empty when all of it was taken.
    std::string dropped;
    bool operator==(const PastedDice&) const = default;
};
PastedDice pastedDice(const DiceRequest&, std::size_t field, std::u32string_view text);

// Whether what a toolkit handed back is an entry for this request: a face from 1 to 6 for every
// field. Empty when it is, else what is wrong.
std::string enteredDiceProblem(const DiceRequest&, const EnteredDice&);

} // namespace keldra
