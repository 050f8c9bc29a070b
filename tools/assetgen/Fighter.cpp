// SPDX-License-Identifier: MIT
#include "Fighter.h"

#include "Palette.h"
#include "Scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cassert>

namespace keldra::assetgen {

namespace {

// Paints a fighter in side view, nose to the left, from outlines in fixed drawing units, and
// places it by a pose. One transform, built from the pose, serves the painting, the bounds check
// and the mapping of single points, so a point mapped for a pose lands on the same spot of the
// painted aircraft. The layers go from the propeller disc through the dark body to the glass, and
// then to the fine lines.
QPainterPath fuselage()
{
    QPainterPath outline;
    outline.moveTo(90.0, 24.2);
    outline.cubicTo(96.0, 23.4, 102.0, 23.0, 106.0, 23.0);
    outline.lineTo(131.0, 23.0);
    outline.cubicTo(145.0, 23.2, 155.0, 24.2, 163.0, 25.2);
    outline.lineTo(166.5, 26.5);
    outline.lineTo(163.0, 28.2);
    outline.cubicTo(150.0, 29.5, 135.0, 32.6, 124.0, 33.0);
    outline.cubicTo(112.0, 33.0, 100.0, 32.4, 90.0, 31.0);
    outline.cubicTo(88.6, 29.5, 88.6, 25.8, 90.0, 24.2);
    outline.closeSubpath();

    // Spinner, fin with rudder, tailplane, the near wing reaching towards the viewer, radiator.
    outline.moveTo(90.2, 24.6);
    outline.cubicTo(86.0, 25.0, 83.6, 26.8, 83.2, 27.6);
    outline.cubicTo(83.6, 28.4, 86.0, 30.2, 90.2, 30.6);
    outline.closeSubpath();
    outline.moveTo(148.0, 24.6);
    outline.cubicTo(152.0, 21.0, 155.0, 15.2, 158.0, 14.0);
    outline.cubicTo(160.5, 13.0, 163.5, 13.2, 164.6, 14.6);
    outline.lineTo(166.8, 26.4);
    outline.lineTo(156.0, 26.4);
    outline.closeSubpath();
    outline.moveTo(149.0, 27.0);
    outline.cubicTo(154.0, 25.7, 163.0, 25.8, 169.5, 26.8);
    outline.cubicTo(163.0, 28.0, 154.0, 28.2, 149.0, 27.0);
    outline.closeSubpath();
    outline.moveTo(101.0, 31.2);
    outline.lineTo(130.0, 32.0);
    outline.cubicTo(129.0, 33.4, 127.0, 34.8, 125.0, 35.6);
    outline.cubicTo(120.0, 36.4, 113.0, 36.4, 109.0, 35.4);
    outline.cubicTo(105.0, 34.2, 102.5, 32.8, 101.0, 31.2);
    outline.closeSubpath();
    outline.addRoundedRect(QRectF(117.0, 32.0, 12.0, 2.8), 1.2, 1.2);
    // The parts overlap, and Qt's default odd-even rule would cut a hole wherever two of them
    // cover the same spot. The winding rule goes by drawing direction: wing and body both run
    // clockwise on screen, so their overlap stays filled.
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

// The lower edge at 23.1 lies just inside the body, whose top is at 23.0 there, so no gap opens
// between them.
QPainterPath canopy()
{
    QPainterPath glass;
    glass.moveTo(110.5, 23.1);
    glass.lineTo(114.0, 19.4);
    glass.cubicTo(116.5, 18.2, 122.0, 18.0, 125.0, 18.6);
    glass.cubicTo(128.0, 19.2, 130.5, 21.2, 132.0, 23.1);
    glass.closeSubpath();
    return glass;
}

constexpr QPointF propellerHub { 83.8, 27.6 };
constexpr double propellerRadius = 13.0;

// Read from the bottom up, as Qt applies it to a point: `fighterCentre` goes to the origin, then
// come scaling and turning, then the move to the pose's centre. That point therefore lands on
// `pose.centre` at whatever pitch.
QTransform placing(const FighterPose& pose)
{
    QTransform transform;
    transform.translate(pose.centre.x(), pose.centre.y());
    // Qt turns clockwise on screen for a positive angle, which lifts what lies left of the centre.
    transform.rotate(pose.pitchDegrees);
    transform.scale(fighterScale, fighterScale);
    transform.translate(-fighterCentre.x(), -fighterCentre.y());
    return transform;
}

} // namespace

QPointF onFighter(QPointF point, const FighterPose& pose) { return placing(pose).map(point); }

void paintFighter(QPainter& painter, const FighterPose& pose)
{
    const QTransform transform = placing(pose);
    QPainterPath whole = fuselage();
    // The bounds need the propeller too, since it reaches beyond the body. The canopy and mast lie
    // between propeller and fin and cannot widen them.
    whole.addEllipse(propellerHub, 1.2, propellerRadius);
    const QRectF bounds = transform.map(whole).boundingRect();
    assert(QRectF(0.0, 0.0, targetWidth, targetHeight).contains(bounds));
    (void)bounds;

    painter.save();
    // `true` combines this with the transform already on the painter; replacing it would lose any
    // scaling the caller has set.
    painter.setTransform(transform, true);

    const QColor dark = palette::colour(palette::silhouette);
    // The spinning propeller: a faint disc with a darker rim.
    painter.setPen(QPen(palette::colour(palette::silhouette, 0.35), 0.3));
    painter.setBrush(palette::colour(palette::glazing, 0.22));
    // Comes before the body so that the spinner covers the middle of the disc.
    painter.drawEllipse(propellerHub, 1.2, propellerRadius);

    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawPath(fuselage());

    QLinearGradient glint(0.0, 18.0, 0.0, 23.0);
    glint.setColorAt(0.0, palette::colour(palette::skyHorizon));
    glint.setColorAt(1.0, palette::colour(palette::glazing));
    painter.setBrush(glint);
    painter.drawPath(canopy());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(dark, 0.45));
    painter.drawPath(canopy());
    painter.drawLine(QPointF(118.0, 18.2), QPointF(119.0, 23.1));
    painter.drawLine(QPointF(125.5, 18.7), QPointF(126.0, 23.1));

    // Aerial mast and wire, and light along the spine.
    painter.setPen(QPen(dark, 0.5));
    painter.drawLine(QPointF(134.0, 23.2), QPointF(136.5, 19.8));
    painter.setPen(QPen(dark, 0.2));
    painter.drawLine(QPointF(136.5, 19.8), QPointF(158.5, 14.5));
    painter.setPen(QPen(palette::colour(palette::silhouetteEdge), 0.35));
    // The line breaks off between 110 and 132.5, where the canopy stands. The brush is still off
    // from the canopy's frame, otherwise Qt would fill these open curves.
    QPainterPath spine;
    spine.moveTo(91.0, 24.2);
    spine.cubicTo(96.0, 23.5, 102.0, 23.2, 110.0, 23.2);
    spine.moveTo(132.5, 23.3);
    spine.cubicTo(145.0, 23.5, 155.0, 24.4, 162.0, 25.4);
    painter.drawPath(spine);
    painter.drawLine(QPointF(102.0, 31.6), QPointF(128.5, 32.2));
    painter.restore();
}

} // namespace keldra::assetgen
