// SPDX-License-Identifier: MIT
#pragma once

#include "roster/Roster.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// The roster in use and the file it is kept in, for a window that lists units and changes them.
// Every change is written to the file at once, and only a change that reached the file is made: a
// refused or failed one returns its message and leaves the file as it was. Another Keldra, or the
// player in an editor, may change the file meanwhile: a change reads the file again first if it is no
// longer what was last read or written, and is made to what it holds now, so that it never removes a
// unit it did not touch. The roster in use then becomes the file's, even when the change is refused.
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
    // Rename and remove the unit at that position of the roster in use, found by its name in the file.
    std::optional<std::string> rename(std::size_t position, std::string_view newName);
    std::optional<std::string> remove(std::size_t position);
    // Whether the file was refused when last read, by a load or a change, which then stays unwritten
    // until it reads again.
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
    // One change, made to the roster the file holds now.
    using Change = std::function<std::optional<std::string>(Roster&)>;
    std::optional<std::string> change(const Change&);
    // Makes the roster in use the file's, reading it again unless it holds what was last read or
    // written. Returns why the file can't be read, and then leaves the roster in use as it was.
    std::optional<std::string> readAgain();
    std::optional<std::string> keep(Roster changed);

    std::filesystem::path m_file;
    Roster m_roster;
    // What the file held when it was last read or written, which the roster in use is; none while it
    // is not there or was refused.
    std::optional<std::string> m_text;
    std::vector<RemovedUnit> m_removed;
    std::optional<std::string> m_refusal;
};

} // namespace keldra
