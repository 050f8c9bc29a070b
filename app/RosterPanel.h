// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RolledAttack.h"
#include "rolllog/RollRecord.h"
#include "roster/RosterStore.h"
#include "toolkit/UiToolkit.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace keldra {

// The Roster's side of the event loop: the roster in use and its file, whether the Roster is open and
// beside which window, the units listed, and the unit each side of each combat was last set from or
// saved into. The file is read when the Roster first opens; a refused one is read again when the
// Roster opens or a unit is saved or imported, so that a file mended meanwhile is used, and every
// change reads it again if another Keldra or an editor changed it, after which the list shows what it
// holds, whether the change was made or refused. Setting a unit
// chooses the window's controls exactly as the player would (RosterSides); nothing else it does touches the
// windows.
class RosterPanel {
public:
    // The roster kept in `file`: roster.json in the player's own folder.
    explicit RosterPanel(std::filesystem::path file);

    // Ctrl+R, the context menu or the Roster's close box: opens it beside the visible window, or
    // closes it.
    void toggle(UiToolkit&);
    // After a control's handler ran: follows a window switch or a change of mode, and names the units
    // whose ratings the rolled window's sides still hold.
    RollUnits follow(UiToolkit&, ControlId, const std::optional<RolledAttack>&);
    // What the player did in the Roster. Returns the controls a set unit chose, in order, for the
    // other tool windows to follow.
    std::vector<ControlId> handle(UiToolkit&, const Event&);

    const Roster& roster() const { return m_store.roster(); }

private:
    void load(UiToolkit&);
    // A refused file read again before a change; the change's refusal says why if it still is.
    void readAgainIfRefused(UiToolkit&);
    void refresh(UiToolkit&);
    std::vector<ControlId> set(UiToolkit&, std::size_t row, Side);
    void save(UiToolkit&, const std::string& name, Side);
    void rename(UiToolkit&, std::size_t row, const std::string& name);
    void remove(UiToolkit&, std::size_t row);
    void undoRemove(UiToolkit&);
    void importFrom(UiToolkit&, const std::string& path);
    void exportTo(UiToolkit&, const std::string& path);
    // The unit's name a side of the rule's combat was last set from or saved into, kept across window
    // switches and changes of mode: each mode shows its own ratings, so a torpedo attacker set
    // leaves the gunnery attacker the unit it was.
    std::string& sideUnit(Rule, Side);
    void tell(UiToolkit&, const std::string& message);

    RosterStore m_store;
    bool m_loaded = false;
    // Why the file was last refused, told once until the file reads or is refused for another reason.
    std::string m_toldRefusal;
    Visibility m_visibility = Visibility::Hidden;
    WindowId m_visibleWindow = WindowId::Surface;
    std::string m_filter;
    // The roster positions of the rows shown, which events' rows refer to.
    std::vector<std::size_t> m_listed;
    std::optional<RosterView> m_shown;
    // By rule * 2 + side.
    std::array<std::string, std::variant_size_v<RuleInputs> * 2> m_sideUnits;
};

} // namespace keldra
