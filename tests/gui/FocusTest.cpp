// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "RealInput.h"

#include <QApplication>

#include <array>
#include <string_view>
#include <vector>

namespace keldra::test {
namespace {

// Checks where the keyboard focus goes as Tab, Shift+Tab and Space arrive through the X server.
// The fixture creates one window of mixed controls, checks the middle option button and disables
// two controls. Tests press a key, then process events until the focus has moved, because the key
// takes effect some time after it is sent. The focus is read back as a plain number, the control's
// id or 0 for the window. Showing the window again is how a test returns to the state where no
// control has the focus.
constexpr std::array<std::string_view, 3> someItems { "0", "1", "2" };

// Ids come in as int to keep the layout short, and the cast is needed because braces refuse a
// narrowing conversion. Only a combo box gets items. The spec refers to someItems without copying
// it, so that array must outlive the layout.
constexpr ControlSpec controlSpec(int id, ControlKind kind, int x, int y)
{
    return ControlSpec { ControlId { static_cast<std::int16_t>(id) }, kind, { x, y, 120, 24 }, "caption",
        kind == ControlKind::ComboBox ? std::span<const std::string_view>(someItems)
                                      : std::span<const std::string_view>(),
        {}, {} };
}

// Every kind of control, with option buttons in one group (the middle one checked, so Qt's own
// chain would visit only it), a disabled one of several kinds, and labels and pictures between.
constexpr std::array focusLayout {
    controlSpec(1, ControlKind::Label, 10, 10),
    controlSpec(2, ControlKind::ComboBox, 10, 40),
    controlSpec(3, ControlKind::CheckBox, 10, 70),
    controlSpec(4, ControlKind::OptionButton, 10, 100),
    controlSpec(5, ControlKind::OptionButton, 10, 130),
    controlSpec(6, ControlKind::OptionButton, 10, 160),
    controlSpec(7, ControlKind::PushButton, 10, 190),
    controlSpec(8, ControlKind::Picture, 10, 220),
    controlSpec(9, ControlKind::ResultField, 10, 290),
    controlSpec(10, ControlKind::PushButton, 10, 320),
    controlSpec(11, ControlKind::Label, 10, 350),
    controlSpec(12, ControlKind::CheckBox, 10, 380),
};
// 6 ends the run of option buttons and 12 is the last control created, so Tab from 10 has to pass
// a label and a disabled check box before it wraps to 2.
constexpr std::array disabledControls { ControlId { 6 }, ControlId { 12 } };

class FocusTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Skipping inside SetUp also keeps the test body from running, so the tests need no check
        // of their own.
        if (!realInputAvailable())
            GTEST_SKIP() << "the display has no XTest extension";
        openShownWindow(WindowId::Surface);
        createControls(WindowId::Surface, focusLayout);
        toolkit->setCheckState(ControlId { 5 }, CheckState::Checked);
        for (ControlId id : disabledControls)
            toolkit->setEnabled(id, Enablement::Disabled);
    }

    // The ControlId of the focused control, 0 for the window itself, -1 for anything else.
    static int focusedControl()
    {
        // Null when no widget of the application has the focus, which can happen for a moment
        // while windows are switched.
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr)
            return -1;
        if (focused->isWindow())
            return 0;
        const QString name = focused->objectName();
        // The prefix is seven characters long, so "control12" gives 12.
        return name.startsWith(QStringLiteral("control")) ? name.mid(7).toInt() : -1;
    }

    // Presses the key through the X server and waits for the focus to settle on `expected`.
    int pressAndWaitFor(Key key, int expected)
    {
        input.press(key);
        // A timeout is not reported here. The caller gets the control that really has the focus,
        // so a failed comparison shows where it went.
        processEventsUntil([expected] { return focusedControl() == expected; }, 2000);
        return focusedControl();
    }

    // Presses Tab until `control` has the focus; false if it never gets it.
    bool tabTo(int control)
    {
        // At most 13 presses for the 12 controls, so a control that Tab cannot reach ends the loop
        // instead of running it forever.
        for (std::size_t step = 0; step <= focusLayout.size() && focusedControl() != control; ++step) {
            const int before = focusedControl();
            input.press(Key::Tab);
            // Waits for any change before the next press, so that presses do not pile up and carry
            // the focus past the target.
            processEventsUntil([before] { return focusedControl() != before; }, 2000);
        }
        return focusedControl() == control;
    }

    RealInput input;
};

