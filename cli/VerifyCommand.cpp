// SPDX-License-Identifier: MIT
#include "cli/VerifyCommand.h"

#include "cli/UsageError.h"
#include "cli/VerifiableLog.h"
#include "odds/InputNames.h"
#include "odds/Rule.h"
#include "toolkit/RegularFile.h"
#include "toolkit/Utf8Path.h"
#include "verifiable/LogCheck.h"
#include "verifiable/SaltCheck.h"
#include "verifiable/Seed.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace keldra::cli {

namespace {

std::string rollsText(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " roll" : " rolls");
}

std::string findingText(const verifiable::RollFinding& finding)
{
    if (finding.first == finding.last)
        return "roll " + std::to_string(finding.first) + ": " + finding.problems;
    return "rolls " + std::to_string(finding.first) + " to " + std::to_string(finding.last) + ": "
        + finding.problems;
}

// A character of the opponent's text as verify prints it: printable ASCII as it is, anything else as
// \u{200B}, so that no two salts that differ print alike.
std::string escapedCharacter(char32_t codePoint)
{
    if (codePoint == '"' || codePoint == '\\')
        return std::string("\\") + static_cast<char>(codePoint);
    if (codePoint >= 0x20 && codePoint < 0x7f)
        return std::string(1, static_cast<char>(codePoint));
    return "\\u{" + verifiable::codePointName(codePoint).substr(2) + "}";
}

// Where two salts that differ first differ, by character.
std::string saltDifference(std::string_view logged, std::string_view kept)
{
    // The log's salt is UTF-8, as every text of a JSON file; the one kept in a file may be anything.
    const std::optional<std::vector<char32_t>> theirsRead = verifiable::codePointsOf(kept);
    if (!theirsRead)
        return "yours is not UTF-8 text";
    const std::vector<char32_t>& theirs = *theirsRead;
    const std::vector<char32_t> ours = verifiable::codePointsOf(logged).value_or(std::vector<char32_t> {});
    std::size_t at = 0;
    while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at])
        ++at;
    const std::string position = "character " + std::to_string(at + 1);
    if (at < ours.size() && at < theirs.size()) {
        return position + " is " + verifiable::codePointName(ours[at]) + " in the log, "
            + verifiable::codePointName(theirs[at]) + " in yours";
    }
    if (at < ours.size())
        return position + " is " + verifiable::codePointName(ours[at]) + " in the log; yours ends before it";
    if (at < theirs.size())
        return position + " is " + verifiable::codePointName(theirs[at])
            + " in yours; the log's ends before it";
    return "they differ in bytes that are not characters";
}

std::string summary(const verifiable::LogCheck& check)
{
    if (check.verified()) {
        return "verified: "
            + (check.rolls == 1 ? std::string("the roll checks out")
                                : "all " + rollsText(check.rolls) + " check out");
    }
    std::vector<std::string> reasons;
    if (!check.commitmentAgrees)
        reasons.push_back("the seed is not the one committed to");
    if (check.saltRefusal)
        reasons.push_back("the salt is not one Keldra takes");
    if (!check.commitmentAsKept.value_or(true))
        reasons.push_back("the commitment is not the one you kept");
    if (!check.saltAsKept.value_or(true))
        reasons.push_back("the salt is not the one you kept");
    if (check.rolls == 0)
        reasons.push_back("the log holds no roll of the session, so nothing was checked");
    if (check.rollsInError > 0) {
        reasons.push_back(rollsText(check.rollsInError) + " of " + std::to_string(check.rolls)
            + (check.rollsInError == 1 ? " does" : " do") + " not check out");
    }
    if (!check.rowsAmidSession.empty()) {
        const std::size_t rows = check.rowsAmidSession.size();
        reasons.push_back(std::to_string(rows) + (rows == 1 ? " roll" : " rolls")
            + " from outside the session among its rolls");
    }
    std::string text = "NOT verified: ";
    for (std::size_t i = 0; i < reasons.size(); ++i)
        text += (i > 0 ? "; " : "") + reasons[i];
    return text;
}

