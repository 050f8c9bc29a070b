// SPDX-License-Identifier: MIT
#include "toolkit/ToolWindowMemory.h"

#include "tests/assets/OrdinaryUser.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace keldra {

// In ToolWindowPlacementTest.cpp, of the same test program.
std::ostream& operator<<(std::ostream& out, const Rect& rect);

namespace {

// Two screens side by side, the right one lower, and the game window on the left one.
constexpr Rect leftScreen { 0, 0, 1280, 1024 };
// Covers 1280 to 3200 across and 200 to 1280 down, so the strip above it belongs to no screen.
constexpr Rect rightScreen { 1280, 200, 1920, 1080 };
constexpr std::array screens { leftScreen, rightScreen };
// Its right edge is at 968 and its bottom at 782.
constexpr Rect gameWindow { 320, 272, 648, 510 };

TEST(ToolWindowMemory, ARememberedFrameComesBackBesideTheWindowOnlyWhereItIsWholeAndClear)
{
    const Rect odds { 976, 272, 268, 370 };
    // playerLeft is where the player left the frame, taken the frames it must not cover, and
    // smallest the size it is grown to if it was smaller. With no expected place, the remembered
    // one is not used.
    struct Case {
        const char* name;
        Rect playerLeft;
        std::vector<Rect> taken;
        Size smallest;
        std::optional<Rect> expected;
    };
    // A frame is grown before it is checked: a height of 950 becomes 1000, which from y 100
    // reaches 1100, past the left screen's 1024. It has to lie whole on one screen, so 1000 to
    // 1712 across both is refused. The odds panel ends at 642, so a frame at y 600 is refused and
    // one at 650 is taken.
    const std::vector<Case> cases {
        { "left of the window", { 10, 100, 300, 600 }, {}, { 200, 200 }, Rect { 10, 100, 300, 600 } },
        { "on the other screen", { 1400, 300, 712, 520 }, { odds }, { 200, 200 },
            Rect { 1400, 300, 712, 520 } },
        { "narrower than its columns now: as wide as they are", { 10, 100, 250, 600 }, {}, { 300, 200 },
            Rect { 10, 100, 300, 600 } },
        { "grown past the screen's edge", { 10, 100, 250, 950 }, {}, { 300, 1000 }, std::nullopt },
        { "across both screens", { 1000, 300, 712, 520 }, {}, { 200, 200 }, std::nullopt },
        { "where no screen is now", { 1300, 0, 300, 150 }, {}, { 200, 100 }, std::nullopt },
        { "off the left edge", { -20, 100, 300, 600 }, {}, { 200, 200 }, std::nullopt },
        { "over the window", { 300, 250, 300, 600 }, {}, { 200, 200 }, std::nullopt },
        { "over the odds panel", { 980, 600, 300, 300 }, { odds }, { 200, 200 }, std::nullopt },
        { "just clear of the odds panel", { 976, 650, 300, 300 }, { odds }, { 200, 200 },
            Rect { 976, 650, 300, 300 } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The window is the same for remembering and placing, so the offset cancels out and the
        // frame comes back where it was unless growth or a check steps in.
        const RememberedFrame remembered = rememberFrame(row.playerLeft, gameWindow);
        EXPECT_EQ(
            rememberedPlace(remembered, { screens, gameWindow, row.taken }, row.smallest), row.expected);
    }
}

TEST(ToolWindowMemory, TheFrameFollowsTheWindowItStoodBeside)
{
    // Kept as an offset from the window: 980 - 320 = 660 across and 0 down. From 100, 400 that
    // gives 760, 400; from 600, 600 it gives 1260 to 1560, across the screens' border at 1280.
    const RememberedFrame remembered = rememberFrame({ 980, 272, 300, 500 }, gameWindow);
    const Rect moved { 100, 400, 648, 510 };
    EXPECT_EQ(rememberedPlace(remembered, { screens, moved, {} }, { 1, 1 }), (Rect { 760, 400, 300, 500 }));
    // Moved so far that the frame would leave the screen: the placer decides.
    EXPECT_EQ(rememberedPlace(remembered, { screens, { 600, 600, 648, 510 }, {} }, { 1, 1 }), std::nullopt);
}

TEST(ToolWindowMemory, WhatIsWrittenReadsBackTheSame)
{
    // Offsets of 100000 either way, a size of 100000 and a size of 1 still have to be read back;
    // the refused files below go one past each.
    const std::vector<RememberedPlaces> cases {
        {},
        { RememberedFrame { -720, 0, 712, 520 }, std::nullopt },
        { std::nullopt, RememberedFrame { 656, -100000, 1, 100000 } },
        { RememberedFrame { 100000, 3, 540, 221 }, RememberedFrame { -5, -6, 340, 460 } },
    };
    for (const RememberedPlaces& places : cases) {
        const std::string text = formatRememberedPlaces(places);
        SCOPED_TRACE(text);
        const ParsedPlaces parsed = parseRememberedPlaces(text);
        EXPECT_EQ(parsed.reason, "");
        EXPECT_EQ(parsed.places, places);
    }
    // The log comes before the roster, and a window with nothing remembered gets no line.
    EXPECT_EQ(formatRememberedPlaces(
                  { RememberedFrame { -720, 0, 712, 520 }, RememberedFrame { 656, 8, 340, 460 } }),
        "keldra tool windows 1\nlog -720 0 712 520\nroster 656 8 340 460\n");
}

TEST(ToolWindowMemory, AHostileFileIsRefusedWithItsReason)
{
    // The lines repeat the log, so getting the size as the reason shows that it is checked before
    // the lines are read. The header's 22 bytes and 84 lines of 12 make 1030, just past 1024.
    std::string tooLarge = "keldra tool windows 1\n";
    while (tooLarge.size() <= maxWindowStateBytes)
        tooLarge += "log 1 2 3 4\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    // The final line break is looked for before the header, as the empty file shows. A carriage
    // return stays part of its line, so the header doesn't match. 2147483648 is one more than a
    // 32-bit int holds. The NUL row gives its length, as a string made from the bare literal would
    // end at the NUL; the - 1 drops the literal's terminator.
    const std::vector<Case> cases {
        { "too large", tooLarge, "larger than 1024 bytes" },
        { "empty", "", "it does not end with a line break" },
        { "cut short", "keldra tool windows 1\nlog 1 2 3 4", "it does not end with a line break" },
        { "another program's", "{\"log\": [1, 2, 3, 4]}\n", "line 1: not a file of Keldra's tool windows" },
        { "a later version", "keldra tool windows 2\n", "line 1: not a file of Keldra's tool windows" },
        { "nested", "keldra tool windows 1\nlog { 1 2 3 4 }\n", "line 2: a window takes four whole numbers" },
        { "a window given twice", "keldra tool windows 1\nlog 1 2 3 4\nroster 1 2 3 4\nlog 5 6 7 8\n",
            "line 4: the log is given twice" },
        { "a window of another name", "keldra tool windows 1\nodds 1 2 3 4\n",
            "line 2: no tool window is called that" },
        { "an empty line", "keldra tool windows 1\n\n", "line 2: an empty line" },
        { "too few numbers", "keldra tool windows 1\nroster 1 2 3\n",
            "line 2: a window takes four whole numbers" },
        { "two spaces", "keldra tool windows 1\nlog 1  2 3 4\n",
            "line 2: a window takes four whole numbers" },
        { "Windows line ends", "keldra tool windows 1\r\nlog 1 2 3 4\r\n", "line 1: not a file" },
        { "a negative width", "keldra tool windows 1\nlog 1 2 -3 4\n", "line 2: a place or size" },
        { "no height", "keldra tool windows 1\nlog 1 2 3 0\n", "line 2: a place or size" },
        { "a huge height", "keldra tool windows 1\nlog 1 2 3 100001\n", "line 2: a place or size" },
        { "past an int", "keldra tool windows 1\nlog 1 2 3 2147483648\n", "line 2: a place or size" },
        { "far off every screen", "keldra tool windows 1\nlog -100001 2 3 4\n", "line 2: a place or size" },
        { "NaN", "keldra tool windows 1\nlog nan 2 3 4\n", "line 2: a place or size" },
        { "a fraction", "keldra tool windows 1\nlog 1.5 2 3 4\n", "line 2: a place or size" },
        { "an exponent", "keldra tool windows 1\nlog 1e3 2 3 4\n", "line 2: a place or size" },
        { "a plus sign", "keldra tool windows 1\nlog +1 2 3 4\n", "line 2: a place or size" },
        { "a NUL",
            std::string("keldra tool windows 1\nlog 1\0 2 3 4\n",
                sizeof "keldra tool windows 1\nlog 1\0 2 3 4\n" - 1),
            "line 2: a place or size" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ParsedPlaces parsed = parseRememberedPlaces(row.bytes);
        // One bad line discards the whole file, even after a good one, as in the row with a window
        // given twice.
        EXPECT_EQ(parsed.places, std::nullopt);
        // Compares the beginning alone, so a row may leave off the rest of a long message.
        EXPECT_EQ(parsed.reason.substr(0, row.reason.size()), row.reason);
    }
}

// A state folder of its own for each test.
class WindowStateFileTest : public testing::Test {
protected:
    // The random number keeps runs at the same time apart, and the test's name the tests within
    // one.
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-windows-" + std::to_string(std::random_device {}()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // Needs the right to change the folders inside, so a test that takes it away has to give it
    // back first.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Binary, so that line breaks reach the file as given. The temporary stream closes at the end
    // of the statement, so the next call finds the bytes written.
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream file(m_folder / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    std::filesystem::path m_folder;
};

TEST_F(WindowStateFileTest, NoFileIsNothingRememberedAndNoWord)
{
    // Nothing is made at this path, as on a first start, which is no reason to warn or to hold
    // back a later write.
    const WindowStateRead found = readWindowState(m_folder / "not made yet");
    EXPECT_EQ(found.places, RememberedPlaces {});
    EXPECT_EQ(found.warning, "");
    EXPECT_TRUE(found.writable);
}

TEST_F(WindowStateFileTest, AWriteMakesTheFolderAndReadsBack)
{
    const RememberedPlaces places { RememberedFrame { -720, 0, 712, 520 }, std::nullopt };
    const std::filesystem::path folder = m_folder / "state" / "keldra";
    EXPECT_EQ(writeWindowState(folder, places), std::nullopt);
    const WindowStateRead found = readWindowState(folder);
    EXPECT_EQ(found.places, places);
    EXPECT_EQ(found.warning, "");
#ifndef _WIN32
    // The owner may read and write, and nobody else may do anything. The mask leaves out bits
    // beyond the ordinary rights.
    EXPECT_EQ(std::filesystem::status(folder / "windows.txt").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

TEST_F(WindowStateFileTest, AFileThatCantBeReadIsSetAsideUnderAFreeNameNeverDeleted)
{
    const std::string hostile = "keldra tool windows 1\nlog 1 2 3 4\nlog 1 2 3 4\n";
    write("windows.txt", hostile);
    // Takes the first name for setting aside, so the file has to go to the one ending in -2.
    write("windows.txt.unreadable", "an earlier one");
    const WindowStateRead found = readWindowState(m_folder);
    EXPECT_EQ(found.places, RememberedPlaces {});
    // The file has been moved away, so a later write covers nothing.
    EXPECT_TRUE(found.writable);
    EXPECT_EQ(found.warning,
        "keldra: the tool windows' places in " + (m_folder / "windows.txt").string()
            + " were set aside as windows.txt.unreadable-2, as they can't be read (line 3: the log is given "
              "twice)");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "windows.txt"));
    EXPECT_EQ(read("windows.txt.unreadable-2"), hostile);
    EXPECT_EQ(read("windows.txt.unreadable"), "an earlier one");
    // The next start finds none, and the next write a free name.
    EXPECT_EQ(readWindowState(m_folder).warning, "");
    EXPECT_EQ(writeWindowState(m_folder, {}), std::nullopt);
    EXPECT_EQ(read("windows.txt"), "keldra tool windows 1\n");
}

#ifndef _WIN32
// A file that can't be read nor set aside (the folder is not the player's to change) stays as it is,
// and this run writes nothing over it.
TEST_F(WindowStateFileTest, AFileInAFolderThatCantBeChangedIsLeftAloneAndNotWrittenOver)
{
    // Put into the warning as it is, this line break would split it in two; it has to show as a
    // backslash and an n.
    const std::filesystem::path folder = m_folder / "line\nbreak";
    std::filesystem::create_directories(folder);
    write("line\nbreak/windows.txt", "not ours\n");
    // Renaming a file needs the right to write to its folder, which nobody has now: the file can
    // be read but not set aside.
    std::filesystem::permissions(folder,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
            | std::filesystem::perms::group_read | std::filesystem::perms::group_exec
            | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // Root passes over these rights, so the read runs as an ordinary user. If the places count as
    // writable, that word comes back instead of the warning and fails the searches below.
    const std::string warning = test::asOrdinaryUser([&folder] {
        const WindowStateRead found = readWindowState(folder);
        return found.writable ? std::string("writable") : found.warning;
    });
    // TearDown couldn't empty the folder without this.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(read("line\nbreak/windows.txt"), "not ours\n");
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    EXPECT_NE(warning.find("line\\nbreak"), std::string::npos) << warning;
    EXPECT_NE(
        warning.find("(line 1: not a file of Keldra's tool windows) nor set aside, so they are not kept"),
        std::string::npos)
        << warning;
}
#endif

TEST_F(WindowStateFileTest, AFolderOrAnOversizedFileInItsPlaceIsSetAsideToo)
{
    // The folder is not empty, to show that it is moved with what it holds.
    std::filesystem::create_directories(m_folder / "windows.txt" / "inside");
    WindowStateRead found = readWindowState(m_folder);
    EXPECT_NE(
        found.warning.find("set aside as windows.txt.unreadable, as they can't be read (not a regular file)"),
        std::string::npos)
        << found.warning;
    EXPECT_TRUE(std::filesystem::exists(m_folder / "windows.txt.unreadable" / "inside"));

    // One byte over the limit. The folder took the name without a number, so this file gets -2, at
    // its full length.
    write("windows.txt", std::string(maxWindowStateBytes + 1, '\n'));
    found = readWindowState(m_folder);
    EXPECT_NE(found.warning.find("set aside as windows.txt.unreadable-2"), std::string::npos)
        << found.warning;
    EXPECT_EQ(found.warning.find('\n'), std::string::npos);
    EXPECT_EQ(read("windows.txt.unreadable-2").size(), maxWindowStateBytes + 1);
}

} // namespace
} // namespace keldra
