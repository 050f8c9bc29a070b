// SPDX-License-Identifier: MIT
#include "roster/RatingCatalogue.h"

#include "roster/NameText.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace keldra {

namespace {

using enum Rule;
using enum Side;

// Per rule, the controls of the window's "ATTACKER MODIFIERS" and "TARGET MODIFIERS" groups that stay
// with a unit through a game. Two more sit in the heading row and are the firing ship's too: the unit
// class, which sets how far its guns reach, and Long Lance torpedoes.
// clang-format off
constexpr std::array ratings {
    RatingEntry { Gunnery, Attacker, "unit-class" },
    RatingEntry { Gunnery, Attacker, "firepower" },
    RatingEntry { Gunnery, Attacker, "penetration" },
    RatingEntry { Gunnery, Attacker, "crew" },
    RatingEntry { Gunnery, Attacker, "fc-radar" },
    RatingEntry { Gunnery, Target, "defense" },
    RatingEntry { Gunnery, Target, "armor" },
    RatingEntry { Gunnery, Target, "size" },
    RatingEntry { Gunnery, Target, "speed" },

    RatingEntry { Torpedo, Attacker, "long-lance" },
    RatingEntry { Torpedo, Attacker, "fired" },
    RatingEntry { Torpedo, Attacker, "damage" },
    RatingEntry { Torpedo, Attacker, "crew" },
    RatingEntry { Torpedo, Target, "defense" },
    RatingEntry { Torpedo, Target, "tps" },
    RatingEntry { Torpedo, Target, "speed" },
    RatingEntry { Torpedo, Target, "size" },

    RatingEntry { AirToAir, Attacker, "attacker" },
    RatingEntry { AirToAir, Target, "defense" },
    RatingEntry { AirToAir, Attacker, "attacker-pilot" },
    RatingEntry { AirToAir, Target, "target-pilot" },
    RatingEntry { AirToAir, Attacker, "radar" },

    RatingEntry { AntiAircraft, Attacker, "battery" },
    RatingEntry { AntiAircraft, Attacker, "battery-type" },
    RatingEntry { AntiAircraft, Attacker, "radar" },
    RatingEntry { AntiAircraft, Target, "defense" },

    RatingEntry { AirToSurface, Attacker, "weapon" },
    RatingEntry { AirToSurface, Attacker, "count" },
    RatingEntry { AirToSurface, Attacker, "pilot" },
    RatingEntry { AirToSurface, Attacker, "weapon-damage" },
    RatingEntry { AirToSurface, Target, "speed" },
    RatingEntry { AirToSurface, Target, "defense" },
    RatingEntry { AirToSurface, Target, "size" },
    RatingEntry { AirToSurface, Target, "armor" },

    RatingEntry { AntiSubmarine, Attacker, "asw" },
    RatingEntry { AntiSubmarine, Target, "defense" },
};
// clang-format on

struct SideKinds {
    // Repeats the row's own position, so that catalogueIsWellFormed can check the order sideKind
    // relies on when it indexes by rule.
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

// Rules in Rule order and names unique within a rule; each name is one of keldra-cli's inputs, which
// RatingEntry::values checks.
constexpr bool catalogueIsWellFormed()
{
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const RatingEntry& rating = ratings[i];
        // Equal neighbours are fine, as a rule has several ratings; only a step back to an earlier
        // rule is refused.
        if (i > 0 && ratings[i - 1].rule > rating.rule)
            return false;
        // Each pair is looked at once. The same name under two rules is allowed, as "crew" is for
        // gunnery and torpedo, because a rating is looked up by rule and name together.
        for (std::size_t j = i + 1; j < ratings.size(); ++j) {
            if (ratings[j].rule == rating.rule && ratings[j].name == rating.name)
                return false;
        }
    }
    for (std::size_t i = 0; i < sideKinds.size(); ++i) {
        if (static_cast<std::size_t>(sideKinds[i].rule) != i)
            return false;
    }
    return true;
}
// Evaluated while compiling, so a misplaced or repeated row stops the build rather than showing up
// as a wrong lookup.
static_assert(catalogueIsWellFormed());
// Keeps the casts from a table index to std::uint8_t below from losing anything.
static_assert(ratings.size() < 256, "RatingId is one byte");

std::optional<int> parseNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "8x" leaves `stop` before the end
    // and is refused. A number too large for int sets the error. A minus sign is read, and the
    // range is left to isOffered.
    if (text.empty() || error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::span<const RatingEntry> ratingCatalogue() { return ratings; }

const RatingEntry& ratingEntry(RatingId id)
{
    const auto index = static_cast<std::size_t>(id);
    // A RatingId can hold any byte, and the check is gone where NDEBUG is defined, so ids have to
    // come from the catalogue, as those of findRating and sideRatingIds do.
    assert(index < ratings.size());
    return ratings[index];
}

// Looks the input up by rule and name on each call. A catalogue name that findInputValues doesn't
// know fails the assertion, so a new row needs its input there too.
const InputValues& RatingEntry::values() const
{
    const InputValues* values = findInputValues(rule, name);
    assert(values != nullptr);
    return *values;
}

std::vector<RatingId> sideRatingIds(Rule rule, Side side)
{
    std::vector<RatingId> ids;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        // The table position is the id, so moving a row changes the ids after it. The CSV is
        // written with qualified names, which don't depend on the position.
        if (ratings[i].rule == rule && ratings[i].side == side)
            ids.push_back(RatingId { static_cast<std::uint8_t>(i) });
    }
    return ids;
}

std::string qualifiedName(RatingId id)
{
    const RatingEntry& rating = ratingEntry(id);
    return std::string(ruleName(rating.rule)) + "." + std::string(rating.name);
}

// Compares the name exactly, case included; columnsOf lowers its headings before they get here.
std::optional<RatingId> findRating(Rule rule, std::string_view name)
{
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (ratings[i].rule == rule && ratings[i].name == name)
            return RatingId { static_cast<std::uint8_t>(i) };
    }
    return std::nullopt;
}

