// SPDX-License-Identifier: MIT
#pragma once

#include "assets/AssetIds.h"

#include <cassert>
#include <optional>

namespace keldra {

// A family of target pictures: a plain one shown before any result, four hit pictures by damage
// level and four miss pictures by missPick. The torpedo hits have no plain and no miss pictures.
struct TargetPictureSet {
    std::optional<ImageId> plain;
    ImageId firstHit {};
    std::optional<ImageId> firstMiss;

    constexpr ImageId hit(int level) const
    {
        assert(level >= 1 && level <= 4);
        return images::nth(firstHit, level);
    }

    constexpr ImageId miss(int missPick) const
    {
        assert(firstMiss.has_value() && missPick >= 1 && missPick <= 4);
        return images::nth(firstMiss.value_or(firstHit), missPick);
    }

    // Level 0 shows the miss picture that missPick chose, any other level its own hit picture.
    constexpr ImageId result(int level, int missPick) const
    {
        return level == 0 ? miss(missPick) : hit(level);
    }
};

inline constexpr TargetPictureSet shipPictures { images::ship0, images::shipHit1, images::shipMiss1 };
inline constexpr TargetPictureSet aircraftPictures { images::aircraft0, images::aircraftHit1,
    images::aircraftMiss1 };
inline constexpr TargetPictureSet subPictures { images::sub0, images::subHit1, images::subMiss1 };
inline constexpr TargetPictureSet torpedoHitPictures { std::nullopt, images::torpedoHit1, std::nullopt };

} // namespace keldra
