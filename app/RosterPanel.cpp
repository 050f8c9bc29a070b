// SPDX-License-Identifier: MIT
#include "app/RosterPanel.h"

#include "app/RosterSides.h"
#include "app/WindowSwitching.h"
#include "rolllog/LogText.h"
#include "toolkit/Utf8Path.h"

#include <utility>

namespace keldra {

namespace {

// Keeps a list of the roster's units in step with the visible window and turns events on its rows
// into changes of the roster or the window. refresh() is the hub: it derives the rule from the
// window's controls, rebuilds the row positions and the view, and passes the view on if it differs
// from the last. Events name rows by number, so the handlers that alter the roster or the controls
// end in a refresh to keep those positions current. Units set or saved are remembered by name,
// which follow() later checks against a roll.
constexpr std::string_view messageTitle = "Roster";

std::string_view kindCaption(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Ship:
        return "Ship";
    case UnitKind::Aircraft:
        return "Aircraft";
    case UnitKind::AntiAircraftBattery:
        return "AA battery";
    case UnitKind::Submarine:
        return "Submarine";
    case UnitKind::AntiSubmarineAttacker:
        return "ASW attacker";
    }
    return {};
}

// The toolkit gives file names in UTF-8, which Windows would read in its code page.
std::string fileName(const std::string& path) { return utf8Text(utf8Path(path).filename()); }

std::string unitCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " unit" : " units"); }

} // namespace

RosterPanel::RosterPanel(std::filesystem::path file)
    : m_store(std::move(file))
{
}

void RosterPanel::toggle(UiToolkit& toolkit)
{
    switch (m_visibility) {
    case Visibility::Hidden:
        m_visibility = Visibility::Shown;
        // Filled before it shows, so it never opens on another window's units.
        if (!m_loaded || m_store.refused())
            load(toolkit);
        refresh(toolkit);
        toolkit.setRosterVisibility(Visibility::Shown, m_visibleWindow);
        return;
    case Visibility::Shown:
        m_visibility = Visibility::Hidden;
        toolkit.setRosterVisibility(Visibility::Hidden, m_visibleWindow);
        return;
    }
}

RollUnits RosterPanel::follow(
    UiToolkit& toolkit, ControlId control, const std::optional<RolledAttack>& rolled)
{
    // Tracked while the Roster is closed too, so that toggle() opens it beside the right window.
    if (const std::optional<WindowId> shown = windowShownBy(control))
        m_visibleWindow = *shown;
    // A control may have changed the window's mode, and with it the units that fit.
    if (m_visibility == Visibility::Shown)
        refresh(toolkit);
    RollUnits units;
    if (!rolled)
        return units;
    // Three things leave a side unnamed: no unit was set or saved for it, the unit has gone from
    // the roster, or the window no longer shows its ratings. The rule comes from the rolled
    // inputs, so the name looked up belongs to the combat that was rolled.
    const auto unitShown = [&](Side side) -> std::string {
        const std::string& name = sideUnit(ruleOf(rolled->inputs), side);
        if (name.empty())
            return {};
        const std::optional<std::size_t> position = m_store.roster().find(name);
        if (!position || !sideShowsUnit(toolkit, rolled->window, side, m_store.roster().units()[*position]))
            return {};
        return m_store.roster().units()[*position].name;
    };
    units.attacker = unitShown(Side::Attacker);
    units.target = unitShown(Side::Target);
    return units;
}

