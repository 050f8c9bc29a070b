// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace keldra::assetgen {

class SeededRandom;

// The marks that tell one result from another: flashes, fire, smoke, water thrown up, flak,
// tracer and what rises from a stricken submarine. Each draws in picture coordinates, and takes
// its irregularity from the random source it is given so that every build draws the same.

// The first instant of a hit: a white-hot core, a glow and rays.
void paintFlash(QPainter&, QPointF centre, double radius, SeededRandom&);
// Tongues of flame standing on a line `width` long centred on `base`. A tilt turns the whole fire
// clockwise about its base, for flames blown back by the airflow.
void paintFlames(
    QPainter&, QPointF base, double width, double height, SeededRandom&, double tiltDegrees = 0.0);
// Puffs along the way from `source` to `source + drift`, growing from `startRadius` to `endRadius`.
struct SmokeTrail {
    QPointF source;
    QPointF drift;
    double startRadius = 1.0;
    double endRadius = 5.0;
    QRgb colour = 0;
    double opacity = 0.9;
    int puffs = 12;
};
void paintSmoke(QPainter&, const SmokeTrail&, SeededRandom&);
// A column of white water thrown up by a shell, a torpedo or a depth charge.
void paintWaterColumn(QPainter&, QPointF base, double width, double height, SeededRandom&);
// A low dome of white water where something went off below the surface.
void paintFoam(QPainter&, QPointF centre, double halfWidth, SeededRandom&);
// A burst of flak: black smoke, with a fiery core when it has only just gone off.
enum class FlakAge { Fresh, Drifting };
void paintFlakBurst(QPainter&, QPointF centre, double radius, FlakAge, SeededRandom&);
// A line of glowing tracer rounds from `from` towards `to`.
void paintTracerStream(QPainter&, QPointF from, QPointF to, int rounds, SeededRandom&);
// Pieces flung from a hit.
void paintDebris(QPainter&, QPointF centre, double spread, int pieces, SeededRandom&);
// Firelight on the water under a burning target.
void paintGlowOnWater(QPainter&, QPointF centre, double radiusX, double radiusY);
// Seen in section under water: a charge going off, and the air escaping to the surface.
void paintUnderwaterBlast(QPainter&, QPointF centre, double radius, SeededRandom&);
void paintBubbles(QPainter&, QPointF from, double toY, int count, double spread, SeededRandom&);
// Oil on the surface, seen edge on, and oil rising to it.
void paintOilSlick(QPainter&, double centreX, double surfaceY, double halfLength);
void paintRisingOil(QPainter&, QPointF from, double toY, SeededRandom&);

} // namespace keldra::assetgen
