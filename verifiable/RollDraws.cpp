// SPDX-License-Identifier: MIT
#include "verifiable/RollDraws.h"

#include <cassert>
#include <cstddef>

namespace keldra::verifiable {

namespace {

// Turns a seed, a salt, a roll number and a draw number into one uniform value. RollDraws::uniform
// supplies the draw number, drawValue hashes one block message after another, and valueFromBlock
// looks for the first acceptable word in each. The same four inputs and bound give the same value
// again.
constexpr std::uint64_t wordValues = std::uint64_t { 1 } << 32;
constexpr std::size_t wordBytes = 4;

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(number >> shift));
}

std::uint64_t wordAt(const Digest& block, std::size_t offset)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < wordBytes; ++i)
        word = word << 8 | block[offset + i];
    return word;
}

} // namespace

std::optional<int> valueFromBlock(const Digest& block, int n)
{
    assert(n >= 0);
    // The sum is done in 64 bits so the largest int can't overflow. For a die, n = 5 gives range 6
    // and limit 2^32 - 4; for n = 3 the range divides 2^32, so limit is 2^32 itself, which 32 bits
    // couldn't hold.
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    const std::uint64_t limit = wordValues - wordValues % range;
    for (std::size_t offset = 0; offset < block.size(); offset += wordBytes) {
        const std::uint64_t word = wordAt(block, offset);
        if (word < limit)
            return static_cast<int>(word % range);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> blockMessage(
    std::string_view salt, std::uint64_t roll, std::uint64_t draw, std::uint64_t k)
{
    std::vector<std::uint8_t> message(salt.begin(), salt.end());
    appendBigEndian(message, roll);
    appendBigEndian(message, draw);
    if (k > 0)
        appendBigEndian(message, k);
    return message;
}

int drawValue(const Seed& seed, std::string_view salt, std::uint64_t roll, std::uint64_t draw, int n)
{
    // Each word is accepted with a chance above one half, so this ends after a block or two at most
    // in any session anyone will play.
    for (std::uint64_t k = 0;; ++k) {
        if (const std::optional<int> value
            = valueFromBlock(hmacSha256(seed, blockMessage(salt, roll, draw, k)), n))
            return *value;
    }
}

RollDraws::RollDraws(const Seed& seed, std::string salt, std::uint64_t roll)
    : m_seed(seed)
    , m_salt(std::move(salt))
    , m_roll(roll)
{
}

int RollDraws::uniform(int n)
{
    // The draw number comes from the list's size before the push, so the first draw is number 1.
    const int value = drawValue(m_seed, m_salt, m_roll, m_draws.size() + 1, n);
    m_draws.push_back({ n, value });
    return value;
}

} // namespace keldra::verifiable
