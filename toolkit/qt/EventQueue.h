// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <chrono>
#include <deque>
#include <optional>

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
    // stays in Qt's queues, in its order, and is delivered after the pause. A pause that follows
    // the previous one at once (only a sound started in between) is counted from that pause's
    // deadline, not from its late return, so the cues of a roll keep their spacing without drift.
    void pause(int pauseMs);

private:
    using Clock = std::chrono::steady_clock;

    std::deque<Event> m_events;
    std::optional<Clock::time_point> m_lastPauseDeadline;
    Clock::time_point m_lastPauseReturn;
    QEventLoop* m_waitingLoop = nullptr;
};

} // namespace keldra
