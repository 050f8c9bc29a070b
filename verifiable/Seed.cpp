// SPDX-License-Identifier: MIT
#include "verifiable/Seed.h"

#include "verifiable/Crypto.h"

namespace keldra::verifiable {

namespace {

// Makes session seeds and converts bytes to hexadecimal text and back. A fresh seed is hashed into
// its commitment, which is spelled by the same lowercase routine that serves for the seed itself.
// Parsing takes either case but gives a seed only for text of exactly the right length. No state
// is kept between calls.
std::optional<std::uint8_t> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

} // namespace

Seed freshSeed()
{
    Seed seed {};
    fillWithSystemRandom(seed);
    return seed;
}

std::string commitmentOf(const Seed& seed) { return hexOf(sha256(seed)); }

std::string inGroupsOfFour(std::string_view hex)
{
    std::string grouped;
    for (std::size_t i = 0; i < hex.size(); i += 4)
        grouped += (grouped.empty() ? "" : " ") + std::string(hex.substr(i, 4));
    return grouped;
}

std::string hexOf(std::span<const std::uint8_t> bytes)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::optional<Seed> seedFromHex(std::string_view hex)
{
    Seed seed {};
    // The exact length also keeps both digit reads in the loop within the text.
    if (hex.size() != seed.size() * 2)
        return std::nullopt;
    for (std::size_t i = 0; i < seed.size(); ++i) {
        const std::optional<std::uint8_t> high = hexDigit(hex[2 * i]);
        const std::optional<std::uint8_t> low = hexDigit(hex[2 * i + 1]);
        if (!high || !low)
            return std::nullopt;
        // The first digit is the high half: "a7" gives 10 << 4 | 7 = 167.
        seed[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }
    return seed;
}

} // namespace keldra::verifiable
