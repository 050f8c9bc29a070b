// SPDX-License-Identifier: MIT
#include "roster/RatingCatalogue.h"

#include "roster/NameText.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace keldra {

namespace {

// The names in lower case, as keldra-cli spells them; matching ignores case.
constexpr std::array<std::string_view, 3> qualities { "poor", "average", "crack" };
// As in the other name lists, the position is the value: "area" is 0 and "light" is 1. Reordering
// a list changes what a value already held means.
constexpr std::array<std::string_view, 2> batteryTypes { "area", "light" };
constexpr std::array<std::string_view, 3> weaponTypes { "bombs", "rockets", "hvy guns" };

// Both ends are included, and the list of choices stays empty.
constexpr RatingValues numbers(int low, int high) { return { RatingForm::Number, low, high, {} }; }

// Given the range 0 to 1, so that isOffered can check a tick just as it checks a number.
constexpr RatingValues tick { RatingForm::Tick, 0, 1, {} };

// The highest value is the last index: three names give 0 to 2. The result only refers to the
// names, so the array passed in must outlive it, as the constants above do.
constexpr RatingValues choiceOf(std::span<const std::string_view> names)
{
    return { RatingForm::Choice, 0, static_cast<int>(names.size()) - 1, names };
}

// Shared by the crew and pilot ratings: 0 is poor, 1 average and 2 crack.
constexpr RatingValues quality = choiceOf(qualities);

using enum Rule;
using enum Side;

// Per rule, the controls of the window's "ATTACKER MODIFIERS" and "TARGET MODIFIERS" groups that stay
// with a unit through a game. Two more sit in the heading row and are the firing ship's too: the unit
// class, which sets how far its guns reach, and Long Lance torpedoes.
// clang-format off
constexpr std::array ratings {
    RatingSpec { Gunnery, Attacker, "unit-class", numbers(0, 3) },
    RatingSpec { Gunnery, Attacker, "firepower", numbers(0, 20) },
    RatingSpec { Gunnery, Attacker, "penetration", numbers(0, 5) },
    RatingSpec { Gunnery, Attacker, "crew", quality },
    RatingSpec { Gunnery, Attacker, "fc-radar", tick },
    RatingSpec { Gunnery, Target, "defense", numbers(0, 10) },
    RatingSpec { Gunnery, Target, "armor", numbers(0, 5) },
    RatingSpec { Gunnery, Target, "size", numbers(0, 3) },
    RatingSpec { Gunnery, Target, "speed", numbers(0, 6) },

    RatingSpec { Torpedo, Attacker, "long-lance", tick },
    RatingSpec { Torpedo, Attacker, "fired", numbers(1, 6) },
    RatingSpec { Torpedo, Attacker, "damage", numbers(0, 20) },
    RatingSpec { Torpedo, Attacker, "crew", quality },
    RatingSpec { Torpedo, Target, "defense", numbers(0, 10) },
    RatingSpec { Torpedo, Target, "tps", numbers(0, 2) },
    RatingSpec { Torpedo, Target, "speed", numbers(0, 6) },
    RatingSpec { Torpedo, Target, "size", numbers(0, 3) },

    RatingSpec { AirToAir, Attacker, "attacker", numbers(0, 20) },
    RatingSpec { AirToAir, Target, "defense", numbers(0, 10) },
    RatingSpec { AirToAir, Attacker, "attacker-pilot", quality },
    RatingSpec { AirToAir, Target, "target-pilot", quality },
    RatingSpec { AirToAir, Attacker, "radar", tick },

    RatingSpec { AntiAircraft, Attacker, "battery", numbers(0, 20) },
    RatingSpec { AntiAircraft, Attacker, "battery-type", choiceOf(batteryTypes) },
    RatingSpec { AntiAircraft, Attacker, "radar", tick },
    RatingSpec { AntiAircraft, Target, "defense", numbers(0, 10) },

    RatingSpec { AirToSurface, Attacker, "weapon", choiceOf(weaponTypes) },
    RatingSpec { AirToSurface, Attacker, "count", numbers(1, 12) },
    RatingSpec { AirToSurface, Attacker, "pilot", quality },
    RatingSpec { AirToSurface, Attacker, "weapon-damage", numbers(0, 9) },
    RatingSpec { AirToSurface, Target, "speed", numbers(0, 6) },
    RatingSpec { AirToSurface, Target, "defense", numbers(0, 10) },
    RatingSpec { AirToSurface, Target, "size", numbers(0, 4) },
    RatingSpec { AirToSurface, Target, "armor", numbers(0, 5) },

    RatingSpec { AntiSubmarine, Attacker, "asw", numbers(0, 10) },
    RatingSpec { AntiSubmarine, Target, "defense", numbers(0, 10) },
};
// clang-format on

struct SideKinds {
    // Must equal the entry's index in sideKinds, because sideKind looks entries up by position and
    // doesn't read this field.
    Rule rule;
    UnitKind attacker;
    UnitKind target;
};

// In Rule order.
constexpr std::array sideKinds {
    SideKinds { Gunnery, UnitKind::Ship, UnitKind::Ship },
    SideKinds { Torpedo, UnitKind::Ship, UnitKind::Ship },
    SideKinds { AirToAir, UnitKind::Aircraft, UnitKind::Aircraft },
    SideKinds { AntiAircraft, UnitKind::AntiAircraftBattery, UnitKind::Aircraft },
    SideKinds { AirToSurface, UnitKind::Aircraft, UnitKind::Ship },
    SideKinds { AntiSubmarine, UnitKind::AntiSubmarineAttacker, UnitKind::Submarine },
};

// In UnitKind order.
constexpr std::array<std::string_view, 5> kindNames { "ship", "aircraft", "aa-battery", "submarine",
    "asw-attacker" };

// Rules in Rule order, names unique within a rule, and each rating's range what its list offers.
constexpr bool catalogueIsWellFormed()
{
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const RatingSpec& rating = ratings[i];
        // Neighbours may share a rule, so this asks only that the rule never goes down. The sides
        // within a rule may alternate, as they do for AirToAir.
        if (i > 0 && ratings[i - 1].rule > rating.rule)
            return false;
        if (rating.values.low > rating.values.high)
            return false;
        // valueText uses the value as an index into the choices, so a highest value of 2 needs
        // exactly three names.
        if (rating.values.form == RatingForm::Choice
            && rating.values.high + 1 != static_cast<int>(rating.values.choices.size()))
            return false;
        // Comparing with later entries alone covers each pair once. A name may come back under
        // another rule, as "defense" does, but within one rule findRating would only ever reach
        // the first.
        for (std::size_t j = i + 1; j < ratings.size(); ++j) {
            if (ratings[j].rule == rating.rule && ratings[j].name == rating.name)
                return false;
        }
    }
    // sideKind indexes the table with the rule's number, so an entry out of place would give
    // another rule's kinds.
    for (std::size_t i = 0; i < sideKinds.size(); ++i) {
        if (static_cast<std::size_t>(sideKinds[i].rule) != i)
            return false;
    }
    return true;
}
// The compiler runs the check, so a bad entry stops the build instead of showing up in a lookup.
static_assert(catalogueIsWellFormed());
static_assert(ratings.size() < 256, "RatingId is one byte");

