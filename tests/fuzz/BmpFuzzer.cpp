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
        keldra::ImageFormat::Bmp);
    if (!image.isNull()) {
        if (image.width() > keldra::maxPictureSide || image.height() > keldra::maxPictureSide)
            __builtin_trap();
        // Every pixel is defined: reading them all lets the sanitizers see any that is not.
        std::uint32_t sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                sum += image.pixel(x, y);
        }
        static volatile std::uint32_t sink;
        sink = sum;
    }
    return 0;
}
