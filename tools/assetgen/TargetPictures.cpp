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
    paintFlash(painter, QPointF(108.0, 30.0), 9.5, random);
}

void shipHit2(QPainter& painter)
{
    SeededRandom random(seedFromName("ship_h2"));
    shipAtSea(painter);
    paintSmoke(
        painter, { { 131.0, 28.0 }, { 75.0, -34.0 }, 2.5, 10.0, palette::smokeDark, 0.85, 14 }, random);
    paintSmoke(painter, { { 89.0, 28.0 }, { 30.0, -20.0 }, 1.5, 5.0, palette::smokeGrey, 0.7, 7 }, random);
    paintFlames(painter, QPointF(129.0, 37.6), 13.0, 10.0, random);
    paintFlames(painter, QPointF(89.0, 31.0), 5.0, 4.5, random);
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
    paintFlames(painter, QPointF(88.0, 31.0), 10.0, 11.0, random);
    paintFlames(painter, QPointF(130.0, 37.6), 20.0, 16.0, random);
    paintFlames(painter, QPointF(172.0, 32.5), 12.0, 11.0, random);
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
    paintFoam(painter, QPointF(130.0, 47.6), 9.0, random);
    paintDebris(painter, QPointF(130.0, 44.0), 22.0, 14, random);
}

void shipMiss1(QPainter& painter)
{
    // Short: the fall of shot lands between us and the target, in front of her hull.
    SeededRandom random(seedFromName("ship_m1"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 92.0, 56.0, 10.0, 27.0 }, Column { 119.0, 58.0, 12.0, 32.0 },
        Column { 147.0, 55.5, 9.0, 24.0 } };
    paintColumns(painter, columns, random);
}

void shipMiss2(QPainter& painter)
{
    // Over: beyond her, smaller with the distance and partly hidden by her.
    SeededRandom random(seedFromName("ship_m2"));
    paintSeascape(painter, shipHorizonY, shipSeaSeed);
    constexpr std::array columns { Column { 74.0, 41.0, 14.0, 36.0 }, Column { 140.0, 40.5, 16.0, 42.0 },
        Column { 186.0, 41.0, 13.0, 34.0 } };
    paintColumns(painter, columns, random);
    paintWarshipWake(painter);
    paintWarship(painter);
}

void shipMiss3(QPainter& painter)
{
    // Ahead: across her bow.
    SeededRandom random(seedFromName("ship_m3"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 9.0, 47.5, 8.0, 22.0 }, Column { 20.0, 48.5, 9.0, 28.0 },
        Column { 30.5, 47.0, 7.0, 20.0 } };
    paintColumns(painter, columns, random);
}

