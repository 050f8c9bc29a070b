// SPDX-License-Identifier: MIT
#include "toolkit/qt/BitmapImage.h"

#include "tools/assetgen/LittleEndian.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace keldra::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

using assetgen::put16;
using assetgen::put32;

// Builds BMP files in memory from a description of their header and pixels, then checks what the
// decoder, the file reader and the pixmap conversion make of them. A shape goes through makeBmp()
// to become file bytes and through asQByteArray() to reach decodeImage(); the file test writes
// such bytes to a temporary folder for readImageFile(). The table of variants pairs shapes with
// the colours expected at each pixel, top row first, and the pixmap test reuses one of its entries
// by index. Refused input must give a null image and an exact problem text.
struct BmpShape {
    std::uint32_t headerSize = 40; // 12 (OS/2), 40, 108 (version 4) or 124 (version 5)
    std::int32_t width = 3;
    std::int32_t height = 2; // negative: rows stored top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = 0; // 1 RLE8, 2 RLE4, 3 bit fields
    Bytes palette {}; // four bytes per colour, blue first
    std::array<std::uint32_t, 4> masks {}; // red, green, blue, alpha
    Bytes pixels {}; // exactly as stored
};

// A BMP file as the writers of each header version lay it out.
Bytes makeBmp(const BmpShape& shape)
{
    // The header is built on its own first, because the file header in front of it has to state
    // where the pixels begin, and that depends on this size.
    Bytes header;
    put32(header, shape.headerSize);
    // The 12-byte header keeps width and height in 16 bits each and ends after the bit count, with
    // no compression or colour count.
    if (shape.headerSize == 12) {
        put16(header, static_cast<std::uint16_t>(shape.width));
        put16(header, static_cast<std::uint16_t>(shape.height));
        // The number of colour planes, which the BMP format fixes at 1.
        put16(header, 1);
        put16(header, shape.bits);
    } else {
        // The cast keeps the bit pattern of a negative height: -2 is stored as 0xFFFFFFFE, which
        // marks rows stored top-down.
        put32(header, static_cast<std::uint32_t>(shape.width));
        put32(header, static_cast<std::uint32_t>(shape.height));
        put16(header, 1);
        put16(header, shape.bits);
        put32(header, shape.compression);
        put32(header, static_cast<std::uint32_t>(shape.pixels.size()));
        // Horizontal and vertical resolution in pixels per metre, about 72 per inch.
        put32(header, 2835);
        put32(header, 2835);
        // The colour count follows from the palette's size: 24 bytes make 6 colours, 8 bytes make
        // 2, and no palette gives 0.
        put32(header, static_cast<std::uint32_t>(shape.palette.size() / 4));
        put32(header, 0);
    }
    // From version 4 on, the four masks are part of the header itself. They and the colour space
    // bring it to 60 bytes, and the resize fills the rest with zeros up to 108.
    if (shape.headerSize >= 108) {
        for (const std::uint32_t mask : shape.masks)
            put32(header, mask);
        put32(header, 0x73524742); // "sRGB"
        header.resize(108); // colour end points and gamma, unused for sRGB
    }
    if (shape.headerSize == 124) {
        put32(header, 4); // rendering intent: pictures
        header.resize(124);
    }
    // With a 40-byte header the masks come after it, and just three of them, without alpha.
    // Appending them here counts their 12 bytes in the pixel offset, while the size stored in the
    // header stays 40.
    if (shape.headerSize == 40 && shape.compression == 3) {
        for (int mask = 0; mask < 3; ++mask)
            put32(header, shape.masks[static_cast<std::size_t>(mask)]);
    }
    // The file header takes 14 bytes. A plain 24-bit picture's pixels therefore begin at 14 + 40 =
    // 54, and those of an 8-bit one with six colours at 14 + 40 + 24 = 78.
    const auto offset = static_cast<std::uint32_t>(14 + header.size() + shape.palette.size());
    Bytes bytes { 'B', 'M' };
    // The size of the whole file, which is the pixel offset plus the pixel bytes.
    put32(bytes, offset + static_cast<std::uint32_t>(shape.pixels.size()));
    put32(bytes, 0);
    put32(bytes, offset);
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), shape.palette.begin(), shape.palette.end());
    bytes.insert(bytes.end(), shape.pixels.begin(), shape.pixels.end());
    return bytes;
}

