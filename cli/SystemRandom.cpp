// SPDX-License-Identifier: MIT
#include "cli/SystemRandom.h"

namespace keldra::cli {

// Seeds a Mersenne Twister once from random_device; uniform then draws 0 to n, both included.
SystemRandom::SystemRandom()
    : m_engine(std::random_device {}())
{
}

int SystemRandom::uniform(int n) { return std::uniform_int_distribution<int>(0, n)(m_engine); }

} // namespace keldra::cli
