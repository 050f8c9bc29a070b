// SPDX-License-Identifier: MIT
#include "roster/Unit.h"

#include "roster/NameText.h"

#include <algorithm>

namespace keldra {

// Judges a unit against the rating catalogue: which of its ratings belong to one side of a rule,
// whether it can stand as that side, and why its name or the whole unit is refused. A refusal
// comes back as message text, and an empty optional means there is nothing to object to.
// unitProblem asks nameProblem first and then goes through the ratings in the map's order, so one
// fault is reported at a time, the first one met.
Ratings sideRatings(const Unit& unit, Rule rule, Side side)
{
    Ratings ratings;
    for (const auto& [id, value] : unit.ratings) {
        const RatingEntry& rating = ratingEntry(id);
        if (rating.rule == rule && rating.side == side)
            ratings.emplace(id, value);
    }
    return ratings;
}

bool fitsSide(const Unit& unit, Rule rule, Side side)
{
    return unit.kind == sideKind(rule, side) && std::ranges::any_of(unit.ratings, [&](const auto& entry) {
        const RatingEntry& rating = ratingEntry(entry.first);
        return rating.rule == rule && rating.side == side;
    });
}

std::optional<std::string> nameProblem(std::string_view name)
{
    // Must stay first: name.front() below needs at least one character.
    if (name.empty())
        return "a unit needs a name";
    if (!isUtf8(name))
        return "a unit's name must be UTF-8 text";
    if (characterCount(name) > maxNameCharacters)
        return "a unit's name has at most " + std::to_string(maxNameCharacters) + " characters";
    if (hasControlCharacter(name))
        return "a unit's name can't hold a tab, a line break or another control character";
    if (hasBlankAtAnEnd(name))
        return "a unit's name can't start or end with a blank";
    if (std::string_view("=+-@").find(name.front()) != std::string_view::npos)
        return "a unit's name can't start with = + - or @, which a spreadsheet would take for a formula";
    return std::nullopt;
}

std::optional<std::string> unitProblem(const Unit& unit)
{
    if (const auto problem = nameProblem(unit.name))
        return problem;
    for (const auto& [id, value] : unit.ratings) {
        // Asked before the value, so validValues is quoted just for ratings the kind holds.
        if (!kindHoldsRating(unit.kind, id))
            return "kind " + std::string(kindName(unit.kind)) + " has no rating " + qualifiedName(id);
        if (!isOffered(id, value)) {
            return qualifiedName(id) + "=" + std::to_string(value)
                + " is not offered; valid: " + validValues(id);
        }
    }
    return std::nullopt;
}

} // namespace keldra
