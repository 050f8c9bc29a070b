// SPDX-License-Identifier: MIT
#include "toolkit/DiceEntry.h"

#include <cstdio>

namespace keldra {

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
    if (key >= U'1' && key <= U'6')
        return static_cast<int>(key - U'0');
    return std::nullopt;
}

std::string refusedKeyText(std::string_view label, char32_t key)
{
    std::string shown;
    if (key > U' ' && key < 0x7f) {
        shown = "\"";
        shown += static_cast<char>(key);
        shown += "\"";
    } else {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(key));
        shown = code;
    }
    return std::string(label) + ": " + shown + " is not a face of a die; type 1 to 6.";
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
