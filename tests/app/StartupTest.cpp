// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "assets/AssetCatalogue.h"
#include "toolkit/fake/FakeToolkit.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace keldra {
namespace {

// Runs the whole program against a FakeToolkit and checks how it starts: the seeding, the audio
// output, the three windows, the order in which assets are loaded, and the two failures that end
// it early. A test sets up the toolkit, calls runProgram once and then reads what the toolkit
// recorded, chiefly its call log, which entriesStartingWith cuts down to the calls of interest.
// Tests that need assets build a CompleteProgramFolder first and hand its path to the toolkit
// before the run. The byte vectors here are the contents of the files in that folder.
const std::vector<std::uint8_t> onePixelBitmap { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
    1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 10, 20, 30, 0 };
const std::vector<std::uint8_t> shortSound { 'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm',
    't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 4,
    0, 0, 0, 1, 2, 3, 4 };

// A program folder whose Files folder holds a tiny valid file for every asset.
class CompleteProgramFolder {
public:
    // The folder's name joins the process id and the running test's name, so that tests run at
    // once in several processes don't share one. current_test_info() is null outside a running
    // test, so an object of this class has to be made inside a test's body.
    CompleteProgramFolder()
        : m_folder(std::filesystem::temp_directory_path()
            / ("keldra-startup-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(m_folder / "Files");
        // Not every number up to 216 is a picture: one without a file name gives an empty string
        // and is passed over, since writing to it would name the Files folder itself.
        for (int id = 0; id <= 216; ++id) {
            auto name = AssetCatalogue::pictureFileName(ImageId { static_cast<std::int16_t>(id) });
            if (!name.empty())
                write(name, onePixelBitmap);
        }
        // Sounds are numbered 0 to 12 without a gap, so no empty name has to be passed over.
        for (int id = 0; id < 13; ++id)
            write(AssetCatalogue::soundFileName(SoundId { static_cast<std::int16_t>(id) }), shortSound);
    }
    ~CompleteProgramFolder() { std::filesystem::remove_all(m_folder); }
    const std::filesystem::path& path() const { return m_folder; }

private:
    void write(std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(m_folder / "Files" / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path m_folder;
};

// Picks the log entries that begin with one of the names, in the order they were logged. An entry
// is taken once even if two names fit it. The match is on the beginning alone, so "openWindow"
// finds the entries of all three windows.
std::vector<std::string> entriesStartingWith(
    const FakeToolkit& toolkit, std::initializer_list<std::string_view> names)
{
    std::vector<std::string> result;
    for (const auto& entry : toolkit.callLog()) {
        if (std::ranges::any_of(names, [&](std::string_view name) { return entry.starts_with(name); }))
            result.push_back(entry);
    }
    return result;
}

// A failed start is no success: after the box, one line on standard error says what failed, and
// the exit status says it to whatever started the program.
TEST(Startup, WithoutAudioTheErrorBoxIsShownThenOneLineSaysWhyAndTheStatusIsOne)
{
    FakeToolkit toolkit;
    toolkit.failOpeningAudio("no card in this machine");
    // The capture has to begin before the run, or the line would go to the real standard error.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(toolkit), 1);
    EXPECT_EQ(toolkit.messageBoxes(),
        (std::vector<std::pair<std::string, std::string>> {
            { "Error", "Can't open DirectX 7 or no sound card is available" } }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "keldra: can't open the audio output: no card in this machine\n");
    // The audio output is opened ahead of the windows, so a failure there leaves none of them
    // made.
    EXPECT_FALSE(toolkit.hasWindow(WindowId::Surface));
    EXPECT_TRUE(toolkit.creationOrder().empty());
    EXPECT_TRUE(toolkit.isShutDown());
}

TEST(Startup, OpensTheThreeWindowsAtOnePositionWithOnlyTheFirstShown)
{
    FakeToolkit toolkit;
    // An odd size pins the rounding: (1025 - 640) / 2 is 192.5 and (769 - 480) / 2 is 144.5, and
    // the position expected below is 192, 144.
    toolkit.setScreenSize({ 1025, 769 });
    // Closing a window is the normal end: status 0, and nothing said.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(toolkit), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto [window, visibility] :
        { std::pair { WindowId::Surface, Visibility::Shown }, std::pair { WindowId::Air, Visibility::Hidden },
            std::pair { WindowId::Misc, Visibility::Hidden } }) {
        SCOPED_TRACE(toInt(window));
        const auto& state = toolkit.window(window);
        EXPECT_EQ(state.title, "MARDEK: KELDRA");
        EXPECT_EQ(state.framePosition, (Point { 192, 144 }));
        EXPECT_EQ(state.clientSize, (Size { 640, 480 }));
        EXPECT_EQ(state.visibility, visibility);
    }
    EXPECT_TRUE(toolkit.isShutDown());
}

TEST(Startup, SeedsOnceFromTheClockBeforeAnythingElse)
{
    FakeToolkit toolkit;
    runProgram(toolkit);
    ASSERT_TRUE(toolkit.seed().has_value());
    EXPECT_EQ(*toolkit.seed(), toolkit.tickCountMs());
    EXPECT_EQ(entriesStartingWith(toolkit, { "seedRandom" }).size(), 1u);
    // Being the log's first entry shows that the seed came before every other logged call, the
    // opening of the audio output included.
    EXPECT_TRUE(toolkit.callLog().front().starts_with("seedRandom"));
}

TEST(Startup, LoadsEveryAssetAtItsPointOfTheStart)
{
    CompleteProgramFolder folder;
    FakeToolkit toolkit;
    toolkit.setProgramFolder(folder.path());
    runProgram(toolkit);

    // The expected log is built in the order of the start: each window is followed by its own
    // pictures, then come the result pictures, the sounds and the shutdown. Moving a load to
    // another point of the start changes this list.
    std::vector<std::string> expected { "openAudio", "openWindow 1" };
    for (int id : { 60, 63, 64 })
        expected.push_back("loadPicture " + std::to_string(id));
    for (int id = 67; id <= 78; ++id)
        expected.push_back("loadPicture " + std::to_string(id));
    expected.insert(expected.end(), { "openWindow 2", "loadPicture 121", "openWindow 3", "loadPicture 172" });
    for (int id = 188; id <= 216; ++id)
        expected.push_back("loadPicture " + std::to_string(id));
    for (int id = 0; id <= 12; ++id)
        expected.push_back("loadSound " + std::to_string(id));
    expected.push_back("shutdown");

    auto seen
        = entriesStartingWith(toolkit, { "openAudio", "openWindow", "loadPicture", "loadSound", "shutdown" });
    // An openWindow entry goes on with further values after the window's number. Cutting it to the
    // length of "openWindow N" keeps the number alone, which works while numbers have one digit.
    for (auto& entry : seen) {
        if (entry.starts_with("openWindow"))
            entry = entry.substr(0, std::string_view("openWindow N").size());
    }
    EXPECT_EQ(seen, expected);
}

TEST(Startup, ThePlayersOwnFilesInTheUserDataFolderReplaceTheShippedOnes)
{
    CompleteProgramFolder folder;
    const std::filesystem::path userData = folder.path() / "data" / "keldra";
    std::filesystem::create_directories(userData / "Files");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program runs.
    std::ofstream(userData / "Files" / "sub0.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(onePixelBitmap.data()),
            static_cast<std::streamsize>(onePixelBitmap.size()));
    FakeToolkit toolkit;
    toolkit.setProgramFolder(folder.path());
    toolkit.setUserDataFolder(userData);
    runProgram(toolkit);
    EXPECT_EQ(toolkit.pictureFile(ImageId { 172 }, PictureScale::Single), userData / "Files" / "sub0.bmp");
    // Picture 121 has no file of the player's, so it still comes from the program folder.
    EXPECT_EQ(toolkit.pictureFile(ImageId { 121 }, PictureScale::Single),
        folder.path() / "Files" / "aircraft0.bmp");
}

// Shown empty and then filled, the window would be painted twice and seen half built.
TEST(Startup, Window1IsShownOnceItsControlsAreBuiltAndPaintedBeforeWindow2IsOpened)
{
    CompleteProgramFolder folder;
    FakeToolkit toolkit;
    toolkit.setProgramFolder(folder.path());
    runProgram(toolkit);
    // Of the pictures just number 67 is asked for: 60, 63 and 64 are loaded after window 1 opens
    // too, and would break the exact comparison of the last three entries below.
    auto seen = entriesStartingWith(toolkit,
        { "openWindow", "setWindowVisibility", "paintShownWindows", "createControl", "loadPicture 67" });
    // Gives the index of the first entry that begins so, or seen.size() when there is none.
    const auto position = [&seen](std::string_view entry) {
        return std::ranges::find_if(seen, [entry](const std::string& line) {
            return line.starts_with(entry);
        }) - seen.begin();
    };
    const auto openWindow1 = position("openWindow 1");
    const auto openWindow2 = position("openWindow 2");
    // An index below the size proves that window 2 was opened, so the range taken below ends at
    // its entry.
    ASSERT_LT(openWindow2, static_cast<std::ptrdiff_t>(seen.size()));
    EXPECT_TRUE(seen[static_cast<std::size_t>(openWindow1)].ends_with(" 0")) << "opened hidden";
    // Between opening window 1 and opening window 2: its controls, showing it, painting it, and
    // only then loading the die faces.
    const std::vector<std::string> betweenTheWindows(
        seen.begin() + openWindow1 + 1, seen.begin() + openWindow2);
    // Without three entries, end() - 3 would point before the beginning.
    ASSERT_GE(betweenTheWindows.size(), 3u);
    const auto tail = betweenTheWindows.end() - 3;
    EXPECT_TRUE(std::all_of(betweenTheWindows.begin(), tail,
        [](const std::string& line) { return line.starts_with("createControl"); }));
    EXPECT_EQ(std::vector<std::string>(tail, betweenTheWindows.end()),
        (std::vector<std::string> { "setWindowVisibility 1 1", "paintShownWindows", "loadPicture 67" }));
    // Counted over the whole start, so a second painting after window 2 opens would fail as well.
    EXPECT_EQ(std::ranges::count(seen, std::string("paintShownWindows")), 1);
}

TEST(Startup, AWindowThatCannotOpenEndsTheProgramWithOneLineAndStatusOne)
{
    FakeToolkit toolkit;
    toolkit.failOpeningWindow(WindowId::Air);
    // Control 51 switches to window 3; it is queued to show whether the loop ran in spite of the
    // failure.
    toolkit.queueEvent({ Event::Kind::Control, ControlId { 51 }, WindowId::Surface });
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(toolkit), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "keldra: can't open window 2\n");
    // Unlike missing audio, this failure shows no message box.
    EXPECT_TRUE(toolkit.messageBoxes().empty());
    // Window 3 would open after window 2, so the start stopped at the failure.
    EXPECT_FALSE(toolkit.hasWindow(WindowId::Misc));
    EXPECT_TRUE(toolkit.isShutDown());
    // The event loop never ran, so the queued press, which would show window 3, is still waiting.
    EXPECT_EQ(entriesStartingWith(toolkit, { "setWindowVisibility 3" }).size(), 0u);
}

} // namespace
} // namespace keldra
