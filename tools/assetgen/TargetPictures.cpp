// SPDX-License-Identifier: MIT
#include "TargetPictures.h"

#include "Effects.h"
#include "Fighter.h"
#include "Palette.h"
#include "Scenery.h"
#include "SeededRandom.h"
#include "Submarine.h"
#include "Warship.h"

#include <QPainter>

#include <array>
#include <string_view>

namespace keldra::assetgen {

namespace {

// The backdrops stay the same across a family so that only the result changes between pictures.
constexpr std::uint64_t shipSeaSeed = seedFromName("ship sea");
constexpr std::uint64_t aircraftSkySeed = seedFromName("aircraft sky");
constexpr std::uint64_t underwaterSeed = seedFromName("underwater");

// --- Ships ---

void shipAtSea(QPainter& painter)
{
    paintSeascape(painter, shipHorizonY, shipSeaSeed);
    paintWarshipWake(painter);
    paintWarship(painter);
}

struct Column {
    double x = 0.0;
    double baseY = 0.0;
    double width = 0.0;
    double height = 0.0;
};

void paintColumns(QPainter& painter, std::span<const Column> columns, SeededRandom& random)
{
    for (const Column& column : columns)
        paintWaterColumn(painter, QPointF(column.x, column.baseY), column.width, column.height, random);
}

void ship0(QPainter& painter) { shipAtSea(painter); }

void shipHit1(QPainter& painter)
{
    SeededRandom random(seedFromName("ship_h1"));
    shipAtSea(painter);
    paintSmoke(painter, { { 111.0, 28.0 }, { 22.0, -14.0 }, 2.0, 6.0, palette::smokeGrey, 0.75, 5 }, random);
    paintFlash(painter, QPointF(108.0, 30.0), 8.5, random);
}

void shipHit2(QPainter& painter)
{
    SeededRandom random(seedFromName("ship_h2"));
    shipAtSea(painter);
    paintSmoke(
        painter, { { 131.0, 28.0 }, { 75.0, -34.0 }, 2.5, 10.0, palette::smokeDark, 0.85, 14 }, random);
    // Grey smoke from the fire forward blowing aft along her, low.
    paintSmoke(painter, { { 92.0, 28.0 }, { 60.0, -12.0 }, 2.0, 6.5, palette::smokeGrey, 0.8, 12 }, random);
    paintFlames(painter, QPointF(129.0, 37.6), 32.0, 18.0, random);
    paintFlames(painter, QPointF(90.0, 31.0), 16.0, 11.0, random);
    paintFlames(painter, QPointF(180.0, 33.0), 15.0, 10.0, random);
}

void shipHit3(QPainter& painter)
{
    SeededRandom random(seedFromName("ship_h3"));
    shipAtSea(painter);
    paintGlowOnWater(painter, QPointF(128.0, 49.0), 70.0, 5.0);
    paintSmoke(painter, { { 88.0, 26.0 }, { 60.0, -40.0 }, 3.0, 13.0, palette::smokeDark, 0.95, 14 }, random);
    paintSmoke(
        painter, { { 130.0, 26.0 }, { 80.0, -40.0 }, 4.0, 17.0, palette::smokeDark, 0.95, 16 }, random);
    paintSmoke(painter, { { 172.0, 28.0 }, { 70.0, -36.0 }, 3.0, 14.0, palette::smokeDark, 0.9, 12 }, random);
    paintFlames(painter, QPointF(88.0, 31.0), 20.0, 15.0, random);
    paintFlames(painter, QPointF(130.0, 37.6), 34.0, 22.0, random);
    paintFlames(painter, QPointF(176.0, 33.0), 24.0, 15.0, random);
    paintFlames(painter, QPointF(58.0, 37.0), 12.0, 8.0, random);
    paintFlames(painter, QPointF(205.0, 40.0), 10.0, 7.0, random);
    paintDebris(painter, QPointF(128.0, 18.0), 12.0, 10, random);
}

void shipHit4(QPainter& painter)
{
    SeededRandom random(seedFromName("ship_h4"));
    paintSeascape(painter, shipHorizonY, shipSeaSeed);
    paintGlowOnWater(painter, QPointF(130.0, 48.0), 60.0, 5.0);
    paintSmoke(
        painter, { { 132.0, 36.0 }, { 90.0, -44.0 }, 5.0, 20.0, palette::smokeDark, 0.95, 16 }, random);
    painter.save();
    painter.translate(-4.0, 0.0);
    paintWarship(painter, { WarshipPart::ForePart, 14.0, 6.0 });
    painter.restore();
    painter.save();
    painter.translate(4.0, 0.0);
    paintWarship(painter, { WarshipPart::AfterPart, -9.0, 7.0 });
    painter.restore();
    paintOilSlick(painter, 130.0, warshipWaterlineY + 0.8, 75.0);
    paintFlames(painter, QPointF(128.0, 46.5), 18.0, 14.0, random);
    paintFlames(painter, QPointF(95.0, 40.0), 14.0, 10.0, random);
    paintFlames(painter, QPointF(170.0, 40.5), 16.0, 11.0, random);
    paintFoam(painter, QPointF(130.0, 47.6), 9.0, random);
    paintDebris(painter, QPointF(130.0, 44.0), 22.0, 14, random);
}

// Every miss lands clear of her, so that a miss never shows a mark on her that a hit could make.

void shipMiss1(QPainter& painter)
{
    // Short: the fall of shot lands in the near water, and the columns fall back short of her hull.
    SeededRandom random(seedFromName("ship_m1"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 74.0, 65.0, 10.0, 12.4 }, Column { 90.0, 65.5, 9.0, 12.8 },
        Column { 152.0, 65.0, 10.0, 12.4 }, Column { 168.0, 64.8, 8.0, 12.2 } };
    paintColumns(painter, columns, random);
}

void shipMiss2(QPainter& painter)
{
    // Over: far beyond her on either hand, small with the distance.
    SeededRandom random(seedFromName("ship_m2"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 6.0, 40.0, 8.0, 24.0 }, Column { 16.5, 40.5, 9.0, 29.0 },
        Column { 27.0, 40.0, 6.0, 20.0 }, Column { 236.0, 40.0, 8.0, 25.0 },
        Column { 247.0, 40.5, 7.0, 20.0 } };
    paintColumns(painter, columns, random);
}

void shipMiss3(QPainter& painter)
{
    // Ahead: across her bow, at her range.
    SeededRandom random(seedFromName("ship_m3"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 7.0, 47.5, 8.0, 22.0 }, Column { 17.5, 48.5, 9.0, 28.0 },
        Column { 27.0, 47.0, 6.0, 19.0 } };
    paintColumns(painter, columns, random);
}

void shipMiss4(QPainter& painter)
{
    // Astern: into her wake.
    SeededRandom random(seedFromName("ship_m4"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 234.5, 47.0, 7.0, 24.0 }, Column { 243.0, 48.5, 9.0, 31.0 },
        Column { 251.0, 47.5, 6.0, 21.0 } };
    paintColumns(painter, columns, random);
}

// The wake a running torpedo leaves, widening towards the viewer.
void paintTorpedoTrack(QPainter& painter, QPointF from, QPointF to)
{
    QPolygonF track;
    track << from + QPointF(-2.0, 0.0) << to + QPointF(-0.4, 0.0) << to + QPointF(0.4, 0.0)
          << from + QPointF(2.0, 0.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(palette::waveCrest, 0.55));
    painter.drawPolygon(track);
}

// What each level of torpedo damage shows, each a clear step up from the last: one column against
// her side; two, taller, with smoke; fire where they struck and her settling; at the last she
// settles by the head, burning, with oil spreading round her.
struct TorpedoHitLook {
    std::string_view name;
    // Back to front; a column of no height is not there.
    std::array<Column, 2> columns {};
    int tracks = 1;
    QRgb smoke = 0;
    double smokeEndRadius = 0.0;
    // Flames on deck where each torpedo struck, this high; none at 0.
    double fireHeight = 0.0;
    double settleDegrees = 0.0;
    double settleBy = 0.0;
    double oilHalfLength = 0.0;
};

constexpr std::array torpedoHitLooks {
    TorpedoHitLook { "torphit1", { Column {}, Column { 114.0, 48.0, 15.0, 33.0 } } },
    TorpedoHitLook { "torphit2", { Column { 150.0, 48.0, 14.0, 30.0 }, Column { 113.0, 48.0, 18.0, 40.0 } },
        2, palette::smokeGrey, 9.0 },
    TorpedoHitLook { "torphit3", { Column { 152.0, 48.0, 15.0, 34.0 }, Column { 112.0, 48.5, 20.0, 44.0 } },
        2, palette::smokeDark, 13.0, 11.0 },
    TorpedoHitLook { "torphit4", { Column { 152.0, 48.0, 18.0, 40.0 }, Column { 112.0, 48.5, 26.0, 54.0 } },
        2, palette::smokeDark, 16.0, 15.0, -2.0, 2.0, 60.0 },
};

void torpedoHit(QPainter& painter, const TorpedoHitLook& look)
{
    SeededRandom random(seedFromName(look.name));
    paintSeascape(painter, shipHorizonY, shipSeaSeed);
    paintWarshipWake(painter);
    paintWarship(painter, { WarshipPart::Whole, look.settleDegrees, look.settleBy });
    paintTorpedoTrack(painter, QPointF(30.0, 63.0), QPointF(114.0, 48.0));
    if (look.tracks > 1)
        paintTorpedoTrack(painter, QPointF(90.0, 63.0), QPointF(150.0, 48.0));
    if (look.smokeEndRadius > 0.0)
        paintSmoke(painter,
            { { 116.0, 28.0 }, { 70.0, -36.0 }, 3.0, look.smokeEndRadius, look.smoke, 0.85, 12 }, random);
    if (look.fireHeight > 0.0) {
        paintFlames(painter, QPointF(100.0, 40.0 + look.settleBy), 22.0, look.fireHeight, random);
        paintFlames(painter, QPointF(163.0, 40.5 + look.settleBy), 16.0, look.fireHeight * 0.8, random);
    }
    for (const Column& column : look.columns) {
        if (column.height > 0.0)
            paintWaterColumn(painter, QPointF(column.x, column.baseY), column.width, column.height, random);
    }
    if (look.oilHalfLength > 0.0)
        paintOilSlick(painter, 130.0, warshipWaterlineY + 1.2, look.oilHalfLength);
}

void torpedoHit1(QPainter& painter) { torpedoHit(painter, torpedoHitLooks[0]); }
void torpedoHit2(QPainter& painter) { torpedoHit(painter, torpedoHitLooks[1]); }
void torpedoHit3(QPainter& painter) { torpedoHit(painter, torpedoHitLooks[2]); }
void torpedoHit4(QPainter& painter) { torpedoHit(painter, torpedoHitLooks[3]); }

// --- Aircraft ---

// Fire on an aircraft in level flight trails back along the fuselage, not up.
constexpr double streamingBack = 78.0;

void skyBackdrop(QPainter& painter)
{
    paintSeascape(painter, aircraftHorizonY, aircraftSkySeed);
    paintClouds(painter, aircraftHorizonY, aircraftSkySeed);
}

void aircraft0(QPainter& painter)
{
    skyBackdrop(painter);
    paintFighter(painter);
}

void aircraftHit1(QPainter& painter)
{
    SeededRandom random(seedFromName("aircraft_h1"));
    aircraft0(painter);
    paintSmoke(painter, { onFighter({ 130.0, 25.0 }), { 28.0, -4.0 }, 2.6, 6.5, palette::smokeGrey, 0.7, 5 },
        random);
    paintFlash(painter, onFighter({ 128.0, 26.0 }), 9.0 * fighterScale, random);
    paintDebris(painter, onFighter({ 142.0, 31.0 }), 9.0 * fighterScale, 7, random);
}

void aircraftHit2(QPainter& painter)
{
    // Her engine on fire, the flames and smoke streaming back over her.
    SeededRandom random(seedFromName("aircraft_h2"));
    skyBackdrop(painter);
    paintSmoke(painter,
        { onFighter({ 112.0, 22.0 }), { 140.0, -8.0 }, 2.6, 9.0, palette::smokeGrey, 0.85, 22 }, random);
    paintFighter(painter);
    paintSmoke(painter, { onFighter({ 116.0, 24.0 }), { 56.0, -4.0 }, 2.4, 5.0, palette::smokeGrey, 0.9, 12 },
        random);
    paintFlames(
        painter, onFighter({ 99.0, 25.0 }), 8.0 * fighterScale, 32.0 * fighterScale, random, streamingBack);
    paintFlames(
        painter, onFighter({ 104.0, 30.0 }), 5.0 * fighterScale, 18.0 * fighterScale, random, streamingBack);
}

void aircraftHit3(QPainter& painter)
{
    SeededRandom random(seedFromName("aircraft_h3"));
    skyBackdrop(painter);
    paintSmoke(painter,
        { onFighter({ 104.0, 23.0 }), { 150.0, -12.0 }, 3.2, 15.0, palette::smokeDark, 0.95, 24 }, random);
    paintFighter(painter);
    paintFlames(
        painter, onFighter({ 99.0, 25.0 }), 8.0 * fighterScale, 36.0 * fighterScale, random, streamingBack);
    paintFlames(
        painter, onFighter({ 114.0, 31.0 }), 6.0 * fighterScale, 26.0 * fighterScale, random, streamingBack);
    paintDebris(painter, onFighter({ 160.0, 34.0 }), 12.0 * fighterScale, 10, random);
}

void aircraftHit4(QPainter& painter)
{
    // Going down in flames: nose down, trailing smoke back up the way it came. Steeper would put
    // the fin or the propeller out of the picture.
    SeededRandom random(seedFromName("aircraft_h4"));
    constexpr FighterPose goingDown { QPointF(122.0, 30.5), -16.0 };
    skyBackdrop(painter);
    paintSmoke(painter,
        { onFighter({ 137.0, 25.0 }, goingDown), { 150.0, -42.0 }, 5.0, 28.0, palette::smokeDark, 1.0, 22 },
        random);
    paintFighter(painter, goingDown);
    constexpr double flamesBack = 66.0;
    paintFlames(painter, onFighter({ 108.3, 24.4 }, goingDown), 9.0 * fighterScale, 38.0 * fighterScale,
        random, flamesBack);
    paintFlames(painter, onFighter({ 120.4, 28.0 }, goingDown), 7.0 * fighterScale, 26.0 * fighterScale,
        random, flamesBack);
    paintFlames(painter, onFighter({ 140.4, 27.3 }, goingDown), 5.0 * fighterScale, 16.0 * fighterScale,
        random, flamesBack);
    paintDebris(painter, QPointF(172.0, 16.0), 14.0 * fighterScale, 10, random);
}

struct Burst {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    FlakAge age = FlakAge::Fresh;
};

struct Tracer {
    QPointF from;
    QPointF to;
    int rounds = 8;
};

// Misses are drawn at random for air-to-air and anti-aircraft fire alike, so each shows both:
// tracer, which fighters and light guns fire, and the bursts of the heavy guns, all passing her by.
void aircraftMiss(
    QPainter& painter, std::string_view name, std::span<const Tracer> tracers, std::span<const Burst> bursts)
{
    SeededRandom random(seedFromName(name));
    aircraft0(painter);
    for (const Burst& burst : bursts)
        paintFlakBurst(painter, QPointF(burst.x, burst.y), burst.radius, burst.age, random);
    for (const Tracer& tracer : tracers)
        paintTracerStream(painter, tracer.from, tracer.to, tracer.rounds, random);
}

void aircraftMiss1(QPainter& painter)
{
    // Tracer passing beneath her, flak bursting astern and above.
    constexpr std::array tracers { Tracer { { 250.0, 55.0 }, { 40.0, 52.5 }, 13 },
        Tracer { { 240.0, 61.0 }, { 60.0, 57.5 }, 11 } };
    constexpr std::array bursts { Burst { 206.0, 12.0, 7.5, FlakAge::Fresh },
        Burst { 232.0, 27.0, 6.5, FlakAge::Drifting }, Burst { 220.0, 45.0, 6.0, FlakAge::Drifting } };
    aircraftMiss(painter, "aircraft_m1", tracers, bursts);
}

void aircraftMiss2(QPainter& painter)
{
    // Flak bursting ahead of her, tracer climbing past astern.
    constexpr std::array tracers { Tracer { { 196.0, 62.0 }, { 238.0, 2.0 }, 9 },
        Tracer { { 214.0, 63.0 }, { 251.0, 12.0 }, 8 } };
    constexpr std::array bursts { Burst { 20.0, 38.0, 7.0, FlakAge::Drifting },
        Burst { 47.0, 30.0, 6.5, FlakAge::Drifting }, Burst { 30.0, 16.0, 7.5, FlakAge::Fresh },
        Burst { 54.0, 8.0, 6.0, FlakAge::Fresh } };
    aircraftMiss(painter, "aircraft_m2", tracers, bursts);
}

void aircraftMiss3(QPainter& painter)
{
    // Tracer crossing ahead of her nose, flak bursting below her.
    constexpr std::array tracers { Tracer { { 18.0, 62.0 }, { 52.0, 1.0 }, 9 },
        Tracer { { 4.0, 54.0 }, { 36.0, 0.0 }, 8 } };
    constexpr std::array bursts { Burst { 112.0, 55.0, 6.5, FlakAge::Fresh },
        Burst { 150.0, 50.0, 6.0, FlakAge::Drifting }, Burst { 185.0, 56.0, 7.0, FlakAge::Drifting } };
    aircraftMiss(painter, "aircraft_m3", tracers, bursts);
}

void aircraftMiss4(QPainter& painter)
{
    // Flak bursting astern of her, and tracer falling away beneath her, short.
    constexpr std::array tracers { Tracer { { 24.0, 52.5 }, { 176.0, 60.0 }, 12 },
        Tracer { { 6.0, 57.0 }, { 128.0, 63.0 }, 9 } };
    constexpr std::array bursts { Burst { 214.0, 31.0, 7.0, FlakAge::Drifting },
        Burst { 238.0, 17.0, 6.5, FlakAge::Drifting }, Burst { 201.0, 10.0, 7.5, FlakAge::Fresh },
        Burst { 209.0, 47.0, 6.0, FlakAge::Fresh } };
    aircraftMiss(painter, "aircraft_m4", tracers, bursts);
}

// --- Submarines ---

constexpr double periscopeFeatherX = 115.0;

void submarineScene(QPainter& painter, const SubmarinePose& pose)
{
    paintUnderwater(painter, underwaterSeed);
    paintSubmarine(painter, pose);
}

// Her periscope cutting the surface, while she lies level at periscope depth.
void periscopeFeather(QPainter& painter) { paintPeriscopeFeather(painter, periscopeFeatherX, 0.9); }

void sub0(QPainter& painter)
{
    submarineScene(painter, {});
    paintSurfaceLine(painter);
    periscopeFeather(painter);
}

void sub1(QPainter& painter)
{
    // Not detected: nothing but the sea, and the faintest feather far off.
    paintUnderwater(painter, underwaterSeed);
    paintSurfaceLine(painter);
    paintPeriscopeFeather(painter, 205.0, 0.3);
}

struct Charge {
    double x = 0.0;
    double depthY = 0.0;
    double radius = 0.0;
    // How much water the charge throws up: none, when it went off too deep to break the surface.
    double columnHeight = 0.0;
};

void paintCharges(QPainter& painter, std::span<const Charge> charges, SeededRandom& random)
{
    for (const Charge& charge : charges) {
        paintUnderwaterBlast(painter, QPointF(charge.x, charge.depthY), charge.radius, random);
        paintBubbles(
            painter, QPointF(charge.x, charge.depthY), surfaceY + 1.0, 14, charge.radius * 0.6, random);
    }
    paintSurfaceLine(painter);
    for (const Charge& charge : charges) {
        if (charge.columnHeight > 0.0)
            paintWaterColumn(painter, QPointF(charge.x, surfaceY + 0.5), charge.columnHeight * 0.55,
                charge.columnHeight, random);
        else
            paintFoam(painter, QPointF(charge.x, surfaceY), charge.radius * 1.6, random);
    }
}

void subHit1(QPainter& painter)
{
    // A charge bursting right against her after hull: plates sprung and torn, air streaming out.
    SeededRandom random(seedFromName("sub_h1"));
    submarineScene(painter, { SubmarinePart::Whole, 0.0, 0.0, HullDamage::Leaking });
    paintBubbles(painter, QPointF(leakX, 39.0), surfaceY + 1.0, 26, 2.0, random);
    constexpr std::array charges { Charge { 177.0, 44.5, 9.0, 17.0 } };
    paintCharges(painter, charges, random);
    periscopeFeather(painter);
}

void subHit2(QPainter& painter)
{
    // Holed forward as well, by a second charge under her bow, and her oil reaching the surface.
    SeededRandom random(seedFromName("sub_h2"));
    submarineScene(painter, { SubmarinePart::Whole, 0.0, 0.0, HullDamage::Holed });
    paintRisingOil(painter, QPointF(holeX, 38.0), surfaceY + 1.0, random);
    paintRisingOil(painter, QPointF(holeX + 8.0, 37.0), surfaceY + 1.0, random);
    paintRisingOil(painter, QPointF(leakX, 38.0), surfaceY + 1.0, random);
    paintBubbles(painter, QPointF(leakX, 39.0), surfaceY + 1.0, 26, 2.0, random);
    constexpr std::array charges { Charge { 90.0, 44.5, 9.5, 16.0 }, Charge { 178.0, 48.0, 7.5, 14.0 } };
    paintCharges(painter, charges, random);
    paintOilSlick(painter, holeX + 4.0, surfaceY, 20.0);
    paintOilSlick(painter, leakX + 2.0, surfaceY, 12.0);
    periscopeFeather(painter);
}

void subHit3(QPainter& painter)
{
    // Her back breaking: down by the bow, split amidships, oil pouring out along her length.
    SeededRandom random(seedFromName("sub_h3"));
    submarineScene(painter, { SubmarinePart::Whole, -6.0, 3.0, HullDamage::Breaking });
    for (const double x : { 100.0, 124.0, 132.0, 150.0 })
        paintRisingOil(painter, QPointF(x, 40.0), surfaceY + 1.0, random);
    paintBubbles(painter, QPointF(crackX, 42.0), surfaceY + 1.0, 30, 5.0, random);
    constexpr std::array charges { Charge { 80.0, 54.0, 8.0, 17.0 }, Charge { 170.0, 30.0, 9.0, 19.0 } };
    paintCharges(painter, charges, random);
    paintOilSlick(painter, 122.0, surfaceY, 44.0);
}

void subHit4(QPainter& painter)
{
    SeededRandom random(seedFromName("sub_h4"));
    paintUnderwater(painter, underwaterSeed);
    painter.save();
    // Each half goes down by its flooded, broken end.
    painter.translate(-6.0, 0.0);
    paintSubmarine(painter, { SubmarinePart::ForePart, 17.0, 15.0 });
    painter.restore();
    painter.save();
    painter.translate(6.0, 0.0);
    paintSubmarine(painter, { SubmarinePart::AfterPart, -15.0, 16.0 });
    painter.restore();
    paintUnderwaterBlast(painter, QPointF(submarineBreakX, 55.0), 9.0, random);
    paintUnderwaterBlast(painter, QPointF(submarineBreakX - 40.0, 47.0), 6.0, random);
    paintBubbles(painter, QPointF(submarineBreakX, 53.0), surfaceY + 1.0, 40, 8.0, random);
    for (const double x : { 98.0, 118.0, 138.0, 158.0, 178.0 })
        paintRisingOil(painter, QPointF(x, 48.0), surfaceY + 1.0, random);
    paintDebris(painter, QPointF(submarineBreakX, 44.0), 16.0, 16, random);
    paintSurfaceLine(painter);
    paintOilSlick(painter, 138.0, surfaceY, 75.0);
    paintFoam(painter, QPointF(138.0, surfaceY), 12.0, random);
}

// Every miss goes off well clear of her, so that none shows a mark on her or her periscope.
void subMiss(QPainter& painter, std::string_view name, std::span<const Charge> charges)
{
    SeededRandom random(seedFromName(name));
    submarineScene(painter, {});
    paintCharges(painter, charges, random);
    periscopeFeather(painter);
}

void subMiss1(QPainter& painter)
{
    // The pattern fell ahead of her.
    constexpr std::array charges { Charge { 24.0, 36.0, 7.0, 15.0 }, Charge { 42.0, 53.0, 6.0, 11.0 } };
    subMiss(painter, "sub_m1", charges);
}

void subMiss2(QPainter& painter)
{
    // Astern of her.
    constexpr std::array charges { Charge { 215.0, 38.0, 7.0, 15.0 }, Charge { 236.0, 54.0, 6.0, 11.0 } };
    subMiss(painter, "sub_m2", charges);
}

void subMiss3(QPainter& painter)
{
    // Set too shallow and wide of her: they went off near the surface, well clear on either side.
    constexpr std::array charges { Charge { 32.0, 26.0, 6.0, 15.0 }, Charge { 224.0, 25.5, 6.0, 16.0 } };
    subMiss(painter, "sub_m3", charges);
}

void subMiss4(QPainter& painter)
{
    // Set too deep and wide of her: they went off far down, and the surface only boils.
    constexpr std::array charges { Charge { 36.0, 57.0, 6.0, 0.0 }, Charge { 222.0, 58.0, 6.0, 0.0 } };
    subMiss(painter, "sub_m4", charges);
}

constexpr std::array pictures {
    TargetPicture { "ship0", ship0 },
    TargetPicture { "aircraft0", aircraft0 },
    TargetPicture { "sub0", sub0 },
    TargetPicture { "ship_h1", shipHit1 },
    TargetPicture { "ship_h2", shipHit2 },
    TargetPicture { "ship_h3", shipHit3 },
    TargetPicture { "ship_h4", shipHit4 },
    TargetPicture { "ship_m1", shipMiss1 },
    TargetPicture { "ship_m2", shipMiss2 },
    TargetPicture { "ship_m3", shipMiss3 },
    TargetPicture { "ship_m4", shipMiss4 },
    TargetPicture { "aircraft_h1", aircraftHit1 },
    TargetPicture { "aircraft_h2", aircraftHit2 },
    TargetPicture { "aircraft_h3", aircraftHit3 },
    TargetPicture { "aircraft_h4", aircraftHit4 },
    TargetPicture { "aircraft_m1", aircraftMiss1 },
    TargetPicture { "aircraft_m2", aircraftMiss2 },
    TargetPicture { "aircraft_m3", aircraftMiss3 },
    TargetPicture { "aircraft_m4", aircraftMiss4 },
    TargetPicture { "sub_h1", subHit1 },
    TargetPicture { "sub_h2", subHit2 },
    TargetPicture { "sub_h3", subHit3 },
    TargetPicture { "sub_h4", subHit4 },
    TargetPicture { "sub_m1", subMiss1 },
    TargetPicture { "sub_m2", subMiss2 },
    TargetPicture { "sub_m3", subMiss3 },
    TargetPicture { "sub_m4", subMiss4 },
    TargetPicture { "sub1", sub1 },
    TargetPicture { "torphit1", torpedoHit1 },
    TargetPicture { "torphit2", torpedoHit2 },
    TargetPicture { "torphit3", torpedoHit3 },
    TargetPicture { "torphit4", torpedoHit4 },
};

} // namespace

std::span<const TargetPicture> targetPictures() { return pictures; }

} // namespace keldra::assetgen
