// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace keldra {

// Windows, controls, pictures and sounds are all addressed by number. Each kind of number is its
// own type so that one can't be passed where another is meant.
enum class WindowId : std::uint8_t {
    Surface = 1,
    Air = 2,
    Misc = 3,
};

enum class ControlId : std::int16_t {};
enum class ImageId : std::int16_t {};
enum class SoundId : std::int16_t {};

constexpr int toInt(WindowId id) { return static_cast<int>(id); }
constexpr int toInt(ControlId id) { return static_cast<int>(id); }
constexpr int toInt(ImageId id) { return static_cast<int>(id); }
constexpr int toInt(SoundId id) { return static_cast<int>(id); }

} // namespace keldra
