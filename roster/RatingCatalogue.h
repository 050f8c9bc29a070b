// SPDX-License-Identifier: MIT
#pragma once

#include "odds/InputNames.h"
#include "odds/Rule.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

enum class Side { Attacker, Target };

// What a unit is. Each side of each rule takes one kind: a ship fires guns and torpedoes and is the
// target of guns, torpedoes and air attacks, an aircraft fights in the air, is shot at by batteries and
// attacks ships, and so on.
enum class UnitKind { Ship, Aircraft, AntiAircraftBattery, Submarine, AntiSubmarineAttacker };

// A rating's place in the catalogue below.
enum class RatingId : std::uint8_t {};

// A rating: one control of a window that belongs to a unit rather than to one shot. Range, night,
// weather, evading, altitude and the custom modifiers are circumstances of the shot and never ratings.
struct RatingEntry {
    Rule rule = Rule::Gunnery;
    Side side = Side::Attacker;
    // As keldra-cli names the input.
    std::string_view name;

    // What its control offers: keldra-cli's values of the input, so the two never disagree.
    const InputValues& values() const;
};

// Every rating, rule by rule, in the order keldra-cli lists the inputs; RatingId is the index.
std::span<const RatingEntry> ratingCatalogue();
const RatingEntry& ratingEntry(RatingId);
// The ratings of one side of a rule, in catalogue order.
std::vector<RatingId> sideRatingIds(Rule, Side);

// "gunnery.firepower": the rule and the input as keldra-cli names them.
std::string qualifiedName(RatingId);
std::optional<RatingId> findRating(Rule, std::string_view name);
std::optional<RatingId> findQualifiedRating(std::string_view qualifiedName);

UnitKind sideKind(Rule, Side);
bool kindHoldsRating(UnitKind, RatingId);
// Whether a unit of the kind can be either side of the rule.
bool kindTakesPartIn(UnitKind, Rule);

// "ship", "aircraft", "aa-battery", "submarine", "asw-attacker".
std::string_view kindName(UnitKind);
// Ignoring case.
std::optional<UnitKind> findKind(std::string_view name);
std::string kindNameList();

// The value as a roster file and keldra-cli write it: "8", "1", "crack".
std::string valueText(RatingId, int value);
// A number, 0 or 1, or one of the names ignoring case; nothing for a value the control doesn't offer.
std::optional<int> parseValue(RatingId, std::string_view text);
bool isOffered(RatingId, int value);
// "0..20", "0, 1" or "poor, average, crack", as keldra-cli says them.
std::string validValues(RatingId);

} // namespace keldra