TEST_F(FocusTest, AtFirstTheWindowItselfHasTheFocus) { EXPECT_EQ(focusedControl(), 0); }

TEST_F(FocusTest, TabAndShiftTabVisitEnabledFocusableControlsInCreationOrderAndWrap)
{
    struct Case {
        const char* name;
        Key key;
        std::vector<int> visits;
    };
    // Labels 1 and 11, picture 8 and the disabled 6 and 12 are left out, while 4 and 5 are both
    // visited although they share a group. The last entry of each walk is the wrap to its start.
    const Case cases[] = {
        { "Tab", Key::Tab, { 2, 3, 4, 5, 7, 9, 10, 2 } },
        { "Shift+Tab", Key::ShiftTab, { 10, 9, 7, 5, 4, 3, 2, 10 } },
    };
    for (const Case& walk : cases) {
        SCOPED_TRACE(walk.name);
        // Back to "no control focused", as after a window switch.
        toolkit->setWindowVisibility(WindowId::Surface, Visibility::Shown);
        ASSERT_TRUE(processEventsUntil([] { return focusedControl() == 0; }));
        for (std::size_t step = 0; step < walk.visits.size(); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            EXPECT_EQ(pressAndWaitFor(walk.key, walk.visits[step]), walk.visits[step]);
        }
    }
}

TEST_F(FocusTest, AControlEnabledLaterJoinsTheOrderInItsCreationPlace)
{
    toolkit->setEnabled(ControlId { 6 }, Enablement::Enabled);
    for (int expected : { 2, 3, 4, 5, 6, 7 })
        EXPECT_EQ(pressAndWaitFor(Key::Tab, expected), expected);
}

TEST_F(FocusTest, AfterAWindowSwitchNoControlHasTheFocus)
{
    EXPECT_EQ(pressAndWaitFor(Key::Tab, 2), 2);
    // Going on to 3 makes the final Tab telling: it would reach 4 if the old place were kept, and
    // reaches 2 if it was dropped.
    EXPECT_EQ(pressAndWaitFor(Key::Tab, 3), 3);
    openHiddenWindow(WindowId::Air);
    toolkit->setWindowVisibility(WindowId::Surface, Visibility::Hidden);
    toolkit->setWindowVisibility(WindowId::Air, Visibility::Shown);
    ASSERT_TRUE(waitUntilActive(WindowId::Air));
    EXPECT_EQ(focusedControl(), 0);

    // The way back shows the new window before hiding the old one, the reverse of the way out, so
    // both orders are covered.
    toolkit->setWindowVisibility(WindowId::Surface, Visibility::Shown);
    toolkit->setWindowVisibility(WindowId::Air, Visibility::Hidden);
    ASSERT_TRUE(waitUntilActive(WindowId::Surface));
    // Leaves time for a focus that is restored late to show itself before the check.
    settle(50);
    EXPECT_EQ(focusedControl(), 0);
    EXPECT_EQ(pressAndWaitFor(Key::Tab, 2), 2) << "Tab starts again from the first control";
}

TEST_F(FocusTest, SpaceOnAFocusedControlActsAsAClick)
{
    struct Case {
        const char* name;
        int control;
        CheckState checkAfter;
    };
    // The cases run in one window, and a push button counts as unchecked even after it is pressed.
    const Case cases[] = {
        { "check box toggles", 3, CheckState::Checked },
        { "option button is selected", 4, CheckState::Checked },
        { "push button is pressed", 7, CheckState::Unchecked },
    };
    for (const Case& click : cases) {
        SCOPED_TRACE(click.name);
        toolkit->setWindowVisibility(WindowId::Surface, Visibility::Shown);
        ASSERT_TRUE(processEventsUntil([] { return focusedControl() == 0; }));
        ASSERT_TRUE(tabTo(click.control));
        input.press(Key::Space);
        const ControlId id { static_cast<std::int16_t>(click.control) };
        EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::Control, id, WindowId::Surface }));
        EXPECT_EQ(toolkit->checkState(id), click.checkAfter);
    }
    // Button 5 was checked in SetUp and lost its mark to 4. The last case also tabs across 5 on
    // its way to 7, so focus alone must not choose an option.
    EXPECT_EQ(toolkit->checkState(ControlId { 5 }), CheckState::Unchecked) << "the group's choice moved";
}

} // namespace
} // namespace keldra::test
