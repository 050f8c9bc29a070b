// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace keldra::assetgen {

// Die pictures fill a picture control of this size.
inline constexpr int dieSize = 50;

// Red is the attack die, blue the defense die.
enum class DieColour { Red, Blue };

// A die showing `pips` (1 to 6) in the usual layout, or blank for 0: the face shown before the
// first roll. `scale` 2 draws it at twice the size for dense screens.
QImage paintDieFace(DieColour, int pips, int scale = 1);

} // namespace keldra::assetgen
