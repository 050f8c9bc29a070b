// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "app/OwnDice.h"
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

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds, LogPanel& log)
{
    switch (event.kind) {
    case Event::Kind::Control: {
        // A roll is logged at the time its button was pressed, not when its sounds have ended.
        const ClockTime pressed = toolkit.clockTime();
        PanelRollWatcher watcher(toolkit, odds);
        // With the player's own dice a roll asks for them before anything of it happens; a cancel
        // leaves it as if the button had not been pressed.
        const DiceSource source = isRollControl(event.control) ? log.diceSource() : DiceSource::Keldra;
        const std::optional<RolledAttack> rolled = source == DiceSource::Own
            ? rollWithOwnDice(toolkit, event.control, &watcher)
            : runHandler(toolkit, event.control, &watcher);
        if (source == DiceSource::Own && !rolled)
            return true;
        // Within the same event: the panel never shows odds of inputs the window no longer has, and
        // the log has the roll before anything else is done.
        odds.follow(toolkit, event.control);
        log.follow(toolkit, event.control, rolled, pressed, source);
        return true;
    }
    case Event::Kind::ToggleOdds:
        odds.toggle(toolkit);
        return true;
    case Event::Kind::ToggleLog:
        log.toggle(toolkit);
        return true;
    case Event::Kind::SelectLogRow:
    case Event::Kind::VoidLogRow:
    case Event::Kind::RestoreLogRow:
    case Event::Kind::CopyLogRows:
    case Event::Kind::SaveLog:
    case Event::Kind::OpenLog:
        log.handle(toolkit, event);
        return true;
    case Event::Kind::ToggleOwnDice:
        log.toggleDiceSource(toolkit);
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
    LogPanel log;
    while (handleEvent(toolkit, toolkit.waitForEvent(), odds, log)) { }
}

} // namespace keldra
