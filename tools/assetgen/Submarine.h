// SPDX-License-Identifier: MIT
#pragma once

class QPainter;

namespace keldra::assetgen {

// The submarine of every submarine picture, at periscope depth with her periscope raised, seen in
// section below the surface, bow to the left: the same boat in every picture, whatever befalls her. Its hull
// runs from x = 60 to x = 194 about the line y = 41.
inline constexpr double submarineBreakX = 138.0;

enum class SubmarinePart { Whole, ForePart, AfterPart };
// What the charges have done to her hull, worst last: the pictures of damage levels 1 to 3. Each
// level keeps the damage of the one before and adds its own.
enum class HullDamage { None, Leaking, Holed, Breaking };

struct SubmarinePose {
    SubmarinePart part = SubmarinePart::Whole;
    // Positive lifts the bow end of what is drawn; turned about the break, or mid-length if whole.
    double pitchDegrees = 0.0;
    double sinkBy = 0.0;
    HullDamage damage = HullDamage::None;
};

void paintSubmarine(QPainter&, const SubmarinePose& = {});
// Where the damage of each kind lies on the hull, as drawn level and whole, for what escapes from it.
inline constexpr double leakX = 164.0;
inline constexpr double holeX = 104.0;
inline constexpr double crackX = 128.0;
// The small plume a periscope throws up where it cuts the surface, trailing aft.
void paintPeriscopeFeather(QPainter&, double x, double opacity);

} // namespace keldra::assetgen
