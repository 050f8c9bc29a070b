// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace keldra {

// One unit as the Roster window lists it: its name, its kind in words, and which sides of the
// visible window it can be set as.
struct RosterRowView {
    std::string name;
    std::string kind;
    bool attacker = false;
    bool target = false;
    bool operator==(const RosterRowView&) const = default;
};

// Everything the Roster window shows: a heading, the units that fit the visible window, in roster order; the
// units a side could be saved into (those of the side's kind), for the name dialog to offer; and the
// entry that puts back the unit deleted last, empty when there is none.
struct RosterView {
    // What the list holds: "Gunnery: 3 of 7 units".
    std::string heading;
    std::vector<RosterRowView> rows;
    std::vector<std::string> attackerNames;
    std::vector<std::string> targetNames;
    std::string undoCaption;
    bool operator==(const RosterView&) const = default;
};

} // namespace keldra
