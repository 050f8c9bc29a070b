// SPDX-License-Identifier: MIT
#include "Effects.h"

#include "Palette.h"
#include "SeededRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace keldra::assetgen {

namespace {

// Paints hits, fire, smoke, water, flak and oil as layers of translucent gradients and small
// irregular shapes, mostly from the back or outside to the front or core. Most effects draw their
// irregularity from the caller's random source, so adding, removing or reordering a draw changes
// everything painted after it from the same source. Pen and brush are shared state: each effect
// sets what it needs and leaves its last brush behind, except where it saves and restores the
// painter. Coordinates grow downwards, so subtracting from y moves up.
constexpr double pi = std::numbers::pi;

// A fire is painted from the outside in: red, then orange, then the yellow heart, each smaller.
struct FlameLayer {
    QRgb colour = 0;
    double sizeScale = 1.0;
};
// The order is the painting order. For a fire 20 high the layers reach at most 20, 15 and 9.
constexpr std::array flameLayers { FlameLayer { palette::flameOuter, 1.0 },
    FlameLayer { palette::flameMid, 0.75 }, FlameLayer { palette::flameCore, 0.45 } };

// Fades from the centre through a middle stop at 55 % of the radius to nothing at the rim, so the
// disc shows no edge. It leaves the pen switched off, which paintFlash relies on when it draws its
// rays.
void fillRadial(
    QPainter& painter, QPointF centre, double radius, QRgb colour, double centreOpacity, double midOpacity)
{
    QRadialGradient shade(centre, radius);
    shade.setColorAt(0.0, palette::colour(colour, centreOpacity));
    shade.setColorAt(0.55, palette::colour(colour, midOpacity));
    shade.setColorAt(1.0, palette::colour(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
}

// Starts at the left foot, curves up to the tip and comes down to the right foot. The tip lies
// `lean` to the right of the base's middle, and the control points follow only 0.4 of that, so the
// tongue bends towards its top instead of slanting as a whole.
QPainterPath flameTongue(QPointF base, double halfWidth, double height, double lean)
{
    QPainterPath tongue;
    tongue.moveTo(base.x() - halfWidth, base.y());
    tongue.cubicTo(base.x() - halfWidth * 1.1, base.y() - height * 0.45,
        base.x() + lean * 0.4 - halfWidth * 0.3, base.y() - height * 0.7, base.x() + lean, base.y() - height);
    tongue.cubicTo(base.x() + lean * 0.4 + halfWidth * 0.5, base.y() - height * 0.6,
        base.x() + halfWidth * 1.1, base.y() - height * 0.4, base.x() + halfWidth, base.y());
    tongue.closeSubpath();
    return tongue;
}

} // namespace

void paintFlash(QPainter& painter, QPointF centre, double radius, SeededRandom& random)
{
    fillRadial(painter, centre, radius * 1.6, palette::flameMid, 0.55, 0.25);
    // Rays of uneven length, the way a burst photographs.
    painter.setBrush(palette::colour(palette::flameCore, 0.9));
    const int rays = 11;
    for (int ray = 0; ray < rays; ++ray) {
        // Eleven rays stand about 33 degrees apart. The jitter of 0.3 of a step either way leaves
        // neighbours at least 0.4 of a step, about 13 degrees, from each other, so they never
        // change places.
        const double angle = 2.0 * pi * (ray + random.between(-0.3, 0.3)) / rays;
        const double length = radius * random.between(0.8, 1.5);
        const double spread = 0.13;
        QPolygonF spike;
        // The spike's foot lies at a quarter of the radius, where the bright core painted after
        // the rays covers it.
        spike << centre + QPointF(std::cos(angle - spread), std::sin(angle - spread)) * radius * 0.25
              << centre + QPointF(std::cos(angle), std::sin(angle)) * length
              << centre + QPointF(std::cos(angle + spread), std::sin(angle + spread)) * radius * 0.25;
        painter.drawPolygon(spike);
    }
    fillRadial(painter, centre, radius * 0.7, palette::flameCore, 1.0, 0.9);
    fillRadial(painter, centre, radius * 0.35, 0xffffffff, 1.0, 1.0);
    // Sparks thrown out.
    painter.setPen(QPen(palette::colour(palette::flameCore, 0.9), 0.35));
    for (int spark = 0; spark < 8; ++spark) {
        // Angles from -pi to 0 point upwards on screen, so the sparks fly up and to the sides,
        // with the 0.2 letting a few dip slightly on the right.
        const double angle = random.between(-pi, 0.2);
        const QPointF direction(std::cos(angle), std::sin(angle));
        const double start = radius * random.between(1.0, 1.5);
        painter.drawLine(centre + direction * start, centre + direction * (start + random.between(1.5, 3.5)));
    }
    painter.setPen(Qt::NoPen);
}

void paintFlames(
    QPainter& painter, QPointF base, double width, double height, SeededRandom& random, double tiltDegrees)
{
    painter.save();
    // Qt applies the last of these to a point first: the base is moved to the origin, the fire
    // turned there, and the base moved back. The glow and tongues below can then use untilted
    // coordinates.
    painter.translate(base);
    painter.rotate(tiltDegrees);
    painter.translate(-base);
    fillRadial(painter, base + QPointF(0.0, -height * 0.3), std::max(width, height) * 0.7, palette::flameMid,
        0.4, 0.15);
    // A fire 10 wide gets 10 / 1.3 = 7 tongues; narrow ones still get four.
    const int tongues = std::max(4, static_cast<int>(width / 1.3));
    painter.setPen(Qt::NoPen);
    // Every tongue of one layer is painted before the next layer starts. With the loops the other
    // way round, a red tongue would cover the yellow heart of its neighbour.
    for (const auto& [colour, sizeScale] : flameLayers) {
        for (int tongue = 0; tongue < tongues; ++tongue) {
            // Runs across the middle of each tongue's share of the width: -0.375, -0.125, 0.125
            // and 0.375 for four tongues. It stays inside -0.5 to 0.5, so the height factor below
            // stays above 0.45 before the random part.
            const double along = (tongue + 0.5) / tongues - 0.5;
            const double x = base.x() + along * width * 0.9 + random.between(-0.6, 0.6);
            // Tallest in the middle of the fire, leaning with the wind to the right.
            const double tall
                = height * sizeScale * (1.0 - std::abs(along) * 1.1) * random.between(0.65, 1.0);
            const double halfWidth = width / tongues * sizeScale * random.between(0.9, 1.4);
            // The gradient is tied to this tongue's own height, so short and tall tongues alike
            // thin out to 0.2 opacity at the tip.
            QLinearGradient shade(0.0, base.y(), 0.0, base.y() - tall);
            shade.setColorAt(0.0, palette::colour(colour, 1.0));
            shade.setColorAt(0.7, palette::colour(colour, 0.9));
            shade.setColorAt(1.0, palette::colour(colour, 0.2));
            painter.setBrush(shade);
            painter.drawPath(
                flameTongue(QPointF(x, base.y()), halfWidth, tall, tall * random.between(0.1, 0.35)));
        }
    }
    painter.restore();
}

void paintSmoke(QPainter& painter, const SmokeTrail& trail, SeededRandom& random)
{
    const double length = std::hypot(trail.drift.x(), trail.drift.y());
    // The direction at right angles to the drift, for pushing puffs sideways. The lower limit of 1
    // keeps a trail without drift from dividing by zero; its puffs then all sit on the source.
    const QPointF across = QPointF(-trail.drift.y(), trail.drift.x()) / std::max(length, 1.0);
    // Enough puffs that each overlaps the next by most of its size: smoke, not a string of beads.
    const double meanRadius = (trail.startRadius + trail.endRadius) / 2.0;
    // With radii of 1 and 5 the mean is 3 and the spacing 0.9, so a drift of 30 gets 33 puffs even
    // if the trail asks for 12. The count in the trail is thus a minimum. The radii must not add
    // up to zero, as their mean is a divisor.
    const int puffs = std::max(trail.puffs, static_cast<int>(length / (meanRadius * 0.3)));
    painter.setPen(Qt::NoPen);
    for (int puff = 0; puff < puffs; ++puff) {
        // Goes from 0 at the source to 1 at the end of the drift; a single puff stays at 0.
        const double along = static_cast<double>(puff) / std::max(1, puffs - 1);
        const double radius
            = (trail.startRadius + (trail.endRadius - trail.startRadius) * along) * random.between(0.75, 1.2);
        const double sideways = random.between(-0.45, 0.45);
        const QPointF centre = trail.source + trail.drift * along + across * radius * sideways;
        // Smoke thins with distance: a trail of opacity 0.9 is down to 0.45 at its far end.
        const double opacity = trail.opacity * (1.0 - 0.5 * along);
        QRadialGradient shade(centre, radius);
        shade.setColorAt(0.0, palette::colour(trail.colour, opacity * 0.75));
        shade.setColorAt(0.5, palette::colour(trail.colour, opacity * 0.5));
        shade.setColorAt(1.0, palette::colour(trail.colour, 0.0));
        painter.setBrush(shade);
        painter.drawEllipse(centre, radius, radius);
    }
}

void paintWaterColumn(QPainter& painter, QPointF base, double width, double height, SeededRandom& random)
{
    painter.setPen(Qt::NoPen);
    // Mist hanging about the upper part.
    const QPointF mistCentre = base - QPointF(0.0, height * 0.7);
    QRadialGradient mist(mistCentre, width * 0.9);
    mist.setColorAt(0.0, palette::colour(palette::spray, 0.5));
    mist.setColorAt(1.0, palette::colour(palette::spray, 0.0));
    painter.setBrush(mist);
    painter.drawEllipse(mistCentre, width * 0.9, height * 0.4);

    // The solid mass of water, then a sheaf of jets fanning out of it into a ragged crown.
    QLinearGradient shade(base.x() - width / 2.0, 0.0, base.x() + width / 2.0, 0.0);
    // Opaque, so where jets overlap the mass no band of double density shows.
    shade.setColorAt(0.0, palette::colour(palette::spray));
    shade.setColorAt(0.55, palette::colour(palette::spray));
    shade.setColorAt(1.0, palette::colour(palette::sprayShade));
    painter.setBrush(shade);
    QPainterPath mass;
    // The mass reaches 0.74 of the height and is flat on top; the jets painted over it hide that
    // edge.
    mass.moveTo(base.x() - width * 0.36, base.y());
    mass.cubicTo(base.x() - width * 0.3, base.y() - height * 0.4, base.x() - width * 0.42,
        base.y() - height * 0.6, base.x() - width * 0.3, base.y() - height * 0.74);
    mass.lineTo(base.x() + width * 0.3, base.y() - height * 0.74);
    mass.cubicTo(base.x() + width * 0.42, base.y() - height * 0.6, base.x() + width * 0.3,
        base.y() - height * 0.4, base.x() + width * 0.36, base.y());
    mass.closeSubpath();
    painter.drawPath(mass);

    // The fixed 10 also keeps the division by `jets - 1` below from reaching zero.
    const int jets = 10 + static_cast<int>(width / 2.0);
    for (int jet = 0; jet < jets; ++jet) {
        const double across = 2.0 * jet / (jets - 1) - 1.0;
        // Outer jets are lower: at either edge the factor is 0.65, and with the smallest random
        // value the tip is still at 0.40 of the height, above the foot at 0.3.
        const double tall = height * (1.0 - 0.35 * across * across) * random.between(0.62, 1.0);
        const double lean = across * width * 0.3 + random.between(-0.12, 0.12) * width;
        const double halfWidth = width * random.between(0.06, 0.12);
        // The foot starts inside the mass, so no lower end of a jet shows against the background.
        const QPointF foot(base.x() + across * width * 0.2, base.y() - height * 0.3);
        const QPointF tip(base.x() + across * width * 0.2 + lean, base.y() - tall);
        QPainterPath spout;
        spout.moveTo(foot.x() - halfWidth, foot.y());
        spout.quadTo(tip.x() - halfWidth * 1.2, (foot.y() + tip.y()) / 2.0, tip.x(), tip.y());
        spout.quadTo(tip.x() + halfWidth * 1.2, (foot.y() + tip.y()) / 2.0, foot.x() + halfWidth, foot.y());
        spout.closeSubpath();
        painter.drawPath(spout);
    }

    // Spray falling back around it.
    painter.setBrush(palette::colour(palette::spray, 0.75));
    for (int drop = 0; drop < static_cast<int>(width * 2.0); ++drop) {
        const double side = random.bipolar();
        const double x = base.x() + side * width * random.between(0.45, 0.95);
        const double y = base.y() - height * random.between(0.15, 0.9);
        painter.drawEllipse(QPointF(x, y), 0.3, 0.45);
    }
    // Painted last so that the foam hides the straight foot of the column. Its half width of 0.75
    // of the column's width reaches well past the mass, which ends at 0.36.
    paintFoam(painter, base, width * 0.75, random);
}

void paintFoam(QPainter& painter, QPointF centre, double halfWidth, SeededRandom& random)
{
    painter.setPen(Qt::NoPen);
    QRadialGradient shade(centre, halfWidth);
    shade.setColorAt(0.0, palette::colour(palette::spray, 0.95));
    shade.setColorAt(0.7, palette::colour(palette::spray, 0.75));
    shade.setColorAt(1.0, palette::colour(palette::spray, 0.0));
    painter.setBrush(shade);
    // Only the ellipse is flattened, not the gradient, so the foam fades sideways but keeps a firm
    // upper edge. Below a half width of about 5.5 the minimum height of 1.2 takes over.
    painter.drawEllipse(centre, halfWidth, std::max(1.2, halfWidth * 0.22));
    for (int fleck = 0; fleck < 4; ++fleck) {
        // One draw per statement: the order in which a call's arguments are evaluated is unspecified.
        const double x = centre.x() + random.bipolar() * halfWidth * 0.8;
        const double y = centre.y() + random.between(-1.2, 0.2);
        // The flecks still use the gradient centred on the whole patch, so those further out come
        // out fainter.
        painter.drawEllipse(QPointF(x, y), halfWidth * 0.3, halfWidth * 0.15 + 0.5);
    }
}

void paintFlakBurst(QPainter& painter, QPointF centre, double radius, FlakAge age, SeededRandom& random)
{
    const bool fresh = age == FlakAge::Fresh;
    const double opacity = fresh ? 0.95 : 0.8;
    // Both ages take the same three draws per lobe, so switching the age does not disturb what is
    // painted later from the same source. Older smoke differs in being larger, 1.15 against 0.9,
    // and thinner.
    for (int lobe = 0; lobe < 8; ++lobe) {
        const double angle = random.between(0.0, 2.0 * pi);
        const double distance = radius * random.between(0.1, 0.55);
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
        const double lobeRadius = radius * random.between(0.45, 0.65) * (fresh ? 0.9 : 1.15);
        fillRadial(painter, at, lobeRadius, palette::flakSmoke, opacity, opacity * 0.8);
    }
    if (!fresh)
        return;
    fillRadial(painter, centre, radius * 0.7, palette::flameMid, 0.9, 0.5);
    fillRadial(painter, centre, radius * 0.3, palette::flameCore, 1.0, 0.9);
}

void paintTracerStream(QPainter& painter, QPointF from, QPointF to, int rounds, SeededRandom& random)
{
    // The rounds start at `from` and the last one stops about a step short of `to`. The two points
    // must differ, because the streak below divides by the length of a step.
    const QPointF step = (to - from) / std::max(1, rounds);
    const double length = std::hypot(step.x(), step.y());
    // Long, bold streaks: a round is a pixel or two across at 1x, and must still read as tracer.
    const QPointF streak = step / length * std::min(9.0, length * 0.65);
    for (int round = 0; round < rounds; ++round) {
        const double jitterAlong = random.between(-0.15, 0.15);
        const double jitterAcross = random.between(-0.4, 0.4);
        const QPointF head = from + step * (round + jitterAlong) + QPointF(0.0, jitterAcross);
        // Rounds brighten towards `to`: five of them get 0.6, 0.7, 0.8, 0.9 and 1.0. The
        // multiplication by 0.4 comes first, so the division is not an integer one.
        const double fade = 0.6 + 0.4 * round / std::max(1, rounds - 1);
        // Three strokes over each other, 4, 2 and 0.8 wide, build a halo, the body and a hot core.
        // They have to go from wide to narrow, or the wider ones would cover the core.
        painter.setPen(QPen(palette::colour(palette::tracer, 0.4 * fade), 4.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(head - streak, head);
        painter.setPen(QPen(palette::colour(palette::tracer, fade), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(head - streak, head);
        painter.setPen(QPen(palette::colour(palette::flameCore, fade), 0.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(head - streak * 0.7, head);
    }
    painter.setPen(Qt::NoPen);
}

void paintDebris(QPainter& painter, QPointF centre, double spread, int pieces, SeededRandom& random)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(palette::silhouette));
    for (int piece = 0; piece < pieces; ++piece) {
        const double x = centre.x() + random.bipolar() * spread;
        const double y = centre.y() + random.bipolar() * spread * 0.7;
        const QPointF at(x, y);
        const double size = random.between(0.5, 1.4);
        const double angle = random.between(0.0, pi);
        QPolygonF shard;
        for (int corner = 0; corner < 3; ++corner) {
            // The corners lie 120 degrees apart and move by at most 23 degrees, so they keep their
            // order and the shard stays a proper triangle.
            const double cornerAngle = angle + corner * 2.0 * pi / 3.0 + random.between(-0.4, 0.4);
            shard << at + QPointF(std::cos(cornerAngle), std::sin(cornerAngle)) * size;
        }
        painter.drawPolygon(shard);
    }
}

void paintGlowOnWater(QPainter& painter, QPointF centre, double radiusX, double radiusY)
{
    QRadialGradient glow(centre, radiusX);
    glow.setColorAt(0.0, palette::colour(palette::flameMid, 0.5));
    glow.setColorAt(1.0, palette::colour(palette::flameMid, 0.0));
    painter.save();
    painter.translate(centre);
    // Squashing the painter flattens the gradient along with the circle, so the glow fades evenly
    // to its rim in all directions. Radii of 20 and 5 give a factor of 0.25; `radiusX` must not be
    // zero.
    painter.scale(1.0, radiusY / radiusX);
    painter.translate(-centre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radiusX, radiusX);
    painter.restore();
}

void paintUnderwaterBlast(QPainter& painter, QPointF centre, double radius, SeededRandom& random)
{
    fillRadial(painter, centre, radius * 1.5, palette::bubble, 0.45, 0.2);
    // A blob reaches at most 0.8 + 0.45 = 1.25 radii from the centre, which keeps it inside the
    // halo of 1.5.
    for (int blob = 0; blob < 14; ++blob) {
        const double angle = random.between(0.0, 2.0 * pi);
        const QPointF at
            = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * random.between(0.2, 0.8);
        fillRadial(painter, at, radius * random.between(0.25, 0.45), palette::spray, 0.8, 0.55);
    }
    fillRadial(painter, centre, radius * 0.55, palette::flameCore, 0.95, 0.7);
    fillRadial(painter, centre, radius * 0.25, 0xffffffff, 1.0, 1.0);
}

void paintBubbles(QPainter& painter, QPointF from, double toY, int count, double spread, SeededRandom& random)
{
    for (int bubble = 0; bubble < count; ++bubble) {
        // The share of the way to `toY`. It drives position, wander and size together: at the top
        // the spread factor has gone from 0.4 to 1.4 and the radius has grown by 0.6.
        const double up = random.unit();
        const double y = from.y() + (toY - from.y()) * up;
        // Rising bubbles wander, and grow as the pressure drops.
        const double x
            = from.x() + random.bipolar() * spread * (0.4 + up) + std::sin(up * 9.0 + bubble) * 1.2;
        const double radius = random.between(0.35, 0.9) * (1.0 + up * 0.6);
        painter.setPen(QPen(palette::colour(palette::bubble, 0.75), 0.3));
        painter.setBrush(palette::colour(palette::bubble, 0.25));
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    painter.setPen(Qt::NoPen);
}

void paintOilSlick(QPainter& painter, double centreX, double surfaceY, double halfLength)
{
    // Both ends have the same y, so the colour changes only along the surface and the slick tapers
    // off at either end.
    QLinearGradient shade(centreX - halfLength, 0.0, centreX + halfLength, 0.0);
    shade.setColorAt(0.0, palette::colour(palette::oil, 0.0));
    shade.setColorAt(0.15, palette::colour(palette::oil, 0.8));
    shade.setColorAt(0.85, palette::colour(palette::oil, 0.8));
    shade.setColorAt(1.0, palette::colour(palette::oil, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(centreX - halfLength, surfaceY - 0.7, halfLength * 2.0, 2.2), 1.0, 1.0);
}

void paintRisingOil(QPainter& painter, QPointF from, double toY, SeededRandom& random)
{
    // Globules of fuel oil wandering up, spreading as they go.
    painter.setPen(Qt::NoPen);
    // Drawn once for the whole trail, so all globules follow the same bow. Its sine is zero at
    // both ends, which brings the trail back over its source at the surface.
    const double sway = random.between(-5.0, 5.0);
    for (int globule = 0; globule < 16; ++globule) {
        // Each globule gets its own sixteenth of the way up, so chance cannot leave a long gap:
        // the first lies between 0 and 1/16, the last between 15/16 and 1.
        const double up = (globule + random.unit()) / 16.0;
        const double x = from.x() + sway * std::sin(up * pi) + random.between(-1.0, 1.0) * (0.5 + up * 2.0);
        const double y = from.y() + (toY - from.y()) * up;
        const double radius = random.between(0.5, 1.1) * (1.0 + up);
        painter.setBrush(palette::colour(palette::oil, 0.7 - 0.3 * up));
        painter.drawEllipse(QPointF(x, y), radius * 1.3, radius);
    }
}

} // namespace keldra::assetgen
