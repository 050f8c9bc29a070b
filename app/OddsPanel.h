// SPDX-License-Identifier: MIT
#pragma once

#include "app/WindowOdds.h"
#include "odds/OddsTable.h"
#include "odds/RuleInputs.h"
#include "toolkit/Ids.h"
#include "toolkit/OddsFigures.h"
#include "toolkit/UiToolkit.h"

#include <array>
#include <optional>

namespace keldra {

struct CombatOutcome;

// The odds panel's side of the event loop: whether it is open, which window it follows, what each
// window's last roll came up with, and the figures it was given last. It only reads the windows'
// controls, so the windows behave the same whether it is open or not.
class OddsPanel {
public:
    // Ctrl+D, the context menu or the panel's close box: opens it beside the visible window with
    // that window's odds, or closes it.
    void toggle(UiToolkit&);
    // After a control's handler ran: follows a window switch, to the window now shown, and while
    // open shows the odds of what the visible window now holds.
    void follow(UiToolkit&, ControlId);

    // As a roll plays out. The new dice show after the marks of the window's last roll went, so
    // that they never stand beside the old result; the level, hits and detection are marked as the
    // level shows.
    void diceShowing(UiToolkit&, WindowId);
    void levelShown(UiToolkit&, WindowId, const CombatOutcome&);

private:
    struct Roll {
        RuleInputs inputs;
        RolledResult result;
    };

    void refresh(UiToolkit&);
    const OddsTable& oddsOf(const RuleInputs&);
    std::optional<Roll>& rollOf(WindowId);

    Visibility m_visibility = Visibility::Hidden;
    WindowId m_visibleWindow = WindowId::Surface;
    // By WindowId - 1. A mark stands while the window holds the inputs that were rolled.
    std::array<std::optional<Roll>, 3> m_rolls;
    std::optional<OddsFigures> m_shownFigures;
    // Most events leave the inputs as they were (a combo box may report more often than it changes).
    std::optional<RuleInputs> m_lastInputs;
    OddsTable m_lastOdds;
};

} // namespace keldra
