// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "assets/AssetCatalogue.h"
#include "toolkit/fake/FakeToolkit.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace keldra {
namespace {

// Checks the words that stand in for pictures, first in the catalogue and then on the controls
// after a run of the program. A test queues its presses and draws, calls runProgram, which handles
// them and returns, and then reads the state the run left behind. What is queued or removed
// therefore has to be in place before that call. The words belong to the picture a control shows,
// so the tests also take picture files away to see that words and picture stay together.
ControlId id(int number) { return ControlId { static_cast<std::int16_t>(number) }; }
ImageId image(int number) { return ImageId { static_cast<std::int16_t>(number) }; }

const std::vector<std::uint8_t> onePixelBitmap { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
    1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 10, 20, 30, 0 };

// A program folder whose Files folder holds a tiny picture under every picture file name, and no
// sound: the rolls then run silently with their pauses on the fake's clock.
class PictureDescriptionTest : public testing::Test {
protected:
    // The test's name is part of the folder's name, so that two tests of this fixture running side
    // by side don't delete each other's files.
    PictureDescriptionTest()
        : m_folder(std::filesystem::temp_directory_path()
            / ("keldra-a11y-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(m_folder / "Files");
        // Numbers that have no picture give an empty name and are skipped; joined to the path, an
        // empty name would lead to the Files folder itself.
        for (int number = 0; number <= 216; ++number) {
            const auto name = AssetCatalogue::pictureFileName(image(number));
            if (!name.empty()) {
                // Binary mode keeps the bytes as they are. The data holds a byte 10, a line feed,
                // which text mode on Windows would write as two bytes.
                std::ofstream file(m_folder / "Files" / name, std::ios::binary);
                file.write(reinterpret_cast<const char*>(onePixelBitmap.data()),
                    static_cast<std::streamsize>(onePixelBitmap.size()));
            }
        }
        m_fake.setProgramFolder(m_folder);
    }
    ~PictureDescriptionTest() override { std::filesystem::remove_all(m_folder); }

    // Has an effect only before runProgram, since the pictures are loaded during the start.
    void removePicture(int number)
    {
        std::filesystem::remove(m_folder / "Files" / AssetCatalogue::pictureFileName(image(number)));
    }

    // A press the event loop will handle, queued before the controls exist.
    void queuePress(int control, WindowId window)
    {
        m_fake.queueEvent({ Event::Kind::Control, id(control), window });
    }

    std::filesystem::path m_folder;
    FakeToolkit m_fake;
};

TEST_F(PictureDescriptionTest, EveryPictureHasWordsOfItsOwn)
{
    std::set<std::string_view> seen;
    for (int number = 0; number <= 216; ++number) {
        SCOPED_TRACE(number);
        const auto description = AssetCatalogue::pictureDescription(image(number));
        // Both must be empty or both filled, so a picture added without words fails here, and so
        // do words for a number without a picture file.
        EXPECT_EQ(description.empty(), AssetCatalogue::pictureFileName(image(number)).empty());
        if (!description.empty()) {
            // insert reports false when the set already holds the same words.
            EXPECT_TRUE(seen.insert(description).second) << "shared with another picture: " << description;
        }
    }
}

TEST_F(PictureDescriptionTest, AtStartEachPictureControlSaysWhatItShows)
{
    // With no event queued, the fake answers the first wait with a close, so the controls are left
    // as the start made them.
    runProgram(m_fake);
    const std::pair<int, const char*> shown[] {
        { 60, "Ship, undamaged" },
        { 63, "Red die: not rolled yet" },
        { 64, "Blue die: not rolled yet" },
        { 121, "Aircraft, undamaged" },
        { 139, "Red die: not rolled yet" },
        { 140, "Blue die: not rolled yet" },
        { 172, "Submarine, undamaged" },
        { 179, "Red die: not rolled yet" },
        { 180, "Blue die: not rolled yet" },
    };
    for (const auto& [control, words] : shown) {
        SCOPED_TRACE(control);
        EXPECT_EQ(m_fake.accessibleName(id(control)), words);
        EXPECT_EQ(m_fake.accessibleDescription(id(control)), words);
    }
}

TEST_F(PictureDescriptionTest, TheWordsFollowThePicturesOfARollAndOfAModeSwitch)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, WindowId>> presses;
        std::vector<int> draws; // dice, then a missPick for a submarine found
        int targetControl;
        const char* red; // on the die controls of the window pressed last
        const char* blue;
        const char* target;
    };
    // The antisubmarine total with every input at its start value is the red die minus the blue.
    const Row rows[] {
        // 1 - 6 = -5: not found, so no missPick.
        { "submarine not detected", { { 171, WindowId::Misc } }, { 1, 6 }, 172, "Red die: 1", "Blue die: 6",
            "Submarine not detected" },
        // 6 - 1 = 5: level 4 at most.
        { "submarine hit", { { 171, WindowId::Misc } }, { 6, 1, 1 }, 172, "Red die: 6", "Blue die: 1",
            "Submarine hit, damage level 4" },
        // 3 - 4 = -1: found without damage, the second miss picture.
        { "submarine missed", { { 171, WindowId::Misc } }, { 3, 4, 2 }, 172, "Red die: 3", "Blue die: 4",
            "Submarine detected, not damaged: charges astern" },
        // A mode switch shows its plain target and leaves the dice alone.
        { "air-to-surface mode", { { 126, WindowId::Air } }, {}, 121, "Red die: not rolled yet",
            "Blue die: not rolled yet", "Ship, undamaged" },
        { "back to air-to-air", { { 126, WindowId::Air }, { 124, WindowId::Air } }, {}, 121,
            "Red die: not rolled yet", "Blue die: not rolled yet", "Aircraft, undamaged" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a toolkit of its own, so that no mode or roll carries over from the row
        // before. The rows share just the folder with the pictures.
        FakeToolkit fake;
        fake.setProgramFolder(m_folder);
        for (const auto& [control, window] : row.presses)
            fake.queueEvent({ Event::Kind::Control, id(control), window });
        for (const int value : row.draws)
            fake.queueDice({ value });
        runProgram(fake);

        // A roll that stops too early leaves a draw over and fails here; one that draws too often
        // makes the fake throw. An undetected submarine takes two draws, a detected one three.
        EXPECT_EQ(fake.drawsLeft(), 0u);
        // The dice to read are those of the window the row is about: 179 and 180 go with target
        // 172, 139 and 140 with target 121.
        const bool misc = row.targetControl == 172;
        EXPECT_EQ(fake.accessibleName(id(misc ? 179 : 139)), row.red);
        EXPECT_EQ(fake.accessibleName(id(misc ? 180 : 140)), row.blue);
        EXPECT_EQ(fake.accessibleName(id(row.targetControl)), row.target);
        EXPECT_EQ(fake.accessibleDescription(id(row.targetControl)), row.target);
    }
}

TEST_F(PictureDescriptionTest, AMissingPictureLeavesTheWordsOfThePictureStillShown)
{
    removePicture(69); // red3
    queuePress(171, WindowId::Misc);
    queuePress(171, WindowId::Misc);
    // 5 - 2 = 3: level 3; then 3 - 4 = -1: found without damage, the first miss picture.
    m_fake.queueDice({ 5, 2, 1, 3, 4, 1 });
    runProgram(m_fake);

    // The second roll's red 3 needs picture 69, which is gone, so the control still shows picture
    // 71, the 5 of the first roll, and must keep saying 5. The blue die and the target have their
    // pictures and move on to the second roll.
    EXPECT_EQ(m_fake.picture(id(179)), image(71));
    EXPECT_EQ(m_fake.accessibleName(id(179)), "Red die: 5");
    EXPECT_EQ(m_fake.accessibleName(id(180)), "Blue die: 4");
    EXPECT_EQ(m_fake.accessibleName(id(172)), "Submarine detected, not damaged: charges ahead");
    EXPECT_EQ(m_fake.pictureDescription(image(69)), "") << "a picture that failed to load is never described";
}

TEST_F(PictureDescriptionTest, WithoutPictureFilesNoPictureControlIsNamed)
{
    // Done after the fixture has filled the folder, so that every picture load of the run fails.
    std::filesystem::remove_all(m_folder / "Files");
    queuePress(171, WindowId::Misc);
    // 1 - 6 = -5 is not detected, so two draws are enough for the whole roll.
    m_fake.queueDice({ 1, 6 });
    runProgram(m_fake);

    for (const int control : { 60, 63, 64, 121, 139, 140, 172, 179, 180 }) {
        SCOPED_TRACE(control);
        // Words are set along with a picture that is shown. With none loaded the names stay empty,
        // for the controls of the roll as well.
        EXPECT_EQ(m_fake.accessibleName(id(control)), "");
    }
}

} // namespace
} // namespace keldra
