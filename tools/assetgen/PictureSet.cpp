// SPDX-License-Identifier: MIT
#include "PictureSet.h"

#include "DieFace.h"
#include "Scenery.h"
#include "Supersampling.h"
#include "TargetPictures.h"

#include <QPainter>

namespace keldra::assetgen {

namespace {

QImage paintTarget(const TargetPicture& target)
{
    return paintSupersampled(targetWidth, targetHeight, target.paint);
}

void addDice(
    std::vector<NamedPicture>& pictures, DieColour colour, std::string_view prefix, int fromPips, int toPips)
{
    for (int pips = fromPips; pips <= toPips; ++pips)
        pictures.push_back(
            { std::string(prefix) + std::to_string(pips) + ".bmp", paintDieFace(colour, pips) });
}

} // namespace

std::vector<NamedPicture> paintAllPictures()
{
    std::vector<NamedPicture> pictures;
    const auto targets = targetPictures();
    const auto addTarget = [&pictures](const TargetPicture& target) {
        pictures.push_back({ std::string(target.name) + ".bmp", paintTarget(target) });
    };
    // ImageIds 60, 63, 64, 67..78, 121, 172, 188..216.
    addTarget(targets[0]);
    addDice(pictures, DieColour::Red, "red", 0, 0);
    addDice(pictures, DieColour::Blue, "blue", 0, 0);
    addDice(pictures, DieColour::Red, "red", 1, 6);
    addDice(pictures, DieColour::Blue, "blue", 1, 6);
    for (const TargetPicture& target : targets.subspan(1))
        addTarget(target);
    return pictures;
}

} // namespace keldra::assetgen
