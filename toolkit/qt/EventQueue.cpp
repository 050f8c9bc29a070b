// SPDX-License-Identifier: MIT
#include "toolkit/qt/EventQueue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace keldra {

namespace {

// Command: a shortcut or a menu entry, held as the event it raises. Work: what a window does in its
// turn, held as the function that does it.
enum class InputKind { Pointer, Keyboard, Close, Command, Work, None };

InputKind inputKind(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return InputKind::Pointer;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        return InputKind::Keyboard;
    case QEvent::Close:
        return InputKind::Close;
    default:
        return InputKind::None;
    }
}

bool isPopup(const QWindow& window) { return window.type() == Qt::Popup || window.type() == Qt::ToolTip; }

bool standsOver(const QWindow& window, const QWindow& below)
{
    for (const QWindow* parent = window.transientParent(); parent != nullptr;
         parent = parent->transientParent()) {
        if (parent == &below)
            return true;
    }
    return false;
}

// A list or menu of `window` shown now, which Qt gives every key and click to, whichever window they
// reach.
bool popupShownOver(const QWindow& window)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&window](const QWindow* popup) {
        return popup->isVisible() && popup->type() == Qt::Popup && standsOver(*popup, window);
    });
}

// The modal window that keeps input from `window` now, if any: Qt drops the keys and clicks given to
// a window a modal dialog stands over, or to any other for a dialog modal to the whole program.
QWindow* modalWindowOver(const QWindow& window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr || modal == &window || standsOver(window, *modal))
        return nullptr;
    if (modal->modality() == Qt::ApplicationModal || standsOver(*modal, window))
        return modal;
    return nullptr;
}

// The visible window that has the keyboard now: the focus window, or else the one top-level window
// the program shows (a switch shows it at once, the window system makes it the focus a little later).
QWindow* keyboardWindow()
{
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus != nullptr && focus->isVisible() && !isPopup(*focus))
        return focus;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto shown = std::find_if(windows.begin(), windows.end(),
        [](const QWindow* window) { return window->isVisible() && !isPopup(*window); });
    return shown != windows.end() ? *shown : nullptr;
}

} // namespace

// One piece of held input and the window it was given to, or a command. Pointer input is kept as
// plain values and made into an event only when applied: in Qt 6.4 a pointer event shares its
// point with the pointing device, so a copy kept as an event would take the positions of every
// later one.
class EventQueue::HeldInput {
public:
    explicit HeldInput(Event command)
        : m_kind(InputKind::Command)
        , m_type(QEvent::None)
        , m_command(command)
    {
    }

    explicit HeldInput(std::function<void()> work)
        : m_kind(InputKind::Work)
        , m_type(QEvent::None)
        , m_work(std::move(work))
    {
    }

    HeldInput(QWindow& window, const QEvent& event)
        : m_window(&window)
        , m_kind(inputKind(event.type()))
        , m_type(event.type())
    {
        if (m_kind != InputKind::Pointer) {
            m_event.reset(event.clone());
            return;
        }
        const auto& pointer = static_cast<const QSinglePointEvent&>(event);
        m_global = pointer.globalPosition();
        m_button = pointer.button();
        m_buttons = pointer.buttons();
        m_modifiers = pointer.modifiers();
        m_timestamp = pointer.timestamp();
        m_device = pointer.pointingDevice();
        if (m_type == QEvent::Wheel) {
            const auto& wheel = static_cast<const QWheelEvent&>(event);
            m_pixelDelta = wheel.pixelDelta();
            m_angleDelta = wheel.angleDelta();
            m_phase = wheel.phase();
            m_inverted = wheel.inverted();
            m_source = wheel.source();
        }
    }

    // The event a held command raises.
    std::optional<Event> command() const
    {
        return m_kind == InputKind::Command ? std::optional<Event>(m_command) : std::nullopt;
    }

    // The work held, or none.
    const std::function<void()>& work() const { return m_work; }

    // Where the input goes now. Input given to a window that a switch has hidden since goes where
    // it would go now: a click to the window now shown at that place on the screen, keys to the
    // window that has the keyboard. Keys given to a window that a dialog opened since stands over go
    // to the dialog, as the keyboard's focus has. A close request stays with the window it was
    // given to.
    QWindow* receiver() const
    {
        if (m_window != nullptr && m_kind == InputKind::Keyboard) {
            if (QWindow* modal = modalWindowOver(*m_window))
                return modal;
        }
        if (m_window == nullptr || m_window->isVisible())
            return m_window;
        switch (m_kind) {
        case InputKind::Pointer:
            return QGuiApplication::topLevelAt(m_global.toPoint());
        case InputKind::Keyboard:
            return keyboardWindow();
        case InputKind::Close:
        case InputKind::Command:
        case InputKind::Work:
        case InputKind::None:
            break;
        }
        return m_window;
    }

