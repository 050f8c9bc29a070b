// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keldra::verifiable {
struct Exchanged;
struct LogCheck;
struct RevealedLog;
} // namespace keldra::verifiable

namespace keldra::cli {

// The log was read but does not check out: a roll disagrees, is missing or voided, a roll from
// outside the session sits among its rolls, the seed is not the one committed to, the salt is not one
// the salt dialog takes, the commitment or salt is not the one the opponent kept, or no roll of the
// session is there to check.
inline constexpr int notVerifiedStatus = 3;

inline constexpr std::string_view verifyDescription = "Check every roll of a revealed verifiable session";
inline constexpr std::string_view verifyFooter
    = "Reads the JSON log that the Log window saved after \"End and reveal\". Recomputes from the revealed "
      "seed and the salt: the commitment, every die and draw of every roll of the session from its roll "
      "number in the session, every result from the logged inputs through the rules, and the numbering 1, 2, "
      "3, ... Prints the commitment; the salt, quoted, with every character outside printable ASCII escaped "
      "(\\u{200B}); every roll with its session number and row, rule, units, inputs as name=value, dice and "
      "result, those from before the session and after the reveal apart and unchecked; a line for each "
      "thing that does not check out; and a summary. --commitment (64 hexadecimal digits, in groups or not) "
      "and --salt, or --salt-file (its text without a byte order mark or final line end), are what you kept "
      "of the exchange before the first roll, compared with the log's by machine, the salt byte for byte; "
      "without "
      "them, compare the commitment and the salt with those exchanged, character by character. Not verified "
      "besides: a voided roll of the session (it would be a re-roll), a roll without a session number among "
      "the session's rolls, a salt the salt dialog would refuse, and a log with no roll of the session. Exit "
      "status: 0 if the log checks out; 3 if anything does not; 2 if the file or an option can't be read, "
      "with a one-line message.";

struct Verification {
    std::string report;
    int status = 0;
};

// The report of a check, exactly as printed; `kept` is what the opponent gave to compare.
std::string verificationReport(
    const verifiable::RevealedLog&, const verifiable::LogCheck&, const verifiable::Exchanged& kept);

// Reads and checks the log against what the opponent kept. Throws UsageError when it can't be read
// as a revealed session's log.
Verification verifyLogFile(const std::filesystem::path&, const verifiable::Exchanged& kept);

// --commitment as given: 64 hexadecimal digits, either case, with spaces between groups as it is
// read aloud; in lowercase without them. Throws UsageError if it is not one.
std::string keptCommitment(std::string_view given);
// --salt-file: the file's text, without the byte order mark and the one line end an editor may add.
// Throws UsageError if it can't be read.
std::string keptSalt(const std::filesystem::path&);

// "Nordkap \u{2013} \u{00FC}ber": a text of the log quoted, every character outside printable ASCII
// (and the quote and backslash) escaped.
std::string quotedText(std::string_view text);

} // namespace keldra::cli
