// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RolledAttack.h"
#include "odds/Rule.h"
#include "toolkit/DiceEntry.h"
#include "toolkit/Ids.h"
#include "toolkit/RandomSource.h"

#include <optional>
#include <vector>

namespace keldra {

class RollWatcher;
class UiToolkit;

// The dice of one program run: Keldra's, as at start, or the player's own, entered at every roll.
// Nothing of it is kept between runs.
class DiceChoice {
public:
    DiceSource source() const { return m_source; }
    // Switches to the other source and shows the one in force.
    void toggle(UiToolkit&);

private:
    DiceSource m_source = DiceSource::Keldra;
};

// The dice a roll of the rule asks the player for: red and blue, and the two damage dice where the
// rule reads them. The window's other draws stay Keldra's.
DiceRequest diceRequest(Rule);

// Hands out the entered faces in the places of the dice they stand for, and the toolkit's draws (or
// any other source's) for the rest: a die the rule doesn't read, the chance die, the miss picture.
// Windows 1 and 2 draw red, blue, then the two damage dice; window 3 red and blue.
class EnteredDiceDraws final : public RandomSource {
public:
    EnteredDiceDraws(Rule, const EnteredDice&, RandomSource& rest);
    int uniform(int n) override;

private:
    // The entered face of each draw of the roll's dice, or none where Keldra draws.
    std::vector<std::optional<int>> m_places;
    std::size_t m_next = 0;
    RandomSource& m_rest;
};

// A roll button's event with the player's own dice: asks for them first, beside the window, and
// then runs the roll from them exactly as a rolled one. A cancel or an entry that is not one face
// from 1 to 6 per die does nothing else: nothing is shown, played, drawn or logged (the latter
// after a message). None then.
std::optional<RolledAttack> rollWithOwnDice(UiToolkit&, ControlId, RollWatcher*);

} // namespace keldra
