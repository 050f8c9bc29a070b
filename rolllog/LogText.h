// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Fraction.h"
#include "odds/Rule.h"
#include "toolkit/DiceEntry.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

class SessionLuck;
struct ClockTime;
struct DiceCounts;
struct RollRecord;

// A verifiable session's part of a saved log: its commitment from the start, the opponent's salt once
// entered, and its seed only once revealed, so that a log saved before can be sent to anyone.
struct SessionHeader {
    std::string commitment;
    std::optional<std::string> salt;
    std::optional<std::string> seed;
    bool operator==(const SessionHeader&) const = default;
};

// The session as the Log's header shows it: "Session: verifiable", "Commitment: …", "Salt: …" and,
// once revealed, "Seed: …".
std::vector<std::string> sessionLines(const SessionHeader&);

// The columns of the log's table, in order.
inline constexpr std::array<std::string_view, 9> logColumns { "#", "Time", "Attack", "Red", "Blue", "Result",
    "Chance", "Luck", "Dice" };

// One row of the table, a text per column.
using LogRowText = std::array<std::string, logColumns.size()>;

LogRowText rowText(const RollRecord&);
// The whole row as one sentence, for a screen reader: "Roll 3 at 21:14:03: Gunnery, red 5, blue 2,
// Level 4, chance 27.8 %, luck 86.1 %", and "less than 0.1 %" where the table shows "< 0.1 %".
std::string rowSentence(const RollRecord&);
// What the table shows of a selected row below it: the inputs, dice, draws and the explanation.
std::vector<std::string> rowDetails(const RollRecord&);

// "Hood → Bismarck", "Hood" (the attacker alone) or "target Bismarck": the roster's units a roll was
// made with; empty for a roll set by hand.
std::string unitsText(const RollRecord&);
// "Gunnery", "Air-to-surface": the rule as the Attack column names it.
std::string_view attackTitle(Rule);
// "Level 3", "Level 2, 3 hits", "Level 0, not detected".
std::string resultText(const RollRecord&);
// "21:14:03" in the player's local time then.
std::string clockText(const ClockTime&);
// "2024-05-03T21:14:03+02:00".
std::string isoTimeText(const ClockTime&);

// The session summary in words: the rolls, the expected and actual damage, and how lucky the evening
// was; no verdict on luck is coloured or pressed before there are rolls enough to mean something.
std::vector<std::string> summaryLines(const SessionLuck&, int voidedRolls);
// "Keldra", "own": the Dice column, where each roll's dice came from.
std::string_view diceSourceCell(DiceSource);
// A line per colour of dice: "Red dice: nothing unusual (64 dice)". Once the player has entered dice
// of their own, Keldra's are told apart from them and the player's own follow: "your own red die: 41
// rolls, nothing unusual".
std::vector<std::string> diceLines(const DiceCounts&);

// The rows with their column header as tab-separated lines, as spreadsheets and e-mail take them.
std::string copyText(std::span<const RollRecord>);
// Every field of every roll, comma-separated with a header line. With a session, each of its rolls
// also has its session roll number, the commitment, the salt and, once revealed, the seed.
std::string csvText(std::span<const RollRecord>, const std::optional<SessionHeader>& = std::nullopt);
// A plain-text report for a forum post: the session as the Log's header shows it, if there is one,
// the rolls in columns, the summary and the dice verdict.
std::string reportText(std::span<const RollRecord>, const std::optional<SessionHeader>& = std::nullopt);

} // namespace keldra
