// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace keldra::verifiable {

using Digest = std::array<std::uint8_t, 32>;

// The only three cryptographic operations a verifiable session needs, all done by libgcrypt: a
// hand-written hash or MAC would be one more thing for the opponent to distrust.
Digest sha256(std::span<const std::uint8_t> data);
Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
// Fills `bytes` from the operating system's random source, at the strength meant for keys.
void fillWithSystemRandom(std::span<std::uint8_t> bytes);

} // namespace keldra::verifiable
