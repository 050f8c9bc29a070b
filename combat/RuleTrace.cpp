// SPDX-License-Identifier: MIT
#include "combat/RuleTrace.h"

namespace keldra {

namespace {

// Wide enough for the longest name, "air-to-surface damage total".
constexpr std::size_t nameColumn = 30;

// Built by appending: GCC 12 warns falsely (-Wrestrict) of a literal put in front of a temporary string.
std::string signedText(int value)
{
    // Only the plus sign is added here, as to_string writes the minus itself: 3 becomes "+3", -2
    // becomes "-2" and 0 becomes "+0".
    std::string text = value >= 0 ? "+" : "";
    return text += std::to_string(value);
}

std::string_view yesNo(int value) { return value != 0 ? "yes" : "no"; }

} // namespace

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enumerators gives an empty view.
std::string_view termKindName(TermKind kind)
{
    switch (kind) {
    case TermKind::Die:
        return "die";
    case TermKind::Modifier:
        return "modifier";
    case TermKind::Replace:
        return "replace";
    case TermKind::Total:
        return "total";
    case TermKind::Draw:
        return "draw";
    case TermKind::FixedRow:
        return "fixed-row";
    case TermKind::ChanceRow:
        return "chance-row";
    case TermKind::BelowLadder:
        return "below-ladder";
    case TermKind::ChanceDecided:
        return "chance-decided";
    case TermKind::Result:
        return "result";
    case TermKind::Detection:
        return "detection";
    }
    return {};
}

// The kind decides how the same number reads: 4 is "+4" for a modifier, "4" for a total and "gives
// 4" for a fixed row.
std::string termValueText(const TraceTerm& term)
{
    switch (term.kind) {
    case TermKind::Die:
    case TermKind::Modifier:
        return signedText(term.value);
    case TermKind::Replace:
        return "total becomes " + std::to_string(term.value);
    case TermKind::Total:
    case TermKind::Draw:
    case TermKind::Result:
        return std::to_string(term.value);
    case TermKind::FixedRow:
        return "gives " + std::to_string(term.value);
    case TermKind::ChanceRow:
        return "1 on a chance die of " + std::to_string(term.value) + " or more, else 0";
    case TermKind::BelowLadder:
        return "below the ladder, gives 0";
    case TermKind::ChanceDecided:
    case TermKind::Detection:
        // A string_view doesn't convert to std::string implicitly, so the copy is spelled out.
        return std::string(yesNo(term.value));
    }
    return {};
}

std::string termText(const TraceTerm& term)
{
    std::string line(term.name);
    // Pads the name so values line up: "night" has 5 characters and gets 25 blanks. A name of 30
    // or more gets one blank, which also keeps the unsigned subtraction from wrapping.
    line.append(line.size() < nameColumn ? nameColumn - line.size() : 1, ' ');
    return line + termValueText(term);
}

// Keeps the order of the trace, one line per term; an empty trace gives an empty vector.
std::vector<std::string> traceLines(const RuleTrace& trace)
{
    std::vector<std::string> lines;
    lines.reserve(trace.size());
    for (const TraceTerm& term : trace)
        lines.push_back(termText(term));
    return lines;
}

} // namespace keldra
