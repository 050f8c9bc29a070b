// SPDX-License-Identifier: MIT
#pragma once

#include "cli/UsageError.h"
#include "cli/VerifiableLog.h"
#include "rolllog/LogFile.h"
#include "roster/Roster.h"
#include "roster/RosterCsv.h"
#include "roster/RosterError.h"
#include "roster/RosterJson.h"
#include "verifiable/LogCheck.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace keldra::fuzz {

// The readers of the files a player hands the program, each taken as it is for that file: any text
// is read or refused, without a crash or a sanitizer report. What a reader takes, Keldra must write
// again as the same thing.
struct ReaderRun {
    bool taken = false;
    // What went wrong; empty when nothing did.
    std::string fault;
};

// Open log…: a refused log gives no rolls; a log opened saves again as the same rolls.
inline ReaderRun openLog(std::string_view text)
{
    const OpenedLog opened = parseLogJson(text);
    if (!opened.refusal.empty())
        return { false, opened.records.empty() ? "" : "a refused log gave rolls" };
    const OpenedLog again = parseLogJson(logJson(opened.records, opened.session));
    if (!again.refusal.empty())
        return { true, "an opened log saved again is refused: " + again.refusal };
    return { true,
        again.records == opened.records && again.session == opened.session
            ? ""
            : "an opened log saved again opens as other rolls" };
}

// Ctrl+R and Import… of a JSON or CSV roster: a roster read is written again as the same roster, in
// both forms.
template <typename Read> ReaderRun readRoster(std::string_view text, Read read)
{
    Roster roster;
    try {
        roster = read(text);
    } catch (const RosterError&) {
        return {};
    }
    try {
        if (rosterFromJson(rosterToJson(roster)) != roster)
            return { true, "a roster read is written as JSON as another" };
        if (rosterFromCsv(rosterToCsv(roster)) != roster)
            return { true, "a roster read is written as CSV as another" };
    } catch (const RosterError& error) {
        return { true, std::string("a roster read is written as one refused: ") + error.what() };
    }
    return { true, "" };
}

inline ReaderRun readRosterJson(std::string_view text) { return readRoster(text, rosterFromJson); }
inline ReaderRun readRosterCsv(std::string_view text) { return readRoster(text, rosterFromCsv); }

// keldra-cli verify: a log is refused with its reason or checked.
inline ReaderRun verifyLog(std::string_view text)
{
    try {
        const verifiable::RevealedLog log = cli::parseRevealedLog(text, "log.json");
        // The check too: it walks the rolls by the numbers the file gives them.
        const verifiable::LogCheck check = verifiable::checkLog(log);
        return { true,
            check.findings.empty() == (check.rollsInError == 0)
                ? ""
                : "the check's count of rolls in error and its findings disagree" };
    } catch (const cli::UsageError&) {
        return {};
    }
}

} // namespace keldra::fuzz
