// SPDX-License-Identifier: MIT
#include "assets/BmpFile.h"

#include "assets/ByteReader.h"

#include <cstdlib>
#include <vector>

namespace keldra {

namespace {

// Turns the bytes of an uncompressed BMP into 32-bit pixels, top row first. decodeBmp checks the
// signature, and readHeader then reduces two header layouts to one Header, rejecting what the
// pixel loop can't handle. The palette, if the depth needs one, is read next, and the rows are
// unpacked last. ByteReader's slice does no check of its own, so the holds tests must stay ahead
// of the loops that slice.
constexpr std::uint64_t fileHeaderLength = 14;
constexpr std::uint32_t coreHeaderLength = 12; // OS/2 BITMAPCOREHEADER: 16-bit sizes, 3-byte palette
constexpr std::uint32_t infoHeaderLength = 40; // BITMAPINFOHEADER and its longer successors
constexpr std::uint32_t uncompressed = 0; // BI_RGB
// Far larger than any picture the program shows; a larger header is damaged, not a picture.
constexpr std::uint64_t maxPixels = 4096ull * 4096ull;

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: rows stored top-down
    int bitsPerPixel = 0;
    std::uint64_t paletteOffset = 0;
    int paletteEntryBytes = 4;
    // Zero means the pixels carry their own colours, and decodeBmp then skips the palette.
    std::uint64_t paletteEntries = 0;
};

std::optional<Header> readHeader(const ByteReader& file)
{
    auto headerLength = file.u32(fileHeaderLength);
    if (!headerLength)
        return std::nullopt;
    Header header;
    header.paletteOffset = fileHeaderLength + *headerLength;
    if (*headerLength == coreHeaderLength) {
        auto width = file.u16(fileHeaderLength + 4);
        auto height = file.u16(fileHeaderLength + 6);
        auto planes = file.u16(fileHeaderLength + 8);
        auto bits = file.u16(fileHeaderLength + 10);
        // The depth lies furthest into the file of these four fields, so if it could be read the
        // others could too and need no test before they are dereferenced.
        if (!bits || *planes != 1)
            return std::nullopt;
        header.width = *width;
        header.height = *height;
        header.bitsPerPixel = *bits;
        header.paletteEntryBytes = 3;
    } else if (*headerLength >= infoHeaderLength) {
        auto width = file.i32(fileHeaderLength + 4);
        auto height = file.i32(fileHeaderLength + 8);
        auto planes = file.u16(fileHeaderLength + 12);
        auto bits = file.u16(fileHeaderLength + 14);
        auto compression = file.u32(fileHeaderLength + 16);
        auto colorsUsed = file.u32(fileHeaderLength + 32);
        // Here colorsUsed is the furthest field, so its presence vouches for the earlier reads.
        if (!colorsUsed || *planes != 1 || *compression != uncompressed)
            return std::nullopt;
        header.width = *width;
        header.height = *height;
        header.bitsPerPixel = *bits;
        header.paletteEntries = *colorsUsed;
    } else {
        return std::nullopt;
    }
    switch (header.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        // A count of zero stands for the full palette, 16 entries at 4 bits. The 12-byte header
        // has no count and also ends up here; a count above the maximum is cut back to it.
        if (header.paletteEntries == 0 || header.paletteEntries > (1u << header.bitsPerPixel))
            header.paletteEntries = 1u << header.bitsPerPixel;
        break;
    case 24:
    case 32:
        header.paletteEntries = 0;
        break;
    default:
        return std::nullopt;
    }
    std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(header.height));
    // Width stays below 2^31 and rows at or below it, so the 64-bit product can't wrap before it
    // is compared.
    if (header.width <= 0 || rows == 0 || static_cast<std::uint64_t>(header.width) * rows > maxPixels)
        return std::nullopt;
    return header;
}

constexpr std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

} // namespace

std::optional<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes)
{
    ByteReader file(bytes);
    auto pixelOffset = file.u32(10);
    if (!file.matches(0, "BM") || !pixelOffset)
        return std::nullopt;
    auto header = readHeader(file);
    if (!header)
        return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (header->paletteEntries > 0) {
        if (!file.holds(header->paletteOffset, header->paletteEntries * header->paletteEntryBytes))
            return std::nullopt;
        for (std::uint64_t i = 0; i < header->paletteEntries; ++i) {
            // Entries are stored blue, green, red; a fourth byte, where there is one, is stepped
            // over unread.
            auto entry = file.slice(header->paletteOffset + i * header->paletteEntryBytes, 3);
            palette.push_back(opaque(entry[2], entry[1], entry[0]));
        }
    }

    const auto width = static_cast<std::uint64_t>(header->width);
    const auto rows = static_cast<std::uint64_t>(std::llabs(header->height));
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits make 120 bits, (120 + 31) /
    // 32 = 4, so 16 bytes of which 15 hold pixels.
    const std::uint64_t stride = (width * header->bitsPerPixel + 31) / 32 * 4;
    if (!file.holds(*pixelOffset, stride * rows))
        return std::nullopt;

    Bitmap bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(rows);
    bitmap.pixels.resize(width * rows);
    const bool bottomUp = header->height > 0;
    for (std::uint64_t row = 0; row < rows; ++row) {
        auto source = file.slice(*pixelOffset + row * stride, stride);
        std::uint64_t targetRow = bottomUp ? rows - 1 - row : row;
        std::uint32_t* target = bitmap.pixels.data() + targetRow * width;
        for (std::uint64_t x = 0; x < width; ++x) {
            switch (header->bitsPerPixel) {
            case 24:
            case 32: {
                std::uint64_t at = x * (header->bitsPerPixel / 8);
                target[x] = opaque(source[at + 2], source[at + 1], source[at]);
                break;
            }
            default: {
                // Palette indexes, packed from the high bits of each byte.
                int bits = header->bitsPerPixel;
                std::uint64_t bitIndex = x * bits;
                // At 4 bits, pixel 2 has bitIndex 8 and shift 4, the high half of byte 1; pixel 3
                // has bitIndex 12 and shift 0, its low half.
                int shift = 8 - bits - static_cast<int>(bitIndex % 8);
                std::uint32_t index = (source[bitIndex / 8] >> shift) & ((1u << bits) - 1);
                // An index past the palette is a damaged file; black is as good as anything.
                target[x] = index < palette.size() ? palette[index] : opaque(0, 0, 0);
                break;
            }
            }
        }
    }
    return bitmap;
}

} // namespace keldra
