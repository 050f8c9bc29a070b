// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <deque>

class QEventLoop;

namespace keldra {

// The one queue of what the user did, in the order it was done. Control signals and close requests
// of every window feed it; the program takes from it one event at a time.
class EventQueue {
public:
    // Called from Qt signal and event handlers, so it must never throw.
    void push(Event) noexcept;
    bool isEmpty() const { return m_events.empty(); }

    // Runs Qt's event loop, asleep between events, until an event is queued; hands out the oldest.
    Event waitForEvent();

    // Blocks for `pauseMs` while windows keep painting. User input (a close request included)
    // stays in Qt's queues, in its order, and is delivered after the pause.
    void pause(int pauseMs);

private:
    std::deque<Event> m_events;
    QEventLoop* m_waitingLoop = nullptr;
};

} // namespace keldra
