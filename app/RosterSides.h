// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Rule.h"
#include "roster/Unit.h"
#include "toolkit/Ids.h"

#include <vector>

namespace keldra {

class UiToolkit;

// The window-side of the roster: which controls hold a unit's ratings, reading them into a unit and
// setting a unit into them.

// The rule the window's roll button would run now, which decides the units that fit it.
Rule windowRule(const UiToolkit&, WindowId);

// The control that shows a rating.
ControlId ratingControl(RatingId);

// The ratings one side of the window shows in its present mode, to be saved into a unit.
Ratings readSide(const UiToolkit&, WindowId, Side);

// Whether one side of the window still shows every rating the unit holds for it: a roll then is the
// unit's.
bool sideShowsUnit(const UiToolkit&, WindowId, Side, const Unit&);

// Sets the unit as one side of the window's present mode, exactly as the player would by hand: each
// list and check box that differs from the unit's rating is chosen through the same toolkit call, in
// keldra-cli's order, and its handler runs before the next one is chosen, so that the windows' own rules (a
// refilled torpedo range list, a forced altitude) act as on a click. A control that already shows the
// unit's value is left alone, as the player would leave it: ticking Long Lance again would empty the
// range. Ratings of another mode sit in a greyed group the player can't reach and are left too. A unit
// that doesn't fit the side sets nothing. Returns the controls chosen, in order, for the tool windows
// to follow.
std::vector<ControlId> setSide(UiToolkit&, WindowId, Side, const Unit&);

} // namespace keldra
