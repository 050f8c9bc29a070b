// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "app/OddsPanel.h"
#include "combat/RollWatcher.h"
#include "toolkit/UiToolkit.h"

namespace keldra {

namespace {

// Hands what a roll shows to the odds panel as it shows, within the roll's own handler.
class PanelRollWatcher final : public RollWatcher {
public:
    PanelRollWatcher(UiToolkit& toolkit, OddsPanel& odds)
        : m_toolkit(toolkit)
        , m_odds(odds)
    {
    }

    void diceShowing(WindowId window) override { m_odds.diceShowing(m_toolkit, window); }
    void levelShown(WindowId window, const CombatOutcome& outcome) override
    {
        m_odds.levelShown(m_toolkit, window, outcome);
    }

private:
    UiToolkit& m_toolkit;
    OddsPanel& m_odds;
};

} // namespace

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds)
{
    switch (event.kind) {
    case Event::Kind::Control: {
        PanelRollWatcher watcher(toolkit, odds);
        runHandler(toolkit, event.control, &watcher);
        // Within the same event: the panel never shows odds of inputs the window no longer has.
        odds.follow(toolkit, event.control);
        return true;
    }
    case Event::Kind::ToggleOdds:
        odds.toggle(toolkit);
        return true;
    case Event::Kind::Close:
        return false;
    case Event::Kind::Other:
        return true;
    }
    return true;
}

void runEventLoop(UiToolkit& toolkit)
{
    OddsPanel odds;
    while (handleEvent(toolkit, toolkit.waitForEvent(), odds)) { }
}

} // namespace keldra
