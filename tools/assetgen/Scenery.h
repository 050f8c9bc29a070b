// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class QPainter;

namespace keldra::assetgen {

// Every target picture fills a picture control of this size.
inline constexpr int targetWidth = 253;
inline constexpr int targetHeight = 63;

// The heights in the picture where the sea meets the sky, for each kind of target.
inline constexpr double shipHorizonY = 38.0;
inline constexpr double aircraftHorizonY = 51.0;
// The submarine is seen in section: a strip of sky, the surface, and the water beneath.
inline constexpr double surfaceY = 20.0;

// Sky fading to a hazy horizon over a sea whose wave streaks widen and spread towards the viewer.
void paintSeascape(QPainter&, double horizonY, std::uint64_t seed);
// Low cumulus along the horizon, for the aircraft's sky.
void paintClouds(QPainter&, double horizonY, std::uint64_t seed);
// Sky above, then water darkening with depth, with shafts of light from the surface.
void paintUnderwater(QPainter&, std::uint64_t seed);
// The ruffled surface line, drawn after anything that breaks it so the water closes over it.
void paintSurfaceLine(QPainter&);

} // namespace keldra::assetgen
