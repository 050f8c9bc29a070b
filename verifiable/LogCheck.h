// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RuleInputs.h"
#include "verifiable/Seed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keldra::verifiable {

// One roll as a log holds it: what was set, what was rolled and what came of it.
struct LoggedRoll {
    std::uint64_t number = 0; // 1 for the first roll of the session; 0 for a roll from outside it
    RuleInputs inputs;
    std::vector<int>
        dice; // as shown, 1..6: attack, defense, and in the surface and air windows the damage dice
    std::vector<int> draws; // the rule's own draws as faces: chanceDie 1..6, missPick 1..4
    int level = 0;
    std::optional<int> hits;
    std::optional<bool> detected;
    std::uint64_t row = 0; // its place among all the log's rolls, 1 for the first (the Log's "#")
    bool voided = false;
    std::string attackerUnit {}; // the roster's units it was rolled with, if any
    std::string targetUnit {};
};

// The log of a revealed session, its rolls in the order the log holds them.
struct RevealedLog {
    std::string commitment;
    std::string salt;
    Seed seed {};
    std::vector<LoggedRoll> rolls;
    // Rolls the log holds from outside the session, which nothing binds, with their rows.
    std::vector<LoggedRoll> outsideRolls {};
};

// What is wrong with one roll, or with a run of missing ones (first < last).
struct RollFinding {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::string problems; // "; " between two

    bool operator==(const RollFinding&) const = default;
};

// What the opponent kept of the exchange before the first roll, to be compared with the log's by
// machine rather than by eye: a commitment that agrees in a few digits or a salt with an invisible
// character looks the same.
struct Exchanged {
    std::optional<std::string> commitment; // 64 lowercase hexadecimal digits
    std::optional<std::string> salt; // byte for byte
};

struct LogCheck {
    std::string seedCommitment; // the SHA-256 of the revealed seed
    bool commitmentAgrees = false;
    // Why Keldra's salt dialog would not have taken the log's salt, if it would not: a log whose
    // salt was tried in invisible or look-alike variants can't have come from it.
    std::optional<std::string> saltRefusal;
    // Whether the log's commitment and salt are those the opponent kept, where they were given.
    std::optional<bool> commitmentAsKept;
    std::optional<bool> saltAsKept;
    std::uint64_t rolls = 0; // the highest roll number the log holds
    std::uint64_t rollsInError = 0; // rolls with a finding, the missing ones included
    std::vector<RollFinding> findings; // by roll number
    // Rows from outside the session that sit between its first and last rolls, which no log the
    // Log saved has: while a session runs every roll is one of its own.
    std::vector<std::uint64_t> rowsAmidSession;

    // Nothing is verified by a log that holds no roll of the session.
    bool verified() const
    {
        return commitmentAgrees && !saltRefusal && commitmentAsKept.value_or(true)
            && saltAsKept.value_or(true) && findings.empty() && rowsAmidSession.empty() && rolls > 0;
    }
};

// Recomputes everything the log says from its seed and salt: the commitment, each roll's dice and
// draws from its roll number, its result from its inputs through the rules, and the numbering 1, 2,
// 3, ... without gap, repeat or reordering. A roll is recomputed from its own number, so a missing
// or moved roll is named once and the rolls after it still check out. A voided roll of the session
// is a finding of its own: it would be a re-roll.
LogCheck checkLog(const RevealedLog&, const Exchanged& = {});

} // namespace keldra::verifiable
