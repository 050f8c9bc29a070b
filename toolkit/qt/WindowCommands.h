// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <QKeyCombination>
#include <QMenu>
#include <QObject>

#include <functional>
#include <span>
#include <vector>

class QAction;

namespace keldra {

class EventQueue;
class ToolkitWindow;

// A command the user gives in any of the windows: its shortcut, or its entry in the context menu
// of a window's background, which names the shortcut. Each command shows or hides one tool window,
// so its entry reads as what it would do now; a checkable one switches a choice on or off, its entry
// keeping its caption and ticked while the choice is on. A command without a shortcut has only its
// entry.
struct WindowCommand {
    Event::Kind kind = Event::Kind::Other;
    QKeyCombination shortcut;
    const char* showCaption = "";
    const char* hideCaption = "";
    bool checkable = false;
};

// Turns the commands into their events, each taking its turn behind the input given before it.
// Nothing else of the windows changes: no control sees the shortcut, and the menu takes no focus
// from them once it closes.
class WindowCommands final : public QObject {
public:
    // `isShown` tells whether the tool window of a command's kind is shown now, or its choice on.
    WindowCommands(EventQueue&, std::span<const WindowCommand>, std::function<bool(Event::Kind)> isShown);

    void watch(ToolkitWindow&);

protected:
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    EventQueue& m_events;
    std::span<const WindowCommand> m_commands;
    std::function<bool(Event::Kind)> m_isShown;
    QMenu m_menu;
    // One entry a command, in the same order.
    std::vector<QAction*> m_entries;
    WindowId m_menuWindow {};
};

} // namespace keldra