QByteArray asQByteArray(const Bytes& bytes)
{
    // This constructor copies the bytes, so the result outlives a temporary vector passed in.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Colours are written as 0xAARRGGBB, and all six are fully opaque.
constexpr QRgb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
constexpr QRgb white = 0xFFFFFFFF, black = 0xFF000000, yellow = 0xFFFFFF00;
// The top row, then the bottom row, of every 3 x 2 picture below but the two-colour one.
constexpr std::array<QRgb, 6> sixColours { red, green, blue, white, black, yellow };
// Black 0, white 1, red 2, green 3, blue 4, yellow 5.
const Bytes palette { 0, 0, 0, 0, /**/ 255, 255, 255, 0, /**/ 0, 0, 255, 0, /**/ 0, 255, 0, 0, /**/ 255, 0, 0,
    0, /**/ 0, 255, 255, 0 };
// 24 bits, blue green red, rows padded to four bytes.
const Bytes bottomRow24 { 255, 255, 255, /**/ 0, 0, 0, /**/ 0, 255, 255, /**/ 0, 0, 0 };
// Three pixels take 9 bytes, so 3 zero bytes fill the row to 12.
const Bytes topRow24 { 0, 0, 255, /**/ 0, 255, 0, /**/ 255, 0, 0, /**/ 0, 0, 0 };

// The order of the arguments is the order in the file: bottom row first for the usual layout, top
// row first when the height is negative.
Bytes joined(const Bytes& first, const Bytes& second)
{
    Bytes bytes = first;
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}

// Makes both rows of the 3 x 2 picture, bottom row first, from the bits that mean full red, green
// and blue. Three pixels take 6 bytes, so a zero 16-bit value ends each row at 8.
Bytes sixteenBitRows(std::uint16_t redBits, std::uint16_t greenBits, std::uint16_t blueBits)
{
    Bytes bytes;
    // White is all three channels at full: 0x7C00, 0x03E0 and 0x001F give 0x7FFF.
    const std::uint16_t whiteBits = redBits | greenBits | blueBits;
    for (const std::uint16_t pixel : { whiteBits, std::uint16_t { 0 }, std::uint16_t(redBits | greenBits),
             std::uint16_t { 0 }, redBits, greenBits, blueBits, std::uint16_t { 0 } })
        put16(bytes, pixel);
    return bytes;
}

// Qt's reader widens a 5-bit channel by multiplying by 8 and a 6-bit one by 4: full is 248 or 252.
constexpr std::array<QRgb, 6> sixColoursIn555 { 0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFFF8F8F8, black,
    0xFFF8F800 };
// Green has 6 bits here, so full green is 63 * 4 = 252, or 0xFC, while red and blue stay at 31 * 8
// = 248, or 0xF8.
constexpr std::array<QRgb, 6> sixColoursIn565 { 0xFFF80000, 0xFF00FC00, 0xFF0000F8, 0xFFF8FCF8, black,
    0xFFF8FC00 };

struct Variant {
    const char* name;
    BmpShape shape;
    std::array<QRgb, 6> expected = sixColours;
};

// Pixels are listed as stored, so the bottom row comes first except in the top-down entry. In the
// 4-bit entry 0x10, 0x50 holds the indices 1, 0, 5 for white, black, yellow, and the last half
// byte is filler. The pixmap test takes the alpha entry as index 12, so a new entry must go after
// it or that index must change.
const Variant variants[] {
    { "1 bit",
        { .bits = 1,
            .palette = Bytes(palette.begin(), palette.begin() + 8),
            .pixels = { 0b0100'0000, 0, 0, 0, /**/ 0b1010'0000, 0, 0, 0 } },
        { white, black, white, black, white, black } },
    { "4 bits", { .bits = 4, .palette = palette, .pixels = { 0x10, 0x50, 0, 0, /**/ 0x23, 0x40, 0, 0 } } },
    { "8 bits", { .bits = 8, .palette = palette, .pixels = { 1, 0, 5, 0, /**/ 2, 3, 4, 0 } } },
    { "4 bits run-length compressed",
        { .bits = 4,
            .compression = 2,
            .palette = palette,
            // Three pixels as they are, end of line; two then one repeated, end of line; end.
            .pixels = { 0, 3, 0x10, 0x50, 0, 0, /**/ 2, 0x23, 1, 0x40, 0, 0, /**/ 0, 1 } } },
    { "8 bits run-length compressed",
        { .bits = 8,
            .compression = 1,
            .palette = palette,
            // Three pixels as they are (padded to an even count), end of line; three runs, end.
            .pixels = { 0, 3, 1, 0, 5, 0, 0, 0, /**/ 1, 2, 1, 3, 1, 4, 0, 0, /**/ 0, 1 } } },
    { "16 bits, 5 for each colour", { .bits = 16, .pixels = sixteenBitRows(0x7C00, 0x03E0, 0x001F) },
        sixColoursIn555 },
    { "16 bits with bit fields 5-6-5",
        { .bits = 16,
            .compression = 3,
            .masks = { 0xF800, 0x07E0, 0x001F, 0 },
            .pixels = sixteenBitRows(0xF800, 0x07E0, 0x001F) },
        sixColoursIn565 },
    { "24 bits", { .pixels = joined(bottomRow24, topRow24) } },
    { "24 bits, rows top-down", { .height = -2, .pixels = joined(topRow24, bottomRow24) } },
    { "24 bits, OS/2 header", { .headerSize = 12, .pixels = joined(bottomRow24, topRow24) } },
    { "24 bits, version 4 header", { .headerSize = 108, .pixels = joined(bottomRow24, topRow24) } },
    { "32 bits",
        { .bits = 32,
            .pixels = { 255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 0, /**/ 0, 0, 255, 0, 0, 255, 0, 0, 255, 0,
                0, 0 } } },
    // As image editors write a picture with an alpha channel; the yellow is half transparent.
    { "32 bits with an alpha mask, version 5 header",
        { .headerSize = 124,
            .bits = 32,
            .compression = 3,
            .masks = { 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000 },
            .pixels = { 255, 255, 255, 255, 0, 0, 0, 255, 0, 255, 255, 0x80, /**/ 0, 0, 255, 255, 0, 255, 0,
                255, 255, 0, 0, 255 } },
        { red, green, blue, white, black, 0x80FFFF00 } },
};

TEST(BitmapImageTest, ReadsEveryKindOfBmpFileWithItsPixelsInPlace)
{
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        const QImage image = decodeImage(asQByteArray(makeBmp(variant.shape)), ImageFormat::Bmp).image;
        // The size is asserted first, so a failed decode stops here rather than reading pixels
        // from a null image.
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                // Expected colours run row by row from the top: pixel 2,1 is entry 1 * 3 + 2 = 5,
                // yellow in most variants.
                EXPECT_EQ(image.pixel(x, y), variant.expected[static_cast<std::size_t>(y * 3 + x)]);
            }
        }
    }
}

