// SPDX-License-Identifier: MIT
#include "Submarine.h"

#include "Palette.h"
#include "Scenery.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace keldra::assetgen {

namespace {

// Draws the submarine from fixed coordinates of a level, whole hull. The pose is applied to the
// painter rather than to the shapes, so silhouette, fittings and damage turn, sink and are cut
// together. Painting runs from back to front, with damage last so that tears show on top. The
// periscope's feather is painted apart from all this and knows nothing of the pose.
constexpr double periscopeX = 115.0;

QPainterPath body()
{
    QPainterPath outline;
    // The pieces overlap, and the default odd-even rule would leave holes where two of them cover
    // the same spot. Each piece also runs clockwise on screen; one running the other way would
    // cancel against the hull.
    outline.setFillRule(Qt::WindingFill);
    outline.moveTo(60.0, 41.5);
    outline.cubicTo(60.0, 38.0, 66.0, 36.6, 76.0, 36.4);
    outline.lineTo(168.0, 37.0);
    outline.cubicTo(180.0, 37.4, 188.0, 39.6, 192.0, 41.6);
    outline.cubicTo(186.0, 43.6, 176.0, 45.0, 166.0, 45.4);
    outline.lineTo(80.0, 45.6);
    outline.cubicTo(68.0, 45.6, 60.0, 44.0, 60.0, 41.5);
    outline.closeSubpath();
    // Deck casing, rising to the bow.
    outline.addPolygon(
        QPolygonF({ { 64.0, 38.6 }, { 70.0, 35.6 }, { 176.0, 35.9 }, { 184.0, 38.8 }, { 64.0, 38.8 } }));
    // Conning tower with its bridge.
    outline.addPolygon(QPolygonF({ { 109.0, 36.2 }, { 110.5, 30.2 }, { 112.0, 28.0 }, { 129.0, 28.0 },
        { 131.0, 30.0 }, { 134.0, 33.0 }, { 136.0, 36.2 } }));
    outline.addRect(QRectF(111.0, 27.2, 9.0, 1.2));
    // Deck gun mount and shield.
    outline.addRect(QRectF(93.0, 33.8, 4.0, 2.4));
    outline.addRect(QRectF(92.6, 33.0, 5.0, 1.6));
    // Bow planes, stern planes, rudder and screw.
    outline.addPolygon(QPolygonF({ { 68.0, 40.5 }, { 74.0, 40.2 }, { 74.0, 41.2 }, { 68.0, 41.6 } }));
    outline.addPolygon(QPolygonF({ { 184.0, 41.2 }, { 195.0, 40.6 }, { 195.0, 41.8 }, { 184.0, 42.2 } }));
    outline.addRect(QRectF(189.0, 38.6, 3.6, 6.0));
    outline.addEllipse(QPointF(193.4, 42.4), 0.8, 2.3);
    return outline;
}

// A jagged tear in the plating: a ring of torn, bright metal about a dark hole.
void paintTear(QPainter& painter, QPointF centre, double radius)
{
    QPolygonF rim;
    QPolygonF hole;
    constexpr int points = 9;
    for (int index = 0; index < points; ++index) {
        const double angle = 2.0 * std::numbers::pi * index / points;
        // Long and short points alternate, but nine is odd, so points 8 and 0 are both long and
        // lie side by side, which breaks the regular star.
        const double reach = index % 2 == 0 ? 1.0 : 0.55;
        rim << centre + QPointF(std::cos(angle) * radius * reach * 1.3, std::sin(angle) * radius * reach);
        // The hole uses the rim's angles at a smaller reach, so bright metal shows all round it.
        // At radius 3.0 the first rim point lies 3.9 right of the centre, the hole's 1.95.
        hole << centre
                + QPointF(std::cos(angle) * radius * reach * 0.65, std::sin(angle) * radius * reach * 0.45);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(palette::tornMetal));
    painter.drawPolygon(rim);
    painter.setBrush(palette::colour(palette::oil));
    painter.drawPolygon(hole);
}

// A crack running from the deck to the keel, where the hull is giving way.
void paintCrack(QPainter& painter, double x)
{
    QPolygonF crack;
    crack << QPointF(x - 1.0, 35.4) << QPointF(x + 1.2, 37.6) << QPointF(x - 0.8, 39.8)
          << QPointF(x + 1.4, 42.2) << QPointF(x - 0.4, 44.2) << QPointF(x + 0.8, 46.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(palette::colour(palette::tornMetal), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(crack);
    painter.setPen(QPen(palette::colour(palette::tornMetal), 0.5, Qt::SolidLine, Qt::RoundCap));
    // The side cracks start at the second, third and fourth points of the main one, so they must
    // move with it.
    painter.drawLine(QPointF(x + 1.2, 37.6), QPointF(x + 5.0, 36.4));
    painter.drawLine(QPointF(x - 0.8, 39.8), QPointF(x - 5.0, 41.4));
    painter.drawLine(QPointF(x + 1.4, 42.2), QPointF(x + 4.6, 44.4));
    paintTear(painter, QPointF(x + 0.2, 41.0), 2.4);
}

// Plates sprung about a tear: bright seams running out from it, long enough to read at 1x.
void paintSprungPlates(QPainter& painter, QPointF centre)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::colour(palette::tornMetal, 0.9), 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-3.0, -1.6), centre + QPointF(-9.0, -3.2));
    painter.drawLine(centre + QPointF(-3.0, 1.4), centre + QPointF(-8.0, 3.2));
    painter.drawLine(centre + QPointF(3.2, -1.4), centre + QPointF(8.5, -3.4));
    painter.drawLine(centre + QPointF(3.0, 1.6), centre + QPointF(7.5, 3.4));
    painter.drawLine(centre + QPointF(0.0, -2.2), centre + QPointF(0.6, -5.0));
}

