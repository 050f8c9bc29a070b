// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace keldra::assetgen {

// Both file formats the generator writes store their numbers little-endian.

inline void put16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    // Low byte first: 0x1234 is appended as 0x34, 0x12.
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Shifts of 0, 8, 16 and 24 append 0x12345678 as 0x78, 0x56, 0x34, 0x12.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

// Appends the characters in reading order, with neither a length nor a terminating zero.
inline void putTag(std::vector<std::uint8_t>& bytes, std::string_view tag)
{
    for (const char character : tag)
        bytes.push_back(static_cast<std::uint8_t>(character));
}

} // namespace keldra::assetgen
