// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "toolkit/UiToolkit.h"

namespace keldra {

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds, LogPanel& log)
{
    switch (event.kind) {
    case Event::Kind::Control: {
        // Within the same event: the panel never shows odds of inputs the window no longer has, and
        // the log has the roll before anything else is done.
        // A roll is logged at the time its button was pressed, not when its sounds have ended.
        const ClockTime pressed = toolkit.clockTime();
        const std::optional<RolledAttack> rolled = runHandler(toolkit, event.control);
        odds.follow(toolkit, event.control, rolled ? std::optional(rolled->outcome.level) : std::nullopt);
        log.follow(toolkit, event.control, rolled, pressed);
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
