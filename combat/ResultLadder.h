// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AttackRoll.h"
#include "combat/RuleTrace.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace keldra {

// One row of a ladder: a fixed result, or a chance row that gives 1 when the chanceDie reaches its
// threshold and 0 otherwise.
struct LadderRow {
    enum class Kind { Fixed, Chance };
    Kind kind = Kind::Fixed;
    int value = 0; // the result of a Fixed row, the threshold of a Chance row

    bool operator==(const LadderRow&) const = default;
};

constexpr LadderRow fixedRow(int value) { return { LadderRow::Kind::Fixed, value }; }

constexpr LadderRow chanceRow(int threshold) { return { LadderRow::Kind::Chance, threshold }; }

// Maps a rule's final number to a small result. The rows stand for consecutive numbers from
// `firstTotal` on; below the first row the result is 0, beyond the last row it is the last row's.
class ResultLadder {
public:
    static constexpr std::size_t maxRows = 8;

    constexpr ResultLadder(int firstTotal, std::initializer_list<LadderRow> rows)
        : m_firstTotal(firstTotal)
    {
        assert(rows.size() >= 1 && rows.size() <= maxRows);
        for (const LadderRow& row : rows)
            m_rows[m_rowCount++] = row;
    }

    // Draws one chanceDie, then looks the total up. The die is drawn whatever row is reached.
    int evaluate(int total, RandomSource& random) const { return evaluate(total, random, Untraced {}); }

    // The same, noting the die, the row reached under `rowName` and whether the die decided.
    template <typename Sink>
    int evaluate(int total, RandomSource& random, Sink sink, std::string_view rowName = "ladder row") const
    {
        // Drawing before the look-up, on every row, keeps every later draw of the rule (the missPick,
        // a second ladder) at a fixed place in the random sequence.
        const int chanceDie = drawDie(random);
        sink.note(TermKind::Draw, "chance die", chanceDie);
        if (total < m_firstTotal) {
            sink.note(TermKind::BelowLadder, rowName, 0);
            sink.note(TermKind::ChanceDecided, "decided by the chance die", 0);
            return 0;
        }
        const LadderRow& row = rowFor(total);
        switch (row.kind) {
        case LadderRow::Kind::Fixed:
            sink.note(TermKind::FixedRow, rowName, row.value);
            sink.note(TermKind::ChanceDecided, "decided by the chance die", 0);
            break;
        case LadderRow::Kind::Chance:
            sink.note(TermKind::ChanceRow, rowName, row.value);
            sink.note(TermKind::ChanceDecided, "decided by the chance die", 1);
            break;
        }
        return resultOf(row, chanceDie);
    }

    // The look-up alone, for a chanceDie already drawn.
    constexpr int lookUp(int total, int chanceDie) const
    {
        if (total < m_firstTotal)
            return 0;
        return resultOf(rowFor(total), chanceDie);
    }

private:
    // The row a total at or above the first row's reaches.
    constexpr const LadderRow& rowFor(int total) const
    {
        const auto offset = static_cast<std::size_t>(total - m_firstTotal);
        return m_rows[offset < m_rowCount ? offset : m_rowCount - 1];
    }

    static constexpr int resultOf(const LadderRow& row, int chanceDie)
    {
        int result = 0;
        switch (row.kind) {
        case LadderRow::Kind::Fixed:
            result = row.value;
            break;
        case LadderRow::Kind::Chance:
            result = chanceDie >= row.value ? 1 : 0;
            break;
        }
        return result;
    }

    int m_firstTotal = 0;
    std::array<LadderRow, maxRows> m_rows {};
    std::size_t m_rowCount = 0;
};

} // namespace keldra
