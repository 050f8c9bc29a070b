// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "RealInput.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>

namespace keldra::test {
namespace {

using WindowTest = GuiTest;

TEST_F(WindowTest, OpensAFixedClientAreaWithItsFrameCornerAtThePosition)
{
    struct Case {
        const char* name;
        Point framePosition;
    };
    // A screen smaller than the window gives a negative position, used as it is.
    constexpr Case cases[] = { { "on screen", { 320, 272 } }, { "partly off screen", { -40, -25 } } };
    for (const Case& placement : cases) {
        SCOPED_TRACE(placement.name);
        // Each round reopens the same window id, which is why the loop ends with a shutdown.
        openShownWindow(WindowId::Surface, placement.framePosition);
        QWidget* window = windowWidget(WindowId::Surface);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), QSize(640, 480));
        // An equal minimum and maximum is what fixes the size; checking the current size alone
        // would miss a window that can still be dragged larger.
        EXPECT_EQ(window->minimumSize(), QSize(640, 480)) << "the window can be resized";
        EXPECT_EQ(window->maximumSize(), QSize(640, 480)) << "the window can be resized";
        // frameGeometry includes the window manager's frame, unlike geometry, whose corner would
        // lie inside the frame by the border and title bar.
        EXPECT_EQ(
            window->frameGeometry().topLeft(), QPoint(placement.framePosition.x, placement.framePosition.y));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("MARDEK: KELDRA"));
        toolkit->shutdown();
    }
}

// What a window manager reads off the window decides its frame, so the check is on the X properties.
TEST_F(WindowTest, AsksTheWindowManagerForAFixedSizeAndATitleBarWithMenuAndCloseBoxOnly)
{
    // Motif hint bits, as window managers read them.
    constexpr unsigned long functionsGiven = 1;
    // These two bits belong to the first word of the property and say whether the second word
    // (functions) and the third (decorations) count. The constants below are bits of those words,
    // so 0x20 means close among the functions but minimize among the decorations.
    constexpr unsigned long decorationsGiven = 2;
    constexpr unsigned long closeFunction = 0x20;
    constexpr unsigned long minimizeFunction = 0x08;
    constexpr unsigned long maximizeFunction = 0x10;
    constexpr unsigned long titleDecoration = 0x08;
    constexpr unsigned long menuDecoration = 0x10;
    constexpr unsigned long minimizeDecoration = 0x20;
    constexpr unsigned long maximizeDecoration = 0x40;

    openShownWindow(WindowId::Surface, { 320, 272 });
    const auto window = static_cast<Window>(windowWidget(WindowId::Surface)->winId());
    // A connection of the test's own reads what the X server holds, the same data a window manager
    // gets, instead of asking Qt what it meant to set.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    XSizeHints sizeHints {};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, window, &sizeHints, &supplied));
    // The size fields have a meaning only when their flag is set, so the flags are checked along
    // with them.
    EXPECT_TRUE((sizeHints.flags & PMinSize) && (sizeHints.flags & PMaxSize));
    EXPECT_EQ(QSize(sizeHints.min_width, sizeHints.min_height), QSize(640, 480));
    EXPECT_EQ(QSize(sizeHints.max_width, sizeHints.max_height), QSize(640, 480));
    // North-west gravity makes the position that of the frame's corner.
    EXPECT_TRUE(sizeHints.flags & PWinGravity);
    EXPECT_EQ(sizeHints.win_gravity, NorthWestGravity);

    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Offset and length count 32-bit units: five of them cover flags, functions, decorations,
    // input mode and status.
    const int status = XGetWindowProperty(
        display, window, motifHints, 0, 5, False, AnyPropertyType, &type, &format, &count, &remaining, &data);
    ASSERT_EQ(status, Success);
    ASSERT_EQ(count, 5u);
    unsigned long hints[5] {};
    // Xlib returns 32-bit property items as an array of C longs, 8 bytes each on 64-bit Linux, so
    // reading them as 32-bit integers would pick up the wrong halves. Copying first lets the data
    // be freed before the checks.
    std::copy_n(reinterpret_cast<const unsigned long*>(data), 5, hints);
    XFree(data);
    XCloseDisplay(display);

    ASSERT_TRUE((hints[0] & functionsGiven) && (hints[0] & decorationsGiven));
    EXPECT_TRUE(hints[1] & closeFunction);
    EXPECT_FALSE(hints[1] & (minimizeFunction | maximizeFunction));
    EXPECT_TRUE((hints[2] & titleDecoration) && (hints[2] & menuDecoration));
    EXPECT_FALSE(hints[2] & (minimizeDecoration | maximizeDecoration));
}

