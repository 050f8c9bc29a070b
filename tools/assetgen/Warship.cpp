// SPDX-License-Identifier: MIT
#include "Warship.h"

#include "Palette.h"
#include "Scenery.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <span>

namespace keldra::assetgen {

namespace {

// Draws a warship in flat side view from fixed coordinates, whole or as one half of a broken ship,
// and the white water around her. paintWarship clips at the water, applies the pose, cuts to the
// wanted half and has paintSilhouette fill the hull and superstructure, stroke the spars and add
// highlights. The shapes share one coordinate system with y growing downwards, so tables, hull
// outline and highlights must be changed together. paintWarshipWake knows no pose: it fits a level
// ship that has not sunk, and shows in front of her only when called after paintWarship.
constexpr double waterline = warshipWaterlineY;
// The deck steps down here from y = 37.4 to 40. Turrets ahead of the step reach to 37.5 and those
// behind it to at least 40.3, slightly inside the hull, so no gap opens under them.
constexpr double forecastleDeckEndX = 140.0;

// Superstructure, front to back, as outlines in picture coordinates. Overlaps are deliberate: each
// piece is filled on its own in the same colour, so no seam shows where two meet.
constexpr std::array<QPointF, 4> turretABarbette { { { 64, 34.2 }, { 78, 34.2 }, { 78, 37.5 },
    { 64, 37.5 } } };
constexpr std::array<QPointF, 4> turretAHouse { { { 61.5, 34.6 }, { 62.6, 31.8 }, { 79, 31.8 },
    { 80.5, 34.6 } } };
constexpr std::array<QPointF, 4> turretBBarbette { { { 82, 31 }, { 96, 31 }, { 96, 37.5 }, { 82, 37.5 } } };
constexpr std::array<QPointF, 4> turretBHouse { { { 80, 31.4 }, { 81.2, 28.4 }, { 97, 28.4 },
    { 98.5, 31.4 } } };
constexpr std::array<QPointF, 5> bridgeBlock { { { 99, 37.6 }, { 99, 27 }, { 101, 25 }, { 122, 25 },
    { 122, 37.6 } } };
constexpr std::array<QPointF, 4> bridgeWings { { { 97.8, 22.4 }, { 117, 22.4 }, { 117, 25.3 },
    { 99.5, 25.3 } } };
constexpr std::array<QPointF, 4> controlTower { { { 104, 22.6 }, { 105.5, 15 }, { 114, 15 },
    { 115, 22.6 } } };
constexpr std::array<QPointF, 6> director { { { 103.5, 15.2 }, { 104, 12.6 }, { 106, 11.8 }, { 111.5, 11.8 },
    { 113, 12.8 }, { 113, 15.2 } } };
constexpr std::array<QPointF, 4> rangefinder { { { 101.2, 13.2 }, { 115.2, 13.2 }, { 115.2, 14.2 },
    { 101.2, 14.2 } } };
constexpr std::array<QPointF, 4> forwardFunnel { { { 125, 37.6 }, { 127.6, 20.4 }, { 137.2, 20.4 },
    { 134.6, 37.6 } } };
constexpr std::array<QPointF, 4> boatDeck { { { 121, 33 }, { 161, 33 }, { 161, 40.3 }, { 121, 40.3 } } };
constexpr std::array<QPointF, 4> searchlightPlatform { { { 136, 27.2 }, { 144.5, 27.2 }, { 144.5, 28.4 },
    { 136, 28.4 } } };
// Ends at 37.6, above the lower deck at 40; boatDeck, which spans the step from x = 121 to 161,
// closes the space below.
constexpr std::array<QPointF, 4> afterFunnel { { { 144, 37.6 }, { 146.6, 21.4 }, { 156.2, 21.4 },
    { 153.6, 37.6 } } };
constexpr std::array<QPointF, 4> afterDeckhouse { { { 157.5, 32.4 }, { 178.5, 32.4 }, { 178.5, 40.3 },
    { 157.5, 40.3 } } };
constexpr std::array<QPointF, 4> afterTower { { { 161, 28 }, { 170, 28 }, { 170, 32.6 }, { 161, 32.6 } } };
constexpr std::array<QPointF, 4> afterDirector { { { 162, 25.4 }, { 169, 25.4 }, { 169.6, 28.2 },
    { 161.6, 28.2 } } };
constexpr std::array<QPointF, 4> turretXBarbette { { { 180, 32 }, { 194, 32 }, { 194, 40.3 },
    { 180, 40.3 } } };
constexpr std::array<QPointF, 4> turretXHouse { { { 178.5, 31.9 }, { 180, 29 }, { 196, 29 },
    { 197.5, 31.9 } } };
constexpr std::array<QPointF, 4> turretYBarbette { { { 195, 37 }, { 208, 37 }, { 208, 40.5 },
    { 195, 40.5 } } };
constexpr std::array<QPointF, 4> turretYHouse { { { 193.5, 37.3 }, { 194.6, 34.3 }, { 209, 34.3 },
    { 210.5, 37.3 } } };

// The count must follow the list: a missing entry would compile and leave an empty span at the
// end.
constexpr std::array<std::span<const QPointF>, 20> superstructure { turretABarbette, turretAHouse,
    turretBBarbette, turretBHouse, bridgeBlock, bridgeWings, controlTower, director, rangefinder,
    forwardFunnel, boatDeck, searchlightPlatform, afterFunnel, afterDeckhouse, afterTower, afterDirector,
    turretXBarbette, turretXHouse, turretYBarbette, turretYHouse };

// Thin straight members: gun barrels, masts, yards, a crane. From, to and thickness.
struct Spar {
    QPointF from;
    QPointF to;
    double thickness = 0.0;
};

// B's guns at y = 29.7 pass over A's roof at 31.8, and X's at 30.1 over Y's roof at 34.3, so a
// turret and its barrels have to move together.
constexpr std::array spars {
    Spar { { 48.5, 33.0 }, { 62.0, 33.0 }, 1.0 }, // A turret's guns
    Spar { { 65.5, 29.7 }, { 81.0, 29.7 }, 1.0 }, // B
    Spar { { 196.0, 30.1 }, { 212.5, 30.1 }, 1.0 }, // X, trained aft
    Spar { { 209.0, 35.4 }, { 224.0, 35.4 }, 1.0 }, // Y
    Spar { { 109.0, 12.0 }, { 110.6, 2.5 }, 0.8 }, // foremast
    Spar { { 105.5, 6.0 }, { 115.5, 6.0 }, 0.45 }, // its yard
    Spar { { 166.0, 28.0 }, { 167.6, 7.5 }, 0.8 }, // mainmast
    Spar { { 163.5, 12.0 }, { 171.5, 12.0 }, 0.45 }, // its yard
    Spar { { 141.0, 33.0 }, { 149.0, 24.5 }, 0.6 }, // boat crane
    Spar { { 116.0, 30.0 }, { 121.5, 28.2 }, 0.7 }, // secondary gun
    Spar { { 171.0, 31.5 }, { 176.5, 29.8 }, 0.7 }, // secondary gun
};

// Runs from the stem down to the keel line, aft, up the stern and back along the deck. The flat
// bottom at 47.6 coincides with the lower edge of the clip in paintWarship, so a level ship meets
// the water without a gap.
QPainterPath hull()
{
    QPainterPath outline;
    outline.moveTo(37.0, 34.6);
    outline.quadTo(39.5, 42.0, 45.0, waterline + 0.6);
    outline.lineTo(207.0, waterline + 0.6);
    outline.quadTo(212.0, 46.0, 213.6, 40.4);
    outline.lineTo(forecastleDeckEndX, 40.0);
    outline.lineTo(forecastleDeckEndX, 37.4);
    outline.quadTo(62.0, 37.4, 37.0, 34.6);
    outline.closeSubpath();
    return outline;
}

void paintSilhouette(QPainter& painter)
{
    const QColor dark = palette::colour(palette::silhouette);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawPath(hull());
    for (const std::span<const QPointF> piece : superstructure)
        painter.drawPolygon(piece.data(), static_cast<int>(piece.size()));
    for (const Spar& spar : spars) {
        // Flat caps end each spar exactly at its coordinates instead of adding half the thickness.
        painter.setPen(QPen(dark, spar.thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(spar.from, spar.to);
    }

    // Sunlight on the deck edge and on the funnel caps, and a row of scuttles: just enough to read
    // as a ship rather than a cut-out.
    painter.setPen(QPen(palette::colour(palette::silhouetteEdge), 0.35));
    QPainterPath deckEdge;
    deckEdge.moveTo(37.4, 34.9);
    deckEdge.quadTo(62.0, 37.7, forecastleDeckEndX, 37.7);
    deckEdge.moveTo(forecastleDeckEndX, 40.3);
    deckEdge.lineTo(213.2, 40.7);
    // Without this the dark brush would also fill the area between the curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(deckEdge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(palette::silhouetteEdge, 0.8));
    // Both caps repeat the top edge of their funnel's outline, here x = 127.6 to 137.2 at y =
    // 20.4.
    painter.drawRect(QRectF(127.6, 20.4, 9.6, 0.8));
    painter.drawRect(QRectF(146.6, 21.4, 9.6, 0.8));
    // Gives 21 scuttles, at x = 52 to 132, all ahead of the deck step.
    for (double x = 52.0; x < 136.0; x += 4.0)
        painter.drawEllipse(QPointF(x, 40.4), 0.35, 0.35);
}

// A torn edge across the hull rather than a ruler-straight cut.
QPainterPath partClip(WarshipPart part)
{
    QPolygonF tear;
    // Both halves use these same points, so their edges match. The ends at y = -40 and 80 lie well
    // outside the ship, as do the outer corners added below.
    tear << QPointF(warshipBreakX + 1.0, -40.0) << QPointF(warshipBreakX - 1.5, 28.0)
         << QPointF(warshipBreakX + 1.2, 33.0) << QPointF(warshipBreakX - 1.0, 38.0)
         << QPointF(warshipBreakX + 1.5, 43.0) << QPointF(warshipBreakX - 0.5, 80.0);
    QPolygonF region = tear;
    switch (part) {
    case WarshipPart::Whole:
        // An empty path, which as a clip would hide everything; paintWarship therefore skips the
        // clip for a whole ship.
        return {};
    case WarshipPart::ForePart:
        region << QPointF(-50.0, 80.0) << QPointF(-50.0, -40.0);
        break;
    case WarshipPart::AfterPart:
        region << QPointF(300.0, 80.0) << QPointF(300.0, -40.0);
        break;
    }
    QPainterPath clip;
    clip.addPolygon(region);
    clip.closeSubpath();
    return clip;
}

} // namespace

void paintWarship(QPainter& painter, const WarshipPose& pose)
{
    painter.save();
    // Set before the transform, so the cut at y = 47.6 stays level in the picture however the ship
    // is turned.
    painter.setClipRect(QRectF(0.0, -10.0, targetWidth, waterline + 10.6));
    const double pivotX = pose.part == WarshipPart::Whole ? 125.0 : warshipBreakX;
    // Read from the last call back: the pivot on the waterline goes to the origin, the ship turns,
    // then she returns lowered by sinkBy. With y downwards a positive angle raises what lies left
    // of the pivot: at 10 degrees the stem of a whole ship goes from y = 34.6 to about 19.5.
    painter.translate(pivotX, waterline + pose.sinkBy);
    painter.rotate(pose.pitchDegrees);
    painter.translate(-pivotX, -waterline);
    // Set after the transform, so the tear turns with the ship. Intersecting keeps the water clip,
    // which a plain replacement would drop.
    if (pose.part != WarshipPart::Whole)
        painter.setClipPath(partClip(pose.part), Qt::IntersectClip);
    paintSilhouette(painter);
    painter.restore();
}

void paintWarshipWake(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    // The hull's shadow on the water.
    painter.setBrush(palette::colour(palette::seaNear, 0.45));
    // Spans x = 45 to 207, the flat part of the hull's bottom.
    painter.drawRect(QRectF(45.0, waterline + 0.4, 162.0, 1.6));
    painter.setBrush(palette::colour(palette::spray, 0.85));
    QPainterPath bowWave;
    bowWave.moveTo(39.0, waterline + 0.6);
    bowWave.quadTo(44.0, waterline - 2.6, 50.0, waterline - 0.4);
    bowWave.quadTo(58.0, waterline - 1.2, 70.0, waterline + 0.6);
    bowWave.quadTo(55.0, waterline + 1.6, 39.0, waterline + 0.6);
    painter.drawPath(bowWave);
    QPainterPath wake;
    wake.moveTo(204.0, waterline + 0.4);
    wake.quadTo(225.0, waterline - 1.0, 252.0, waterline + 0.2);
    wake.quadTo(228.0, waterline + 1.8, 204.0, waterline + 0.4);
    painter.setBrush(palette::colour(palette::spray, 0.6));
    painter.drawPath(wake);
}

} // namespace keldra::assetgen
