// SPDX-License-Identifier: MIT
#pragma once

#include "jsontext/CheckedJson.h"
#include "rolllog/LogText.h"
#include "rolllog/RollRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// The JSON log: every field of every roll, with the field names and value forms of
// `keldra-cli resolve --json --explain`, under a format name and version.
inline constexpr std::string_view logFormatName = "keldra roll log";
inline constexpr int logFormatVersion = 1;

std::string logJson(std::span<const RollRecord>, const std::optional<SessionHeader>& = std::nullopt);
// The same text made by building the JSON document and laying it out, as logJson was written before:
// what logJson's text must equal byte for byte. It also refuses (throws) a text that is not UTF-8,
// which logJson leaves to it.
std::string logJsonDocument(std::span<const RollRecord>, const std::optional<SessionHeader>& = std::nullopt);

// The log format's bounds, shared by every reader of it (Open log… and keldra-cli verify) and checked
// before a log is saved as JSON, so that every log Keldra saves opens again. The rolls are far more
// than any campaign's evenings; a saved roll takes about 3.5 KiB, and the largest one there can be (the
// longest trace, the longest names and void reason, each character escaped at its longest) 12.0 KiB.
inline constexpr std::size_t maxLogRolls = 20000;
inline constexpr std::uintmax_t maxLogRollBytes = 16 * 1024;
inline constexpr std::uintmax_t maxLogBytes = 320 * 1024 * 1024;
static_assert(maxLogRolls * maxLogRollBytes + 64 * 1024 <= maxLogBytes);
// As deep as a saved log nests (the log, its rolls, a roll, its explanation, a term), and as many
// values as its rolls hold: the largest roll holds 194, its 32 terms of 4 among them.
inline constexpr JsonLimits logJsonLimits { 5, maxLogRolls * 256 + 64 };

// A log read back, or why it was refused: a saved log is untrusted like any file, so every roll is
// resolved again from its inputs, dice and draws, and must come out as the file says.
struct OpenedLog {
    std::vector<RollRecord> records;
    // Empty when the log was read; else one sentence on why it wasn't, and no records.
    std::string refusal;
    // The verifiable session the log was saved with, which its rolls' session numbers belong to.
    std::optional<SessionHeader> session = std::nullopt;
};

OpenedLog parseLogJson(std::string_view text);
// The same with the rolls resolved on `threads` threads (one: in order on the calling thread, as
// opening did before); the log and any refusal are the same for every number.
OpenedLog parseLogJson(std::string_view text, unsigned threads);
// Reads the file (a regular file of at most maxLogBytes) and parses it; a file it can't read is refused
// with the reason: "it is not a regular file", "it cannot be opened: Permission denied".
OpenedLog openLogFile(const std::filesystem::path&);

// Writes the log in the format its extension names: .json, .csv, or .txt for the forum report.
// Atomically: the file appears whole or not at all. Returns why it failed, or nothing.
// Each form holds the session's header too, the seed only once it is revealed.
std::optional<std::string> saveLogFile(const std::filesystem::path&, std::span<const RollRecord>,
    const std::optional<SessionHeader>& = std::nullopt);

} // namespace keldra
