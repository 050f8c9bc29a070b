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
    QSize smallest, FrameSizing sizing)
{
    const QSize extra = frameExtra(window, beside);
    const std::vector<Rect> screens = availableScreens();
    std::vector<Rect> others;
    for (const QRect& other : taken)
        others.push_back(toRect(other));
    const QSize wantedFrame = wanted + extra;
    const QSize smallestFrame = (sizing == FrameSizing::Resize ? smallest : wanted) + extra;
    const Rect frame = placeToolWindow({ screens, toRect(beside.frameGeometry()), others },
        { wantedFrame.width(), wantedFrame.height() }, { smallestFrame.width(), smallestFrame.height() });
    if (sizing == FrameSizing::Resize)
        window.resize(frame.width - extra.width(), frame.height - extra.height());
    // move() places the frame's corner, before the window is first shown too.
    if (!window.isVisible() || window.pos() != QPoint(frame.x, frame.y))
        window.move(frame.x, frame.y);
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
