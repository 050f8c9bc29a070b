// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"
#include "verifiable/Crypto.h"
#include "verifiable/Seed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra::verifiable {

// Every draw of a verifiable session, laid out to the byte so that anyone can recompute it with any
// HMAC-SHA256 at hand:
//
//   block(0) = HMAC-SHA256(key = seed, message = salt || R || D)
//   block(k) = HMAC-SHA256(key = seed, message = salt || R || D || K)    for k = 1, 2, ...
//
//   seed  the 32 seed bytes (the revealed seed's 64 hex digits, decoded)
//   salt  the opponent's salt as its UTF-8 bytes, exactly as entered: no terminator, no length
//   R     the roll number, 8 bytes big-endian; the session's rolls are numbered 1, 2, 3, ...
//   D     the draw number within the roll, 8 bytes big-endian, 1, 2, 3, ... in the order the program
//         draws: the attack die, the defense die, in the surface and air windows the damage attack and
//         damage defense dice, then the rule's own draws (chanceDie, missPick) in the rule's order
//   K     the block counter k, 8 bytes big-endian
//
// A draw of a value from 0 to n (r = n + 1 values) reads block(0) as eight 4-byte big-endian
// unsigned words, first bytes first. A word w below limit = 2^32 - (2^32 mod r), the largest multiple
// of r that fits, gives w mod r; a word at or above limit is rejected, so that each value comes from
// exactly limit / r words and none is favoured. When all eight words of a block are rejected, the
// draw goes on with block(1), block(2), ... A die shows 1 + its value (r = 6), a missPick 1 + its
// value (r = 4). The chance that a die needs a second word at all is 4 in 2^32.

// The value the 32 bytes of one block give for a draw of 0..n, or none if all eight words are
// rejected.
std::optional<int> valueFromBlock(const Digest& block, int n);

// The message of block k of draw `draw` of roll `roll`.
std::vector<std::uint8_t> blockMessage(
    std::string_view salt, std::uint64_t roll, std::uint64_t draw, std::uint64_t k);

// One draw of 0..n: block(0), block(1), ... until a word is accepted.
int drawValue(const Seed&, std::string_view salt, std::uint64_t roll, std::uint64_t draw, int n);

// One draw as it was made: uniform(bound) gave value.
struct Draw {
    int bound = 0;
    int value = 0;
    bool operator==(const Draw&) const = default;
};

// The draws of one roll, handed out as draw 1, 2, 3, ... of its roll number, and remembered.
class RollDraws final : public RandomSource {
public:
    RollDraws(const Seed& seed, std::string salt, std::uint64_t roll);

    int uniform(int n) override;

    std::uint64_t roll() const { return m_roll; }
    const std::vector<Draw>& draws() const { return m_draws; }

private:
    Seed m_seed;
    std::string m_salt;
    std::uint64_t m_roll = 0;
    std::vector<Draw> m_draws;
};

} // namespace keldra::verifiable
