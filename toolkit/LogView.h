// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// A line at the top of the Log about the last evening, with two link-like buttons after it; none
// when `text` is empty. The second asks for a file to save to when `secondSavesAs` is set.
struct LogNoticeView {
    std::string text;
    std::string first;
    std::string second;
    bool secondSavesAs = false;
    bool operator==(const LogNoticeView&) const = default;
};

// What the salt dialog shows and asks: the commitment whole, as "Copy" copies it, and in groups of
// four to read aloud; and why what was typed can't be taken, which the dialog asks before it closes
// and shows in a line below the field.
struct SaltRequest {
    std::string commitment;
    std::string commitmentAloud;
    std::function<std::optional<std::string>(std::string_view)> refusal;
};

} // namespace keldra