// The whole text must be one number that fits an int. "8" gives 8, while an empty text, "8x", "
// 8", "+8" and a number too large for int give nothing. A minus sign is read, so the range is left
// to the caller.
std::optional<int> parseNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::span<const RatingSpec> ratingCatalogue() { return ratings; }

// The id must be an index into the catalogue, as the ids from sideRatingIds and findRating are.
// The assert checks this in debug builds only. The reference is to a constant and stays valid.
const RatingSpec& ratingSpec(RatingId id)
{
    const auto index = static_cast<std::size_t>(id);
    assert(index < ratings.size());
    return ratings[index];
}

std::vector<RatingId> sideRatingIds(Rule rule, Side side)
{
    std::vector<RatingId> ids;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        // A side's ratings needn't stand together, so the whole table is walked: for the attacker
        // in AirToAir the result is 17, 19 and 21, with the target's ratings between them.
        if (ratings[i].rule == rule && ratings[i].side == side)
            ids.push_back(RatingId { static_cast<std::uint8_t>(i) });
    }
    return ids;
}

std::string qualifiedName(RatingId id)
{
    const RatingSpec& rating = ratingSpec(id);
    return std::string(ruleName(rating.rule)) + "." + std::string(rating.name);
}

// The name must match exactly, case included, unlike the names of kinds and choices: "Firepower"
// finds nothing.
std::optional<RatingId> findRating(Rule rule, std::string_view name)
{
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (ratings[i].rule == rule && ratings[i].name == name)
            return RatingId { static_cast<std::uint8_t>(i) };
    }
    return std::nullopt;
}

