// SPDX-License-Identifier: MIT
#include "assets/BmpFile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds BMP files in memory and checks what decodeBmp makes of them. put16 and put32 append
// numbers with the low byte first, as the format stores them, and makeBmp uses them to put
// headers, palette and pixel rows together. The tests then compare the decoded pixels, which run
// from the top row down as 0xAARRGGBB with full alpha, or expect no result for a file that must be
// refused.
void put16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Works as put16 does, for four bytes: 40 becomes 40, 0, 0, 0.
void put32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A BITMAPINFOHEADER file; `pixels` are the raw rows, padding included.
Bytes makeBmp(std::int32_t width, std::int32_t height, std::uint16_t bits, const Bytes& palette,
    const Bytes& pixels, std::uint32_t compression = 0)
{
    Bytes bytes { 'B', 'M' };
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: at byte
    // 54 without a palette, at 62 with one of two colours.
    std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    put32(bytes, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(bytes, 0);
    put32(bytes, offset);
    put32(bytes, 40);
    put32(bytes, static_cast<std::uint32_t>(width));
    // A negative height keeps its bits in the cast, so -2 is stored as 0xFFFFFFFE and reads back
    // as -2 when taken as signed.
    put32(bytes, static_cast<std::uint32_t>(height));
    put16(bytes, 1);
    put16(bytes, bits);
    put32(bytes, compression);
    put32(bytes, static_cast<std::uint32_t>(pixels.size()));
    put32(bytes, 2835);
    put32(bytes, 2835);
    // Each palette entry takes four bytes, so this is the number of colours.
    put32(bytes, static_cast<std::uint32_t>(palette.size() / 4));
    put32(bytes, 0);
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// 2x2, bottom-up: the first stored row is the bottom one. Blue, green, red byte order.
const Bytes twentyFourBitPixels {
    0, 0, 255, /**/ 0, 255, 0, /**/ 0, 0, // bottom row: red, green, padding
    255, 0, 0, /**/ 255, 255, 255, /**/ 0, 0, // top row: blue, white, padding
};

TEST(BmpFile, ReadsBottomUpTwentyFourBitRowsWithPadding)
{
    auto bitmap = decodeBmp(makeBmp(2, 2, 24, {}, twentyFourBitPixels));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, 2);
    EXPECT_EQ(bitmap->height, 2);
    // The order is blue, white, red, green: the stored rows are swapped, because the last one
    // stored is the top one. Each row has 6 bytes of colour and 2 of padding, and reading the
    // padding as colour would spoil the second row.
    EXPECT_EQ(
        bitmap->pixels, (std::vector<std::uint32_t> { 0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00 }));
}

TEST(BmpFile, ReadsTopDownRowsWhenTheHeightIsNegative)
{
    auto bitmap = decodeBmp(makeBmp(2, -2, 24, {}, twentyFourBitPixels));
    ASSERT_TRUE(bitmap.has_value());
    // The same bytes now start with the top row, so the first pixel is red where the bottom-up
    // picture has blue.
    EXPECT_EQ(bitmap->pixels.front(), 0xFFFF0000u);
}

TEST(BmpFile, ReadsPaletteIndexes)
{
    const Bytes palette { 0, 0, 0, 0, /**/ 0, 0, 255, 0 }; // black, red
    // Four-bit: 3 pixels in one row, 0x01 0x0_ then padding to four bytes.
    auto fourBit = decodeBmp(makeBmp(3, 1, 4, palette, { 0x01, 0x10, 0, 0 }));
    ASSERT_TRUE(fourBit.has_value());
    // The high half of a byte comes first: 0x01 gives 0 and 1, and 0x10 gives 1. Its low half is
    // past the width of three and must be ignored.
    EXPECT_EQ(fourBit->pixels, (std::vector<std::uint32_t> { 0xFF000000, 0xFFFF0000, 0xFFFF0000 }));
    auto oneBit = decodeBmp(makeBmp(3, 1, 1, palette, { 0b1010'0000, 0, 0, 0 }));
    ASSERT_TRUE(oneBit.has_value());
    // The highest bit is the leftmost pixel, so 101 gives red, black, red.
    EXPECT_EQ(oneBit->pixels, (std::vector<std::uint32_t> { 0xFFFF0000, 0xFF000000, 0xFFFF0000 }));
}

TEST(BmpFile, RejectsFilesThatAreNotWholeUncompressedBitmaps)
{
    // This file is 70 bytes long: 54 of headers and 16 of pixels. Without its last byte it lacks
    // only padding, and it must still be refused.
    Bytes good = makeBmp(2, 2, 24, {}, twentyFourBitPixels);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The sixteen-bit row has just the 8 bytes its size calls for, so only the depth can be the
    // reason to refuse it. The absurd size overflows 32 bits when multiplied out, which must not
    // make it look small enough to fit.
    const std::vector<Case> cases {
        { "empty", {} },
        { "not a bitmap", { 'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "cut inside the header", Bytes(good.begin(), good.begin() + 30) },
        { "cut inside the pixels", Bytes(good.begin(), good.end() - 1) },
        { "run-length compressed", makeBmp(2, 2, 8, Bytes(8, 0), Bytes(8, 0), 1) },
        { "sixteen bits per pixel", makeBmp(2, 2, 16, {}, Bytes(8, 0)) },
        { "zero width", makeBmp(0, 2, 24, {}, {}) },
        { "zero height", makeBmp(2, 0, 24, {}, {}) },
        { "absurd size", makeBmp(0x7FFFFFFF, 0x7FFFFFFF, 24, {}, twentyFourBitPixels) },
        { "palette past the end", Bytes(good.begin(), good.begin() + 54) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeBmp(bytes).has_value());
    }
}

} // namespace
} // namespace keldra
