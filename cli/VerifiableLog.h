// SPDX-License-Identifier: MIT
#pragma once

#include "verifiable/LogCheck.h"

#include <filesystem>
#include <string_view>

namespace keldra::cli {

// The JSON log the Log window saves, with the session it was rolled in:
//
//   { "format": "keldra roll log", "version": 1,
//     "verifiable": { "commitment": "<64 hex digits>", "salt": "<the opponent's text>",
//                     "seed": "<64 hex digits>" },
//     "rolls": [ { "number": 1, "rule": "gunnery", "inputs": { "firepower": "6", "crew": "crack", ... },
//                  "dice": [5, 2, 4, 1], "draws": [3, 2], "level": 2, "hits": null, "detected": null,
//                  "session_roll": 1, ... },
//                ... ] }
//
// A roll of the session carries its number in it as "session_roll"; a roll without one was rolled
// outside the session (before it, after its reveal, or opened from another log): it is read alike,
// to be listed, and left unchecked. Rules and inputs are named as keldra-cli names them, each value a
// number or the text of its choice; an input left out has the window's start value. "draws" are the
// rule's own draws as faces, "hits" and "detected" null (or absent) where the rule has none; "void",
// "attacker_unit" and "target_unit" are read where a roll has them. The log's other fields are not
// read. Only a revealed log, one with its seed, can be checked.

// Reads the file. Throws UsageError saying why it can't be checked (naming the roll where one is to
// blame); nothing that reads well enough to be checked is refused here.
verifiable::RevealedLog readRevealedLog(const std::filesystem::path&);

// The same from the file's text; `name` is how messages call the file.
verifiable::RevealedLog parseRevealedLog(std::string_view text, std::string_view name);

} // namespace keldra::cli
