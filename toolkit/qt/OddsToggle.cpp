// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsToggle.h"

#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/ToolkitWindow.h"

#include <QContextMenuEvent>
#include <QShortcut>

namespace keldra {

OddsToggle::OddsToggle(EventQueue& events, std::function<bool()> panelShown, std::function<bool()> logShown)
    : m_events(events)
    , m_panelShown(std::move(panelShown))
    , m_logShown(std::move(logShown))
{
    m_action = m_menu.addAction(QStringLiteral("Show odds"));
    QObject::connect(m_action, &QAction::triggered, this, [this] {
        m_events.push(Event { Event::Kind::ToggleOdds, ControlId {}, m_menuWindow });
    });
    m_logAction = m_menu.addAction(QStringLiteral("Show log"));
    QObject::connect(m_logAction, &QAction::triggered, this, [this] {
        m_events.push(Event { Event::Kind::ToggleLog, ControlId {}, m_menuWindow });
    });
}

void OddsToggle::watch(ToolkitWindow& window)
{
    // A window shortcut: it works whichever control of the window has the focus.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &window);
    shortcut->setContext(Qt::WindowShortcut);
    const WindowId id = window.id();
    QObject::connect(shortcut, &QShortcut::activated, this, [this, id] {
        m_events.push(Event { Event::Kind::ToggleOdds, ControlId {}, id });
    });
    // Made the same way as Ctrl+D, so that the two keep to the same order with other input.
    auto* logShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &window);
    logShortcut->setContext(Qt::WindowShortcut);
    QObject::connect(logShortcut, &QShortcut::activated, this, [this, id] {
        m_events.push(Event { Event::Kind::ToggleLog, ControlId {}, id });
    });
    // A right click that no control takes reaches the window; the filter sees it there.
    window.installEventFilter(this);
}

bool OddsToggle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    const auto* window = static_cast<ToolkitWindow*>(watched);
    m_menuWindow = window->id();
    m_action->setText(m_panelShown() ? QStringLiteral("Hide odds") : QStringLiteral("Show odds"));
    m_logAction->setText(m_logShown() ? QStringLiteral("Hide log") : QStringLiteral("Show log"));
    m_menu.popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

} // namespace keldra
