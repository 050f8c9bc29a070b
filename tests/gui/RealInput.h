// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// Xlib's display connection, as <X11/Xlib.h> names it.
struct _XDisplay;

namespace keldra::test {

enum class Key { Tab, ShiftTab, Space, Down, Digit7, AltF4, CtrlD };

// Input that goes through the X server exactly as a user's would (XTest), on a display connection
// of its own, so it can be used from another thread while the toolkit blocks the main one.
class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // False when there is no display or the server lacks the XTest extension.
    bool isAvailable() const { return m_display != nullptr; }

    void click(QPoint globalPosition);
    void press(Key);
    // What a window manager sends when the user clicks the close box or picks Close from the
    // system menu.
    void requestClose(unsigned long window);
    // Returns once the server has processed everything sent so far.
    void sync();

private:
    _XDisplay* m_display = nullptr;
};

// A script of real input steps, each at its own offset from the start, played on a thread.
class TimedInput {
public:
    using Step = std::function<void(RealInput&)>;

    void at(std::chrono::milliseconds offset, Step step) { m_steps.push_back({ offset, std::move(step) }); }
    void start();
    void join();
    ~TimedInput() { join(); }

private:
    struct TimedStep {
        std::chrono::milliseconds offset;
        Step step;
    };
    std::vector<TimedStep> m_steps;
    std::thread m_thread;
};

// True when the test display accepts XTest input.
bool realInputAvailable();

} // namespace keldra::test
