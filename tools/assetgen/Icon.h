// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <string>

namespace keldra::assetgen {

// The program's icon: a warship on the horizon and a red die, on a rounded badge of sky and sea.
// Drawn from one set of shapes both as pixels at any size and as SVG, so the two always agree.
QImage paintIcon(int size);
std::string iconSvg();

} // namespace keldra::assetgen