std::optional<RatingId> findQualifiedRating(std::string_view qualifiedName)
{
    // Splits at the first dot: in "gunnery.firepower" it is at 7, so the rule is "gunnery" and the
    // name starts at 8. Any further dot stays in the name and has to match there.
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
    // Reached only by a Side value outside the two enumerators; it gives the function a result on
    // every path.
    return kinds.attacker;
}

// A kind's ratings aren't listed anywhere but follow from the side it takes. A ship is both sides
// of gunnery, so it holds "firepower" as well as "armor"; an aircraft holds neither, but does hold
// air-to-surface "weapon".
bool kindHoldsRating(UnitKind kind, RatingId id)
{
    const RatingEntry& rating = ratingEntry(id);
    return sideKind(rating.rule, rating.side) == kind;
}

// One side is enough: an aircraft takes part in anti-aircraft fire as its target only.
bool kindTakesPartIn(UnitKind kind, Rule rule)
{
    return sideKind(rule, Side::Attacker) == kind || sideKind(rule, Side::Target) == kind;
}

// Indexes by the enumerator's value, so a kind added to UnitKind needs its name at the same place
// in kindNames. findKind turns a position back into a kind on the same ground.
std::string_view kindName(UnitKind kind) { return kindNames[static_cast<std::size_t>(kind)]; }

std::optional<UnitKind> findKind(std::string_view name)
{
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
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

// Writes the text parseValue reads back. A choice is stored as its position in the list: among
// "poor, average, crack", 2 is "crack".
std::string valueText(RatingId id, int value)
{
    const InputValues& values = ratingEntry(id).values();
    switch (values.form) {
    case InputForm::Number:
    case InputForm::Tick:
        return std::to_string(value);
    case InputForm::Choice:
        // The value is about to index the choices, so it must be offered; the number and tick
        // forms are written without this check.
        assert(isOffered(id, value));
        return std::string(values.choices[static_cast<std::size_t>(value)]);
    }
    return {};
}

// Gives nothing both for text it can't read and for a value out of range; unitFrom reports either
// with validValues.
std::optional<int> parseValue(RatingId id, std::string_view text)
{
    const InputValues& values = ratingEntry(id).values();
    switch (values.form) {
    case InputForm::Number:
    case InputForm::Tick: {
        const std::optional<int> number = parseNumber(text);
        if (number && isOffered(id, *number))
            return number;
        return std::nullopt;
    }
    case InputForm::Choice:
        for (std::size_t i = 0; i < values.choices.size(); ++i) {
            // The position is returned without asking isOffered, so the input's low and high have
            // to span its choices for valueText to accept it.
            if (equalIgnoringCase(values.choices[i], text))
                return static_cast<int>(i);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool isOffered(RatingId id, int value)
{
    const InputValues& values = ratingEntry(id).values();
    // Both ends belong to the range.
    return value >= values.low && value <= values.high;
}

std::string validValues(RatingId id)
{
    const InputValues& values = ratingEntry(id).values();
    switch (values.form) {
    case InputForm::Number:
        return std::to_string(values.low) + ".." + std::to_string(values.high);
    case InputForm::Tick:
        // Fixed text, while isOffered tests low and high: a tick's limits have to be 0 and 1 for
        // the two to agree.
        return "0, 1";
    case InputForm::Choice: {
        std::string text;
        for (const std::string_view choice : values.choices) {
            // The comma goes before every choice but the first, so none is left at the end.
            if (!text.empty())
                text += ", ";
            text += choice;
        }
        return text;
    }
    }
    return {};
}

} // namespace keldra
