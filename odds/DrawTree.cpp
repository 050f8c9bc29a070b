// SPDX-License-Identifier: MIT
#include "odds/DrawTree.h"

#include <cassert>
#include <numeric>

namespace keldra {

int DrawTree::uniform(int n)
{
    assert(n >= 0);
    if (n == m_settledBound)
        return 0;
    return follow(n + 1, {}, n + 1);
}

int DrawTree::pick(std::span<const int> weights)
{
    assert(!weights.empty());
    return follow(
        static_cast<int>(weights.size()), weights, std::accumulate(weights.begin(), weights.end(), 0));
}

int DrawTree::follow(int branches, std::span<const int> weights, int totalWeight)
{
    if (m_depth == m_path.size())
        m_path.push_back({ 0, branches, weights, totalWeight });
    const BranchPoint& point = m_path[m_depth++];
    // The same earlier draws must lead to the same kind of draw here.
    assert(point.branches == branches);
    return point.choice;
}

PathWeight DrawTree::pathWeight() const
{
    assert(m_depth == m_path.size());
    PathWeight weight;
    for (const BranchPoint& point : m_path) {
        if (!point.weights.empty())
            weight.numerator *= point.weights[static_cast<std::size_t>(point.choice)];
        weight.denominator *= point.totalWeight;
    }
    return weight;
}

bool DrawTree::advance()
{
    // A trial that stops short of the path it was given would leave branches unvisited.
    assert(m_depth == m_path.size());
    while (!m_path.empty() && m_path.back().choice + 1 == m_path.back().branches)
        m_path.pop_back();
    if (m_path.empty())
        return false;
    ++m_path.back().choice;
    return true;
}

} // namespace keldra
