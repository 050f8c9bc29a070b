// SPDX-License-Identifier: MIT
#include "cli/VerifyCommand.h"

#include "cli/UsageError.h"
#include "cli/VerifiableLog.h"
#include "verifiable/LogCheck.h"

#include <nlohmann/json.hpp>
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

} // namespace

std::string verificationReport(const verifiable::RevealedLog& log, const verifiable::LogCheck& check)
{
    // The salt is the opponent's own text: quoted and escaped as JSON, so that no character of it can
    // break a line or reach the terminal as a control sequence.
    std::string report = "commitment: " + log.commitment + "\n";
    report += "salt: "
        + nlohmann::json(log.salt).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
    if (!log.outsideRolls.empty()) {
        report += "not checked: " + rollsText(log.outsideRolls.size())
            + " of the log from outside the session\n";
    }
    return report + summary(check) + "\n";
}

Verification verifyLogFile(const std::filesystem::path& path)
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
    const verifiable::LogCheck check = verifiable::checkLog(log);
    return { verificationReport(log, check), check.verified() ? 0 : notVerifiedStatus };
}

} // namespace keldra::cli
