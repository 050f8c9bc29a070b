// SPDX-License-Identifier: MIT
// The draws against vectors that draw_vectors.py computes with Python's own hmac and hashlib, and the
// rejection that keeps every value equally likely.
#include "verifiable/Crypto.h"
#include "verifiable/RollDraws.h"
#include "verifiable/Seed.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>

namespace keldra::verifiable {
namespace {

Seed countingSeed()
{
    Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

// A salt with bytes outside ASCII, so that its UTF-8 encoding is part of the vectors.
constexpr std::string_view salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";

TEST(DrawStreamTest, CommitmentIsTheSha256OfTheSeedInLowercaseHex)
{
    EXPECT_EQ(
        commitmentOf(countingSeed()), "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    EXPECT_EQ(commitmentOf(Seed {}), "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925");
}

TEST(DrawStreamTest, SeedHexReadsBackWhatItWrote)
{
    const Seed seed = countingSeed();
    EXPECT_EQ(hexOf(seed), "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    EXPECT_EQ(seedFromHex(hexOf(seed)), seed);
    EXPECT_EQ(seedFromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"), seed);
    for (const std::string_view bad :
        { "", "00", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1",
            "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f00",
            "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1g",
            " 00102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f" }) {
        EXPECT_EQ(seedFromHex(bad), std::nullopt) << bad;
    }
}

// The message layout and the MAC together: salt bytes, roll and draw as 8-byte big-endian numbers.
TEST(DrawStreamTest, FirstBlockOfTheFirstDrawIsTheHmacOfSaltRollAndDraw)
{
    const std::vector<std::uint8_t> message = blockMessage(salt, 1, 1, 0);
    EXPECT_EQ(message.size(), salt.size() + 16);
    EXPECT_EQ(hexOf(hmacSha256(countingSeed(), message)),
        "48cbe68a1a0ed117c72f8f3ac1d6d40e6e642de88215ad86c05235cebd62e445");
    EXPECT_EQ(hexOf(blockMessage("", 258, 3, 0)), "00000000000001020000000000000003");
    EXPECT_EQ(hexOf(blockMessage("a", 1, 2, 5)), "61000000000000000100000000000000020000000000000005");
}

TEST(DrawStreamTest, EachRollDrawsItsOwnKnownDice)
{
    struct Case {
        std::uint64_t roll;
        std::vector<int> bounds;
        std::vector<int> faces;
    };
    // Faces from draw_vectors.py: a draw's value depends on its bound, so a missPick (3) at draw 5
    // is not the die (5) at draw 5.
    const Case cases[] {
        { 1, { 5, 5, 5, 5, 3, 5 }, { 5, 5, 6, 3, 2, 2 } },
        { 1, { 3, 3, 3, 3, 5, 3 }, { 3, 3, 4, 1, 6, 2 } },
        { 2, { 5, 5 }, { 5, 3 } },
        { 3, { 5, 5, 5, 5, 5, 5 }, { 3, 5, 2, 5, 5, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        RollDraws draws(countingSeed(), std::string(salt), c.roll);
        std::vector<int> faces;
        for (const int bound : c.bounds)
            faces.push_back(draws.uniform(bound) + 1);
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(draws.draws().size(), c.bounds.size());
        EXPECT_EQ(draws.draws().back(), (Draw { c.bounds.back(), c.faces.back() - 1 }));
    }
}

// A range a little above a third of 2^32 rejects a third of all words, which shows the rejection on
// real MACs: at roll 7 the first draw skips two words, and draw 6885 rejects all eight words of its
// first block and takes its value from block(1).
TEST(DrawStreamTest, RejectedWordsAndBlocksMatchTheVectors)
{
    constexpr int n = 1431655765;
    EXPECT_EQ(drawValue(countingSeed(), salt, 7, 1, n), 647437190);
    EXPECT_EQ(valueFromBlock(hmacSha256(countingSeed(), blockMessage(salt, 7, 6885, 0)), n), std::nullopt);
    EXPECT_EQ(drawValue(countingSeed(), salt, 7, 6885, n), 1127167649);
}

Digest blockOf(std::initializer_list<std::uint32_t> words)
{
    Digest block {};
    block.fill(0xff);
    std::size_t offset = 0;
    for (const std::uint32_t word : words) {
        for (int shift = 24; shift >= 0; shift -= 8)
            block[offset++] = static_cast<std::uint8_t>(word >> shift);
    }
    return block;
}

TEST(DrawStreamTest, WordsAtOrAboveTheLargestMultipleOfTheRangeAreRejected)
{
    struct Case {
        const char* name;
        int n;
        Digest block;
        std::optional<int> value;
    };
    // The words left out of a row are 0xffffffff.
    const Case cases[] {
        { "die: 0 is face 1", 5, blockOf({ 0x00000000 }), 0 },
        { "die: 5 is face 6", 5, blockOf({ 0x00000005 }), 5 },
        { "die: 6 wraps to face 1", 5, blockOf({ 0x00000006 }), 0 },
        { "die: words are big-endian", 5, blockOf({ 0x00000007 }), 1 },
        { "die: the last word below 2^32 - 4 is taken", 5, blockOf({ 0xfffffffb }), 5 },
        { "die: 2^32 - 4 is rejected, the next word taken", 5, blockOf({ 0xfffffffc, 0x00000002 }), 2 },
        { "die: 2^32 - 1 is rejected", 5, blockOf({ 0xffffffff, 0x00000003 }), 3 },
        { "die: seven rejected, the eighth taken", 5,
            blockOf({ 0xfffffffc, 0xfffffffd, 0xfffffffe, 0xffffffff, 0xfffffffc, 0xfffffffd, 0xfffffffe,
                0x0000000b }),
            5 },
        { "die: all eight rejected", 5, blockOf({}), std::nullopt },
        { "missPick: 4 divides 2^32, nothing is rejected", 3, blockOf({}), 3 },
        { "one value: always 0", 0, blockOf({}), 0 },
        { "2^31 values: nothing is rejected", INT_MAX, blockOf({}), INT_MAX },
        { "a third of 2^32: the top word below the limit gives the top value", 1431655765,
            blockOf({ 0xaaaaaaab }), 1431655765 },
        { "a third of 2^32: the limit itself is rejected", 1431655765, blockOf({ 0xaaaaaaac, 0x00000001 }),
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueFromBlock(c.block, c.n), c.value);
    }
}

} // namespace
} // namespace keldra::verifiable
