// SPDX-License-Identifier: MIT
#include "Scenery.h"

#include "Palette.h"
#include "SeededRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace keldra::assetgen {

namespace {

// Paints the backdrops that targets stand against: sky over a sea with waves, banks of cloud, and
// a cut through the water with shafts of light and a rippled surface line. The sky is shared by
// the seascape and the underwater view, and runs half a unit past its bottom edge so that the
// water painted next leaves no gap. Scattered details come from a generator started with the
// caller's seed, so adding, dropping or reordering a draw changes what follows it. The surface
// line belongs on top of the underwater view, whose fills would cover it.
void paintSky(QPainter& painter, double bottomY)
{
    QLinearGradient sky(0.0, 0.0, 0.0, bottomY);
    sky.setColorAt(0.0, palette::colour(palette::skyTop));
    sky.setColorAt(0.75, palette::colour(palette::skyHorizon).darker(104));
    sky.setColorAt(1.0, palette::colour(palette::skyHorizon));
    painter.fillRect(QRectF(0.0, 0.0, targetWidth, bottomY + 0.5), sky);
}

// One streak of a wave: a thin lens, bright on top, with a darker trough under it.
void paintWaveStreak(QPainter& painter, double x, double y, double length, double thickness, double opacity)
{
    // A quadratic curve gets only halfway to its control point, so the crest rises 0.5 of the
    // thickness above y and sinks 0.15 below it. The trough's middle lies between 0.55 and 0.9
    // below.
    QPainterPath crest;
    crest.moveTo(x, y);
    crest.quadTo(x + length / 2.0, y - thickness, x + length, y);
    crest.quadTo(x + length / 2.0, y + thickness * 0.3, x, y);
    painter.fillPath(crest, palette::colour(palette::waveCrest, opacity));
    QPainterPath trough;
    trough.moveTo(x + length * 0.1, y + thickness * 0.4);
    trough.quadTo(x + length / 2.0, y + thickness * 1.4, x + length * 0.9, y + thickness * 0.4);
    trough.quadTo(x + length / 2.0, y + thickness * 0.7, x + length * 0.1, y + thickness * 0.4);
    painter.fillPath(trough, palette::colour(palette::seaNear, opacity * 0.8));
}

} // namespace

void paintSeascape(QPainter& painter, double horizonY, std::uint64_t seed)
{
    paintSky(painter, horizonY);

    QLinearGradient sea(0.0, horizonY, 0.0, targetHeight);
    sea.setColorAt(0.0, palette::colour(palette::seaHorizon));
    sea.setColorAt(1.0, palette::colour(palette::seaNear));
    painter.fillRect(QRectF(0.0, horizonY, targetWidth, targetHeight - horizonY), sea);
    // The horizon itself: a pale line of light on the far water.
    painter.fillRect(QRectF(0.0, horizonY, targetWidth, 0.5), palette::colour(palette::skyHorizon, 0.7));

    // Rows of streaks, closer together and smaller towards the horizon, as perspective has them.
    SeededRandom random(seed);
    // Squaring the depth crowds the far rows: depths 0.06 and 0.116 lie only about 0.004 and 0.015
    // of the sea's height below the horizon. Going from far to near lets closer streaks cover
    // distant ones.
    for (double depth = 0.06; depth < 1.0; depth += 0.05 + depth * 0.1) {
        const double y = horizonY + (targetHeight - horizonY) * depth * depth * 1.15 + 0.8;
        const double scale = 0.25 + depth;
        // The random start left of the picture keeps the rows from lining up. A step is at least
        // 14 * scale and a streak at most that long, so streaks in a row do not overlap.
        for (double x = random.between(-20.0, 0.0); x < targetWidth;
             x += random.between(14.0, 30.0) * scale) {
            // Each draw has its own statement because C++ leaves the order of evaluating a call's
            // arguments open, and the picture depends on the order of draws.
            const double length = random.between(5.0, 14.0) * scale;
            const double wobble = random.between(-0.6, 0.6);
            const double opacity = random.between(0.25, 0.5);
            paintWaveStreak(painter, x, y + wobble, length, 0.6 * scale, opacity);
        }
    }
}