// Each refusal names the part that failed, for the line a player reads about his file.
TEST(BitmapImageTest, RefusesWhatIsNotAWholeBmpFileOfAtMost1024PixelsEachWay)
{
    // A valid file of 54 header bytes and 24 pixel bytes. The cuts below leave 30, 54 and 77 of
    // its 78 bytes, so each ends in a different part.
    const Bytes good = makeBmp({ .pixels = joined(bottomRow24, topRow24) });
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // Qt can read this PNG, but the caller asks for BMP, so it must be refused rather than
    // recognised by its content.
    ASSERT_TRUE(QImage(3, 2, QImage::Format_RGB32).save(&pngBuffer, "PNG"));
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string problem;
    };
    const std::string notBm = "it does not begin with \"BM\"";
    const std::string badHeader = "its header is not one Keldra reads";
    const std::string rowsMissing = "its rows run past the end of the file";
    // The oversized pictures come with complete rows, so the side length is all that is wrong:
    // 1025 pixels take 3075 bytes, padded to 3076, and 1025 rows of one pixel take 4 bytes each,
    // 4100 in all. The height of -1025 must be reported without its sign. The GIF text is given
    // its length because it contains zero bytes.
    const Case cases[] {
        { "empty", {}, notBm },
        { "not a picture", QByteArray("GIF89a\0\0\0\0\0\0\0\0\0\0", 16), notBm },
        { "a PNG picture", png, notBm },
        { "cut inside the header", asQByteArray(Bytes(good.begin(), good.begin() + 30)),
            "its header is cut short" },
        { "cut inside the pixels", asQByteArray(Bytes(good.begin(), good.end() - 1)), rowsMissing },
        { "cut where the pixels begin", asQByteArray(Bytes(good.begin(), good.begin() + 54)), rowsMissing },
        { "zero width", asQByteArray(makeBmp({ .width = 0, .pixels = {} })), badHeader },
        { "zero height", asQByteArray(makeBmp({ .height = 0, .pixels = {} })), badHeader },
        { "absurd size",
            asQByteArray(makeBmp({ .width = 0x7FFFFFFF, .height = 0x7FFFFFFF, .pixels = topRow24 })),
            badHeader },
        { "1025 pixels wide", asQByteArray(makeBmp({ .width = 1025, .height = 1, .pixels = Bytes(3076, 0) })),
            "it is 1025 x 1 pixels; Keldra reads at most 1024 x 1024" },
        { "1025 pixels high",
            asQByteArray(makeBmp({ .width = 1, .height = -1025, .pixels = Bytes(4100, 0) })),
            "it is 1 x 1025 pixels; Keldra reads at most 1024 x 1024" },
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        const ImageDecoding decoded = decodeImage(refused.bytes, ImageFormat::Bmp);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.problem, refused.problem);
    }
    // The limit is inclusive. A row of 1024 pixels takes 3072 bytes, already a multiple of four,
    // so no padding is needed.
    const ImageDecoding largest = decodeImage(
        asQByteArray(makeBmp({ .width = 1024, .height = 1024, .pixels = Bytes(1024 * 1024 * 3, 0x40) })),
        ImageFormat::Bmp);
    EXPECT_EQ(largest.image.size(), QSize(1024, 1024));
    EXPECT_EQ(largest.problem, "");
}

