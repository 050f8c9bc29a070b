// SPDX-License-Identifier: MIT
#include "Silhouette.h"

#include "Fighter.h"
#include "Scenery.h"
#include "Submarine.h"
#include "Warship.h"

#include <QImage>
#include <QPainter>

namespace keldra::assetgen {

namespace {

// The pictures are drawn at four times their size and averaged down (Supersampling.cpp): a pixel
// is touched by the target as soon as one of its sixteen samples is.
constexpr int factor = 4;

void paintTarget(QPainter& painter, TargetKind kind)
{
    switch (kind) {
    case TargetKind::Ship:
        paintWarship(painter);
        break;
    case TargetKind::Aircraft:
        paintFighter(painter);
        break;
    case TargetKind::Submarine:
        paintSubmarine(painter);
        break;
    }
}

} // namespace

Silhouette targetSilhouette(TargetKind kind, int scale)
{
    const int width = targetWidth * scale;
    const int height = targetHeight * scale;
    QImage large(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(factor * scale, factor * scale);
        paintTarget(painter, kind);
    }
    Silhouette silhouette { width, height, std::vector<bool>(static_cast<std::size_t>(width * height)) };
    for (int y = 0; y < height * factor; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(large.constScanLine(y));
        for (int x = 0; x < width * factor; ++x) {
            if (qAlpha(row[x]) > 0)
                silhouette.covered[static_cast<std::size_t>(y / factor * width + x / factor)] = true;
        }
    }
    return silhouette;
}

} // namespace keldra::assetgen