TEST_F(WindowTest, EachWindowIsATopLevelWindowOfItsOwnAndOnlyTheShownOneIsVisible)
{
    openShownWindow(WindowId::Surface);
    openHiddenWindow(WindowId::Air);
    openHiddenWindow(WindowId::Misc);
    QWidget* surface = windowWidget(WindowId::Surface);
    QWidget* air = windowWidget(WindowId::Air);
    QWidget* misc = windowWidget(WindowId::Misc);
    ASSERT_TRUE(surface && air && misc);
    EXPECT_TRUE(surface->isWindow() && air->isWindow() && misc->isWindow());
    EXPECT_TRUE(surface->isVisible());
    EXPECT_FALSE(air->isVisible());
    EXPECT_FALSE(misc->isVisible());

    toolkit->setWindowVisibility(WindowId::Surface, Visibility::Hidden);
    toolkit->setWindowVisibility(WindowId::Air, Visibility::Shown);
    toolkit->setWindowVisibility(WindowId::Misc, Visibility::Hidden);
    // Showing a window goes through the X server and the window manager, so the state is waited
    // for before the checks that follow.
    EXPECT_TRUE(waitUntilActive(WindowId::Air));
    EXPECT_FALSE(surface->isVisible());
    EXPECT_NE(surface->winId(), air->winId());
    // The shown window is placed where it was opened, not wherever a hidden window drifts to.
    EXPECT_EQ(air->frameGeometry().topLeft(), QPoint(100, 80));
}

TEST_F(WindowTest, PrimaryScreenSizeIsTheSizeOfTheXScreen)
{
    // Asking Xlib directly gives a figure that doesn't come from the toolkit under test.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Size expected { DisplayWidth(display, DefaultScreen(display)),
        DisplayHeight(display, DefaultScreen(display)) };
    XCloseDisplay(display);
    EXPECT_EQ(toolkit->primaryScreenSize(), expected);
}

// The first way calls close() on the widget inside this process; the other two act from outside
// through RealInput, and so need the display's support.
enum class CloseWay { ToolkitCloseRequest, WindowManagerCloseBox, AltF4 };

struct CloseCase {
    // This becomes the last part of the test's name, so it must be unique and hold only letters
    // and digits (or underscores).
    const char* name;
    CloseWay way;
    WindowId shownWindow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CloseCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const CloseCase& closing, std::ostream* out) { *out << closing.name; }

class WindowCloseTest : public GuiTest, public testing::WithParamInterface<CloseCase> { };

// Closing whichever window is shown, by whatever means, is one Close event of that window; the
// window itself stays until the program ends.
TEST_P(WindowCloseTest, YieldsACloseEventOfThatWindow)
{
    const CloseCase& closing = GetParam();
    if (closing.way != CloseWay::ToolkitCloseRequest && !realInputAvailable())
        GTEST_SKIP() << "the display has no XTest extension";
    // All three windows are open in every case, one of them shown, so an event that names the
    // wrong window can be told apart.
    for (WindowId id : { WindowId::Surface, WindowId::Air, WindowId::Misc }) {
        if (id == closing.shownWindow)
            openShownWindow(id);
        else
            openHiddenWindow(id);
    }
    QWidget* window = windowWidget(closing.shownWindow);
    RealInput input;
    switch (closing.way) {
    case CloseWay::ToolkitCloseRequest:
        window->close();
        break;
    case CloseWay::WindowManagerCloseBox:
        input.requestClose(window->winId());
        break;
    case CloseWay::AltF4:
        input.press(Key::AltF4);
        break;
    }
    // The control is a default one, since closing concerns the window as a whole.
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::Close, ControlId {}, closing.shownWindow }));
    // Time for a delayed hide to take effect; checked at once, the window could still look
    // visible.
    settle(50);
    EXPECT_TRUE(window->isVisible());
}

// The close box is tried on all three windows, the other ways on fewer. In the names, Window1 is
// Surface, Window2 is Air and Window3 is Misc.
INSTANTIATE_TEST_SUITE_P(Ways, WindowCloseTest,
    testing::Values(CloseCase { "CloseRequestWindow1", CloseWay::ToolkitCloseRequest, WindowId::Surface },
        CloseCase { "CloseBoxWindow1", CloseWay::WindowManagerCloseBox, WindowId::Surface },
        CloseCase { "CloseBoxWindow2", CloseWay::WindowManagerCloseBox, WindowId::Air },
        CloseCase { "CloseBoxWindow3", CloseWay::WindowManagerCloseBox, WindowId::Misc },
        CloseCase { "AltF4Window1", CloseWay::AltF4, WindowId::Surface },
        CloseCase { "AltF4Window3", CloseWay::AltF4, WindowId::Misc }),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(WindowTest, MessageBoxIsModalWithOneOkButtonAndNeedsNoWindow)
{
    QString seenTitle;
    QString seenText;
    // Start values that can't pass: if the timer's function returns early, the checks at the end
    // fail.
    int buttonCount = -1;
    bool wasModal = false;
    // The box blocks the test like it blocks the program; a timer answers it.
    QTimer::singleShot(0, [&] {
        // The timer may fire before the box has become the active modal widget, so events are
        // processed until there is one.
        processEventsUntil([] { return QApplication::activeModalWidget() != nullptr; });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        buttonCount = static_cast<int>(box->buttons().size());
        wasModal = box->isModal();
        // The click comes last because it ends the box and lets messageBox return; everything must
        // have been read by then. The captured locals are still alive, as the call below is
        // blocked until this point.
        box->button(QMessageBox::Ok)->click();
    });
    toolkit->messageBox("Error", "Can't open DirectX 7 or no sound card is available");
    EXPECT_EQ(seenTitle, QStringLiteral("Error"));
    EXPECT_EQ(seenText, QStringLiteral("Can't open DirectX 7 or no sound card is available"));
    EXPECT_EQ(buttonCount, 1);
    EXPECT_TRUE(wasModal);
}

} // namespace
} // namespace keldra::test
