// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace keldra {

// The weight of one path through the draws: numerator / denominator.
struct PathWeight {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
};

// A random source that walks every path through a rule's draws, depth first. Running the rule once
// per path, the source answers each draw along the current path and opens a new branch point at the
// first draw beyond it; so whatever a rule draws, and however many draws a path takes, every value
// of every draw is covered once, and the weights of all paths sum to exactly 1. The rule must be
// deterministic in its draws, as every rule is.
class DrawTree final : public RandomSource {
public:
    // Calls `trial` once per path; inside it, draws follow that path.
    template <typename Trial> void forEachPath(Trial&& trial)
    {
        m_path.clear();
        do {
            m_depth = 0;
            trial();
        } while (advance());
    }

    // Draws of uniform(bound) that can't change what the caller counts: answered with 0, without
    // branching, so each counts once with weight 1.
    void settleDraws(int bound) { m_settledBound = bound; }

    // Each of 0..n with weight 1 / (n + 1).
    int uniform(int n) override;
    // Index i with weight weights[i] / sum of weights. `weights` must outlive the walk.
    int pick(std::span<const int> weights);

    // The probability of the path being run.
    PathWeight pathWeight() const;

private:
    struct BranchPoint {
        int choice = 0;
        int branches = 0;
        std::span<const int> weights; // empty for equal weights
        int totalWeight = 0;
    };

    int follow(int branches, std::span<const int> weights, int totalWeight);
    bool advance();

    std::vector<BranchPoint> m_path;
    std::size_t m_depth = 0;
    int m_settledBound = -1;
};

} // namespace keldra
