// SPDX-License-Identifier: MIT
#include "WindowTestSupport.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace keldra {
namespace {

// Builders on a real "Files" folder, to see which pictures each of them loads and when.
class PictureLoadingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so the tests of this fixture each work in
        // a folder of their own.
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-windows-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        // The catalogue is later given m_folder and not this subfolder, so the pictures have to
        // lie one level down, in "Files".
        std::filesystem::create_directories(m_folder / "Files");
        // The starting pictures, and two that no builder loads.
        for (const char* name :
            { "ship0.bmp", "red0.bmp", "blue0.bmp", "aircraft0.bmp", "sub0.bmp", "red1.bmp", "ship_h1.bmp" })
            writeOnePixelBitmap(name);
        const Size clientSize { 640, 480 };
        // The tests run the builders themselves, each on the window opened for it here.
        for (const auto window : { WindowId::Surface, WindowId::Air, WindowId::Misc })
            m_fake.openWindow(window, {}, clientSize, "window", Visibility::Shown);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void writeOnePixelBitmap(const std::string& name)
    {
        // 1 x 1 pixel, 24 bits: the file header, the 40-byte info header and one padded row.
        const std::vector<std::uint8_t> bytes { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
            1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 10, 20, 30, 0 };
        // Binary mode matters on Windows: the bytes contain a 10, which text mode would write as
        // 13 and 10. That would shift the rest and break the 58-byte length the header states.
        std::ofstream file(m_folder / "Files" / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Where an entry stands in the call log; the log's size when it is missing.
    std::size_t positionOf(const std::string& entry) const
    {
        // The search stops at the first match, so an entry logged twice is reported at its earlier
        // place.
        const auto& log = m_fake.callLog();
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }

    std::filesystem::path m_folder;
    FakeToolkit m_fake;
};

TEST_F(PictureLoadingTest, EachBuilderLoadsItsOwnPicturesRightBeforeCreatingTheirControls)
{
    const AssetCatalogue assets(m_folder);
    struct Step {
        const char* name;
        void (*build)(UiToolkit&, const AssetCatalogue&);
        std::vector<int> pictures;
    };
    const Step steps[] {
        { "window 1", buildSurfaceCombatWindow, { 60, 63, 64 } },
        { "window 2", buildAirCombatWindow, { 121 } },
        { "window 3", buildMiscCombatWindow, { 172 } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Only the log is emptied. The fake keeps the pictures that earlier steps loaded, which is
        // how windows 2 and 3 can show images 63 and 64 at the end.
        m_fake.clearCallLog();
        step.build(m_fake, assets);

        std::vector<int> loaded;
        for (const auto& entry : m_fake.callLog()) {
            // The prefix with its space is 12 characters long, so substr(12) leaves just the
            // number: "loadPicture 121" gives 121.
            if (entry.starts_with("loadPicture "))
                loaded.push_back(std::stoi(entry.substr(12)));
        }
        // The whole list is compared in order, so a picture loaded twice, or by another window's
        // builder, fails here.
        EXPECT_EQ(loaded, step.pictures);
        for (const int picture : step.pictures) {
            const auto number = std::to_string(picture);
            // A missing entry gives the log's size, so the bound below fails and ends the test
            // before the two reads after load.
            const auto load = positionOf("loadPicture " + number);
            // With the words for what it shows in between.
            ASSERT_LT(load + 2, m_fake.callLog().size());
            // The space after the number keeps picture 12 from matching 121.
            EXPECT_TRUE(m_fake.callLog()[load + 1].starts_with("describePicture " + number + " "));
            EXPECT_EQ(m_fake.callLog()[load + 2], "createControl " + number);
        }
    }
    // The dice of windows 2 and 3 show window 1's blank faces without loading them again.
    EXPECT_EQ(m_fake.picture(ControlId { 140 }), ImageId { 64 });
    EXPECT_EQ(m_fake.picture(ControlId { 179 }), ImageId { 63 });
    EXPECT_FALSE(m_fake.isPictureLoaded(ImageId { 67 }));
    EXPECT_FALSE(m_fake.isPictureLoaded(ImageId { 188 }));
}

TEST_F(PictureLoadingTest, AMissingStartingPictureLeavesItsControlBlank)
{
    // The file goes after SetUp wrote it and before the catalogue and the window are made, so
    // neither has seen it.
    std::filesystem::remove(m_folder / "Files" / "ship0.bmp");
    const AssetCatalogue assets(m_folder);
    buildSurfaceCombatWindow(m_fake, assets);

    EXPECT_EQ(m_fake.picture(ControlId { 60 }), std::nullopt);
    // One missing file must not stop the other pictures of the same window from loading.
    EXPECT_EQ(m_fake.picture(ControlId { 63 }), ImageId { 63 });
}

TEST_F(PictureLoadingTest, TheEnabledStatesAreSetAfterEveryControlIsCreated)
{
    const AssetCatalogue assets(m_folder);
    buildMiscCombatWindow(m_fake, assets);
    const auto& log = m_fake.callLog();
    // Control 187 marks the end of creation. If it were not in the log, this would be the log's
    // size and the assertion below would end the test.
    const auto lastCreated = positionOf("createControl 187");
    ASSERT_LT(lastCreated, log.size());
    // The count is needed because the loop alone would also pass on a log without a single
    // setEnabled entry.
    std::size_t enablements = 0;
    for (std::size_t index = 0; index < log.size(); ++index) {
        if (log[index].starts_with("setEnabled ")) {
            EXPECT_GT(index, lastCreated) << log[index];
            ++enablements;
        }
    }
    EXPECT_EQ(enablements, 35u) << "every control of window 3";
}

} // namespace
} // namespace keldra
