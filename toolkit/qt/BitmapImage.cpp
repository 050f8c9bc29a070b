// SPDX-License-Identifier: MIT
#include "toolkit/qt/BitmapImage.h"

#include "toolkit/RegularFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdlib>
#include <string>
#include <string_view>

namespace keldra {

namespace {

// A picture of maxPictureSide squared at 32 bits, with room for a large header and palette.
constexpr std::uintmax_t maxImageFileBytes = 8 * 1024 * 1024;
// Qt's own guard, in MiB, for whatever the header check lets through: the largest picture taken
// needs 4 MiB.
constexpr int allocationLimitMiB = 8;

std::uint32_t little32(const QByteArray& bytes, qsizetype offset)
{
    std::uint32_t value = 0;
    for (qsizetype at = offset + 3; at >= offset; --at)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at]);
    return value;
}

std::uint16_t little16(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<std::uint16_t>(
        static_cast<std::uint8_t>(bytes[offset]) | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// What is missing from a BMP file that stores its rows as they are, if anything. Qt's reader shows
// a file cut short with the missing rows left as they were in memory; a file so damaged is
// refused, as any other unreadable one. Run-length compressed rows have no length to check.
std::string_view missingPart(const QByteArray& bytes)
{
    constexpr qsizetype coreHeaderEnd = 14 + 12;
    constexpr qsizetype infoHeaderEnd = 14 + 40;
    constexpr std::string_view headerCutShort = "its header is cut short";
    if (bytes.size() < coreHeaderEnd)
        return headerCutShort;
    const std::uint32_t pixelOffset = little32(bytes, 10);
    const bool coreHeader = little32(bytes, 14) == 12;
    if (!coreHeader && bytes.size() < infoHeaderEnd)
        return headerCutShort;
    const std::int64_t width
        = coreHeader ? little16(bytes, 18) : static_cast<std::int32_t>(little32(bytes, 18));
    const std::int64_t height
        = coreHeader ? little16(bytes, 20) : static_cast<std::int32_t>(little32(bytes, 22));
    const std::int64_t bits = coreHeader ? little16(bytes, 24) : little16(bytes, 28);
    const std::uint32_t compression = coreHeader ? 0 : little32(bytes, 30);
    constexpr std::uint32_t uncompressed = 0, bitFields = 3, alphaBitFields = 6;
    if (compression != uncompressed && compression != bitFields && compression != alphaBitFields)
        return {};
    // Rows are padded to four bytes. The header's sizes are checked against the limit later; here
    // they only must not overflow.
    if (width <= 0 || width > maxPictureSide || height == 0 || std::abs(height) > maxPictureSide || bits > 32)
        return {};
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (std::int64_t { pixelOffset } + rowBytes * std::abs(height) > bytes.size())
        return "its rows run past the end of the file";
    return {};
}

std::string_view formatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp:
        return "BMP";
    case ImageFormat::Png:
        return "PNG";
    }
    return "";
}

bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    // A 32-bit BMP with an alpha mask is read with its alpha, even when every pixel is opaque.
    if (image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0xFF)
                return false;
        }
    }
    return true;
}

} // namespace

ImageDecoding decodeImage(const QByteArray& bytes, ImageFormat format)
{
    const auto failed = [](std::string_view problem) { return ImageDecoding { {}, std::string(problem) }; };
    if (format == ImageFormat::Bmp) {
        if (!bytes.startsWith("BM"))
            return failed("it does not begin with \"BM\"");
        if (const std::string_view missing = missingPart(bytes); !missing.empty())
            return failed(missing);
    }
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return failed("it can't be read from memory");
    QImageReader reader(
        &buffer, format == ImageFormat::Bmp ? QByteArrayLiteral("bmp") : QByteArrayLiteral("png"));
    // Only the named format's handler, never one chosen from the content: asking every plugin
    // whether it can read the bytes would load them all.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(allocationLimitMiB);
    // Qt's BMP reader gives the height of a top-down file as the file has it, negative.
    const QSize header = reader.size();
    const QSize size(header.width(), std::abs(header.height()));
    if (!size.isValid() || size.isEmpty())
        return failed("its header is not one Keldra reads");
    if (size.width() > maxPictureSide || size.height() > maxPictureSide) {
        return failed("it is " + std::to_string(size.width()) + " x " + std::to_string(size.height())
            + " pixels; Keldra reads at most " + std::to_string(maxPictureSide) + " x "
            + std::to_string(maxPictureSide));
    }
    // Filled before it is read into: Qt's reader leaves alone the pixels that a run-length
    // compressed file skips or never reaches.
    QImage image(size, reader.imageFormat());
    if (image.isNull())
        return failed("its kind of pixels is not one Keldra reads");
    image.fill(0);
    if (!reader.read(&image) || image.size() != size)
        return failed("its pixels can't be decoded");
    return { std::move(image), {} };
}

ImageDecoding readImageFile(const std::filesystem::path& path, ImageFormat format)
{
    const FileRead file = readRegularFile(path, maxImageFileBytes);
    if (file.refusal)
        return { {}, file.reason };
    ImageDecoding decoded
        = decodeImage(QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes.data()),
                          static_cast<qsizetype>(file.bytes.size())),
            format);
    if (decoded.image.isNull())
        decoded.problem = "not a " + std::string(formatName(format))
            + " picture of a kind Keldra reads: " + decoded.problem;
    return decoded;
}

QPixmap toPixmap(QImage&& image)
{
    if (image.isNull())
        return {};
    if (!isOpaque(image))
        return QPixmap::fromImage(std::move(image));
    // Three bytes a pixel rather than the display's four: a quarter less memory for every picture
    // held, and drawn to the display exactly as the picture is.
    image.convertTo(QImage::Format_RGB888);
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

} // namespace keldra
