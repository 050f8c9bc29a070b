// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace keldra {

// One bar of the odds panel: a result and its exact chance, rounded for the eye.
struct OddsBar {
    std::string name; // "Damage level 3", "Hits 2"
    std::string percent; // "27.8 %"
    int tenthsOfPercent = 0; // 0..1000, the bar's length
    // The result the last roll came up with, for these very inputs.
    bool rolled = false;
    bool operator==(const OddsBar&) const = default;
};

struct OddsSection {
    std::string heading;
    std::vector<OddsBar> bars;
    // Plain lines under the bars: "Any damage: 72.2 %".
    std::vector<std::string> lines;
    bool operator==(const OddsSection&) const = default;
};

// What the odds panel shows: the chances of the attack set up in the visible window.
struct OddsFigures {
    std::string title; // "Gunnery combat"
    std::vector<OddsSection> sections;
    bool operator==(const OddsFigures&) const = default;
};

} // namespace keldra
