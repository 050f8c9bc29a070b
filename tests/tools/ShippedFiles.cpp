// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"

#include "toolkit/qt/BitmapImage.h"

#include <QByteArray>
#include <QImage>

#include <fstream>
#include <iterator>

namespace keldra::test {

// Both roots are macros fixed when the tests are compiled, so the tests read the output of the
// build they belong to, whatever the working directory.
std::filesystem::path builtProgramFolder() { return KELDRA_BUILT_PROGRAM_FOLDER; }
std::filesystem::path builtFilesFolder() { return builtProgramFolder() / "Files"; }
std::filesystem::path builtIconsFolder() { return KELDRA_BUILT_ICONS_FOLDER; }

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path)
{
    // A stream that failed to open yields an iterator already at its end, so a missing file and an
    // empty one both come back as an empty vector. Binary mode keeps the bytes unaltered.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::optional<Bitmap> decodeBmp(const std::vector<std::uint8_t>& bytes)
{
    // Converting to ARGB32 gives one 32-bit 0xAARRGGBB value per pixel whatever format the decoder
    // chose. A null image stays null through the conversion, so one check afterwards covers a
    // failed decode.
    const QImage image = decodeImage(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
        ImageFormat::Bmp)
                             .image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    Bitmap bitmap { image.width(), image.height(), {} };
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        bitmap.pixels.insert(bitmap.pixels.end(), row, row + image.width());
    }
    return bitmap;
}

std::vector<ShippedPicture> shippedPictures()
{
    constexpr int dieSide = 50;
    constexpr int targetWidth = 253;
    constexpr int targetHeight = 63;
    std::vector<ShippedPicture> pictures;
    for (const char* colour : { "red", "blue" }) {
        // Seven faces for each of two colours make 14 pictures; with the 4 plain ones and 7
        // families of 4 variants below, the list holds 46.
        for (int face = 0; face <= 6; ++face)
            pictures.push_back({ colour + std::to_string(face), dieSide, dieSide });
    }
    for (const char* plain : { "ship0", "aircraft0", "sub0", "sub1" })
        pictures.push_back({ plain, targetWidth, targetHeight });
    for (const char* family :
        { "ship_h", "ship_m", "aircraft_h", "aircraft_m", "sub_h", "sub_m", "torphit" }) {
        for (int variant = 1; variant <= 4; ++variant)
            pictures.push_back({ family + std::to_string(variant), targetWidth, targetHeight });
    }
    return pictures;
}

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Each byte is widened to unsigned before its shift, since a high byte of 0x80 or more would
    // not fit a signed int. Bytes 36 00 00 00 (hex) read as 54. An offset past the end makes at()
    // throw.
    return static_cast<std::uint32_t>(bytes.at(offset))
        | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8
        | static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16
        | static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

} // namespace keldra::test
