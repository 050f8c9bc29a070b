// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace keldra {

// One bar of the odds panel: a result and its exact chance, rounded for the eye.
struct OddsBar {
    std::string name; // "Damage level 3", "Hits 2"
    std::string percent; // "27.8 %"; "0 %" for an impossible result, "< 0.1 %" for a tiny one
    // The chance as a screen reader says it: "less than 0.1 %" where the eye reads "< 0.1 %".
    std::string spokenPercent;
    int tenthsOfPercent = 0; // 0..1000, the bar's length; 0 only for an impossible result
    // The result the last roll came up with, for these very inputs.
    bool rolled = false;
    bool operator==(const OddsBar&) const = default;
};

// A line of text under a section's bars: "Any damage: 72.2 %", "Submarine detected: 83.3 %".
struct OddsLine {
    std::string text;
    std::string spokenText;
    // The detection the last roll came up with, for these very inputs.
    bool rolled = false;
    bool operator==(const OddsLine&) const = default;
};

struct OddsSection {
    std::string heading;
    // Under the heading, what the bars count; empty where the heading says it all.
    std::string legend;
    std::vector<OddsBar> bars;
    std::vector<OddsLine> lines;
    bool operator==(const OddsSection&) const = default;
};

// What the odds panel shows: the chances of the attack set up in the visible window.
struct OddsFigures {
    std::string title; // "Gunnery combat"
    // Under the title: what the figures are.
    std::string legend;
    std::vector<OddsSection> sections;
    bool operator==(const OddsFigures&) const = default;
};

} // namespace keldra
