// SPDX-License-Identifier: MIT
#include "assets/AssetCatalogue.h"

#include "assets/AssetIds.h"
#include "toolkit/fake/FakeToolkit.h"

#include <fstream>
#include <gtest/gtest.h>

namespace keldra {
namespace {

class AssetCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "Files");
        m_toolkit.openAudio();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void write(std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(m_folder / "Files" / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<std::uint8_t> onePixelBitmap()
    {
        return { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
            24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 0 };
    }

    static std::vector<std::uint8_t> shortSound()
    {
        return { 'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0,
            1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3,
            4 };
    }

    std::filesystem::path m_folder;
    FakeToolkit m_toolkit;
};

TEST_F(AssetCatalogueTest, LoadsEachFileUnderItsNumberAndLeavesTheRestEmpty)
{
    write("red3.bmp", onePixelBitmap());
    write("sub1.bmp", onePixelBitmap());
    write("Sonar.wav", shortSound());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadResultPictures(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_EQ(m_toolkit.loadedPictures(), (std::set<ImageId> { ImageId { 69 }, images::sub1 }));
    EXPECT_EQ(m_toolkit.loadedSounds(), std::set<SoundId> { sounds::sonar });
}

TEST_F(AssetCatalogueTest, EachLoadStepReadsOnlyItsOwnPictures)
{
    for (auto name : { "ship0.bmp", "red0.bmp", "red1.bmp", "ship_h1.bmp" })
        write(name, onePixelBitmap());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    EXPECT_EQ(m_toolkit.loadedPictures(), std::set<ImageId> { images::red1 });
    catalogue.loadPicture(m_toolkit, images::ship0);
    catalogue.loadResultPictures(m_toolkit);
    EXPECT_EQ(
        m_toolkit.loadedPictures(), (std::set<ImageId> { images::ship0, images::red1, images::shipHit1 }));
}

TEST_F(AssetCatalogueTest, FileNamesAreExactIncludingLetterCase)
{
    write("SONAR.WAV", shortSound());
    write("Red3.bmp", onePixelBitmap());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

TEST_F(AssetCatalogueTest, BrokenOrMisplacedFilesLeaveEmptyEntries)
{
    write("red1.bmp", { 'B', 'M', 0, 0 });
    write("red2.bmp", shortSound());
    write("AAA.wav", onePixelBitmap());
    std::filesystem::create_directories(m_folder / "Files" / "GunHit.wav");
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

TEST_F(AssetCatalogueTest, WithoutTheFilesFolderNothingLoadsAndNothingFails)
{
    std::filesystem::remove_all(m_folder / "Files");
    AssetCatalogue catalogue(m_folder);
    for (auto id : { images::ship0, images::red0, images::blue0, images::aircraft0, images::sub0 })
        catalogue.loadPicture(m_toolkit, id);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadResultPictures(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

TEST(AssetCatalogueNames, EveryNumberedAssetHasItsFile)
{
    EXPECT_EQ(AssetCatalogue::pictureFileName(images::nth(images::torpedoHit1, 4)), "torphit4.bmp");
    EXPECT_EQ(AssetCatalogue::pictureFileName(images::nth(images::aircraftMiss1, 2)), "aircraft_m2.bmp");
    EXPECT_EQ(AssetCatalogue::pictureFileName(ImageId { 100 }), "");
    EXPECT_EQ(AssetCatalogue::soundFileName(sounds::torpedoLaunch), "TorpLnch.wav");
    EXPECT_EQ(AssetCatalogue::soundFileName(sounds::bombHit), "BombHit.wav");
    EXPECT_EQ(AssetCatalogue::soundFileName(SoundId { 13 }), "");
}

} // namespace
} // namespace keldra
