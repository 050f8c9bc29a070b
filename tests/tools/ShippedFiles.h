// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace keldra::test {

// The build's program folder (where the executable and its "Files" folder are written) and the
// build's icon theme, as the build passes them in.
std::filesystem::path builtProgramFolder();
std::filesystem::path builtFilesFolder();
std::filesystem::path builtIconsFolder();

// The whole file, or nothing if it can't be read.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path&);

// A decoded picture: rows from top to bottom, each pixel 0xAARRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A BMP file decoded as the program decodes it; nothing if the program would not take it.
std::optional<Bitmap> decodeBmp(const std::vector<std::uint8_t>&);

struct ShippedPicture {
    std::string name; // without ".bmp"
    int width = 0;
    int height = 0;
};

// Every picture the program loads, named as its catalogue names them, with the size of the
// picture control that shows it.
std::vector<ShippedPicture> shippedPictures();

// Little-endian fields, for reading headers byte by byte.
std::uint32_t read32(const std::vector<std::uint8_t>&, std::size_t offset);
std::uint16_t read16(const std::vector<std::uint8_t>&, std::size_t offset);

} // namespace keldra::test
