// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// What one term of a rule's working stands for, which also says how it is read.
enum class TermKind {
    Die, // a die read into the running total, signed as it counts: the defense die is negative
    Modifier, // an input's term in the running total, signed as it counts
    Replace, // sets the running total outright: a battery that can't reach
    Total, // the running total here: the terms since the last total, added up
    Draw, // a further draw of the rule, as its face: the chance die 1..6, the miss picture 1..4
    FixedRow, // the ladder row reached gives its value whatever the chance die shows
    ChanceRow, // the ladder row reached gives 1 when the chance die reaches its value, else 0
    BelowLadder, // the total lies below the ladder's first row: 0
    ChanceDecided, // 1 when the chance die decided the ladder's result, 0 when the row alone did
    Result, // what the rule decided: a level or a number of hits
    Detection, // whether the rule found its target: 1 or 0
};

// One term: its name (a static text of the rule), and its value.
struct TraceTerm {
    TermKind kind = TermKind::Modifier;
    std::string_view name;
    int value = 0;

    bool operator==(const TraceTerm&) const = default;
};

// The terms of one resolution in the order the rule used them, written by the rule as it computes,
// so that an explanation can never disagree with the result. Held inline like the outcome's steps:
// a rule asked for its trace still touches no heap. The longest (air-to-surface with bombs) has 28.
class RuleTrace {
public:
    static constexpr std::size_t capacity = 32;

    void push_back(const TraceTerm& term)
    {
        assert(m_size < capacity);
        // A release build drops what doesn't fit rather than write past the end.
        if (m_size < capacity)
            m_terms[m_size++] = term;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const TraceTerm& operator[](std::size_t index) const { return m_terms[index]; }
    const TraceTerm* begin() const { return m_terms.data(); }
    const TraceTerm* end() const { return m_terms.data() + m_size; }

    bool operator==(const RuleTrace& other) const
    {
        if (m_size != other.m_size)
            return false;
        for (std::size_t i = 0; i < m_size; ++i) {
            if (!(m_terms[i] == other.m_terms[i]))
                return false;
        }
        return true;
    }

private:
    std::array<TraceTerm, capacity> m_terms {};
    std::size_t m_size = 0;
};

// Where a rule notes its terms. A rule is written once over either sink; without a trace it runs
// with Untraced, whose notes compile to nothing, so its arithmetic is as fast as if there were none.
struct Untraced {
    void note(TermKind, std::string_view, int) const { }
};

struct TracedInto {
    RuleTrace& trace;
    void note(TermKind kind, std::string_view name, int value) const
    {
        trace.push_back({ kind, name, value });
    }
};

// Runs `work` with the sink for `trace`: Untraced when there is none. The traced way is the rare one
// (a press of a roll button, keldra-cli --explain), so the common way is laid out first.
template <typename Work> decltype(auto) withTrace(RuleTrace* trace, Work&& work)
{
    if (trace != nullptr) [[unlikely]]
        return work(TracedInto { *trace });
    return work(Untraced {});
}

// A rule's running total that notes each term as it is added.
template <typename Sink> class TracedTotal {
public:
    explicit TracedTotal(Sink sink)
        : m_sink(sink)
    {
    }

    void die(std::string_view name, int value) { add(TermKind::Die, name, value); }
    void modifier(std::string_view name, int value) { add(TermKind::Modifier, name, value); }
    void replace(std::string_view name, int value)
    {
        m_value = value;
        m_sink.note(TermKind::Replace, name, value);
    }
    // Notes the total under its name and returns it.
    int close(std::string_view name) const
    {
        m_sink.note(TermKind::Total, name, m_value);
        return m_value;
    }

private:
    void add(TermKind kind, std::string_view name, int value)
    {
        m_value += value;
        m_sink.note(kind, name, value);
    }

    Sink m_sink;
    int m_value = 0;
};

// "kind" as the JSON of an explanation names it: "die", "modifier", "total", "chance-row", ...
std::string_view termKindName(TermKind);
// The value as a reader takes it: "-2", "1 on a chance die of 4 or more", "yes".
std::string termValueText(const TraceTerm&);
// The name and the value text on one line, the values in one column: "defense die          -2".
std::string termText(const TraceTerm&);
// Every term as a line, in order.
std::vector<std::string> traceLines(const RuleTrace&);

} // namespace keldra
