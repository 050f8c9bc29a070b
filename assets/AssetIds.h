// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

namespace keldra::images {

// A picture loaded for one picture control carries that control's number; the others carry numbers
// no control uses.
inline constexpr ImageId ship0 { 60 };
inline constexpr ImageId red0 { 63 };
inline constexpr ImageId blue0 { 64 };
inline constexpr ImageId red1 { 67 }; // red1..red6 are 67..72
inline constexpr ImageId blue1 { 73 }; // blue1..blue6 are 73..78
inline constexpr ImageId aircraft0 { 121 };
inline constexpr ImageId sub0 { 172 };
inline constexpr ImageId shipHit1 { 188 }; // ship_h1..ship_h4 are 188..191
inline constexpr ImageId shipMiss1 { 192 }; // ship_m1..ship_m4 are 192..195
inline constexpr ImageId aircraftHit1 { 196 };
inline constexpr ImageId aircraftMiss1 { 200 };
inline constexpr ImageId subHit1 { 204 };
inline constexpr ImageId subMiss1 { 208 };
inline constexpr ImageId sub1 { 212 };
inline constexpr ImageId torpedoHit1 { 213 }; // torphit1..torphit4 are 213..216

// The n-th picture of a run of consecutive ImageIds, n counted from 1.
constexpr ImageId nth(ImageId first, int n)
{
    return ImageId { static_cast<std::int16_t>(toInt(first) + n - 1) };
}

} // namespace keldra::images

namespace keldra::sounds {

inline constexpr SoundId antiAircraft { 0 }; // "AAA.wav"
inline constexpr SoundId airHit { 1 };
inline constexpr SoundId airToAir { 2 }; // "ATA.wav"
inline constexpr SoundId gunHit { 3 };
inline constexpr SoundId gunMiss { 4 };
inline constexpr SoundId guns { 5 };
inline constexpr SoundId sonar { 6 };
inline constexpr SoundId torpedoHit { 7 };
inline constexpr SoundId torpedoLaunch { 8 };
inline constexpr SoundId depthChargeMiss { 9 };
inline constexpr SoundId depthChargeHit { 10 };
inline constexpr SoundId dudTorpedo { 11 };
inline constexpr SoundId bombHit { 12 };

inline constexpr int count = 13;

} // namespace keldra::sounds
