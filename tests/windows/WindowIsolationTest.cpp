// SPDX-License-Identifier: MIT
#include "WindowTestSupport.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <array>
#include <functional>

namespace keldra {
namespace {

// A press in one window changes nothing in the two others.
TEST(WindowIsolationTest, AHandlerChangesOnlyItsOwnWindow)
{
    // A press takes the toolkit as a parameter because the table is set up before any toolkit
    // exists; the loop below builds one for each row and hands it in. `window` names the one
    // window whose state has to differ after the press.
    struct Row {
        const char* name;
        WindowId window;
        std::function<void(FakeToolkit&)> press;
    };
    const Row rows[] {
        { "gunnery roll", WindowId::Surface,
            [](FakeToolkit& fake) {
                // Dice are queued before the handler runs, since the roll takes its draws during
                // that call.
                fake.queueDice({ 6, 1, 1, 1, 1, 1 });
                rollSurfaceAttack(fake);
            } },
        { "torpedo roll", WindowId::Surface,
            [](FakeToolkit& fake) {
                // Two handlers run in this row, the mode switch and then the roll. The windows are
                // compared only after the whole press, so the row checks their joint effect.
                fake.userChooseOption(id(53));
                selectTorpedoMode(fake);
                fake.queueDice({ 6, 1, 6, 1, 6 });
                rollSurfaceAttack(fake);
            } },
        { "Long Lance", WindowId::Surface,
            [](FakeToolkit& fake) {
                fake.userToggle(id(31));
                refillTorpedoRange(fake);
            } },
        { "air-to-air roll", WindowId::Air,
            [](FakeToolkit& fake) {
                fake.queueDice({ 6, 1, 1, 1, 1, 1 });
                rollAirAttack(fake);
            } },
        { "air-to-surface mode and roll", WindowId::Air,
            [](FakeToolkit& fake) {
                fake.userChooseOption(id(126));
                selectAirToSurfaceMode(fake);
                fake.userSelect(id(110), 1);
                applyWeaponType(fake);
                fake.queueDice({ 6, 1, 6, 1, 6, 6, 1 });
                rollAirAttack(fake);
            } },
        { "anti-aircraft mode and battery", WindowId::Air,
            [](FakeToolkit& fake) {
                // The option is chosen before its handler is called, and the battery inputs are
                // set before `keepBatteryAltitude`, so that each handler finds its controls as a
                // user would have left them.
                fake.userChooseOption(id(125));
                selectAntiAircraftMode(fake);
                fake.userSelect(id(105), 2);
                fake.userSelect(id(98), 1);
                keepBatteryAltitude(fake);
            } },
        { "anti-submarine roll", WindowId::Misc,
            [](FakeToolkit& fake) {
                fake.userSelect(id(152), 6);
                fake.queueDice({ 6, 1, 1 });
                rollMiscAttack(fake);
            } },
        { "multiple attacks", WindowId::Misc,
            [](FakeToolkit& fake) {
                fake.userSelect(id(161), 7);
                combineMultipleAttacks(fake);
            } },
    };
    // A window added to `WindowId` is compared only once it is listed here too.
    constexpr std::array allWindows { WindowId::Surface, WindowId::Air, WindowId::Misc };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so a press starts from the start-up state and can't be affected
        // by the rows before it.
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        // `ControlValues` leaves out whether a control is enabled, so the set of enabled controls
        // is kept beside it. A press that only enabled a control in another window would still
        // make the pairs differ.
        std::map<WindowId, std::pair<WindowValues, std::set<int>>> before;
        for (const auto window : allWindows)
            before[window] = { valuesOf(fake, window), enabledControls(fake, window) };

        row.press(fake);

        for (const auto window : allWindows) {
            // With the trace above, a failure names both the row and the window: "torpedo roll"
            // with 2 means that the torpedo press changed the Air window.
            SCOPED_TRACE(toInt(window));
            const std::pair after { valuesOf(fake, window), enabledControls(fake, window) };
            // The window's own state must differ, because a press that did nothing would pass the
            // comparisons of the other two windows without proving anything.
            if (window == row.window)
                EXPECT_NE(after, before[window]) << "the press shows in its own window";
            else
                EXPECT_EQ(after, before[window]);
        }
    }
}

} // namespace
} // namespace keldra