std::vector<ControlId> RosterPanel::handle(UiToolkit& toolkit, const Event& event)
{
    // A Roster never opened has never shown a unit to act on.
    if (!m_loaded)
        return {};
    switch (event.kind) {
    case Event::Kind::FilterRoster:
        m_filter = event.text;
        refresh(toolkit);
        break;
    case Event::Kind::SetRosterAttacker:
        return set(toolkit, event.row, Side::Attacker);
    case Event::Kind::SetRosterTarget:
        return set(toolkit, event.row, Side::Target);
    case Event::Kind::SaveRosterAttacker:
        save(toolkit, event.text, Side::Attacker);
        break;
    case Event::Kind::SaveRosterTarget:
        save(toolkit, event.text, Side::Target);
        break;
    case Event::Kind::RenameRosterUnit:
        rename(toolkit, event.row, event.text);
        break;
    case Event::Kind::DeleteRosterUnit:
        remove(toolkit, event.row);
        break;
    case Event::Kind::UndoRosterDelete:
        undoRemove(toolkit);
        break;
    case Event::Kind::ImportRoster:
        importFrom(toolkit, event.text);
        break;
    case Event::Kind::ExportRoster:
        exportTo(toolkit, event.text);
        break;
    case Event::Kind::Control:
    case Event::Kind::Close:
    case Event::Kind::Other:
    case Event::Kind::ToggleOdds:
    case Event::Kind::ToggleLog:
    case Event::Kind::ToggleOwnDice:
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
    case Event::Kind::ToggleRoster:
        break;
    }
    return {};
}

void RosterPanel::load(UiToolkit& toolkit)
{
    // Set even when the file is refused: handle() then still takes events, and toggle() goes by
    // the store's refusal to decide whether to read again.
    m_loaded = true;
    // The file stays as it is, for the player to mend; until then the roster can't be changed.
    const std::optional<std::string> refusal = m_store.load();
    if (refusal && *refusal != m_toldRefusal)
        tell(toolkit, "The roster can't be read: " + *refusal + ". Keldra leaves the file as it is.");
    m_toldRefusal = refusal.value_or(std::string());
}

void RosterPanel::readAgainIfRefused(UiToolkit& toolkit)
{
    // While refused the roster in use is empty, so a mended file loses nothing of it.
    if (m_store.refused() && !m_store.load()) {
        // load() gave no reason, so the file reads now. With the old reason forgotten, the same
        // one would be told again if it came back.
        m_toldRefusal.clear();
        refresh(toolkit);
    }
}

void RosterPanel::refresh(UiToolkit& toolkit)
{
    const Rule rule = windowRule(toolkit, m_visibleWindow);
    const std::vector<Unit>& units = m_store.roster().units();
    // Replaced even when the view turns out unchanged below: a change to a unit that isn't listed
    // can move the positions of those that are, while the rows look the same.
    m_listed = m_store.roster().fitting(rule, m_filter);
    RosterView view;
    // Counts the units that fit the rule whatever the filter: when it leaves 3 of 12, the heading
    // ends in "3 of 12 units", and without a filter in "12 units".
    std::size_t fitting = m_filter.empty() ? m_listed.size() : m_store.roster().fitting(rule).size();
    view.heading = std::string(attackTitle(rule)) + ": ";
    view.heading += m_filter.empty() ? unitCount(fitting)
                                     : std::to_string(m_listed.size()) + " of " + unitCount(fitting);
    for (const std::size_t position : m_listed) {
        const Unit& unit = units[position];
        view.rows.push_back({ unit.name, std::string(kindCaption(unit.kind)),
            fitsSide(unit, rule, Side::Attacker), fitsSide(unit, rule, Side::Target) });
    }
    // The names go by kind alone, over the whole roster: neither the filter nor fitting() narrows
    // them as they do the rows.
    for (const Unit& unit : units) {
        if (unit.kind == sideKind(rule, Side::Attacker))
            view.attackerNames.push_back(unit.name);
        if (unit.kind == sideKind(rule, Side::Target))
            view.targetNames.push_back(unit.name);
    }
    if (m_store.canUndoRemove())
        view.undoCaption = "Undo delete";
    // Only a change reaches the window, so that a click in a window costs the Roster nothing.
    if (m_shown == view)
        return;
    toolkit.showRoster(view);
    m_shown = std::move(view);
}

std::vector<ControlId> RosterPanel::set(UiToolkit& toolkit, std::size_t row, Side side)
{
    if (row >= m_listed.size())
        return {};
    const Unit unit = m_store.roster().units()[m_listed[row]];
    // Read before setSide() runs the controls' handlers, so that the name is kept for the combat
    // the unit was chosen for.
    const Rule rule = windowRule(toolkit, m_visibleWindow);
    if (!fitsSide(unit, rule, side))
        return {};
    // Stays empty when the window already shows the unit's ratings. The name is kept all the same,
    // so a later roll still names the unit.
    std::vector<ControlId> chosen = setSide(toolkit, m_visibleWindow, side, unit);
    sideUnit(rule, side) = unit.name;
    // Setting a ship's torpedo ratings may change the mode no more than a click would; the list
    // follows what the window now holds.
    refresh(toolkit);
    return chosen;
}