// Splits at the first dot, so "gunnery.firepower" becomes a rule and a rating name. Text without a
// dot, an unknown rule and a name the rule doesn't have all give nothing.
std::optional<RatingId> findQualifiedRating(std::string_view qualifiedName)
{
    const std::size_t dot = qualifiedName.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::optional<Rule> rule = findRule(qualifiedName.substr(0, dot));
    if (!rule)
        return std::nullopt;
    return findRating(*rule, qualifiedName.substr(dot + 1));
}

UnitKind sideKind(Rule rule, Side side)
{
    const SideKinds& kinds = sideKinds[static_cast<std::size_t>(rule)];
    switch (side) {
    case Side::Attacker:
        return kinds.attacker;
    case Side::Target:
        return kinds.target;
    }
    // The switch covers both sides; this is reached only by a value outside the enum.
    return kinds.attacker;
}

// Rule and side decide together: a ship holds the armor of an AirToSurface target but not the
// weapon of its attacker, which belongs to an aircraft.
bool kindHoldsRating(UnitKind kind, RatingId id)
{
    const RatingSpec& rating = ratingSpec(id);
    return sideKind(rating.rule, rating.side) == kind;
}

// One side is enough: a ship takes part in Gunnery on both sides, but in AirToSurface only as the
// target.
bool kindTakesPartIn(UnitKind kind, Rule rule)
{
    return sideKind(rule, Side::Attacker) == kind || sideKind(rule, Side::Target) == kind;
}

// The kind's number is the index, so a new UnitKind needs its name at the same place in kindNames.
std::string_view kindName(UnitKind kind) { return kindNames[static_cast<std::size_t>(kind)]; }

std::optional<UnitKind> findKind(std::string_view name)
{
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        // The position found is cast straight back to a UnitKind, which relies on that same order.
        if (equalIgnoringCase(kindNames[i], name))
            return static_cast<UnitKind>(i);
    }
    return std::nullopt;
}

std::string kindNameList()
{
    std::string list;
    for (const std::string_view name : kindNames) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

// For a value the rating offers, parseValue reads this text back to the same value.
std::string valueText(RatingId id, int value)
{
    const RatingValues& values = ratingSpec(id).values;
    switch (values.form) {
    case RatingForm::Number:
    case RatingForm::Tick:
        return std::to_string(value);
    case RatingForm::Choice:
        // Here the value becomes an index, so it must be in range; numbers and ticks are written
        // without a check.
        assert(isOffered(id, value));
        return std::string(values.choices[static_cast<std::size_t>(value)]);
    }
    return {};
}

std::optional<int> parseValue(RatingId id, std::string_view text)
{
    const RatingValues& values = ratingSpec(id).values;
    switch (values.form) {
    case RatingForm::Number:
    case RatingForm::Tick: {
        const std::optional<int> number = parseNumber(text);
        // A well-formed number can still be out of range: "21" is refused for a firepower of 0 to
        // 20, and "2" for a tick.
        if (number && isOffered(id, *number))
            return number;
        return std::nullopt;
    }
    case RatingForm::Choice:
        for (std::size_t i = 0; i < values.choices.size(); ++i) {
            // The index of the matching name is the value, so "CRACK" gives 2 for a crew.
            if (equalIgnoringCase(values.choices[i], text))
                return static_cast<int>(i);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// One test serves all three forms, because ticks and choices carry a low and high too. Both ends
// are allowed.
bool isOffered(RatingId id, int value)
{
    const RatingValues& values = ratingSpec(id).values;
    return value >= values.low && value <= values.high;
}

std::string validValues(RatingId id)
{
    const RatingValues& values = ratingSpec(id).values;
    switch (values.form) {
    case RatingForm::Number:
        return std::to_string(values.low) + ".." + std::to_string(values.high);
    case RatingForm::Tick:
        // Written out as a list, since a tick has just these two values, where a number shows its
        // range.
        return "0, 1";
    case RatingForm::Choice: {
        std::string text;
        for (const std::string_view choice : values.choices) {
            if (!text.empty())
                text += ", ";
            text += choice;
        }
        return text;
    }
    }
    // Reached only by a form outside the enum, since each case above returns.
    return {};
}

} // namespace keldra
