// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "toolkit/RandomSource.h"

#include <deque>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace keldra::cli {

// A random source for runs that must not draw: any draw fails the test.
class NoDraws final : public RandomSource {
public:
    int uniform(int n) override
    {
        ADD_FAILURE() << "unexpected draw uniform(" << n << ")";
        return 0;
    }
};

// Hands out a script of values 0..n; records the n of every draw.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::deque<int> values)
        : m_values(std::move(values))
    {
    }

    int uniform(int n) override
    {
        m_bounds.push_back(n);
        if (m_values.empty()) {
            ADD_FAILURE() << "unscripted draw uniform(" << n << ")";
            return 0;
        }
        const int value = m_values.front();
        m_values.pop_front();
        return value;
    }

    const std::vector<int>& bounds() const { return m_bounds; }

private:
    std::deque<int> m_values;
    std::vector<int> m_bounds;
};

// One run of keldra-cli with its output captured.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun runCli(std::vector<std::string> arguments, RandomSource& random)
{
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = runCommandLine(std::move(arguments), out, err, random);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline CliRun runCli(std::vector<std::string> arguments)
{
    NoDraws random;
    return runCli(std::move(arguments), random);
}

} // namespace keldra::cli
