// SPDX-License-Identifier: MIT
#include "app/EventLoop.h"

#include "app/DispatchTable.h"
#include "toolkit/UiToolkit.h"

namespace keldra {

void runEventLoop(UiToolkit& toolkit)
{
    for (;;) {
        Event event = toolkit.waitForEvent();
        switch (event.kind) {
        case Event::Kind::Control:
            if (Handler handler = handlerFor(event.control))
                handler(toolkit);
            break;
        case Event::Kind::Close:
            return;
        case Event::Kind::Other:
            break;
        }
    }
}

} // namespace keldra
