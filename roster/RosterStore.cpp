// SPDX-License-Identifier: MIT
#include "roster/RosterStore.h"

#include "roster/RosterFile.h"
#include "toolkit/UserDataFolder.h"
#include "toolkit/Utf8Path.h"

#include <system_error>

namespace keldra {

namespace {

std::string noFolder()
{
    return "the roster has no folder to be kept in: " + std::string(noUserDataFolderReason());
}

} // namespace

RosterStore::RosterStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::optional<std::string> RosterStore::load()
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, error))) {
        m_roster = {};
        m_removed.clear();
        m_refusal.reset();
        return std::nullopt;
    }
    RosterRead read = readRosterFile(m_file);
    if (!read.error.empty()) {
        m_refusal = read.error;
        return read.error;
    }
    m_roster = std::move(read.roster);
    m_removed.clear();
    m_refusal.reset();
    return std::nullopt;
}

std::optional<std::string> RosterStore::keep(Roster changed)
{
    if (m_refusal)
        return "the roster can't be changed until its file is mended: " + *m_refusal;
    if (m_file.empty())
        return noFolder();
    if (const auto failure = writeRosterFile(m_file, changed, RosterFileUse::Kept))
        return failure;
    m_roster = std::move(changed);
    return std::nullopt;
}

std::optional<std::string> RosterStore::saveSide(
    std::string_view name, Rule rule, Side side, const Ratings& ratings)
{
    Roster changed = m_roster;
    if (const auto problem = changed.saveSide(name, rule, side, ratings))
        return problem;
    return keep(std::move(changed));
}

std::optional<std::string> RosterStore::rename(std::size_t position, std::string_view newName)
{
    Roster changed = m_roster;
    if (const auto problem = changed.rename(position, newName))
        return problem;
    return keep(std::move(changed));
}

std::optional<std::string> RosterStore::remove(std::size_t position)
{
    Roster changed = m_roster;
    RemovedUnit removed = changed.remove(position);
    if (const auto failure = keep(std::move(changed)))
        return failure;
    m_removed.push_back(std::move(removed));
    return std::nullopt;
}

std::optional<std::string> RosterStore::undoRemove()
{
    if (m_removed.empty())
        return "no removed unit to put back";
    Roster changed = m_roster;
    if (const auto problem = changed.restore(m_removed.back()))
        return problem;
    if (const auto failure = keep(std::move(changed)))
        return failure;
    m_removed.pop_back();
    return std::nullopt;
}

RosterStore::Import RosterStore::importFrom(const std::filesystem::path& file)
{
    RosterRead read = readRosterFile(file);
    if (!read.error.empty())
        return { read.error, {} };
    Roster changed = m_roster;
    const MergeCount count = changed.merge(read.roster);
    // Named like a refused file: the message begins with the file the player chose.
    if (const auto failure = keep(std::move(changed)))
        return { utf8Text(file) + ": " + *failure, {} };
    return { {}, count };
}

std::optional<std::string> RosterStore::exportTo(const std::filesystem::path& file) const
{
    return writeRosterFile(file, m_roster, RosterFileUse::Exported);
}

} // namespace keldra
