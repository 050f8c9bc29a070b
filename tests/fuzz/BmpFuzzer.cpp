// SPDX-License-Identifier: MIT
#include "toolkit/qt/BitmapImage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The path a picture file takes once read: Qt's BMP reader behind the toolkit's own checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage image = keldra::decodeImage(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        keldra::ImageFormat::Bmp)
                             .image;
    if (!image.isNull()
        && (image.width() > keldra::maxPictureSide || image.height() > keldra::maxPictureSide
            || image.sizeInBytes() < static_cast<qsizetype>(image.bytesPerLine()) * image.height()))
        __builtin_trap();
    return 0;
}
