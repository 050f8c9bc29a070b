// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace keldra::verifiable {

// The secret of a verifiable session: every die of every roll follows from it and the opponent's
// salt. Kept to the player until the reveal.
using Seed = std::array<std::uint8_t, 32>;

// 32 bytes from the operating system's random source.
Seed freshSeed();

// What the player sends the opponent before the first roll: the SHA-256 of the 32 seed bytes, as 64
// lowercase hexadecimal digits. It binds the player to the seed without showing it.
std::string commitmentOf(const Seed&);

// "630d cd29 66c4 ...": hexadecimal digits in groups of four, to be read aloud and compared.
std::string inGroupsOfFour(std::string_view hex);

// Bytes as lowercase hexadecimal, two digits each.
std::string hexOf(std::span<const std::uint8_t> bytes);
// 64 hexadecimal digits (either case) and nothing else, as the log holds a revealed seed.
std::optional<Seed> seedFromHex(std::string_view hex);

} // namespace keldra::verifiable
