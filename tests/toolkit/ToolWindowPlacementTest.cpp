// SPDX-License-Identifier: MIT
#include "toolkit/ToolWindowPlacement.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace keldra {

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

namespace {

// Frames as a window manager draws them: 4 pixels round, a title bar of 26.
constexpr Size frameExtra { 8, 30 };

constexpr Size framed(Size client)
{
    return { client.width + frameExtra.width, client.height + frameExtra.height };
}

// The game window's frame where the program opens it: its client area centred, rounded down.
Rect windowOn(const Rect& screen)
{
    const Size frame = framed({ 640, 480 });
    return { screen.x + (screen.width - 640) / 2, screen.y + (screen.height - 480) / 2, frame.width,
        frame.height };
}

// The tool windows' frames as the Qt side asks for them: the Log as wide as its columns with room
// for units in the Attack column, at least as wide as its columns with none; the Roster as designed,
// at least as its buttons need; the odds panel and the dialogs as their contents make them.
constexpr Size oddsPanel = framed({ 260, 340 });
constexpr Size logWanted = framed({ 629, 600 });
constexpr Size logSmallest = framed({ 543, 221 });
constexpr Size rosterWanted = framed({ 340, 460 });
constexpr Size rosterSmallest = framed({ 219, 273 });
constexpr Size diceDialog = framed({ 320, 170 });
constexpr Size saltDialog = framed({ 560, 190 });

bool inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool onAScreen(const Rect& frame, std::span<const Rect> screens)
{
    for (const Rect& screen : screens) {
        if (inside(frame, screen))
            return true;
    }
    return false;
}

enum class Shown { Odds, Log, Roster };

// The frames of the tool windows shown, in the order the toolkit places them: the odds panel keeps
// its place beside the window, the Log keeps clear of it, the Roster of both, and a dialog of all.
struct Layout {
    std::optional<Rect> odds;
    std::optional<Rect> log;
    std::optional<Rect> roster;
    Rect dice;
    std::optional<Rect> salt;

