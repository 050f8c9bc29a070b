// SPDX-License-Identifier: MIT
#include "toolkit/qt/WindowCommands.h"

#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/ToolkitWindow.h"

#include <QContextMenuEvent>
#include <QShortcut>

#include <cstddef>

namespace keldra {

WindowCommands::WindowCommands(
    EventQueue& events, std::span<const WindowCommand> commands, std::function<bool(Event::Kind)> isShown)
    : m_events(events)
    , m_commands(commands)
    , m_isShown(std::move(isShown))
{
    for (const WindowCommand& command : m_commands) {
        QAction* entry = m_menu.addAction(QString::fromUtf8(command.showCaption));
        entry->setCheckable(command.checkable);
        // Named beside the entry, as menus do; the windows' own shortcuts below do the work, since
        // an action that only a menu holds is never taken as a shortcut.
        if (command.shortcut.key() != Qt::Key_unknown) {
            entry->setShortcut(QKeySequence(command.shortcut));
            entry->setShortcutVisibleInContextMenu(true);
        }
        QObject::connect(entry, &QAction::triggered, this, [this, kind = command.kind] {
            m_events.pushCommand(Event { kind, ControlId {}, m_menuWindow });
        });
        m_entries.push_back(entry);
    }
}

void WindowCommands::watch(ToolkitWindow& window)
{
    const WindowId id = window.id();
    for (const WindowCommand& command : m_commands) {
        if (command.shortcut.key() == Qt::Key_unknown)
            continue;
        // A window shortcut: it works whichever control of the window has the focus.
        auto* shortcut = new QShortcut(QKeySequence(command.shortcut), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id, kind = command.kind] {
            m_events.pushCommand(Event { kind, ControlId {}, id });
        });
    }
    // A right click that no control takes reaches the window; the filter sees it there.
    window.installEventFilter(this);
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    m_menuWindow = static_cast<ToolkitWindow*>(watched)->id();
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const WindowCommand& command = m_commands[index];
        if (command.checkable) {
            // Ticked by the program's answer alone: a click asks, and the program decides.
            m_entries[index]->setChecked(m_isShown(command.kind));
            continue;
        }
        m_entries[index]->setText(
            QString::fromUtf8(m_isShown(command.kind) ? command.hideCaption : command.showCaption));
    }
    m_menu.popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

} // namespace keldra
