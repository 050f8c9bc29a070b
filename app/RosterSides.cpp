// SPDX-License-Identifier: MIT
#include "app/RosterSides.h"

#include "app/DispatchTable.h"
#include "app/WindowOdds.h"
#include "toolkit/UiToolkit.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace keldra {

namespace {

// Translates between a unit's ratings and the window controls that show them. A table pairs a rule
// and a rating's name with a control, and the rating's InputForm says how the control's state
// becomes a number, which shownValue() reads and show() writes. Reading a side gathers those
// numbers; setting one changes just the controls that differ and runs the handler of each. Both
// first take the rule from the window's current controls, since it decides which ratings the side
// has.
struct RatingControl {
    Rule rule;
    std::string_view name;
    ControlId control;
};

using enum Rule;

constexpr ControlId control(int number) { return ControlId { static_cast<std::int16_t>(number) }; }

// Each rating of the catalogue beside the control of the window's table that shows it.
// clang-format off
constexpr std::array ratingControls {
    RatingControl { Gunnery, "unit-class", control(4) },
    RatingControl { Gunnery, "firepower", control(8) },
    RatingControl { Gunnery, "penetration", control(9) },
    RatingControl { Gunnery, "crew", control(10) },
    RatingControl { Gunnery, "fc-radar", control(12) },
    RatingControl { Gunnery, "defense", control(16) },
    RatingControl { Gunnery, "armor", control(20) },
    RatingControl { Gunnery, "size", control(21) },
    RatingControl { Gunnery, "speed", control(22) },

    RatingControl { Torpedo, "long-lance", control(31) },
    RatingControl { Torpedo, "fired", control(32) },
    RatingControl { Torpedo, "damage", control(34) },
    RatingControl { Torpedo, "crew", control(35) },
    RatingControl { Torpedo, "defense", control(39) },
    RatingControl { Torpedo, "tps", control(41) },
    RatingControl { Torpedo, "speed", control(43) },
    RatingControl { Torpedo, "size", control(217) },

    RatingControl { AirToAir, "attacker", control(81) },
    RatingControl { AirToAir, "defense", control(85) },
    RatingControl { AirToAir, "attacker-pilot", control(87) },
    RatingControl { AirToAir, "target-pilot", control(89) },
    RatingControl { AirToAir, "radar", control(93) },

    RatingControl { AntiAircraft, "battery", control(94) },
    RatingControl { AntiAircraft, "battery-type", control(98) },
    RatingControl { AntiAircraft, "radar", control(102) },
    RatingControl { AntiAircraft, "defense", control(103) },

    RatingControl { AirToSurface, "weapon", control(110) },
    RatingControl { AirToSurface, "count", control(111) },
    RatingControl { AirToSurface, "pilot", control(116) },
    RatingControl { AirToSurface, "weapon-damage", control(141) },
    RatingControl { AirToSurface, "speed", control(143) },
    RatingControl { AirToSurface, "defense", control(145) },
    RatingControl { AirToSurface, "size", control(147) },
    RatingControl { AirToSurface, "armor", control(149) },

    RatingControl { AntiSubmarine, "asw", control(152) },
    RatingControl { AntiSubmarine, "defense", control(156) },
};
// clang-format on

// The value a rule reads from the control: the number a list shows (its index plus the first
// number), a name's index, or 0 or 1 for a check box.
int shownValue(const UiToolkit& toolkit, RatingId id)
{
    const InputValues& values = ratingEntry(id).values();
    const ControlId shownBy = ratingControl(id);
    switch (values.form) {
    case InputForm::Number:
        return toolkit.comboSelection(shownBy) + values.low;
    case InputForm::Choice:
        return toolkit.comboSelection(shownBy);
    case InputForm::Tick:
        // A state other than Checked counts as 0.
        return toolkit.checkState(shownBy) == CheckState::Checked ? 1 : 0;
    }
    return 0;
}

void show(UiToolkit& toolkit, RatingId id, int value)
{
    const InputValues& values = ratingEntry(id).values();
    const ControlId shownBy = ratingControl(id);
    switch (values.form) {
    case InputForm::Number:
        // Undoes the sum in shownValue(): in a list that starts at 2, the value 5 is at index 3.
        toolkit.setComboSelection(shownBy, value - values.low);
        return;
    case InputForm::Choice:
        toolkit.setComboSelection(shownBy, value);
        return;
    case InputForm::Tick:
        toolkit.setCheckState(shownBy, value != 0 ? CheckState::Checked : CheckState::Unchecked);
        return;
    }
}

} // namespace

// Worked out from the controls at each call, so the answer can change once a handler has run. Code
// that sets controls has to keep the rule it started with.
Rule windowRule(const UiToolkit& toolkit, WindowId window)
{
    return ruleOf(windowRuleInputs(toolkit, window));
}

ControlId ratingControl(RatingId id)
{
    const RatingEntry& rating = ratingEntry(id);
    // The name alone isn't enough: "crew" is control 10 in Gunnery and 35 in Torpedo.
    const auto found = std::ranges::find_if(ratingControls,
        [&rating](const RatingControl& row) { return row.rule == rating.rule && row.name == rating.name; });
    // A rating looked up here needs a row in the table. With assertions off, one without a row
    // gets a default ControlId.
    assert(found != ratingControls.end());
    return found != ratingControls.end() ? found->control : ControlId {};
}

Ratings readSide(const UiToolkit& toolkit, WindowId window, Side side)
{
    Ratings ratings;
    for (const RatingId id : sideRatingIds(windowRule(toolkit, window), side))
        ratings.emplace(id, shownValue(toolkit, id));
    return ratings;
}

bool sideShowsUnit(const UiToolkit& toolkit, WindowId window, Side side, const Unit& unit)
{
    const Rule rule = windowRule(toolkit, window);
    if (!fitsSide(unit, rule, side))
        return false;
    const Ratings shown = readSide(toolkit, window, side);
    // One differing rating is enough to say no. all_of() also holds for an empty list, so units
    // that don't fit the side are turned away before it.
    return std::ranges::all_of(sideRatings(unit, rule, side), [&shown](const auto& rating) {
        const auto found = shown.find(rating.first);
        return found != shown.end() && found->second == rating.second;
    });
}

std::vector<ControlId> setSide(UiToolkit& toolkit, WindowId window, Side side, const Unit& unit)
{
    std::vector<ControlId> chosen;
    const Rule rule = windowRule(toolkit, window);
    // Checks the kind alone; RosterPanel::set() has asked fitsSide() before it calls this.
    if (unit.kind != sideKind(rule, side))
        return chosen;
    for (const auto& [id, value] : sideRatings(unit, rule, side)) {
        // Read afresh for each rating, since the handler of an earlier one may have changed this
        // control. One that already holds the value is neither run nor reported.
        if (shownValue(toolkit, id) == value)
            continue;
        show(toolkit, id, value);
        // Comes after show(), so that the handler finds the new value in the control, as it would
        // after a click.
        runHandler(toolkit, ratingControl(id));
        chosen.push_back(ratingControl(id));
    }
    return chosen;
}

} // namespace keldra
