// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <functional>

class QPainter;

namespace keldra::assetgen {

// Paints at four times the size and averages down. At 253 x 63 pixels a mast or a gun barrel is
// less than a pixel wide; drawn this way it comes out as a soft, even line instead of a stair.
// The painter works in the coordinates of the picture at its nominal size; `scale` 2 gives the
// picture for dense screens, drawn afresh at twice the size rather than enlarged.
QImage paintSupersampled(int width, int height, const std::function<void(QPainter&)>& paint, int scale = 1);

} // namespace keldra::assetgen
