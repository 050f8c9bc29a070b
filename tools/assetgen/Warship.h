// SPDX-License-Identifier: MIT
#pragma once

class QPainter;

namespace keldra::assetgen {

// The one ship of every ship picture: a heavy cruiser in side view, bow to the left, its waterline
// at y = 47 of the 253 x 63 picture.
inline constexpr double warshipWaterlineY = 47.0;
// Where the keel gives way when she breaks in two.
inline constexpr double warshipBreakX = 130.0;

enum class WarshipPart { Whole, ForePart, AfterPart };

struct WarshipPose {
    WarshipPart part = WarshipPart::Whole;
    // Positive lifts the bow end of what is drawn; turned about the break, or mid-length if whole.
    double pitchDegrees = 0.0;
    double sinkBy = 0.0;
};

// Everything below the waterline is left out, so a settling or broken ship sinks into the sea.
void paintWarship(QPainter&, const WarshipPose& = {});
// The white water at the bow and the wake at the stern of a ship under way.
void paintWarshipWake(QPainter&);

} // namespace keldra::assetgen
