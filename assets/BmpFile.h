// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Media.h"

#include <cstdint>
#include <optional>
#include <span>

namespace keldra {

// An uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel). Anything else, or a file too
// short for what its header promises, gives nothing.
std::optional<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes);

} // namespace keldra
