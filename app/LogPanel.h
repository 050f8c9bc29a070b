// SPDX-License-Identifier: MIT
#pragma once

#include "app/OwnDice.h"
#include "odds/RolledAttack.h"
#include "rolllog/RollLog.h"
#include "toolkit/UiToolkit.h"

#include <cstddef>
#include <optional>

namespace keldra {

// The Log's side of the event loop: the session's rolls as the rules made them, whether the Log is
// open and beside which window, and the row selected in it. It records each roll a handler returns
// and never touches the windows' controls, so the windows behave the same whether it is open or not.
class LogPanel {
public:
    // After a control's handler ran: follows a window switch and records a roll made at `pressed`
    // with the roster's units it was made with and dice from `source`.
    void follow(UiToolkit&, ControlId, const std::optional<RolledAttack>&, ClockTime pressed, RollUnits = {},
        DiceSource source = DiceSource::Keldra);
    // Ctrl+L, the context menu or the Log's close box: opens it beside the visible window, or closes it.
    void toggle(UiToolkit&);
    // What the player did in the Log: select, void or restore a row, copy, save or open.
    void handle(UiToolkit&, const Event&);

    const RollLog& log() const { return m_log; }
    // The dice of this run's rolls, switched from the windows' context menu or the Log.
    DiceSource diceSource() const { return m_dice.source(); }
    void toggleDiceSource(UiToolkit&);

private:
    void showRows(UiToolkit&);
    void showSummary(UiToolkit&);
    void showDetails(UiToolkit&);
    void changeRow(UiToolkit&, std::size_t row);
    void copyRows(UiToolkit&, const std::vector<std::size_t>& rows);
    void save(UiToolkit&, const std::string& path);
    void open(UiToolkit&, const std::string& path);

    RollLog m_log;
    DiceChoice m_dice;
    Visibility m_visibility = Visibility::Hidden;
    WindowId m_visibleWindow = WindowId::Surface;
    std::optional<std::size_t> m_selected;
};

} // namespace keldra
