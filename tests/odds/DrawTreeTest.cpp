// SPDX-License-Identifier: MIT
#include "odds/DrawTree.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace keldra {
namespace {

// The equality compares numerator and denominator as they are, so 2/12 would not match an expected
// 1/6.
struct VisitedPath {
    std::vector<int> draws;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    bool operator==(const VisitedPath&) const = default;
};

// Makes a failed comparison readable: draws 1 and 0 with weight 1/6 print as "{1 0 1/6}".
void PrintTo(const VisitedPath& path, std::ostream* out)
{
    *out << "{";
    for (const int draw : path.draws)
        *out << draw << " ";
    *out << path.numerator << "/" << path.denominator << "}";
}

// Like a ladder that draws a second time only on some results: the paths differ in length.
TEST(DrawTreeTest, VisitsEveryPathOnceWithItsWeight)
{
    DrawTree tree;
    std::vector<VisitedPath> visited;
    tree.forEachPath([&] {
        std::vector<int> draws { tree.uniform(1) };
        if (draws.back() == 1)
            draws.push_back(tree.uniform(2));
        // Read after the last draw, when the weight covers the whole path: 1/2 after one draw, 1/2
        // * 1/3 = 1/6 after two.
        const PathWeight weight = tree.pathWeight();
        visited.push_back({ draws, weight.numerator, weight.denominator });
    });
    // The order counts too: the last draw changes fastest.
    const std::vector<VisitedPath> expected {
        { { 0 }, 1, 2 },
        { { 1, 0 }, 1, 6 },
        { { 1, 1 }, 1, 6 },
        { { 1, 2 }, 1, 6 },
    };
    EXPECT_EQ(visited, expected);
}

TEST(DrawTreeTest, WeightedPicksCarryTheirWeights)
{
    // The weights sum to 4, so the picks have chances 1/4 and 3/4; the even draw after them halves
    // these to 1/8 and 3/8.
    constexpr std::array weights { 1, 3 };
    DrawTree tree;
    std::vector<VisitedPath> visited;
    tree.forEachPath([&] {
        const int picked = tree.pick(weights);
        const int drawn = tree.uniform(1);
        const PathWeight weight = tree.pathWeight();
        visited.push_back({ { picked, drawn }, weight.numerator, weight.denominator });
    });
    const std::vector<VisitedPath> expected {
        { { 0, 0 }, 1, 8 },
        { { 0, 1 }, 1, 8 },
        { { 1, 0 }, 3, 8 },
        { { 1, 1 }, 3, 8 },
    };
    EXPECT_EQ(visited, expected);
}

TEST(DrawTreeTest, SettledDrawsDoNotBranch)
{
    DrawTree tree;
    // Settled before the walk starts: uniform(3) then gives just 0 and leaves the weight at 1/2,
    // while uniform(1) still branches.
    tree.settleDraws(3);
    std::vector<VisitedPath> visited;
    tree.forEachPath([&] {
        const int drawn = tree.uniform(1);
        const int settled = tree.uniform(3);
        const PathWeight weight = tree.pathWeight();
        visited.push_back({ { drawn, settled }, weight.numerator, weight.denominator });
    });
    const std::vector<VisitedPath> expected {
        { { 0, 0 }, 1, 2 },
        { { 1, 0 }, 1, 2 },
    };
    EXPECT_EQ(visited, expected);
}

TEST(DrawTreeTest, TrialWithoutDrawsRunsOnce)
{
    DrawTree tree;
    int runs = 0;
    tree.forEachPath([&] {
        ++runs;
        // Without a draw nothing divides the weight, so its denominator stays 1.
        EXPECT_EQ(tree.pathWeight().denominator, 1);
    });
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace keldra
