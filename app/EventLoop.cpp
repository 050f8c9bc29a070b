// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "app/OddsPanel.h"
#include "toolkit/UiToolkit.h"

namespace keldra {

bool handleEvent(UiToolkit& toolkit, const Event& event, OddsPanel& odds)
{
    switch (event.kind) {
    case Event::Kind::Control:
        // Within the same event: the panel never shows odds of inputs the window no longer has.
        odds.follow(toolkit, event.control, runHandler(toolkit, event.control));
        return true;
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
