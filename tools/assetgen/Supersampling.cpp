// SPDX-License-Identifier: MIT
#include "Supersampling.h"

#include <QPainter>

namespace keldra::assetgen {

namespace {

// Paints a picture through a callback onto a canvas `factor` times larger each way, then averages
// each block of pixels into one. The painter's scope ends before the averaging, so painting is
// finished when the pixels are read.
constexpr int factor = 4;

} // namespace

QImage paintSupersampled(int width, int height, const std::function<void(QPainter&)>& paint, int scale)
{
    width *= scale;
    height *= scale;
    QImage large(width * factor, height * factor, QImage::Format_RGB32);
    large.fill(Qt::black);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        // Lets the callback keep nominal coordinates: at width 253 and scale 2 the result is 506
        // wide, the canvas 2024, and one unit covers 8 canvas pixels.
        painter.scale(factor * scale, factor * scale);
        paint(painter);
    }
    // A box average of each 4 x 4 block: exact, and the same on every machine.
    QImage small(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* target = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int row = 0; row < factor; ++row) {
                const auto* source = reinterpret_cast<const QRgb*>(large.constScanLine(y * factor + row));
                for (int column = 0; column < factor; ++column) {
                    const QRgb pixel = source[x * factor + column];
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            }
            constexpr int count = factor * factor;
            // Adding half the count rounds to the nearest value instead of down: a sum of 40 gives
            // 48 / 16 = 3, not 2.
            target[x]
                = qRgb((red + count / 2) / count, (green + count / 2) / count, (blue + count / 2) / count);
        }
    }
    return small;
}

} // namespace keldra::assetgen
