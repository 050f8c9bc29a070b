// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>

class QPainter;

namespace keldra::assetgen {

// The aircraft of every aircraft picture: a single-engined fighter in side view, nose to the left.
// It is drawn in its own coordinates about this centre, and shown this much larger, so that it
// and what happens to it read at a glance in a control only 63 pixels high.
inline constexpr QPointF fighterCentre { 126.0, 27.0 };
inline constexpr double fighterScale = 1.3;

struct FighterPose {
    QPointF centre = fighterCentre;
    // Positive puts the nose up.
    double pitchDegrees = 0.0;
};

// Draws it; in debug builds, asserts that all of it lies inside the picture.
void paintFighter(QPainter&, const FighterPose& = {});
// Where a point of the fighter's own drawing (a spot on the fuselage, the engine) lies in the
// picture, so that fire and smoke stay on the aircraft whatever its pose.
QPointF onFighter(QPointF, const FighterPose& = {});

} // namespace keldra::assetgen
