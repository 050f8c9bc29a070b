// SPDX-License-Identifier: MIT
#pragma once

#include "roster/RatingCatalogue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Rating values as the rules read them: the number a list shows, 0 or 1 for a check box, the index of
// a name.
using Ratings = std::map<RatingId, int>;

// A ship, squadron, battery or submarine of the player's. It holds the ratings it was given, which
// need not be all of its kind's: a ship saved from the gunnery window has no torpedo ratings until it
// is saved from the torpedo window too.
struct Unit {
    std::string name;
    UnitKind kind = UnitKind::Ship;
    Ratings ratings;

    bool operator==(const Unit&) const = default;
};

// The unit's ratings of one side of a rule.
Ratings sideRatings(const Unit&, Rule, Side);
// Whether the unit can be set as that side of the rule: it is of the side's kind and holds at least one
// of its ratings.
bool fitsSide(const Unit&, Rule, Side);

inline constexpr std::size_t maxNameCharacters = 60;

// Why the text can't name a unit, or nothing: a name is 1 to 60 characters of UTF-8 without control
// characters or blanks (spaces, no-break spaces) at either end, and doesn't start like a spreadsheet
// formula (= + - @), so that an exported roster opens as text.
std::optional<std::string> nameProblem(std::string_view name);
// Why the unit is not a valid one, or nothing: its name, and each rating one of its kind's, in range.
std::optional<std::string> unitProblem(const Unit&);

} // namespace keldra