void shipMiss4(QPainter& painter)
{
    // Astern: into her wake.
    SeededRandom random(seedFromName("ship_m4"));
    shipAtSea(painter);
    constexpr std::array columns { Column { 222.0, 47.0, 7.0, 21.0 }, Column { 233.5, 48.5, 9.0, 27.0 },
        Column { 245.0, 47.5, 8.0, 19.0 } };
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

// What each level of torpedo damage shows: the columns grow and multiply, smoke follows, and at
// the last she settles by the head with oil spreading round her.
struct TorpedoHitLook {
    std::string_view name;
    // Back to front; a column of no height is not there.
    std::array<Column, 2> columns {};
    int tracks = 1;
    QRgb smoke = 0;
    double smokeEndRadius = 0.0;
    double settleDegrees = 0.0;
    double settleBy = 0.0;
    double oilHalfLength = 0.0;
};

constexpr std::array torpedoHitLooks {
    TorpedoHitLook { "torphit1", { Column {}, Column { 114.0, 48.0, 10.0, 20.0 } } },
    TorpedoHitLook { "torphit2", { Column { 128.0, 48.0, 8.0, 17.0 }, Column { 114.0, 48.0, 14.0, 30.0 } } },
    TorpedoHitLook { "torphit3", { Column { 150.0, 48.0, 12.0, 27.0 }, Column { 114.0, 48.0, 16.0, 35.0 } },
        2, palette::smokeGrey, 10.0 },
    TorpedoHitLook { "torphit4", { Column { 152.0, 48.0, 18.0, 40.0 }, Column { 112.0, 48.5, 26.0, 54.0 } },
        2, palette::smokeDark, 16.0, -2.0, 2.0, 60.0 },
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
    SeededRandom random(seedFromName("aircraft_h2"));
    skyBackdrop(painter);
    paintSmoke(painter,
        { onFighter({ 112.0, 22.0 }), { 140.0, -8.0 }, 2.6, 9.0, palette::smokeGrey, 0.85, 22 }, random);
    paintFighter(painter);
    paintFlames(
        painter, onFighter({ 99.0, 25.0 }), 6.0 * fighterScale, 24.0 * fighterScale, random, streamingBack);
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

void aircraftMiss1(QPainter& painter)
{
    // Tracer passing above.
    SeededRandom random(seedFromName("aircraft_m1"));
    aircraft0(painter);
    paintTracerStream(painter, QPointF(245.0, 8.0), QPointF(55.0, 1.5), 12, random);
    paintTracerStream(painter, QPointF(250.0, 3.5), QPointF(80.0, -2.0), 11, random);
    paintTracerStream(painter, QPointF(150.0, 7.5), QPointF(15.0, 5.0), 8, random);
}

void aircraftMiss2(QPainter& painter)
{
    // Tracer passing below.
    SeededRandom random(seedFromName("aircraft_m2"));
    aircraft0(painter);
    paintTracerStream(painter, QPointF(245.0, 50.0), QPointF(55.0, 46.5), 12, random);
    paintTracerStream(painter, QPointF(250.0, 56.0), QPointF(70.0, 51.0), 11, random);
    paintTracerStream(painter, QPointF(238.0, 61.0), QPointF(100.0, 57.0), 8, random);
}

struct Burst {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    FlakAge age = FlakAge::Fresh;
};

void paintBursts(QPainter& painter, std::span<const Burst> bursts, SeededRandom& random)
{
    for (const Burst& burst : bursts)
        paintFlakBurst(painter, QPointF(burst.x, burst.y), burst.radius, burst.age, random);
}

void aircraftMiss3(QPainter& painter)
{
    // Flak bursting ahead of it.
    SeededRandom random(seedFromName("aircraft_m3"));
    aircraft0(painter);
    constexpr std::array bursts { Burst { 22.0, 38.0, 7.0, FlakAge::Drifting },
        Burst { 49.0, 31.0, 6.5, FlakAge::Drifting }, Burst { 32.0, 18.0, 7.5, FlakAge::Fresh },
        Burst { 57.0, 9.0, 6.0, FlakAge::Fresh } };
    paintBursts(painter, bursts, random);
}

void aircraftMiss4(QPainter& painter)
{
    // Flak bursting behind and above it.
    SeededRandom random(seedFromName("aircraft_m4"));
    aircraft0(painter);
    constexpr std::array bursts { Burst { 214.0, 31.0, 7.0, FlakAge::Drifting },
        Burst { 238.0, 17.0, 6.5, FlakAge::Drifting }, Burst { 197.0, 10.0, 7.5, FlakAge::Fresh },
        Burst { 205.0, 43.0, 6.0, FlakAge::Fresh } };
    paintBursts(painter, bursts, random);
}

// --- Submarines ---

constexpr double periscopeFeatherX = 115.0;

void submarineScene(QPainter& painter, const SubmarinePose& pose)
{
    paintUnderwater(painter, underwaterSeed);
    paintSubmarine(painter, pose);
}

void sub0(QPainter& painter)
{
    submarineScene(painter, {});
    paintSurfaceLine(painter);
    paintPeriscopeFeather(painter, periscopeFeatherX, 0.9);
}

void sub1(QPainter& painter)
{
    // Not detected: nothing but the sea, and the faintest feather far off.
    paintUnderwater(painter, underwaterSeed);
    paintSurfaceLine(painter);
    paintPeriscopeFeather(painter, 205.0, 0.3);
}

// Detected and under attack she has gone deep, periscope down.
constexpr SubmarinePose divedSubmarine { SubmarinePart::Whole, 0.0, 0.0, Periscope::Lowered };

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
    // Holed aft: air streams up from the leak.
    SeededRandom random(seedFromName("sub_h1"));
    submarineScene(painter, { SubmarinePart::Whole, 0.0, 0.0, Periscope::Lowered, HullDamage::Leaking });
    paintBubbles(painter, QPointF(leakX, 39.0), surfaceY + 1.0, 22, 1.6, random);
    constexpr std::array charges { Charge { 178.0, 53.0, 9.0, 16.0 } };
    paintCharges(painter, charges, random);
}

void subHit2(QPainter& painter)
{
    // Holed forward as well, and her oil reaching the surface.
    SeededRandom random(seedFromName("sub_h2"));
    submarineScene(painter, { SubmarinePart::Whole, 0.0, 0.0, Periscope::Lowered, HullDamage::Holed });
    paintRisingOil(painter, QPointF(holeX, 38.0), surfaceY + 1.0, random);
    paintRisingOil(painter, QPointF(holeX + 8.0, 37.0), surfaceY + 1.0, random);
    paintBubbles(painter, QPointF(leakX, 39.0), surfaceY + 1.0, 24, 2.0, random);
    constexpr std::array charges { Charge { 86.0, 52.0, 8.5, 15.0 } };
    paintCharges(painter, charges, random);
    paintOilSlick(painter, holeX + 4.0, surfaceY, 20.0);
}

void subHit3(QPainter& painter)
{
    // Her back breaking: down by the bow, split amidships, oil pouring out along her length.
    SeededRandom random(seedFromName("sub_h3"));
    submarineScene(painter, { SubmarinePart::Whole, -6.0, 3.0, Periscope::Lowered, HullDamage::Breaking });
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
    paintSubmarine(painter, { SubmarinePart::ForePart, 14.0, 12.0, Periscope::Lowered });
    painter.restore();
    painter.save();
    painter.translate(6.0, 0.0);
    paintSubmarine(painter, { SubmarinePart::AfterPart, -12.0, 13.0, Periscope::Lowered });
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

void subMiss1(QPainter& painter)
{
    // The pattern fell ahead of her.
    SeededRandom random(seedFromName("sub_m1"));
    submarineScene(painter, divedSubmarine);
    constexpr std::array charges { Charge { 26.0, 36.0, 7.0, 15.0 }, Charge { 44.0, 53.0, 6.0, 11.0 } };
    paintCharges(painter, charges, random);
}

void subMiss2(QPainter& painter)
{
    // Astern of her.
    SeededRandom random(seedFromName("sub_m2"));
    submarineScene(painter, divedSubmarine);
    constexpr std::array charges { Charge { 213.0, 38.0, 7.0, 15.0 }, Charge { 234.0, 54.0, 6.0, 11.0 } };
    paintCharges(painter, charges, random);
}

void subMiss3(QPainter& painter)
{
    // Set too shallow and wide of her: they went off near the surface, well clear on either side.
    SeededRandom random(seedFromName("sub_m3"));
    submarineScene(painter, divedSubmarine);
    constexpr std::array charges { Charge { 34.0, 26.0, 6.0, 15.0 }, Charge { 222.0, 25.5, 6.0, 16.0 } };
    paintCharges(painter, charges, random);
}

void subMiss4(QPainter& painter)
{
    // Set too deep and wide of her: they went off far down, and the surface only boils.
    SeededRandom random(seedFromName("sub_m4"));
    submarineScene(painter, divedSubmarine);
    constexpr std::array charges { Charge { 38.0, 57.0, 6.0, 0.0 }, Charge { 220.0, 58.0, 6.0, 0.0 } };
    paintCharges(painter, charges, random);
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
