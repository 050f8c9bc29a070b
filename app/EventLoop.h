// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class LogPanel;
class OddsPanel;
class RosterPanel;
class UiToolkit;
struct Event;

// Hands every control event to its handler, one at a time, until any window is closed.
void runEventLoop(UiToolkit&);

// One turn of the loop: runs the event's handler and lets the tool windows follow. False for a close.
bool handleEvent(UiToolkit&, const Event&, OddsPanel&, LogPanel&, RosterPanel&);
// The same for a loop whose Roster never opens: its events change nothing.
bool handleEvent(UiToolkit&, const Event&, OddsPanel&, LogPanel&);

} // namespace keldra
