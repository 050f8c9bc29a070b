// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace keldra {

struct Bitmap;

// The bitmap as a Qt image, or a null image when its size and pixel count disagree.
QImage toImage(const Bitmap&);

} // namespace keldra
