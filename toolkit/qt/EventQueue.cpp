// SPDX-License-Identifier: MIT
#include "toolkit/qt/EventQueue.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace keldra {

void EventQueue::push(Event event) noexcept
{
    try {
        m_events.push_back(event);
    } catch (...) {
        // Out of memory: losing one click is better than ending inside a Qt handler.
        return;
    }
    if (m_waitingLoop != nullptr)
        m_waitingLoop->quit();
}

Event EventQueue::waitForEvent()
{
    while (m_events.empty()) {
        // A real loop rather than processEvents: it also runs deleteLater(), which Qt's tooltips use.
        QEventLoop loop;
        m_waitingLoop = &loop;
        loop.exec();
        m_waitingLoop = nullptr;
    }
    const Event event = m_events.front();
    m_events.pop_front();
    return event;
}

void EventQueue::pause(int pauseMs)
{
    // Starting a sound takes well under a millisecond; a longer gap means the roll is over and
    // this pause begins a new timeline.
    constexpr auto chainGap = std::chrono::milliseconds(5);

    const Clock::time_point now = Clock::now();
    const bool followsLastPause = m_lastPauseDeadline && now - m_lastPauseReturn < chainGap;
    const auto length = std::chrono::milliseconds(std::max(pauseMs, 0));
    // Catching up on the last pause's lateness never shortens this one by more than the chain gap.
    const Clock::time_point deadline
        = followsLastPause ? std::max(*m_lastPauseDeadline + length, now + length - chainGap) : now + length;
    // Rounded up to whole milliseconds, Qt's unit: a pause ends at its deadline or just after it.
    const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    if (waitMs > 0) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % late; the pacing of a result must not stretch.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(waitMs));
        // Excluding user input defers it without dropping it; paint and timer events still run.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_lastPauseDeadline = deadline;
    m_lastPauseReturn = Clock::now();
    // The input held back above has already been read off the display connection, so on X11 no
    // new activity would wake the dispatcher for it: a click made during the pause would wait for
    // the next mouse move. Waking the dispatcher makes the next wait deliver it at once.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace keldra
