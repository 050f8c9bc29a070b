// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <string>

class QByteArray;

namespace keldra {

// The largest picture taken, in either direction: picture controls are at most 253 pixels wide, so
// this leaves room for pictures drawn at twice their size and more, while no set of files can
// make the start or a roll slow.
inline constexpr int maxPictureSide = 1024;

// The formats a picture file may be in: BMP for every picture, PNG for the window icon.
enum class ImageFormat { Bmp, Png };

// A picture, or why there is none.
struct ImageDecoding {
    QImage image;
    // Empty with a picture. From decodeImage the part of the file that failed ("it is 2000 x 30
    // pixels; Keldra reads at most 1024 x 1024"); from readImageFile the whole reason, as a message
    // about the file gives it.
    std::string problem;
};

// A file's bytes as an image, decoded only by Qt's own reader of that one format, so that no image
// plugin is ever loaded. No image when the bytes are not such a file, or when its header gives
// more than maxPictureSide pixels in either direction (found out before anything is decoded).
ImageDecoding decodeImage(const QByteArray& bytes, ImageFormat);

// The same for a file, read only if it is a regular file of a size a picture can have.
ImageDecoding readImageFile(const std::filesystem::path&, ImageFormat);

// The image as a pixmap to show. An opaque picture is held at three bytes a pixel, the least that
// keeps every colour it has; one with transparent pixels keeps its alpha.
QPixmap toPixmap(QImage&&);

} // namespace keldra