std::string listText(const std::vector<int>& numbers)
{
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text.empty() ? "none" : text;
}

// One roll as the log holds it: its rule, the units it was rolled with, every input as keldra-cli
// takes it (quoted as a shell would need it where the value has a space), the dice and the result.
std::string rollLine(const verifiable::LoggedRoll& roll)
{
    std::string line = std::string(ruleName(ruleOf(roll.inputs)));
    if (!roll.attackerUnit.empty())
        line += ", attacker " + quotedText(roll.attackerUnit);
    if (!roll.targetUnit.empty())
        line += ", target " + quotedText(roll.targetUnit);
    line += ":";
    for (const NamedInput& input : namedInputs(roll.inputs)) {
        const std::string word = std::string(input.name) + "=" + input.value;
        line += " " + (input.value.find(' ') == std::string::npos ? word : "'" + word + "'");
    }
    line += "; dice " + listText(roll.dice) + "; draws " + listText(roll.draws) + "; level "
        + std::to_string(roll.level);
    if (roll.hits)
        line += ", hits " + std::to_string(*roll.hits);
    if (roll.detected)
        line += std::string(", detected ") + (*roll.detected ? "yes" : "no");
    if (roll.voided)
        line += "; voided";
    return line;
}

// Every roll of the log, each with what it was worked out from: the session's own, then apart those
// from before it and after its reveal, which nothing binds.
std::string rollListing(const verifiable::RevealedLog& log, const verifiable::LogCheck& check)
{
    std::uint64_t firstRow = 0;
    for (const verifiable::LoggedRoll& roll : log.rolls)
        firstRow = firstRow == 0 ? roll.row : std::min(firstRow, roll.row);
    struct Group {
        std::string title;
        std::string lines;
    };
    Group before { "before the session, not checked:\n", {} };
    Group amid { "among the session's rolls without a session number, not checked:\n", {} };
    Group after { "after the reveal, not checked:\n", {} };
    if (log.rolls.empty())
        before.title = "outside the session, not checked:\n";
    for (const verifiable::LoggedRoll& roll : log.outsideRolls) {
        const bool amidSession
            = std::find(check.rowsAmidSession.begin(), check.rowsAmidSession.end(), roll.row)
            != check.rowsAmidSession.end();
        Group& group = log.rolls.empty() || roll.row < firstRow ? before : amidSession ? amid : after;
        group.lines += "  row " + std::to_string(roll.row) + ": " + rollLine(roll) + "\n";
    }
    Group session { "the session's rolls:\n", {} };
    for (const verifiable::LoggedRoll& roll : log.rolls) {
        session.lines += "  roll " + std::to_string(roll.number) + " (row " + std::to_string(roll.row)
            + "): " + rollLine(roll) + "\n";
    }
    std::string listing;
    for (const Group* group : { &before, &session, &amid, &after }) {
        if (!group->lines.empty())
            listing += group->title + group->lines;
    }
    return listing;
}

// What the opponent is left to compare by eye, or nothing once both were given.
std::string compareLine(const verifiable::LogCheck& check)
{
    const bool commitment = !check.commitmentAsKept;
    const bool salt = !check.saltAsKept;
    if (commitment && salt) {
        return "compare: the commitment and the salt with those exchanged, character by character, or "
               "pass them as --commitment and --salt\n";
    }
    if (commitment)
        return "compare: the commitment with the one you were sent, or pass it as --commitment\n";
    if (salt)
        return "compare: the salt with the one you sent, character by character, or pass it as --salt\n";
    return {};
}

} // namespace

std::string keptCommitment(std::string_view given)
{
    std::string digits;
    for (const char c : given) {
        if (c != ' ')
            digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!verifiable::seedFromHex(digits))
        throw UsageError("--commitment must be 64 hexadecimal digits, in groups or not");
    return digits;
}

