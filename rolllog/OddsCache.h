// SPDX-License-Identifier: MIT
#pragma once

#include "odds/OddsTable.h"
#include "odds/RuleInputs.h"

#include <utility>
#include <vector>

namespace keldra {

// The odds of the last few input sets weighed: an evening repeats the same attacks, and the heaviest
// odds take a quarter of a millisecond.
class OddsCache {
public:
    const OddsTable& oddsOf(const RuleInputs&);

private:
    static constexpr std::size_t capacity = 32;
    // The most recently used last.
    std::vector<std::pair<RuleInputs, OddsTable>> m_entries;
};

} // namespace keldra
