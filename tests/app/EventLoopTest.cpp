// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "toolkit/fake/FakeToolkit.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

Event press(int id)
{
    return { Event::Kind::Control, ControlId { static_cast<std::int16_t>(id) }, WindowId {} };
}

Visibility visibilityOf(const FakeToolkit& toolkit, WindowId window)
{
    return toolkit.window(window).visibility;
}

TEST(EventLoop, EverySwitchButtonShowsItsWindowAndHidesTheOtherTwo)
{
    struct Case {
        int button;
        WindowId shown;
    };
    for (auto [button, shown] :
        { Case { 50, WindowId::Air }, Case { 51, WindowId::Misc }, Case { 122, WindowId::Surface },
            Case { 123, WindowId::Misc }, Case { 177, WindowId::Surface }, Case { 178, WindowId::Air } }) {
        SCOPED_TRACE(button);
        FakeToolkit toolkit;
        // Start from a window other than the target, so every case changes something.
        toolkit.queueEvent(press(shown == WindowId::Air ? 51 : 50));
        toolkit.queueEvent(press(button));
        runProgram(toolkit);
        for (auto window : { WindowId::Surface, WindowId::Air, WindowId::Misc })
            EXPECT_EQ(
                visibilityOf(toolkit, window), window == shown ? Visibility::Shown : Visibility::Hidden);
    }
}

TEST(EventLoop, ACloseOfAnyWindowEndsTheLoopAndLaterEventsAreNotHandled)
{
    for (auto closed : { WindowId::Surface, WindowId::Air, WindowId::Misc }) {
        SCOPED_TRACE(toInt(closed));
        FakeToolkit toolkit;
        toolkit.queueEvent(press(50));
        toolkit.queueClose(closed);
        toolkit.queueEvent(press(122));
        EXPECT_EQ(runProgram(toolkit), 0);
        EXPECT_EQ(visibilityOf(toolkit, WindowId::Air), Visibility::Shown);
        EXPECT_TRUE(toolkit.isShutDown());
    }
}

TEST(EventLoop, ControlsWithoutAHandlerAndOtherEventsChangeNothing)
{
    FakeToolkit quiet;
    runProgram(quiet);

    FakeToolkit toolkit;
    toolkit.queueEvent(press(3)); // a range list: read only by a roll
    toolkit.queueEvent(press(60)); // a picture
    toolkit.queueEvent(press(175)); // a number no control carries
    toolkit.queueEvent({ Event::Kind::Other, ControlId {}, WindowId {} });
    runProgram(toolkit);
    EXPECT_EQ(toolkit.callLog(), quiet.callLog());
}

TEST(EventLoop, TwoPressesOfARollButtonGiveTwoWholeRollsOneAfterTheOther)
{
    FakeToolkit toolkit;
    toolkit.queueEvent(press(171));
    toolkit.queueEvent(press(171));
    // Two anti-submarine rolls that are never detected: two dice each, nothing else drawn.
    toolkit.queueDice({ 1, 6, 1, 6 });
    runProgram(toolkit);
    EXPECT_EQ(toolkit.drawsMade(), 4);
    EXPECT_EQ(toolkit.nowMs(), 1200); // one 600 ms sonar cue per roll
    EXPECT_EQ(toolkit.pauses(), (std::vector<int> { 600, 600 }));
}

} // namespace
} // namespace keldra