std::string keptSalt(const std::filesystem::path& path)
{
    // A salt is one short line: a file much longer is not one.
    const FileRead read = readRegularFile(path, verifiable::maxSaltBytes + 5);
    // In words of our own, the same on every system, as the log's are.
    if (read.refusal) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        std::string reason = "can't be read";
        if (!std::filesystem::exists(status))
            reason = "no such file";
        else if (std::filesystem::is_directory(status))
            reason = "is a folder, not a salt";
        else if (!std::filesystem::is_regular_file(status))
            reason = "is not a regular file";
        else if (*read.refusal == FileRefusal::TooLarge)
            reason = "is longer than a salt can be";
        throw UsageError("--salt-file " + utf8Text(path) + ": " + reason);
    }
    std::string salt(read.bytes.begin(), read.bytes.end());
    // What an editor adds around a line, which no salt can hold: a byte order mark and the line end.
    if (salt.starts_with("\xef\xbb\xbf"))
        salt.erase(0, 3);
    if (salt.ends_with("\r\n"))
        salt.resize(salt.size() - 2);
    else if (salt.ends_with('\n'))
        salt.pop_back();
    return salt;
}

std::string quotedText(std::string_view given)
{
    std::string text = "\"";
    if (const std::optional<std::vector<char32_t>> codePoints = verifiable::codePointsOf(given)) {
        for (const char32_t codePoint : *codePoints)
            text += escapedCharacter(codePoint);
    } else {
        // Not UTF-8, which a JSON file can't hold: each byte beyond ASCII on its own.
        constexpr char digits[] = "0123456789ABCDEF";
        for (const char c : given) {
            const auto byte = static_cast<unsigned char>(c);
            text += byte < 0x80 ? escapedCharacter(byte)
                                : std::string("\\x{") + digits[byte >> 4] + digits[byte & 0xf] + "}";
        }
    }
    return text + "\"";
}

std::string verificationReport(
    const verifiable::RevealedLog& log, const verifiable::LogCheck& check, const verifiable::Exchanged& kept)
{
    // The salt is the opponent's own text: every character beyond printable ASCII escaped, so that
    // none can break a line, reach the terminal as a control sequence, or pass for another.
    std::string report = "commitment: " + log.commitment + "\n";
    if (check.commitmentAsKept) {
        report += *check.commitmentAsKept ? "commitment: the one you kept\n"
                                          : "commitment: NOT the one you kept, " + *kept.commitment + "\n";
    }
    report += "salt: " + quotedText(log.salt) + "\n";
    if (check.saltAsKept) {
        report += *check.saltAsKept ? "salt: the one you kept\n"
                                    : "salt: NOT the one you kept, " + quotedText(*kept.salt) + ": "
                + saltDifference(log.salt, *kept.salt) + "\n";
    }
    report += compareLine(check);
    report += rollListing(log, check);
    if (check.saltRefusal)
        report += "salt: not one Keldra's salt dialog takes: " + *check.saltRefusal + "\n";
    if (!check.commitmentAgrees)
        report += "seed: its SHA-256 is " + check.seedCommitment + ", not the commitment\n";
    for (const verifiable::RollFinding& finding : check.findings)
        report += findingText(finding) + "\n";
    // While a session runs every roll is one of its own: a roll without a session number amid them
    // was put there afterwards.
    for (const std::uint64_t row : check.rowsAmidSession)
        report += "row " + std::to_string(row) + ": not a roll of the session, yet among its rolls\n";
    return report + summary(check) + "\n";
}

Verification verifyLogFile(const std::filesystem::path& path, const verifiable::Exchanged& kept)
{
    verifiable::RevealedLog log;
    try {
        log = readRevealedLog(path);
    } catch (const UsageError& error) {
        // The message may quote the file (an input's name, a rule): none of its characters may reach
        // the terminal as a control sequence.
        std::string message = error.what();
        for (char& c : message) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        }
        throw UsageError(message);
    }
    const verifiable::LogCheck check = verifiable::checkLog(log, kept);
    return { verificationReport(log, check, kept), check.verified() ? 0 : notVerifiedStatus };
}

} // namespace keldra::cli