    // The input as an event for `receiver`, to be sent at once.
    std::unique_ptr<QEvent> event(const QWindow& receiver) const
    {
        if (m_kind != InputKind::Pointer)
            return std::unique_ptr<QEvent>(m_event->clone());
        const QPointF local = receiver.mapFromGlobal(m_global);
        std::unique_ptr<QInputEvent> event;
        if (m_type == QEvent::Wheel)
            event = std::make_unique<QWheelEvent>(local, m_global, m_pixelDelta, m_angleDelta, m_buttons,
                m_modifiers, m_phase, m_inverted, m_source, m_device);
        else
            event = std::make_unique<QMouseEvent>(
                m_type, local, local, m_global, m_button, m_buttons, m_modifiers, m_device);
        event->setTimestamp(m_timestamp);
        return event;
    }

private:
    QPointer<QWindow> m_window;
    InputKind m_kind;
    QEvent::Type m_type;
    Event m_command;
    std::function<void()> m_work;
    std::unique_ptr<QEvent> m_event;
    QPointF m_global;
    Qt::MouseButton m_button = Qt::NoButton;
    Qt::MouseButtons m_buttons;
    Qt::KeyboardModifiers m_modifiers;
    quint64 m_timestamp = 0;
    const QPointingDevice* m_device = nullptr;
    QPoint m_pixelDelta;
    QPoint m_angleDelta;
    Qt::ScrollPhase m_phase = Qt::NoScrollPhase;
    bool m_inverted = false;
    Qt::MouseEventSource m_source = Qt::MouseEventNotSynthesized;
};

EventQueue::EventQueue() = default;

EventQueue::~EventQueue()
{
    if (QCoreApplication* application = QCoreApplication::instance(); application != nullptr && m_watching)
        application->removeEventFilter(this);
}

void EventQueue::watchInput()
{
    // The queue may be made before the application; nothing needs holding until it is busy, which
    // only a queued event or a pause makes it.
    if (m_watching)
        return;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        m_watching = true;
    }
}

void EventQueue::pushCommand(Event command) noexcept
{
    // Raised by input being applied, or given while the program waits: its turn is now.
    if (m_applying || !programIsBusy()) {
        push(command);
        return;
    }
    try {
        m_heldInput.push_back(std::make_unique<HeldInput>(command));
    } catch (...) {
        // Out of memory: better out of turn than lost.
        push(command);
    }
}

void EventQueue::runInTurn(std::function<void()> work) noexcept
{
    try {
        if (!m_applying && !programIsBusy()) {
            work();
            return;
        }
        auto held = std::make_unique<HeldInput>(std::move(work));
        if (m_applying) {
            const auto at = m_heldInput.begin() + static_cast<std::ptrdiff_t>(m_appliedWorkCount);
            m_heldInput.insert(at, std::move(held));
            ++m_appliedWorkCount;
        } else {
            m_heldInput.push_back(std::move(held));
        }
    } catch (...) {
        // Out of memory, or the work failed: a menu not opened is better than ending inside a Qt
        // handler.
        return;
    }
}

void EventQueue::push(Event event) noexcept
{
    try {
        m_events.push_back(event);
        watchInput();
    } catch (...) {
        // Out of memory: losing one click is better than ending inside a Qt handler.
        return;
    }
    if (m_waitingLoop != nullptr)
        m_waitingLoop->quit();
}

bool EventQueue::programIsBusy() const { return m_pausing || !m_events.empty() || !m_heldInput.empty(); }

bool EventQueue::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a top-level window first, and only then the control under the pointer or with
    // the focus; holding it there holds it before any control has seen it.
    if (m_applying || !watched->isWindowType() || !programIsBusy())
        return false;
    // A dialog the program waits on (the player's own dice, a message) takes its input now: the
    // input held for the windows comes after it, in order. So do the lists and menus that open over
    // it, which Qt gives every key and click to, whichever window they reach.
    if (const QWindow* modal = QGuiApplication::modalWindow();
        modal != nullptr && (watched == modal || popupShownOver(*modal)))
        return false;
    auto* window = static_cast<QWindow*>(watched);
    switch (inputKind(event->type())) {
    case InputKind::Pointer:
    case InputKind::Keyboard:
        break;
    case InputKind::Close:
        // A list or a tooltip closes when Qt closes it; only the window manager asks a window.
        if (isPopup(*window))
            return false;
        // Not closed now: the window's own answer comes when the request is applied.
        event->ignore();
        break;
    case InputKind::Command:
    case InputKind::Work:
    case InputKind::None:
        return false;
    }
    try {
        m_heldInput.push_back(std::make_unique<HeldInput>(*window, *event));
    } catch (...) {
        // Out of memory: better delivered out of turn than lost.
        return false;
    }
    return true;
}

void EventQueue::applyOldestHeldInput()
{
    const std::unique_ptr<HeldInput> held = std::move(m_heldInput.front());
    m_heldInput.pop_front();
    if (const std::optional<Event> command = held->command()) {
        push(*command);
        return;
    }
    m_appliedWorkCount = 0;
    if (const std::function<void()>& work = held->work()) {
        m_applying = true;
        try {
            work();
        } catch (...) {
            // As in runInTurn: the work is dropped, the program goes on.
        }
        m_applying = false;
        return;
    }
    QWindow* receiver = held->receiver();
    if (receiver == nullptr)
        return;
    const std::unique_ptr<QEvent> event = held->event(*receiver);
    m_applying = true;
    QCoreApplication::sendEvent(receiver, event.get());
    // What the input posted belongs to it: a press that closes an open list is passed on, posted,
    // to the window under it, and must come before the release that follows.
    QCoreApplication::sendPostedEvents();
    m_applying = false;
}

Event EventQueue::waitForEvent()
{
    watchInput();
    while (m_events.empty()) {
        if (!m_heldInput.empty()) {
            // As after any wait: the windows repaint, and what the window system reports besides
            // input (a window shown by the last handler becoming the active one) is taken in.
            QCoreApplication::processEvents();
            applyOldestHeldInput();
            continue;
        }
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
    watchInput();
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
        // Paints and the window system's own events run; user input is held by the filter.
        m_pausing = true;
        loop.exec();
        m_pausing = false;
    }
    m_lastPauseDeadline = deadline;
    m_lastPauseReturn = Clock::now();
}

} // namespace keldra
