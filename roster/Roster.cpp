// SPDX-License-Identifier: MIT
#include "roster/Roster.h"

#include "roster/NameText.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace keldra {

namespace {

} // namespace

// Keeps units in a list where names are unique ignoring case, and refers to them by position.
// m_lowerCaseNames mirrors the lowered name of each unit, so whatever adds, removes or renames a
// unit must change both. Methods that can refuse return the problem as text and do so before they
// change anything; an empty result means success. Removing or restoring a unit shifts those after
// it, so positions found earlier no longer hold.
std::optional<std::size_t> Roster::find(std::string_view name) const
{
    const auto found = std::ranges::find_if(
        m_units, [name](const Unit& unit) { return equalIgnoringCase(unit.name, name); });
    if (found == m_units.end())
        return std::nullopt;
    return static_cast<std::size_t>(std::distance(m_units.begin(), found));
}

std::vector<std::size_t> Roster::fitting(Rule rule, std::string_view filter) const
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        const Unit& unit = m_units[i];
        // A unit that fits both sides is still listed once.
        const bool fits = fitsSide(unit, rule, Side::Attacker) || fitsSide(unit, rule, Side::Target);
        if (fits && containsIgnoringCase(unit.name, filter))
            positions.push_back(i);
    }
    return positions;
}

std::optional<std::string> Roster::nameTaken(std::string_view name, std::optional<std::size_t> except) const
{
    // The set settles the usual case of a new name without a walk through the units.
    if (!m_lowerCaseNames.contains(lowerCase(name)))
        return std::nullopt;
    const std::optional<std::size_t> found = find(name);
    // A unit doesn't clash with itself, so the one at position `except` may go from "Hood" to
    // "HOOD". With no exception given, any unit found counts as a clash.
    if (found && found != except)
        return "there is already a unit named " + inQuotes(m_units[*found].name);
    return std::nullopt;
}

std::optional<std::string> Roster::add(Unit unit)
{
    if (const auto problem = unitProblem(unit))
        return problem;
    if (const auto problem = nameTaken(unit.name, std::nullopt))
        return problem;
    // Must come before the move below, which leaves the unit's name unspecified.
    m_lowerCaseNames.insert(lowerCase(unit.name));
    m_units.push_back(std::move(unit));
    return std::nullopt;
}

std::optional<std::string> Roster::saveSide(
    std::string_view name, Rule rule, Side side, const Ratings& ratings)
{
    const UnitKind kind = sideKind(rule, side);
    Unit unit { std::string(name), kind, {} };
    const std::optional<std::size_t> existing = find(name);
    if (existing) {
        // Works on a copy, so a problem found further down leaves the stored unit as it was. The
        // copy also keeps the stored spelling: saving "hood" updates "Hood" without renaming it.
        unit = m_units[*existing];
        if (unit.kind != kind) {
            return inQuotes(unit.name) + " is of kind " + std::string(kindName(unit.kind)) + ", not "
                + std::string(kindName(kind));
        }
    }
    // The given ratings replace this side's old ones as a whole: a rating missing from them is
    // dropped, while those of other rules and of the other side stay.
    std::erase_if(unit.ratings, [&](const auto& entry) {
        const RatingSpec& rating = ratingSpec(entry.first);
        return rating.rule == rule && rating.side == side;
    });
    for (const auto& [id, value] : ratings) {
        const RatingSpec& rating = ratingSpec(id);
        assert(rating.rule == rule && rating.side == side);
        // Where asserts are compiled out, a rating of another rule or side is left out instead of
        // being stored.
        if (rating.rule == rule && rating.side == side)
            unit.ratings.insert_or_assign(id, value);
    }
    if (const auto problem = unitProblem(unit))
        return problem;
    // An existing unit keeps its name, so only a new one goes into the name set.
    if (existing) {
        m_units[*existing] = std::move(unit);
    } else {
        m_lowerCaseNames.insert(lowerCase(unit.name));
        m_units.push_back(std::move(unit));
    }
    return std::nullopt;
}

std::optional<std::string> Roster::rename(std::size_t position, std::string_view newName)
{
    assert(position < m_units.size());
    if (const auto problem = nameProblem(newName))
        return problem;
    if (const auto problem = nameTaken(newName, position))
        return problem;
    // The old name has to go first: "Hood" and "HOOD" both lower to "hood", and erasing after the
    // insert would leave the unit's name out of the set.
    m_lowerCaseNames.erase(lowerCase(m_units[position].name));
    m_lowerCaseNames.insert(lowerCase(newName));
    m_units[position].name = newName;
    return std::nullopt;
}

RemovedUnit Roster::remove(std::size_t position)
{
    assert(position < m_units.size());
    RemovedUnit removed { std::move(m_units[position]), position };
    // Read from the removed unit, because the one still in the list has been moved from.
    m_lowerCaseNames.erase(lowerCase(removed.unit.name));
    m_units.erase(m_units.begin() + static_cast<std::ptrdiff_t>(position));
    return removed;
}

std::optional<std::string> Roster::restore(const RemovedUnit& removed)
{
    // Another unit may have taken the name since the removal.
    if (const auto problem = nameTaken(removed.unit.name, std::nullopt))
        return problem;
    // Units removed after it may have shortened the roster.
    const std::size_t position = std::min(removed.position, m_units.size());
    m_lowerCaseNames.insert(lowerCase(removed.unit.name));
    m_units.insert(m_units.begin() + static_cast<std::ptrdiff_t>(position), removed.unit);
    return std::nullopt;
}

// The other roster wins: a unit with the same name is replaced whole, ratings and spelling
// included, but keeps its position here. New units go to the end in the other roster's order.
MergeCount Roster::merge(const Roster& other)
{
    MergeCount count;
    for (const Unit& unit : other.m_units) {
        // The set is asked first, so the list is walked only for names that are already here.
        const std::optional<std::size_t> existing
            = m_lowerCaseNames.contains(lowerCase(unit.name)) ? find(unit.name) : std::nullopt;
        if (existing) {
            m_lowerCaseNames.erase(lowerCase(m_units[*existing].name));
            m_units[*existing] = unit;
            ++count.replaced;
        } else {
            m_units.push_back(unit);
            ++count.added;
        }
        m_lowerCaseNames.insert(lowerCase(unit.name));
    }
    return count;
}

} // namespace keldra
