// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <QObject>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QEventLoop;

namespace keldra {

// The one queue of what the user did, in the order it was done. Control signals, close requests
// and the commands (shortcuts, context-menu entries) of every window feed it; the program takes
// from it one event at a time.
//
// A handler runs to its end, pauses included, before the next input touches any control. So user
// input (mouse, keys, wheel, a window manager's close request) that reaches a window while the
// program is busy (a handler or a pause running, an event waiting to be taken, or earlier input
// still held) is held here in arrival order instead of reaching the widgets. Each wait for an
// event that finds the queue empty applies the oldest held input, and only once that has been
// handled the next: every handler reads the controls as they were when its input was given, and a
// click on a control that an earlier click enables finds it enabled. Input that arrives while the
// program waits with nothing held goes to the widgets at once.
//
// A menu or dialog the program waits on gets its input whatever is held: a modal dialog, and the
// lists and menus that open over it, take the keys and clicks given to them at once. Menus of the
// windows themselves open without waiting (`QMenu::popup`, never `exec`): their input is the
// windows' own, held and applied in its turn like any other, so a menu opened by held input takes
// the keys given after the click that opened it.
class EventQueue final : public QObject {
public:
    EventQueue();
    ~EventQueue() override;
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Called from Qt signal and event handlers, so it must never throw.
    void push(Event) noexcept;
    // An event the user asked for outside the controls: a shortcut or a context-menu entry. Qt acts
    // on a shortcut as soon as its key arrives, ahead of input still held then; so while the
    // program is busy the command is held with that input, in arrival order, and becomes its event
    // in its turn, as a click would.
    void pushCommand(Event) noexcept;
    // Work of a window that its input asks for but that must wait for the events before it to be
    // taken: the Log's row menu opens only once the program has taken the selection that the same
    // right click made. Run at once when nothing waits; raised by input being applied, it comes
    // right after that input, ahead of the input held behind it. The work must not wait itself.
    void runInTurn(std::function<void()>) noexcept;
    bool isEmpty() const { return m_events.empty(); }
    std::size_t heldInputCount() const { return m_heldInput.size(); }

    // Applies held input one event at a time until an event is queued; with none held, runs Qt's
    // event loop, asleep between events, until one is. Hands out the oldest.
    Event waitForEvent();

    // Blocks for `pauseMs` while windows keep painting; input given meanwhile is held. A pause that
    // follows the previous one at once (only a sound started in between) is counted from that
    // pause's deadline, not from its late return, so the cues of a roll keep their spacing
    // without drift.
    void pause(int pauseMs);

protected:
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    using Clock = std::chrono::steady_clock;

    class HeldInput;

    // Installs the filter that holds input, once the application exists.
    void watchInput();
    bool programIsBusy() const;
    void applyOldestHeldInput();

    std::deque<Event> m_events;
    std::deque<std::unique_ptr<HeldInput>> m_heldInput;
    // Where work raised by the input being applied goes among the held input: after what that input
    // raised before it.
    std::size_t m_appliedWorkCount = 0;
    bool m_pausing = false;
    bool m_applying = false;
    bool m_watching = false;
    std::optional<Clock::time_point> m_lastPauseDeadline;
    Clock::time_point m_lastPauseReturn;
    QEventLoop* m_waitingLoop = nullptr;
};

} // namespace keldra
