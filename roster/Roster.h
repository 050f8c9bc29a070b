// SPDX-License-Identifier: MIT
#pragma once

#include "roster/Unit.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// A unit taken out of the roster, with the place it had, so that it can be put back.
struct RemovedUnit {
    Unit unit;
    std::size_t position = 0;
};

// What merging another roster into this one did.
struct MergeCount {
    int added = 0;
    int replaced = 0;
    bool operator==(const MergeCount&) const = default;
};

// The player's units, in the order they were added. Names are unique regardless of case. Every change
// is checked first: a refused one says why and changes nothing.
class Roster {
public:
    const std::vector<Unit>& units() const { return m_units; }
    // The position of the unit of that name, ignoring case.
    std::optional<std::size_t> find(std::string_view name) const;
    // The positions of the units that fit either side of the rule and whose name holds `filter`,
    // ignoring case, in roster order.
    std::vector<std::size_t> fitting(Rule, std::string_view filter = {}) const;

    // Adds a unit at the end.
    std::optional<std::string> add(Unit);
    // Takes the ratings one side of a rule shows into the unit of that name: a new one of the side's
    // kind at the end, or an existing one of that kind, whose ratings of that side they replace.
    std::optional<std::string> saveSide(std::string_view name, Rule, Side, const Ratings&);
    std::optional<std::string> rename(std::size_t position, std::string_view newName);
    RemovedUnit remove(std::size_t position);
    // Puts a removed unit back where it was, unless its name has been taken meanwhile.
    std::optional<std::string> restore(const RemovedUnit&);
    // Adds the other roster's units; one with the name of a unit here replaces it in its place.
    MergeCount merge(const Roster&);

    bool operator==(const Roster&) const = default;

private:
    std::optional<std::string> nameTaken(std::string_view name, std::optional<std::size_t> except) const;

    std::vector<Unit> m_units;
    // The names in lower case, so that a long roster read from a file is checked for repeated names
    // without comparing every pair.
    std::set<std::string> m_lowerCaseNames;
};

} // namespace keldra
