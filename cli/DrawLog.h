// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"

#include <string_view>
#include <vector>

namespace keldra::cli {

// One draw a rule made: uniform(bound) gave value.
struct LoggedDraw {
    int bound = 0;
    int value = 0;

    // As a player would read it off a die: a chanceDie 1..6, a missPick 1..4.
    int face() const { return value + 1; }
    bool operator==(const LoggedDraw&) const = default;
};

// What the rules call a draw of uniform(bound): "chanceDie" (0..5), "missPick" (0..3).
std::string_view drawName(int bound);

// Passes draws through from another source and keeps a log of them.
class DrawLog final : public RandomSource {
public:
    explicit DrawLog(RandomSource& source)
        : m_source(source)
    {
    }

    int uniform(int n) override;
    const std::vector<LoggedDraw>& draws() const { return m_draws; }

private:
    RandomSource& m_source;
    std::vector<LoggedDraw> m_draws;
};

} // namespace keldra::cli