void paintDamage(QPainter& painter, HullDamage damage)
{
    // Each level is spelt out in full with no fall-through, so a mark changed at one level must be
    // changed at the worse ones too. Seams come before tears so that a tear covers whatever seam
    // it meets.
    switch (damage) {
    case HullDamage::None:
        break;
    case HullDamage::Leaking:
        paintSprungPlates(painter, QPointF(leakX, 41.2));
        paintTear(painter, QPointF(leakX, 41.2), 3.0);
        break;
    case HullDamage::Holed:
        paintSprungPlates(painter, QPointF(leakX, 41.2));
        paintTear(painter, QPointF(holeX, 41.0), 3.0);
        paintTear(painter, QPointF(leakX, 41.2), 3.0);
        break;
    case HullDamage::Breaking:
        paintSprungPlates(painter, QPointF(leakX, 41.2));
        paintTear(painter, QPointF(holeX, 41.0), 3.0);
        paintTear(painter, QPointF(leakX, 41.2), 3.2);
        paintCrack(painter, crackX);
        break;
    }
}

} // namespace

void paintSubmarine(QPainter& painter, const SubmarinePose& pose)
{
    painter.save();
    const double pivotX = pose.part == SubmarinePart::Whole ? 126.0 : submarineBreakX;
    const double pivotY = 41.0;
    // Qt applies the last of these calls to a point first: the hull turns about the pivot, then
    // moves by sinkBy straight down, whatever her pitch. A fore part at pitch 17 and sinkBy 15 has
    // its bow tip, 78 units from the break, lifted about 23 and lowered 15, so it ends about 8
    // higher.
    painter.translate(pivotX, pivotY + pose.sinkBy);
    painter.rotate(pose.pitchDegrees);
    painter.translate(-pivotX, -pivotY);
    switch (pose.part) {
    case SubmarinePart::Whole:
        break;
    case SubmarinePart::ForePart:
        // Set after the turn, the clip tilts with the hull and cuts it along the break. It
        // replaces any clip of the caller's until restore().
        painter.setClipRect(QRectF(0.0, 0.0, submarineBreakX, targetHeight * 2.0));
        break;
    case SubmarinePart::AfterPart:
        painter.setClipRect(QRectF(submarineBreakX - 0.6, 0.0, targetWidth, targetHeight * 2.0));
        break;
    }

    const QColor dark = palette::colour(palette::silhouetteUnderwater);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    // A faint rim of light round her outline lifts her off the water behind.
    painter.setPen(QPen(palette::colour(palette::waterShallow, 0.8), 0.5));
    // simplified() merges the pieces into one outline; stroking body() itself would draw the rim
    // along inner edges too. The second fill then covers the inner half of the stroke, leaving
    // about 0.25 outside the hull.
    painter.drawPath(body().simplified());
    painter.setPen(Qt::NoPen);
    painter.drawPath(body());
    painter.setPen(QPen(dark, 0.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(83.0, 34.0), QPointF(95.0, 34.0)); // gun
    painter.setPen(QPen(dark, 0.9, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(periscopeX, 28.0), QPointF(periscopeX + 0.3, 13.4));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(periscopeX - 0.4, 12.4, 1.6, 1.8), 0.4, 0.4);
    painter.setPen(QPen(dark, 0.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(121.0, 28.0), QPointF(121.2, 24.6));
    // Jumping wires, and light falling on the casing from above.
    painter.setPen(QPen(dark, 0.3));
    painter.drawLine(QPointF(61.5, 38.5), QPointF(111.0, 27.4));
    painter.drawLine(QPointF(130.0, 28.2), QPointF(188.0, 39.5));
    painter.setPen(QPen(palette::colour(palette::waterShallow, 0.9), 0.35));
    // These lines lie 0.1 below the top edges of casing, bridge and tower in body(), so they must
    // follow any change there.
    painter.drawLine(QPointF(70.5, 35.7), QPointF(175.5, 36.0));
    painter.drawLine(QPointF(112.4, 27.3), QPointF(119.6, 27.3));
    painter.drawLine(QPointF(120.0, 28.1), QPointF(128.8, 28.1));
    paintDamage(painter, pose.damage);
    painter.restore();
}

// At x = 115 the plume runs from 113.8 to 137 and crests about 1.5 above the surface. It suits
// only a boat lying level and not sunk, and it leaves the painter's pen and brush changed.
void paintPeriscopeFeather(QPainter& painter, double x, double opacity)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(palette::spray, opacity));
    QPainterPath feather;
    feather.moveTo(x - 1.2, surfaceY);
    feather.quadTo(x - 0.4, surfaceY - 2.4, x + 1.4, surfaceY - 1.0);
    feather.quadTo(x + 10.0, surfaceY - 0.8, x + 22.0, surfaceY);
    feather.quadTo(x + 10.0, surfaceY + 0.8, x - 1.2, surfaceY);
    painter.drawPath(feather);
}

} // namespace keldra::assetgen
