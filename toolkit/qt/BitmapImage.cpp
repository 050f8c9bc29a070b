// SPDX-License-Identifier: MIT
#include "toolkit/qt/BitmapImage.h"

#include "toolkit/Media.h"

#include <cstring>

namespace keldra {

QImage toImage(const Bitmap& bitmap)
{
    if (bitmap.width <= 0 || bitmap.height <= 0
        || bitmap.pixels.size()
            != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        return {};
    // Format_ARGB32 stores each pixel as the 32-bit value 0xAARRGGBB, rows top-down: the Bitmap's
    // own layout, so each row copies as it is. Rows may be padded, hence one copy per row.
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width) * sizeof(std::uint32_t);
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(image.scanLine(row), bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.width,
            rowBytes);
    return image;
}

} // namespace keldra
