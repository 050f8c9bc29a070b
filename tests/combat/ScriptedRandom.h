// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"

#include <cstddef>
#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace keldra {

// A random source that hands out a script. Any draw beyond the script, or a scripted value outside
// the 0..n asked for, fails the running test; it also records the n of every draw, so a test can
// check how many draws a rule made and of which kind (n 5 is a die, n 3 a missPick).
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;

    // Scripts by face: a die or missPick value v is the draw v - 1.
    static ScriptedRandom faces(std::initializer_list<int> values)
    {
        ScriptedRandom random;
        for (const int value : values)
            random.m_script.push_back(value - 1);
        return random;
    }

    int uniform(int n) override
    {
        m_bounds.push_back(n);
        if (m_script.empty()) {
            ADD_FAILURE() << "unscripted draw uniform(" << n << ") after " << m_bounds.size() - 1 << " draws";
            return 0;
        }
        const int value = m_script.front();
        m_script.pop_front();
        if (value < 0 || value > n) {
            ADD_FAILURE() << "scripted draw " << value << " outside 0.." << n;
            return 0;
        }
        return value;
    }

    std::size_t drawsMade() const { return m_bounds.size(); }
    std::size_t drawsLeft() const { return m_script.size(); }
    // The n of each draw, in order.
    const std::vector<int>& bounds() const { return m_bounds; }

private:
    std::deque<int> m_script;
    std::vector<int> m_bounds;
};

// The bounds of the draws rules make.
inline constexpr int dieBound = 5;
inline constexpr int missPickBound = 3;

} // namespace keldra
