// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"
#include "toolkit/qt/BitmapImage.h"

#include <QByteArray>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace keldra {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Every file is handed to both decoders: a crash or sanitizer report fails the run; the answer
// itself is free, except that each seed of a decoder's own corpus must decode.
TEST(FuzzRegression, EverySeedAndEveryFoundInputDecodesSafely)
{
    const std::filesystem::path root(KELDRA_FUZZ_DATA);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".cpp"
            || entry.path().filename() == "CMakeLists.txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto bytes = readFile(entry.path());
        auto sound = decodeWave(bytes).sound;
        auto picture = decodeImage(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
            ImageFormat::Bmp)
                           .image;
        auto folder = entry.path().parent_path().filename();
        if (folder == "wave") {
            EXPECT_TRUE(sound.has_value());
        } else if (folder == "bmp") {
            EXPECT_FALSE(picture.isNull());
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace keldra
