// SPDX-License-Identifier: MIT
#pragma once

#include "roster/Roster.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// The roster the windows and keldra-cli share: roster.json in the players' own folder. Empty when
// there is no such folder.
std::filesystem::path rosterFilePath(const std::filesystem::path& userDataFolder);

enum class RosterFormat { Json, Csv };
// A name ending in .csv (any case) is CSV, any other JSON.
RosterFormat rosterFormatOf(const std::filesystem::path&);

// The most units a roster holds: far beyond any order of battle. Every change and import that would
// make more is refused, and so is a file with more.
inline constexpr std::size_t maxRosterUnits = 10000;
// The largest unit there is (a ship holding every rating, its name of 60 four-byte characters) takes
// 0.82 KiB as JSON and 0.31 KiB as CSV. The bound of both forms, shared by every reader of them, keeps a
// stray large file from being read whole.
inline constexpr std::uintmax_t maxRosterUnitBytes = 1024;
inline constexpr std::uintmax_t maxRosterFileBytes = 10 * 1024 * 1024;
static_assert(maxRosterUnits * maxRosterUnitBytes + 64 * 1024 <= maxRosterFileBytes);
// "more units than a roster holds (10000)", as the readers refuse a file.
std::string moreUnitsThanARosterHolds();

struct RosterRead {
    Roster roster;
    // Empty when the file was read; else the one line that says why it was refused, naming the file and
    // the line or the unit. The roster is then empty.
    std::string error;
};

// Reads a roster in the format of the file's name, as untrusted input.
RosterRead readRosterFile(const std::filesystem::path&);

// The two steps of readRosterFile, for a reader that looks at the bytes before it parses them: the
// bytes, or why the file can't be read (naming it); then the roster they hold.
struct RosterText {
    std::string text;
    std::string error;
};
RosterText readRosterText(const std::filesystem::path&);
RosterRead parseRosterText(const std::filesystem::path&, std::string_view text);
// The roster the program keeps is the player's own data; an exported one is a document to share, in a
// folder the player chose.
enum class RosterFileUse { Kept, Exported };

// Writes the roster in the format of the file's name, atomically. Returns why it failed, or nothing.
std::optional<std::string> writeRosterFile(const std::filesystem::path&, const Roster&, RosterFileUse);

// The steps of writeRosterFile, for a writer that keeps the bytes it wrote: why the roster can't be
// written (more units than a roster holds), the roster in the format of the file's name, then those
// bytes written (unless larger than Keldra reads back).
std::optional<std::string> unitsBeyondARoster(const Roster&);
std::string rosterFileText(const std::filesystem::path&, const Roster&);
std::optional<std::string> writeRosterText(
    const std::filesystem::path&, std::string_view text, RosterFileUse);

} // namespace keldra
