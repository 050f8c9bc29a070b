// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace keldra::assetgen::palette {

// One palette for every picture, after the muted tones of period naval prints: a hazy warm horizon,
// a slate sea, and the target always in the same near-black so the eye finds it first.
inline constexpr QRgb skyTop = 0xff8ea6b9;
inline constexpr QRgb skyHorizon = 0xffe9dfc9;
inline constexpr QRgb seaHorizon = 0xff7f95a1;
inline constexpr QRgb seaNear = 0xff304b5a;
inline constexpr QRgb waveCrest = 0xffc9d6dc;
inline constexpr QRgb waterShallow = 0xff5d8595;
// At a submarine's depth the water stays light enough for her hull to stand off it.
inline constexpr QRgb waterMid = 0xff416474;
inline constexpr QRgb waterDeep = 0xff13293a;
inline constexpr QRgb cloud = 0xfff3ede0;

inline constexpr QRgb silhouette = 0xff22262d;
inline constexpr QRgb silhouetteUnderwater = 0xff0e161b;
inline constexpr QRgb silhouetteEdge = 0xff59626c;
inline constexpr QRgb glazing = 0xff7d95a6;

inline constexpr QRgb spray = 0xfff6f9f9;
inline constexpr QRgb sprayShade = 0xff98acb8;
inline constexpr QRgb flameCore = 0xfffff1b0;
inline constexpr QRgb flameMid = 0xffffa52a;
inline constexpr QRgb flameOuter = 0xffd2401c;
inline constexpr QRgb smokeDark = 0xff26252a;
inline constexpr QRgb smokeGrey = 0xff6b6a6e;
inline constexpr QRgb flakSmoke = 0xff2e2e33;
// Deeper than the hazy horizon, so that tracer stands out against it as well as against the sea.
inline constexpr QRgb tracer = 0xffffa834;
inline constexpr QRgb oil = 0xff1b1812;
// Torn plating: bright metal where paint and rust have been ripped away.
inline constexpr QRgb tornMetal = 0xffb9c6cc;
inline constexpr QRgb bubble = 0xffcfe6ee;

inline constexpr QRgb windowBackground = 0xfff0f0f0;
inline constexpr QRgb redDie = 0xffc3222b;
inline constexpr QRgb blueDie = 0xff2250b3;
inline constexpr QRgb pip = 0xfffbfbf8;

inline QColor colour(QRgb rgb, double opacity = 1.0)
{
    QColor result = QColor::fromRgb(rgb);
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

} // namespace keldra::assetgen::palette
