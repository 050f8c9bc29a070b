// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

#include <cstdint>
#include <ostream>
#include <variant>

namespace keldra {

// A picture by its number, as the tests write them.
constexpr ImageId picture(int id) { return ImageId { static_cast<std::int16_t>(id) }; }

// Readable failure messages: a whole outcome is compared at once, so a mismatch should show which
// step differs.

struct StepPrinter {
    std::ostream& out;
    void operator()(const Cue& cue) const
    {
        out << "Cue(sound " << toInt(cue.sound) << ", " << cue.pauseMs << " ms)";
    }
    void operator()(const ShowHits& step) const { out << "ShowHits(" << step.hits << ")"; }
    void operator()(const ShowLevel& step) const { out << "ShowLevel(" << step.level << ")"; }
    void operator()(const ShowTarget& step) const { out << "ShowTarget(" << toInt(step.picture) << ")"; }
    void operator()(const ShowDetection& step) const
    {
        out << "ShowDetection(" << (step.detection == Detection::Detected ? "detected" : "not detected")
            << ")";
    }
};

inline void PrintTo(const OutcomeSteps& steps, std::ostream* out)
{
    *out << "[";
    for (const OutcomeStep& step : steps) {
        *out << "\n    ";
        std::visit(StepPrinter { *out }, step);
    }
    *out << " ]";
}

inline void PrintTo(const CombatOutcome& outcome, std::ostream* out)
{
    *out << "{ level " << outcome.level;
    if (outcome.hits)
        *out << ", hits " << *outcome.hits;
    if (outcome.detected)
        *out << ", " << (*outcome.detected == Detection::Detected ? "detected" : "not detected");
    *out << ", steps ";
    PrintTo(outcome.steps, out);
    *out << " }";
}

} // namespace keldra
