// SPDX-License-Identifier: MIT
#include "assets/ByteReader.h"

namespace keldra {

// Compares tags and assembles little-endian numbers from the file's bytes. Each method asks holds
// first, and only then narrows the offset to size_t and indexes, so a value past the end gives
// false or nothing.
bool ByteReader::matches(std::uint64_t offset, std::string_view tag) const
{
    if (!holds(offset, tag.size()))
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (m_bytes[static_cast<std::size_t>(offset) + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    }
    return true;
}

std::optional<std::uint16_t> ByteReader::u16(std::uint64_t offset) const
{
    if (!holds(offset, 2))
        return std::nullopt;
    auto at = static_cast<std::size_t>(offset);
    return static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
}

std::optional<std::uint32_t> ByteReader::u32(std::uint64_t offset) const
{
    if (!holds(offset, 4))
        return std::nullopt;
    auto at = static_cast<std::size_t>(offset);
    // Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<std::uint32_t>(m_bytes[at]) | (static_cast<std::uint32_t>(m_bytes[at + 1]) << 8)
        | (static_cast<std::uint32_t>(m_bytes[at + 2]) << 16)
        | (static_cast<std::uint32_t>(m_bytes[at + 3]) << 24);
}

} // namespace keldra
