// SPDX-License-Identifier: MIT
#include "cli/RosterUnits.h"

#include "cli/UsageError.h"
#include "roster/RosterFile.h"
#include "toolkit/UserDataFolder.h"
#include "toolkit/Utf8Path.h"

#include <algorithm>

namespace keldra::cli {

namespace {

// Turns the units named on the command line into name=value words and puts them before the
// player's own inputs. When a unit is named, withUnitInputs reads the roster once, and unitInputs
// looks up each named unit, checks its kind and writes out its ratings for that side. A rating is
// dropped when the player gave an input of the same name; the names are compared by the part
// before the first "=", or the whole word if it has none. Whatever can't be used ends in a
// UsageError.
std::string_view inputName(std::string_view assignment) { return assignment.substr(0, assignment.find('=')); }

std::string_view sideName(Side side)
{
    switch (side) {
    case Side::Attacker:
        return "attacker";
    case Side::Target:
        return "target";
    }
    return {};
}

// The unit's ratings for one side of the rule, as keldra-cli reads its inputs.
std::vector<std::string> unitInputs(
    Rule rule, Side side, const std::string& name, const Roster& roster, const std::filesystem::path& file)
{
    // Each message starts with the rule and the option at fault, so that with two units named the
    // player can tell which one is meant.
    const std::string prefix = std::string(ruleName(rule)) + ": --" + std::string(sideName(side)) + ": ";
    const std::optional<std::size_t> position = roster.find(name);
    if (!position)
        throw UsageError(prefix + "no unit '" + name + "' in " + utf8Text(file));
    const Unit& unit = roster.units()[*position];
    const std::string role = "the " + std::string(sideName(side)) + " of " + std::string(ruleName(rule));
    // Checked before the ratings are fetched, so a unit of the wrong kind is reported with both
    // kinds and not as a unit without ratings.
    if (unit.kind != sideKind(rule, side)) {
        throw UsageError(prefix + "'" + unit.name + "' is of kind " + std::string(kindName(unit.kind)) + "; "
            + role + " is of kind " + std::string(kindName(sideKind(rule, side))));
    }
    const Ratings ratings = sideRatings(unit, rule, side);
    // A unit of the right kind can still hold nothing for this side. It is refused, since
    // otherwise naming it would silently leave the start values in place.
    if (ratings.empty())
        throw UsageError(prefix + "'" + unit.name + "' holds no ratings of " + role);
    std::vector<std::string> inputs;
    for (const auto& [id, value] : ratings)
        inputs.push_back(std::string(ratingEntry(id).name) + "=" + valueText(id, value));
    return inputs;
}

} // namespace

std::vector<std::string> withUnitInputs(Rule rule, const UnitNames& names,
    std::span<const std::string> inputs, const std::filesystem::path& rosterFile)
{
    // Returns before the path is looked at, so a missing roster or an empty path matters only to a
    // player who names a unit.
    if (names.attacker.empty() && names.target.empty())
        return { inputs.begin(), inputs.end() };
    std::error_code error;
    // The overload with an error code reports a file system failure without throwing; the code
    // itself is not looked at.
    if (rosterFile.empty() || !std::filesystem::exists(rosterFile, error)) {
        // With both units named, the message speaks of the attacker only, as the missing file is
        // one fault and gets one line.
        const std::string prefix
            = std::string(ruleName(rule)) + ": --" + (names.attacker.empty() ? "target" : "attacker") + ": ";
        if (rosterFile.empty())
            throw UsageError(prefix + "there is no roster file: " + std::string(noUserDataFolderReason()));
        throw UsageError(prefix + "there is no roster file " + utf8Text(rosterFile));
    }
    const RosterRead read = readRosterFile(rosterFile);
    // The reader's own message is passed on whole, without the rule and option prefix.
    if (!read.error.empty())
        throw UsageError(read.error);

    std::vector<std::string> combined;
    for (const auto& [side, name] :
        { std::pair { Side::Attacker, names.attacker }, std::pair { Side::Target, names.target } }) {
        if (name.empty())
            continue;
        for (std::string& input : unitInputs(rule, side, name, read.roster, rosterFile)) {
            // Compares with the player's inputs only. If the unit gives "firepower=6" and the
            // player "firepower=8", the unit's word is dropped and only the 8 remains.
            const bool overridden = std::ranges::any_of(
                inputs, [&input](const std::string& own) { return inputName(own) == inputName(input); });
            if (!overridden)
                combined.push_back(std::move(input));
        }
    }
    // Added unchanged and in the order given; a name the player repeats stays repeated here.
    combined.insert(combined.end(), inputs.begin(), inputs.end());
    return combined;
}

} // namespace keldra::cli
