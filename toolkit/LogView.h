// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace keldra {

// One row of the Log window's table as it shows: a text per column, the whole row as one sentence
// for a screen reader, and whether it is void (struck through).
struct LogRowView {
    std::vector<std::string> cells;
    std::string sentence;
    bool voided = false;
    bool operator==(const LogRowView&) const = default;
};

// What the Log window shows below its table: the session summary and the dice verdict.
struct LogSummaryView {
    std::vector<std::string> lines;
    bool operator==(const LogSummaryView&) const = default;
};

// What the Log window shows of a verifiable session above its table, and the two entries that
// start and end one.
struct LogSessionView {
    std::vector<std::string> lines;
    bool canStart = true;
    bool canReveal = false;
    bool operator==(const LogSessionView&) const = default;
};

} // namespace keldra