void paintClouds(QPainter& painter, double horizonY, std::uint64_t seed)
{
    SeededRandom random(seed);
    painter.setPen(Qt::NoPen);
    for (const double centreX : { 30.0, 120.0, 215.0 }) {
        const double baseY = horizonY - random.between(4.0, 9.0);
        for (int puff = 0; puff < 9; ++puff) {
            const double x = centreX + random.between(-22.0, 22.0);
            // Puffs shrink away from the middle of the bank; at the furthest offset of 22 the
            // factor is 1 - 22 / 40 = 0.45, so the radius stays positive.
            const double radius = random.between(3.0, 6.5) * (1.0 - std::abs(x - centreX) / 40.0);
            const double y = baseY - random.between(0.0, radius * 0.9);
            // The centre is shifted up and to the left, so the puff looks lit from there and fades
            // out sooner on its lower right.
            QRadialGradient puffShade(x - radius * 0.3, y - radius * 0.4, radius * 1.3);
            puffShade.setColorAt(0.0, palette::colour(palette::cloud, 0.85));
            puffShade.setColorAt(0.7, palette::colour(palette::cloud, 0.55));
            puffShade.setColorAt(1.0, palette::colour(palette::cloud, 0.0));
            painter.setBrush(puffShade);
            painter.drawEllipse(QPointF(x, y), radius * 1.3, radius);
        }
    }
}

void paintUnderwater(QPainter& painter, std::uint64_t seed)
{
    paintSky(painter, surfaceY);
    QLinearGradient water(0.0, surfaceY, 0.0, targetHeight);
    water.setColorAt(0.0, palette::colour(palette::waterShallow));
    water.setColorAt(0.62, palette::colour(palette::waterMid));
    water.setColorAt(1.0, palette::colour(palette::waterDeep));
    painter.fillRect(QRectF(0.0, surfaceY, targetWidth, targetHeight - surfaceY), water);

    // Shafts of light slanting down from the surface, fading with depth.
    SeededRandom random(seed);
    // Shafts lean 16 to the left on their way down, so those that start beyond the right edge can
    // still enter the picture lower down.
    for (double x = random.between(0.0, 15.0); x < targetWidth + 30.0; x += random.between(18.0, 34.0)) {
        const double width = random.between(3.0, 8.0);
        QPolygonF shaft;
        // The foot is 1.8 times as wide as the top: a shaft 5 wide at the surface ends 9 wide.
        shaft << QPointF(x, surfaceY) << QPointF(x + width, surfaceY)
              << QPointF(x + width - 16.0, targetHeight) << QPointF(x - 16.0 - width * 0.8, targetHeight);
        QLinearGradient fade(0.0, surfaceY, 0.0, targetHeight);
        fade.setColorAt(0.0, palette::colour(palette::waveCrest, random.between(0.08, 0.16)));
        fade.setColorAt(1.0, palette::colour(palette::waveCrest, 0.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fade);
        painter.drawPolygon(shaft);
    }
}

void paintSurfaceLine(QPainter& painter)
{
    QPainterPath surface;
    surface.moveTo(0.0, surfaceY);
    for (double x = 0.0; x <= targetWidth; x += 1.0)
        surface.lineTo(x, surfaceY + 0.35 * std::sin(x * 0.55) + 0.2 * std::sin(x * 1.7));
    // A brush left over from earlier painting would fill the area between the ripples and the line
    // joining the path's ends.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::colour(palette::waveCrest, 0.8), 0.6));
    painter.drawPath(surface);
    painter.setPen(QPen(palette::colour(palette::waterShallow, 0.9), 0.5));
    painter.drawPath(surface.translated(0.0, 0.7));
    painter.setPen(Qt::NoPen);
}

} // namespace keldra::assetgen
