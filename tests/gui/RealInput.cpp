// SPDX-License-Identifier: MIT
#include "RealInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace keldra::test {

namespace {

// Turns clicks, key strokes and close requests into X protocol calls, and plays timed scripts of
// them on a worker thread. Each RealInput owns one display connection or none; with none, its
// input methods quietly do nothing. TimedInput's thread opens a RealInput of its own, so that
// connection is used and closed on that thread alone. Steps have to be added before start, which
// hands the thread a copy of them.
struct KeyStroke {
    KeySym modifier = NoSymbol;
    KeySym key = NoSymbol;
};

KeyStroke strokeOf(Key key)
{
    switch (key) {
    case Key::Tab:
        return { NoSymbol, XK_Tab };
    case Key::ShiftTab:
        return { XK_Shift_L, XK_Tab };
    case Key::Space:
        return { NoSymbol, XK_space };
    case Key::Down:
        return { NoSymbol, XK_Down };
    case Key::Digit7:
        return { NoSymbol, XK_7 };
    case Key::AltF4:
        return { XK_Alt_L, XK_F4 };
    case Key::CtrlD:
        return { XK_Control_L, XK_d };
    }
    return {};
}

} // namespace

RealInput::RealInput()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // A display without XTest is closed again, so a non-null m_display means both a connection and
    // the extension; the other methods rely on that.
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
}

RealInput::~RealInput()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

void RealInput::click(QPoint globalPosition)
{
    if (m_display == nullptr)
        return;
    // Button events carry no position: the press lands wherever the pointer is, so the motion must
    // come first. Screen -1 is the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, globalPosition.x(), globalPosition.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    // Xlib buffers requests, so without the flush the click could stay on this side.
    XFlush(m_display);
}

void RealInput::press(Key key)
{
    if (m_display == nullptr)
        return;
    const KeyStroke stroke = strokeOf(key);
    // Keycode 0 marks a stroke without a modifier. CtrlD goes out as Control down, d down, d up,
    // Control up.
    const KeyCode modifier = stroke.modifier != NoSymbol ? XKeysymToKeycode(m_display, stroke.modifier) : 0;
    const KeyCode code = XKeysymToKeycode(m_display, stroke.key);
    if (modifier != 0)
        XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (modifier != 0)
        XTestFakeKeyEvent(m_display, modifier, False, CurrentTime);
    XFlush(m_display);
}

void RealInput::requestClose(unsigned long window)
{
    if (m_display == nullptr)
        return;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void RealInput::sync()
{
    if (m_display != nullptr)
        XSync(m_display, False);
}

void TimedInput::start()
{
    m_thread = std::thread([steps = m_steps] {
        RealInput input;
        const auto begin = std::chrono::steady_clock::now();
        for (const TimedStep& step : steps) {
            // Offsets count from one common begin, so delays don't add up; a step whose time has
            // passed runs at once.
            std::this_thread::sleep_until(begin + step.offset);
            step.step(input);
            input.sync();
        }
    });
}

void TimedInput::join()
{
    // Also false after an earlier join, so the destructor may call this again.
    if (m_thread.joinable())
        m_thread.join();
}

bool realInputAvailable() { return RealInput().isAvailable(); }

} // namespace keldra::test
