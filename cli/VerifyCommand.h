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

// The log was read but does not check out: a roll disagrees or is missing, or the seed is not the
// one committed to.
inline constexpr int notVerifiedStatus = 3;

inline constexpr std::string_view verifyDescription = "Check every roll of a revealed verifiable session";
inline constexpr std::string_view verifyFooter
    = "Reads the JSON log that the Log window saved after \"End and reveal\". Recomputes from the revealed "
      "seed and the salt: the commitment, every die and draw of every roll of the session from its roll "
      "number in the session, every result from the logged inputs through the rules, and the numbering 1, 2, "
      "3, ... Rolls the log holds from outside the session are counted apart and not checked. Prints the "
      "commitment and the salt, to be compared with those exchanged before the first roll; one line for "
      "each roll that disagrees or is missing; and a summary. Exit status: 0 if every roll "
      "checks out; 3 if any does not, or the seed is not the one committed to; 2 if the file can't be read "
      "as the log of a revealed session, with a one-line message.";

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
