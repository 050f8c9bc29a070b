// SPDX-License-Identifier: MIT
#include "roster/RosterStore.h"

#include "roster/NameText.h"
#include "roster/RosterFile.h"
#include "toolkit/ChangeLock.h"
#include "toolkit/UserDataFolder.h"
#include "toolkit/Utf8Path.h"

#include <system_error>

namespace keldra {

namespace {

// Another Keldra holds the roster's lock only while its change reads and writes the file; one that
// holds it longer has stopped, and the player is told rather than kept waiting.
constexpr int changeWaitMs = 5000;

std::string noFolder()
{
    return "the roster has no folder to be kept in: " + std::string(noUserDataFolderReason());
}

std::string gone(std::string_view name) { return inQuotes(name) + " is no longer in the roster"; }

} // namespace

// Nothing is read here; the roster comes from load, or from the first change, which reads the file
// itself. An empty path is accepted, but change then refuses.
RosterStore::RosterStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::optional<std::string> RosterStore::load()
{
    // Forgetting the text makes readAgain parse the file even if its bytes are the same. The
    // removed units are dropped only once the read has succeeded, so a refused load keeps them.
    m_text.reset();
    if (const auto refusal = readAgain())
        return refusal;
    m_removed.clear();
    return std::nullopt;
}

std::optional<std::string> RosterStore::readAgain()
{
    std::error_code error;
    // symlink_status doesn't follow links, so a link to nothing isn't taken for a missing file. It
    // goes on to readRosterText and is refused, whereas a file that isn't there counts as an empty
    // roster.
    if (std::filesystem::symlink_status(m_file, error).type() == std::filesystem::file_type::not_found) {
        m_roster = {};
        m_text.reset();
        m_refusal.reset();
        return std::nullopt;
    }
    RosterText read = readRosterText(m_file);
    if (!read.error.empty()) {
        m_refusal = read.error;
        // After a refusal m_roster keeps the last good units, but m_text must go: with it still
        // set, a file put back to its earlier bytes would match below and leave m_refusal
        // standing.
        m_text.reset();
        return read.error;
    }
    // Told by the content alone: an edit may keep the file's size, and its time within the file
    // system's resolution of it.
    if (m_text == read.text)
        return std::nullopt;
    RosterRead parsed = parseRosterText(m_file, read.text);
    if (!parsed.error.empty()) {
        m_refusal = parsed.error;
        m_text.reset();
        return parsed.error;
    }
    m_roster = std::move(parsed.roster);
    m_text = std::move(read.text);
    m_refusal.reset();
    return std::nullopt;
}

// Each change runs in the same order: lock, read the file again, apply to a copy, write. The lock
// lives until this method returns, so another Keldra that takes it can't write between our read
// and our write.
std::optional<std::string> RosterStore::change(const Change& apply)
{
    if (m_file.empty())
        return noFolder();
    // Before the first change there is no folder to lock, nor a file in it to lose.
    std::optional<ChangeLock> lock;
    std::error_code error;
    // A bare file name has an empty parent path, which stands for the current folder.
    if (std::filesystem::is_directory(m_file.parent_path().empty() ? "." : m_file.parent_path(), error)) {
        lock.emplace(m_file, changeWaitMs);
        if (lock->failure())
            return lock->failure();
    }
    // Brings in what another Keldra has written since, so the change is added to it instead of
    // overwriting it. A file that can't be read stops the change, and its contents stay as they
    // are.
    if (const auto refusal = readAgain())
        return "the roster can't be changed until its file is mended: " + *refusal;
    // A change that fails halfway has touched only the copy.
    Roster changed = m_roster;
    if (const auto problem = apply(changed))
        return problem;
    return keep(std::move(changed));
}

std::optional<std::string> RosterStore::keep(Roster changed)
{
    if (const auto tooMany = unitsBeyondARoster(changed))
        return tooMany;
    std::string text = rosterFileText(m_file, changed);
    if (const auto failure = writeRosterText(m_file, text, RosterFileUse::Kept))
        return failure;
    // Memory follows the disk: both members are replaced only after the write succeeded. With
    // m_text set to the bytes just written, the next readAgain finds them equal and skips the
    // parsing.
    m_roster = std::move(changed);
    m_text = std::move(text);
    return std::nullopt;
}

std::optional<std::string> RosterStore::saveSide(
    std::string_view name, Rule rule, Side side, const Ratings& ratings)
{
    return change([&](Roster& roster) { return roster.saveSide(name, rule, side, ratings); });
}

std::optional<std::string> RosterStore::rename(std::size_t position, std::string_view newName)
{
    // The position counts in the roster as last read, and change may read a newer one in which
    // units have moved. The unit is therefore found again by name, copied here because that read
    // replaces m_roster. A position out of range throws from at().
    const std::string name = m_roster.units().at(position).name;
    return change([&](Roster& roster) -> std::optional<std::string> {
        const std::optional<std::size_t> found = roster.find(name);
        if (!found)
            return gone(name);
        return roster.rename(*found, newName);
    });
}

std::optional<std::string> RosterStore::remove(std::size_t position)
{
    const std::string name = m_roster.units().at(position).name;
    RemovedUnit removed;
    if (const auto failure = change([&](Roster& roster) -> std::optional<std::string> {
            const std::optional<std::size_t> found = roster.find(name);
            if (!found)
                return gone(name);
            removed = roster.remove(*found);
            return std::nullopt;
        }))
        return failure;
    // Kept for undoing only once the file has been written; after a failed write the unit is still
    // in the roster.
    m_removed.push_back(std::move(removed));
    return std::nullopt;
}

std::optional<std::string> RosterStore::undoRemove()
{
    if (m_removed.empty())
        return "no removed unit to put back";
    // The last unit removed comes back first, and it leaves the list only after the write, so a
    // failed undo can be tried again.
    if (const auto failure = change([&](Roster& roster) { return roster.restore(m_removed.back()); }))
        return failure;
    m_removed.pop_back();
    return std::nullopt;
}

RosterStore::Import RosterStore::importFrom(const std::filesystem::path& file)
{
    // The chosen file is read before change takes the lock, so a refused import never holds up
    // another Keldra.
    RosterRead read = readRosterFile(file);
    if (!read.error.empty())
        return { read.error, {} };
    MergeCount count;
    // Named like a refused file: the message begins with the file the player chose.
    if (const auto failure = change([&](Roster& roster) -> std::optional<std::string> {
            // If the write then fails, this count is dropped and the import reports none. The
            // limit on units applies to the merged roster, in keep.
            count = roster.merge(read.roster);
            return std::nullopt;
        }))
        return { utf8Text(file) + ": " + *failure, {} };
    return { {}, count };
}

std::optional<std::string> RosterStore::exportTo(const std::filesystem::path& file) const
{
    // Writes the roster as it stands in memory, without a lock and without reading the kept file
    // again.
    return writeRosterFile(file, m_roster, RosterFileUse::Exported);
}

} // namespace keldra