void RosterPanel::save(UiToolkit& toolkit, const std::string& name, Side side)
{
    readAgainIfRefused(toolkit);
    const Rule rule = windowRule(toolkit, m_visibleWindow);
    if (const std::optional<std::string> failure
        = m_store.saveSide(name, rule, side, readSide(toolkit, m_visibleWindow, side))) {
        // Refreshed before the message, so that the list beside it already shows what the store
        // now holds.
        refresh(toolkit);
        tell(toolkit, "Can't save \"" + name + "\": " + *failure + ".");
        return;
    }
    // The name as the roster spells it, which an existing unit's may differ from in case.
    if (const std::optional<std::size_t> position = m_store.roster().find(name))
        sideUnit(rule, side) = m_store.roster().units()[*position].name;
    refresh(toolkit);
}

void RosterPanel::rename(UiToolkit& toolkit, std::size_t row, const std::string& name)
{
    if (row >= m_listed.size())
        return;
    // Copied, since the rename changes the unit's name and the loop below still has to look for
    // the old one.
    const std::string old = m_store.roster().units()[m_listed[row]].name;
    if (const std::optional<std::string> failure = m_store.rename(m_listed[row], name)) {
        refresh(toolkit);
        tell(toolkit, "Can't rename \"" + old + "\": " + *failure + ".");
        return;
    }
    // Sides remember their unit by name only. One left with the old name would no longer be found
    // by follow(), and its rolls would go unnamed.
    for (std::string& unit : m_sideUnits) {
        if (unit == old)
            unit = m_store.roster().units()[*m_store.roster().find(name)].name;
    }
    refresh(toolkit);
}

void RosterPanel::remove(UiToolkit& toolkit, std::size_t row)
{
    if (row >= m_listed.size())
        return;
    const std::string name = m_store.roster().units()[m_listed[row]].name;
    if (const std::optional<std::string> failure = m_store.remove(m_listed[row])) {
        refresh(toolkit);
        tell(toolkit, "Can't delete \"" + name + "\": " + *failure + ".");
        return;
    }
    // The deleted unit's name stays in m_sideUnits. follow() finds no unit for it and leaves the
    // side unnamed, until the roster holds a unit of that name again.
    refresh(toolkit);
}

void RosterPanel::undoRemove(UiToolkit& toolkit)
{
    if (!m_store.canUndoRemove())
        return;
    if (const std::optional<std::string> failure = m_store.undoRemove()) {
        refresh(toolkit);
        tell(toolkit, "Can't undo the delete: " + *failure + ".");
        return;
    }
    refresh(toolkit);
}

void RosterPanel::importFrom(UiToolkit& toolkit, const std::string& path)
{
    readAgainIfRefused(toolkit);
    const RosterStore::Import imported = m_store.importFrom(utf8Path(path));
    if (!imported.error.empty()) {
        // The reason names the file, and the line where it can.
        refresh(toolkit);
        tell(toolkit, "Can't import " + imported.error + ".");
        return;
    }
    refresh(toolkit);
}

void RosterPanel::exportTo(UiToolkit& toolkit, const std::string& path)
{
    if (const std::optional<std::string> failure = m_store.exportTo(utf8Path(path)))
        tell(toolkit, "Can't export the roster as \"" + fileName(path) + "\": " + *failure + ".");
}

// Two places for each rule, attacker first: a rule of value 1 has its attacker at 2 and its target
// at 3. Rule's values therefore have to start at 0 and stay below the number of RuleInputs
// alternatives, which sizes the array.
std::string& RosterPanel::sideUnit(Rule rule, Side side)
{
    return m_sideUnits[static_cast<std::size_t>(static_cast<int>(rule) * 2 + (side == Side::Target ? 1 : 0))];
}

void RosterPanel::tell(UiToolkit& toolkit, const std::string& message)
{
    toolkit.messageBox(messageTitle, message);
}

} // namespace keldra
