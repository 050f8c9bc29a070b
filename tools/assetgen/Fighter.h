// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>

class QPainter;

namespace keldra::assetgen {

// The aircraft of every aircraft picture: a single-engined fighter in side view, nose to the left.
inline constexpr QPointF fighterCentre { 126.0, 27.0 };

struct FighterPose {
    QPointF centre = fighterCentre;
    // Positive puts the nose up.
    double pitchDegrees = 0.0;
};

void paintFighter(QPainter&, const FighterPose& = {});

} // namespace keldra::assetgen
