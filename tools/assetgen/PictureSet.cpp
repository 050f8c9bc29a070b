// SPDX-License-Identifier: MIT
#include "PictureSet.h"

#include "DieFace.h"
#include "Scenery.h"
#include "Supersampling.h"
#include "TargetPictures.h"

#include <QPainter>

namespace keldra::assetgen {

namespace {

std::string fileName(std::string_view name, int scale)
{
    return std::string(name) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".bmp";
}

} // namespace

std::vector<NamedPicture> paintAllPictures(int scale)
{
    std::vector<NamedPicture> pictures;
    const auto targets = targetPictures();
    const auto addTarget = [&pictures, scale](const TargetPicture& target) {
        pictures.push_back({ fileName(target.name, scale),
            paintSupersampled(targetWidth, targetHeight, target.paint, scale) });
    };
    const auto addDice
        = [&pictures, scale](DieColour colour, std::string_view prefix, int fromPips, int toPips) {
              for (int pips = fromPips; pips <= toPips; ++pips)
                  pictures.push_back({ fileName(std::string(prefix) + std::to_string(pips), scale),
                      paintDieFace(colour, pips, scale) });
          };
    // ImageIds 60, 63, 64, 67..78, 121, 172, 188..216.
    addTarget(targets[0]);
    addDice(DieColour::Red, "red", 0, 0);
    addDice(DieColour::Blue, "blue", 0, 0);
    addDice(DieColour::Red, "red", 1, 6);
    addDice(DieColour::Blue, "blue", 1, 6);
    // Fifteen pictures come before these, so targets[n] lands at index n + 14, and a target added
    // to the list shifts those behind it.
    for (const TargetPicture& target : targets.subspan(1))
        addTarget(target);
    return pictures;
}

} // namespace keldra::assetgen
