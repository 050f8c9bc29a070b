// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "RealInput.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace keldra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr ControlId rollButton { 54 };
constexpr ControlId longLance { 31 };
constexpr ControlId missButton { 51 };
constexpr ControlId resultField { 59 };

constexpr std::array layout {
    ControlSpec {
        longLance, ControlKind::CheckBox, { 10, 10, 200, 20 }, "Long Lance [T93] Torpedo?", {}, {}, {} },
    ControlSpec { missButton, ControlKind::PushButton, { 10, 60, 150, 30 }, "Miscel Combat", {}, {}, {} },
    ControlSpec { rollButton, ControlKind::PushButton, { 10, 110, 150, 30 }, "ROLL THE ATTACK!", {}, {}, {} },
    ControlSpec { resultField, ControlKind::ResultField, { 10, 160, 60, 30 }, {}, {}, {}, {} },
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class PauseTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        openHiddenWindow(WindowId::Misc);
        createControls(WindowId::Surface, layout);
        settle();
    }

    static QPoint clickPointOf(ControlId id)
    {
        QWidget* widget = controlWidget(id);
        // Near the left end: a check box or option button takes clicks only on its mark and
        // caption, and a short caption in a wide box leaves the middle empty.
        return widget->mapToGlobal(QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }

    // Stands in for a hung wait: if nothing comes within the time, a close of window 3 does.
    static void armWatchdog(std::chrono::milliseconds limit)
    {
        QTimer::singleShot(
            limit, windowWidget(WindowId::Misc), [] { windowWidget(WindowId::Misc)->close(); });
    }

    static Event controlEvent(ControlId id) { return { Event::Kind::Control, id, WindowId::Surface }; }
};

TEST_F(PauseTest, BlocksForAtLeastItsTime)
{
    for (int pauseMs : { 0, 1, 60, 300 }) {
        SCOPED_TRACE(pauseMs);
        // A gap first, so the pause starts a timeline of its own rather than continuing the last.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        toolkit->pause(pauseMs);
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(pauseMs));
    }
}

// The cues of a roll pause one right after another. Each pause is counted from the deadline of
// the one before, so their lateness never adds up; none is cut short by more than a few
// milliseconds to catch up.
TEST_F(PauseTest, PausesInARowKeepTheirTotalWithoutShortchangingAny)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = Clock::now();
    for (int i = 0; i < 8; ++i) {
        const auto before = Clock::now();
        toolkit->pause(40);
        EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(40 - 5));
    }
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(8 * 40));
}

TEST_F(PauseTest, WhatWasSetBeforeItIsPaintedDuringIt)
{
    QWidget* field = controlWidget(resultField);
    PaintCounter paints;
    field->installEventFilter(&paints);
    toolkit->setText(resultField, "4");
    toolkit->pause(300);
    field->removeEventFilter(&paints);
    EXPECT_GE(paints.count, 1);
}

// The user clicks and closes while a roll pauses between its sounds. Nothing of that may run
// during the pause; afterwards all of it comes, in the order given, without the user having to
// move the mouse again to get it delivered.
TEST_F(PauseTest, InputGivenDuringAPauseIsHandledAfterItInOrder)
{
    if (!realInputAvailable())
        GTEST_SKIP() << "the display has no XTest extension";
    const unsigned long surfaceWindow = windowWidget(WindowId::Surface)->winId();
    TimedInput user;
    user.at(100ms, [point = clickPointOf(longLance)](RealInput& input) { input.click(point); });
    user.at(200ms, [point = clickPointOf(rollButton)](RealInput& input) { input.click(point); });
    user.at(300ms, [surfaceWindow](RealInput& input) { input.requestClose(surfaceWindow); });
    user.at(400ms, [point = clickPointOf(missButton)](RealInput& input) { input.click(point); });
    user.start();
    toolkit->pause(800);
    user.join();

    EXPECT_EQ(toolkit->checkState(longLance), CheckState::Unchecked) << "a click ran during the pause";
    armWatchdog(3s);
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(longLance));
    EXPECT_EQ(toolkit->checkState(longLance), CheckState::Checked);
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(rollButton));
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::Close, ControlId {}, WindowId::Surface }));
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(missButton));
}

// Qt acts on a shortcut as soon as its key arrives, before any input held at the time. The user
// presses the roll button again during a roll, then Ctrl+D, then ticks a box: the odds panel's
// toggle comes after the second roll and before the tick, as given.
TEST_F(PauseTest, AShortcutGivenDuringAPauseWaitsItsTurnBehindEarlierInput)
{
    if (!realInputAvailable())
        GTEST_SKIP() << "the display has no XTest extension";
    TimedInput user;
    user.at(100ms, [point = clickPointOf(rollButton)](RealInput& input) { input.click(point); });
    user.at(200ms, [](RealInput& input) { input.press(Key::CtrlD); });
    user.at(300ms, [point = clickPointOf(longLance)](RealInput& input) { input.click(point); });
    user.start();
    toolkit->pause(600);
    user.join();

    armWatchdog(3s);
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(rollButton));
    // The second roll's own pause: nothing given before may slip in during it.
    toolkit->pause(200);
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface }));
    EXPECT_EQ(toolkit->checkState(longLance), CheckState::Unchecked) << "the tick came before its turn";
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(longLance));
}

// A second press of the roll button during the roll is a second roll, after the first.
TEST_F(PauseTest, InputGivenDuringOnePauseWaitsThroughTheNextToo)
{
    if (!realInputAvailable())
        GTEST_SKIP() << "the display has no XTest extension";
    TimedInput user;
    user.at(100ms, [point = clickPointOf(rollButton)](RealInput& input) { input.click(point); });
    user.start();
    toolkit->pause(300);
    user.join();
    toolkit->setText(resultField, "2");
    toolkit->pause(200);
    armWatchdog(3s);
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(rollButton));
}

} // namespace
} // namespace keldra::test
