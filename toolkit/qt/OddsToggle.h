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
// of the window changes. The Log beside it the same way: Ctrl+L, or "Show log" / "Hide log" in the
// same menu, one ToggleLog event.
class OddsToggle final : public QObject {
public:
    OddsToggle(EventQueue&, std::function<bool()> panelShown, std::function<bool()> logShown);

    void watch(ToolkitWindow&);

protected:
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    EventQueue& m_events;
    std::function<bool()> m_panelShown;
    std::function<bool()> m_logShown;
    QMenu m_menu;
    QAction* m_action = nullptr;
    QAction* m_logAction = nullptr;
    WindowId m_menuWindow {};
};

} // namespace keldra
