// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <QMenu>
#include <QObject>

#include <functional>

class QAction;

namespace keldra {

class EventQueue;
class ToolkitWindow;

// How the user asks for the odds panel in a window: Ctrl+D anywhere in it, or "Show odds" / "Hide
// odds" in the context menu of its background. Either becomes one ToggleOdds event; nothing else
// of the window changes.
class OddsToggle final : public QObject {
public:
    OddsToggle(EventQueue&, std::function<bool()> panelShown);

    void watch(ToolkitWindow&);

protected:
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    EventQueue& m_events;
    std::function<bool()> m_panelShown;
    QMenu m_menu;
    QAction* m_action = nullptr;
    WindowId m_menuWindow {};
};

} // namespace keldra