// The whole reason, as the line about a player's file gives it: the file's own, or the part of
// the picture that failed.
TEST(BitmapImageTest, AFileIsReadOnlyIfItIsARegularFileOfAPicturesSize)
{
    QTemporaryDir folder;
    const std::filesystem::path here(folder.path().toStdString());
    // The stream is a temporary that closes at the end of its statement, so the file is fully
    // written before its path is returned.
    const auto write = [&here](const char* name, const Bytes& bytes) {
        std::ofstream(here / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return here / name;
    };
    const std::filesystem::path bmp
        = write("ship0.bmp", makeBmp({ .pixels = joined(bottomRow24, topRow24) }));
    EXPECT_EQ(readImageFile(bmp, ImageFormat::Bmp).image.size(), QSize(3, 2));

    // Nothing ever writes to it: an ordinary open would wait for ever.
    const std::filesystem::path fifo = here / "sub0.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge
        = write("sub1.bmp", makeBmp({ .pixels = joined(bottomRow24, topRow24) }));
    // Growing the file keeps the valid picture at its start, so its size, one byte over the limit,
    // is the reason for refusal.
    std::filesystem::resize_file(huge, 8 * 1024 * 1024 + 1);
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string problem;
    };
    // The last case has a picture's file name but a sound's first bytes. Its text shows how a
    // decoding problem is reported: a general sentence, then the reason decodeImage() gives.
    const Case cases[] {
        { "a FIFO", fifo, "not a regular file" },
        { "a folder", here, "not a regular file" },
        { "nothing there", here / "missing.bmp", "cannot be opened: No such file or directory" },
        { "over 8 MiB", huge, "larger than 8 MiB" },
        { "a sound", write("red1.bmp", { 'R', 'I', 'F', 'F' }),
            "not a BMP picture of a kind Keldra reads: it does not begin with \"BM\"" },
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        const ImageDecoding decoded = readImageFile(refused.path, ImageFormat::Bmp);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_EQ(decoded.problem, refused.problem);
    }
}

TEST(BitmapImageTest, OpaquePicturesBecomeOpaquePixmapsAndTransparentOnesKeepTheirAlpha)
{
    // Entry 12 is the picture with an alpha mask, whose yellow pixel has alpha 0x80, so the pixmap
    // must keep its alpha channel.
    const QImage opaque = decodeImage(asQByteArray(makeBmp(variants[12].shape)), ImageFormat::Bmp).image;
    ASSERT_EQ(opaque.format(), QImage::Format_ARGB32) << "the half transparent yellow";
    EXPECT_TRUE(toPixmap(QImage(opaque)).hasAlphaChannel());

    BmpShape allOpaque = variants[12].shape;
    // Byte 11 is the alpha of the third pixel in the first stored row, which is the bottom one.
    // Raising it from 0x80 to 255 makes every pixel opaque although the file still declares an
    // alpha mask.
    allOpaque.pixels[11] = 255;
    const QPixmap pixmap = toPixmap(decodeImage(asQByteArray(makeBmp(allOpaque)), ImageFormat::Bmp).image);
    EXPECT_FALSE(pixmap.hasAlphaChannel());
    // The changed pixel must now come out as fully opaque yellow.
    EXPECT_EQ(pixmap.toImage().pixel(2, 1), yellow);
    EXPECT_EQ(pixmap.toImage().depth(), 24) << "held at more than three bytes a pixel";
}

} // namespace
} // namespace keldra::test
