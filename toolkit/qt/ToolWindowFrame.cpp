// SPDX-License-Identifier: MIT
#include "toolkit/qt/ToolWindowFrame.h"

#include "toolkit/ToolWindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace keldra {

namespace {

// A window manager draws the frame only once the window is shown; give it this long to.
constexpr int framingMs = 250;

// A drag moves a window many times a second: its frame is the player's once it rests this long.
constexpr int playerRestMs = 400;

bool wholeOnAScreen(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() || std::ranges::any_of(screens, [&frame](const QScreen* screen) {
        return screen->availableGeometry().contains(frame);
    });
}

class PlacementWatch final : public QObject {
public:
    PlacementWatch(QWidget& window, std::function<void()> place)
        : QObject(&window)
        , m_window(window)
        , m_place(std::move(place))
        , m_smallest(window.minimumSize())
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return QObject::eventFilter(watched, event);
        // The layout sets the new smallest size while it handles the request, after this filter.
        if (event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(
                this, [this] { checkSmallest(); }, Qt::QueuedConnection);
        if (event->type() == QEvent::Show)
            QTimer::singleShot(framingMs, this, [this] { checkFramed(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void checkSmallest()
    {
        const QSize smallest = m_window.minimumSize();
        if (smallest == m_smallest)
            return;
        m_smallest = smallest;
        if (m_window.isVisible())
            m_place();
    }

    // Placed before it had a frame, with the frame of another window standing in for its own: with
    // its own known, it is placed again where it would not be whole.
    void checkFramed()
    {
        if (m_window.isVisible() && !wholeOnAScreen(m_window.frameGeometry()))
            m_place();
    }

    QWidget& m_window;
    std::function<void()> m_place;
    QSize m_smallest;
};

Rect toRect(const QRect& rect) { return { rect.x(), rect.y(), rect.width(), rect.height() }; }

// Found among the window's children by name: without a meta-object of its own, findChild can't tell
// it from the other watches by its type.
const QString playerWatchName = QStringLiteral("keldra-player-placement");

class PlayerPlacementWatch final : public QObject {
public:
    PlayerPlacementWatch(QWidget& window, std::function<void(const QWidget&)> moved)
        : QObject(&window)
        , m_window(window)
        , m_moved(std::move(moved))
    {
        setObjectName(playerWatchName);
        m_rest.setSingleShot(true);
        m_rest.setInterval(playerRestMs);
        connect(&m_rest, &QTimer::timeout, this, [this] { check(); });
        window.installEventFilter(this);
    }

    void placed()
    {
        m_corner = m_window.pos();
        m_client = m_window.size();
        m_placed = true;
        m_rest.stop();
    }

    // Whether or not its events have come yet: the frame, not the events, tells.
    void settle()
    {
        m_rest.stop();
        check();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window) {
            const QEvent::Type type = event->type();
            if ((type == QEvent::Move || type == QEvent::Resize) && m_window.isVisible())
                m_rest.start();
            if (type == QEvent::Hide)
                settle();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Our own moves come back as events too, with the frame placeBeside() gave it: a window manager
    // keeps the frame's corner where it was asked for, and the client size is as resize() left it.
    void check()
    {
        // Qt grows a window whose smallest size grew, which is not the player's doing either.
        const QSize grown = m_client.expandedTo(m_window.minimumSize()).boundedTo(m_window.maximumSize());
        const QSize size = m_window.size();
        // Hidden, it keeps the frame it had: one the player gave it just before counts all the same.
        if (!m_placed || (m_window.pos() == m_corner && (size == m_client || size == grown)))
            return;
        m_corner = m_window.pos();
        m_client = m_window.size();
        m_moved(m_window);
    }

    QWidget& m_window;
    std::function<void(const QWidget&)> m_moved;
    bool m_placed = false;
    QTimer m_rest;
    QPoint m_corner;
    QSize m_client;
};

PlayerPlacementWatch* playerWatch(QWidget& window)
{
    return static_cast<PlayerPlacementWatch*>(
        window.findChild<QObject*>(playerWatchName, Qt::FindDirectChildrenOnly));
}

std::vector<Rect> availableScreens()
{
    std::vector<Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(toRect(screen->availableGeometry()));
    return screens;
}

} // namespace

QSize frameExtra(const QWidget& window, const QWidget& like)
{
    const QWidget& framed = window.isVisible() ? window : like;
    return framed.frameGeometry().size() - framed.geometry().size();
}

void placeBeside(QWidget& window, const QWidget& beside, std::span<const QRect> taken, QSize wanted,
    QSize smallest, FrameSizing sizing, const std::optional<RememberedFrame>& remembered)
{
    const QSize extra = frameExtra(window, beside);
    const std::vector<Rect> screens = availableScreens();
    std::vector<Rect> others;
    for (const QRect& other : taken)
        others.push_back(toRect(other));
    const QSize wantedFrame = wanted + extra;
    const QSize smallestFrame = (sizing == FrameSizing::Resize ? smallest : wanted) + extra;
    const PlacementScene scene { screens, toRect(beside.frameGeometry()), others };
    const Size smallestSize { smallestFrame.width(), smallestFrame.height() };
    std::optional<Rect> frame;
    if (remembered)
        frame = rememberedPlace(*remembered, scene, smallestSize);
    if (!frame)
        frame = placeToolWindow(scene, { wantedFrame.width(), wantedFrame.height() }, smallestSize);
    if (sizing == FrameSizing::Resize)
        window.resize(frame->width - extra.width(), frame->height - extra.height());
    // move() places the frame's corner, before the window is first shown too.
    if (!window.isVisible() || window.pos() != QPoint(frame->x, frame->y))
        window.move(frame->x, frame->y);
    if (PlayerPlacementWatch* watch = playerWatch(window))
        watch->placed();
}

void watchPlayerPlacement(QWidget& window, std::function<void(const QWidget&)> moved)
{
    new PlayerPlacementWatch(window, std::move(moved));
}

void settlePlayerPlacement(QWidget& window)
{
    if (PlayerPlacementWatch* watch = playerWatch(window))
        watch->settle();
}

RememberedFrame frameBeside(const QWidget& window, const QWidget& beside)
{
    return rememberFrame(toRect(window.frameGeometry()), toRect(beside.frameGeometry()));
}

void keepPlaced(QWidget& window, std::function<void()> place)
{
    new PlacementWatch(window, std::move(place));
}

void keepOnScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const int x = std::max(area.left(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.y() + area.height() - frame.height()));
    if (QPoint(x, y) != frame.topLeft())
        window.move(x, y);
}

} // namespace keldra