    std::vector<Rect> toolWindows() const
    {
        std::vector<Rect> shown;
        for (const std::optional<Rect>& frame : { odds, log, roster }) {
            if (frame)
                shown.push_back(*frame);
        }
        return shown;
    }
};

Layout layOut(std::span<const Rect> screens, const Rect& window, std::initializer_list<Shown> shown)
{
    const auto isShown
        = [&shown](Shown which) { return std::find(shown.begin(), shown.end(), which) != shown.end(); };
    Layout layout;
    if (isShown(Shown::Odds))
        layout.odds = placeToolWindow({ screens, window, {} }, oddsPanel);
    if (isShown(Shown::Log)) {
        const std::vector<Rect> taken = layout.toolWindows();
        layout.log = placeToolWindow({ screens, window, taken }, logWanted, logSmallest);
    }
    if (isShown(Shown::Roster)) {
        const std::vector<Rect> taken = layout.toolWindows();
        layout.roster = placeToolWindow({ screens, window, taken }, rosterWanted, rosterSmallest);
    }
    const std::vector<Rect> taken = layout.toolWindows();
    layout.dice = placeToolWindow({ screens, window, taken }, diceDialog);
    if (layout.log) {
        std::vector<Rect> others { window };
        for (const std::optional<Rect>& frame : { layout.odds, layout.roster }) {
            if (frame)
                others.push_back(*frame);
        }
        layout.salt = placeToolWindow({ screens, *layout.log, others }, saltDialog);
    }
    return layout;
}

const Rect screen1024 { 0, 0, 1024, 768 };
const Rect screen1280 { 0, 0, 1280, 1024 };
const Rect screen1366 { 0, 0, 1366, 768 };
const Rect screen1920 { 0, 0, 1920, 1080 };
// A panel at the top of the screen takes 32 pixels, which the screen's free area leaves out.
const Rect screen1920Panel { 0, 32, 1920, 1048 };
// Two screens side by side, the second one smaller and lower, with the window at the first one's right edge.
const std::array twoScreens { Rect { 0, 0, 1920, 1080 }, Rect { 1920, 200, 1280, 1024 } };

struct Desk {
    const char* name;
    std::vector<Rect> screens;
    Rect window;
    // Whether every tool window and dialog is clear of the window: where the screen has room.
    bool roomForAll;
};

const std::vector<Desk> desks {
    { "1024x768", { screen1024 }, windowOn(screen1024), false },
    { "1280x1024", { screen1280 }, windowOn(screen1280), true },
    { "1366x768", { screen1366 }, windowOn(screen1366), false },
    { "1920x1080", { screen1920 }, windowOn(screen1920), true },
    { "1920x1080 under a panel", { screen1920Panel }, windowOn(screen1920Panel), true },
    { "two screens, the window at the first one's right edge", { twoScreens.begin(), twoScreens.end() },
        { 1920 - 660, 300, 648, 510 }, true },
    { "two screens, the window on the second", { twoScreens.begin(), twoScreens.end() },
        windowOn(twoScreens[1]), true },
};

// Ctrl+L, Ctrl+D, Ctrl+R and a roll with the player's own dice, on every desk: each tool window and
// dialog whole on a screen, title bar included, none over another, and clear of the window where the
// screen has room for them all.
TEST(ToolWindowPlacement, EveryToolWindowAndDialogOpensWholeAndOverNoOther)
{
    for (const Desk& desk : desks) {
        for (const auto& shown : { std::initializer_list<Shown> { Shown::Odds, Shown::Log, Shown::Roster },
                 std::initializer_list<Shown> { Shown::Log, Shown::Roster },
                 std::initializer_list<Shown> { Shown::Odds, Shown::Roster },
                 std::initializer_list<Shown> { Shown::Odds, Shown::Log } }) {
            const Layout layout = layOut(desk.screens, desk.window, shown);
            SCOPED_TRACE(testing::Message()
                << desk.name << ", " << shown.size() << " shown: the window at " << desk.window << ", odds "
                << layout.odds.value_or(Rect {}) << ", Log " << layout.log.value_or(Rect {}) << ", Roster "
                << layout.roster.value_or(Rect {}) << ", dice " << layout.dice << ", salt "
                << layout.salt.value_or(Rect {}));
            std::vector<Rect> frames = layout.toolWindows();
            frames.push_back(layout.dice);
            for (const Rect& frame : frames) {
                EXPECT_TRUE(onAScreen(frame, desk.screens)) << frame << " whole on a screen";
                if (desk.roomForAll) {
                    EXPECT_FALSE(overlaps(frame, desk.window)) << frame << " clear of the window";
                }
            }
            for (std::size_t one = 0; one < frames.size(); ++one) {
                for (std::size_t other = one + 1; other < frames.size(); ++other)
                    EXPECT_FALSE(overlaps(frames[one], frames[other]))
                        << frames[one] << " over " << frames[other];
            }
            if (layout.log) {
                EXPECT_GE(layout.log->width, logSmallest.width) << "the Log as wide as its columns";
                EXPECT_GE(layout.log->height, logSmallest.height);
            }
            if (layout.roster) {
                EXPECT_GE(layout.roster->width, rosterSmallest.width) << "every button of the Roster shown";
                EXPECT_GE(layout.roster->height, rosterSmallest.height);
            }
            if (layout.salt) {
                EXPECT_TRUE(onAScreen(*layout.salt, desk.screens)) << "the salt dialog whole on a screen";
                for (const Rect& other : layout.toolWindows()) {
                    if (other != *layout.log) {
                        EXPECT_FALSE(overlaps(*layout.salt, other)) << "the salt dialog over " << other;
                    }
                }
                if (desk.roomForAll) {
                    EXPECT_FALSE(overlaps(*layout.salt, desk.window))
                        << "the salt dialog clear of the window";
                }
            }
        }
    }
}

// The report's 1280x1024 with the Log, the odds panel and the Roster: the Roster stands beside the
// window, not over its title bar nor with its own above the screen, and the Log is as wide as its
// columns rather than 312 pixels beside the window.
TEST(ToolWindowPlacement, CtrlLCtrlDCtrlROnA1280x1024Screen)
{
    const std::array screens { screen1280 };
    const Rect window = windowOn(screen1280);
    const Layout layout = layOut(screens, window, { Shown::Odds, Shown::Log, Shown::Roster });
    ASSERT_TRUE(layout.odds && layout.log && layout.roster);
    EXPECT_EQ(*layout.odds, (Rect { 976, 272, oddsPanel.width, oddsPanel.height }))
        << "right, level with the window";
    EXPECT_EQ(*layout.log, (Rect { 320, 0, logWanted.width, 264 })) << "above, as wide as wanted";
    EXPECT_EQ(*layout.roster, (Rect { 0, 272, 312, rosterWanted.height })) << "left, made narrower";
    EXPECT_EQ(layout.dice, (Rect { 320, 790, diceDialog.width, diceDialog.height }))
        << "below the window: the right has no room for it beside the odds panel";
}

// At 1366x768 no side has room for the Roster beside the odds panel: it never lands on it.
TEST(ToolWindowPlacement, CtrlRBesideTheOddsPanelOnA1366x768Screen)
{
    const std::array screens { screen1366 };
    const Rect window = windowOn(screen1366);
    const Layout layout = layOut(screens, window, { Shown::Odds, Shown::Roster });
    ASSERT_TRUE(layout.odds && layout.roster);
    EXPECT_FALSE(overlaps(*layout.roster, *layout.odds)) << *layout.roster << " over " << *layout.odds;
    EXPECT_FALSE(overlaps(*layout.roster, window));
    EXPECT_TRUE(inside(*layout.roster, screen1366));
}

// What already worked stays: the odds panel right of the window where the screen has room, else left,
// else below, level with the window and moved up or in to stay on the screen; the Log on a side the
// panel leaves free; a dialog just past a tool window on the first side with room.
TEST(ToolWindowPlacement, BesideTheWindowRightThenLeftThenBelow)
{
    struct Case {
        const char* name;
        Rect window;
        std::vector<Rect> taken;
        Size wanted;
        Size smallest;
        Rect expected;
    };
    const std::array screens { screen1920 };
    const Rect centred { 637, 286, 646, 508 };
    for (const Case& c : {
             Case { "alone: right, top edges level", centred, {}, { 300, 400 }, { 300, 400 },
                 { 1291, 286, 300, 400 } },
             Case { "at the right edge: left", { 1200, 286, 646, 508 }, {}, { 300, 400 }, { 300, 400 },
                 { 892, 286, 300, 400 } },
             Case { "neither side has room: below", { 100, 100, 1720, 508 }, {}, { 300, 400 }, { 300, 400 },
                 { 100, 616, 300, 400 } },
             Case { "low on the screen: moved up to stay on it", { 100, 700, 646, 300 }, {}, { 500, 600 },
                 { 500, 600 }, { 754, 480, 500, 600 } },
             Case { "the odds panel on the right: the Log left", centred, { { 1291, 286, 300, 400 } },
                 { 500, 600 }, { 300, 260 }, { 129, 286, 500, 600 } },
             Case { "the odds panel right and the Log left: the Roster below the odds panel", centred,
                 { { 1291, 286, 300, 400 }, { 129, 286, 500, 600 } }, { 340, 460 }, { 300, 300 },
                 { 1291, 694, 340, 386 } },
             Case { "a dialog: below the odds panel, still right of the window", { 320, 200, 646, 508 },
                 { { 974, 200, 250, 300 } }, { 200, 160 }, { 200, 160 }, { 974, 508, 200, 160 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeToolWindow({ screens, c.window, c.taken }, c.wanted, c.smallest), c.expected);
    }
    const std::array narrow { screen1280 };
    const Size odds { 300, 400 };
    for (const Case& c : {
             Case { "the odds panel centred: right", { 320, 272, 646, 508 }, {}, odds, odds,
                 { 974, 272, 300, 400 } },
             Case { "exactly room on the right", { 326, 272, 646, 508 }, {}, odds, odds,
                 { 980, 272, 300, 400 } },
             Case { "one pixel short on the right: left", { 327, 272, 646, 508 }, {}, odds, odds,
                 { 19, 272, 300, 400 } },
             Case { "no room either side: below", { 200, 100, 900, 500 }, {}, odds, odds,
                 { 200, 608, 300, 400 } },
             Case { "low on the screen: moved up", { 100, 800, 646, 508 }, {}, odds, odds,
                 { 754, 624, 300, 400 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeToolWindow({ narrow, c.window, c.taken }, c.wanted, c.smallest), c.expected);
    }
}

// No room clear of the window: the frame stays whole on the screen and clear of the tool windows, over
// the window's lower part rather than its title bar.
TEST(ToolWindowPlacement, WithoutRoomItCoversTheWindowsLowerPartNotItsTitleBar)
{
    const std::array screens { screen1024 };
    const Rect window = windowOn(screen1024);
    const std::array taken { Rect { 840, 144, 184, 300 } };
    const Rect placed = placeToolWindow({ screens, window, taken }, logWanted, logSmallest);
    EXPECT_TRUE(inside(placed, screen1024)) << placed;
    EXPECT_FALSE(overlaps(placed, taken[0])) << placed;
    EXPECT_GT(placed.y, window.y) << placed;
    EXPECT_EQ(placed.y + placed.height, 768) << placed;
}

} // namespace
} // namespace keldra
