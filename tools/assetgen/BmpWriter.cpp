// SPDX-License-Identifier: MIT
#include "BmpWriter.h"

#include "LittleEndian.h"

#include <QImage>

namespace keldra::assetgen {

namespace {

// Turns a picture into a complete bitmap file in memory, working out all sizes first because the
// headers state them ahead of the pixels they describe.
constexpr int fileHeaderBytes = 14;
constexpr int infoHeaderBytes = 40;
// 2835 pixels per metre is 72 dots per inch; a fixed value keeps the files identical.
constexpr std::uint32_t pixelsPerMetre = 2835;

} // namespace

std::vector<std::uint8_t> encodeBmp(const QImage& picture)
{
    // The loop below reads each scan line as 32-bit QRgb values, so a picture in another format
    // has to be converted first.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    // Rounds up to a multiple of four: 50 pixels take 150 bytes, 153 / 4 gives 38, and 38 * 4
    // makes 152.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t pixelOffset = fileHeaderBytes + infoHeaderBytes;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixelOffset + pixelBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    put32(bytes, pixelOffset + pixelBytes);
    put32(bytes, 0); // two reserved words
    put32(bytes, pixelOffset);

    put32(bytes, infoHeaderBytes);
    put32(bytes, width);
    put32(bytes, height); // positive: bottom-up rows
    put16(bytes, 1); // planes
    put16(bytes, 24);
    put32(bytes, 0); // BI_RGB
    put32(bytes, pixelBytes);
    put32(bytes, pixelsPerMetre);
    put32(bytes, pixelsPerMetre);
    put32(bytes, 0); // colours used
    put32(bytes, 0); // important colours

    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (std::uint32_t x = 0; x < width; ++x) {
            bytes.push_back(static_cast<std::uint8_t>(qBlue(line[x])));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(line[x])));
            bytes.push_back(static_cast<std::uint8_t>(qRed(line[x])));
        }
        // Adds the padding counted in rowBytes, 2 bytes for a width of 50. Without it the file
        // would be shorter than its header says and a loader would read later rows shifted.
        bytes.resize(bytes.size() + (rowBytes - width * 3), 0);
    }
    return bytes;
}

} // namespace keldra::assetgen
