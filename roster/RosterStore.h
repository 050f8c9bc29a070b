// SPDX-License-Identifier: MIT
#pragma once

#include "roster/Roster.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// The roster in use and the file it is kept in, for a window that lists units and changes them.
// Every change is written to the file at once, and only a change that reached the file is made: a
// refused or failed one returns its message and leaves both as they were. The file is only ever read
// by load and written by a change.
class RosterStore {
public:
    explicit RosterStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return m_file; }
    const Roster& roster() const { return m_roster; }

    // Reads the file; one that isn't there yet is an empty roster. A refused file leaves the roster in
    // use as it was, and changes are refused until a load succeeds, so that the player's file is never
    // written over before it has been mended.
    std::optional<std::string> load();

    // Saves the ratings of one side as a new unit or into an existing one (Roster::saveSide).
    std::optional<std::string> saveSide(std::string_view name, Rule, Side, const Ratings&);
    std::optional<std::string> rename(std::size_t position, std::string_view newName);
    std::optional<std::string> remove(std::size_t position);
    // Whether the last load refused the file, which then stays unwritten until a load reads it.
    bool refused() const { return m_refusal.has_value(); }
    // Whether there is a removed unit to put back.
    bool canUndoRemove() const { return !m_removed.empty(); }
    // Puts back the unit removed last.
    std::optional<std::string> undoRemove();

    struct Import {
        // Empty when the units were taken in; otherwise it begins with the file's name.
        std::string error;
        MergeCount count;
    };
    // Adds the units of a JSON or CSV file (by its name); one named like a unit of the roster replaces
    // it. A file with a single fault is refused whole.
    Import importFrom(const std::filesystem::path&);
    // Writes the whole roster as JSON or CSV (by the file's name).
    std::optional<std::string> exportTo(const std::filesystem::path&) const;

private:
    std::optional<std::string> keep(Roster changed);

    std::filesystem::path m_file;
    Roster m_roster;
    std::vector<RemovedUnit> m_removed;
    std::optional<std::string> m_refusal;
};

} // namespace keldra
