// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "app/OwnDice.h"
#include "app/RosterPanel.h"
#include "combat/RollWatcher.h"
#include "roster/RosterFile.h"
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

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds, LogPanel& log, RosterPanel& roster)
{
    switch (event.kind) {
    case Event::Kind::Control: {
        // A roll is logged at the time its button was pressed, not when its sounds have ended.
        const ClockTime pressed = toolkit.clockTime();
        PanelRollWatcher watcher(toolkit, odds);
        // With the player's own dice a roll asks for them before anything of it happens; a cancel
        // leaves it as if the button had not been pressed. Otherwise a running verifiable session's
        // stream, or the toolkit's own dice.
        const DiceSource source = isRollControl(event.control) ? log.diceSource() : DiceSource::Keldra;
        std::optional<RolledAttack> rolled;
        if (source == DiceSource::Own) {
            rolled = rollWithOwnDice(toolkit, event.control, &watcher);
            if (!rolled)
                return true;
        } else {
            rolled = runHandler(toolkit, event.control, &watcher, log.drawsFor(event.control));
        }
        // Within the same event: the panel never shows odds of inputs the window no longer has, and
        // the log has the roll before anything else is done. Its journal has it on the disk before
        // the loop waits again, which is when the roll's level is painted: a kill during the pauses
        // loses only the roll whose result never showed.
        odds.follow(toolkit, event.control);
        const RollUnits units = roster.follow(toolkit, event.control, rolled);
        log.follow(toolkit, event.control, rolled, pressed, units, source);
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
    case Event::Kind::StartVerifiableSession:
    case Event::Kind::EnterSalt:
    case Event::Kind::RevealSession:
    case Event::Kind::AnswerLogNotice:
        log.handle(toolkit, event);
        return true;
    case Event::Kind::ToggleOwnDice:
        log.toggleDiceSource(toolkit);
        return true;
    case Event::Kind::ToggleRoster:
        roster.toggle(toolkit);
        return true;
    case Event::Kind::FilterRoster:
    case Event::Kind::SetRosterAttacker:
    case Event::Kind::SetRosterTarget:
    case Event::Kind::SaveRosterAttacker:
    case Event::Kind::SaveRosterTarget:
    case Event::Kind::RenameRosterUnit:
    case Event::Kind::DeleteRosterUnit:
    case Event::Kind::UndoRosterDelete:
    case Event::Kind::ImportRoster:
    case Event::Kind::ExportRoster:
        // A unit set is as many choices by hand, which the odds panel follows as it follows clicks.
        for (const ControlId chosen : roster.handle(toolkit, event))
            odds.follow(toolkit, chosen);
        return true;
    case Event::Kind::Close:
        return false;
    case Event::Kind::Other:
        return true;
    }
    return true;
}

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds, LogPanel& log)
{
    RosterPanel closed { std::filesystem::path() };
    return handleEvent(toolkit, event, odds, log, closed);
}

void runEventLoop(UiToolkit& toolkit)
{
    OddsPanel odds;
    LogPanel log;
    RosterPanel roster(rosterFilePath(toolkit.userDataFolder()));
    log.startJournal(toolkit, toolkit.stateFolder());
    while (handleEvent(toolkit, toolkit.waitForEvent(), odds, log, roster)) { }
    // A window's close: the evening ended as it should.
    log.endEvening();
}

} // namespace keldra
