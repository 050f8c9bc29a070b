// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"
#include "assets/AssetCatalogue.h"
#include "assets/AssetIds.h"
#include "toolkit/fake/FakeToolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace keldra::test {
namespace {

// PNG keeps its size big-endian in the IHDR chunk, which always comes first.
struct PngSize {
    bool isPng = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A file that is missing, too short or not a PNG gives the default result, with isPng false and a
// size of 0 by 0.
PngSize pngSize(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(path);
    constexpr std::uint8_t signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The 24 bytes are the 8-byte signature, the chunk's length and type at 8 and 12, then width
    // and height at 16 and 20. The length test must come first, because the reads after it are
    // unchecked.
    if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin())
        || std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return {};
    const auto bigEndian = [&bytes](std::size_t offset) {
        return static_cast<std::uint32_t>(bytes[offset]) << 24
            | static_cast<std::uint32_t>(bytes[offset + 1]) << 16
            | static_cast<std::uint32_t>(bytes[offset + 2]) << 8
            | static_cast<std::uint32_t>(bytes[offset + 3]);
    };
    return { true, bigEndian(16), bigEndian(20) };
}

TEST(ShippedFiles, TheCatalogueFillsEveryEntryFromTheBuiltProgramFolder)
{
    FakeToolkit toolkit;
    toolkit.setProgramFolder(builtProgramFolder());
    // The catalogue takes its folder from the toolkit here, so the folder has to be set on the
    // toolkit beforehand.
    const AssetCatalogue catalogue(toolkit.programFolder());
    // The start-up's order: the pictures of the picture controls as the windows are built, the die
    // faces, the result pictures, then the sounds.
    for (const ImageId id : { images::ship0, images::red0, images::blue0, images::aircraft0, images::sub0 })
        catalogue.loadPicture(toolkit, id);
    catalogue.loadDieFaces(toolkit);
    catalogue.loadResultPictures(toolkit);
    // Opening the audio must report no error before any sound is loaded; otherwise the sound
    // checks below would mean little, so the test stops here.
    ASSERT_FALSE(toolkit.openAudio().happened());
    catalogue.loadSounds(toolkit);

    // These 5 ids, the 12 from 67 to 78 and the 29 from 188 to 216 make 46, as many as
    // shippedPictures() lists.
    std::vector<int> imageIds { 60, 63, 64, 121, 172 };
    for (int id = 67; id <= 78; ++id)
        imageIds.push_back(id);
    for (int id = 188; id <= 216; ++id)
        imageIds.push_back(id);
    for (const int id : imageIds) {
        SCOPED_TRACE("ImageId " + std::to_string(id) + ", "
            + std::string(AssetCatalogue::pictureFileName(ImageId { static_cast<std::int16_t>(id) })));
        EXPECT_TRUE(toolkit.isPictureLoaded(ImageId { static_cast<std::int16_t>(id) }));
    }
    // The loop shows that each expected picture is loaded; the count also fails the test if the
    // catalogue loads one that is not listed.
    EXPECT_EQ(toolkit.loadedPictures().size(), imageIds.size());
    // Sound ids run without gaps from 0 to count - 1, so a new sound is covered as soon as the
    // count includes it.
    for (int id = 0; id < sounds::count; ++id) {
        SCOPED_TRACE("SoundId " + std::to_string(id) + ", "
            + std::string(AssetCatalogue::soundFileName(SoundId { static_cast<std::int16_t>(id) })));
        EXPECT_TRUE(toolkit.isSoundLoaded(SoundId { static_cast<std::int16_t>(id) }));
    }
}

TEST(ShippedFiles, IconsComeAtTheirNominalSizes)
{
    const PngSize titleBar = pngSize(builtFilesFolder() / "keldra.png");
    EXPECT_TRUE(titleBar.isPng);
    EXPECT_EQ(titleBar.width, 64u);
    EXPECT_EQ(titleBar.height, 64u);
    for (const std::uint32_t size : { 16u, 32u, 48u, 64u, 128u, 256u }) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(sizeName);
        // The size is part of the folder's name, so an icon drawn at another size than its folder
        // promises fails here.
        const PngSize themed = pngSize(builtIconsFolder() / "hicolor" / sizeName / "apps" / "keldra.png");
        EXPECT_TRUE(themed.isPng);
        EXPECT_EQ(themed.width, size);
        EXPECT_EQ(themed.height, size);
    }
    const std::vector<std::uint8_t> svg
        = readWholeFile(builtIconsFolder() / "hicolor" / "scalable" / "apps" / "keldra.svg");
    // The file must open directly with its root element, with no XML declaration before it. Taking
    // at most svg.size() bytes keeps the range valid for a missing file, which then fails as an
    // empty string.
    EXPECT_EQ(std::string(svg.begin(), svg.begin() + std::min<std::size_t>(svg.size(), 4)), "<svg");
}

} // namespace
} // namespace keldra::test
