// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"

#include <random>

namespace keldra::cli {

// The draws of `resolve` without --draws. Seeded from the operating system's entropy, since two runs
// in the same millisecond should not repeat each other.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    int uniform(int n) override;

private:
    std::mt19937 m_engine;
};

} // namespace keldra::cli
