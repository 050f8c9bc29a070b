// SPDX-License-Identifier: MIT
#include "rolllog/OddsCache.h"

#include <algorithm>

namespace keldra {

// Returns the odds for these inputs, computing them on a miss and dropping the front entry when
// full. The reference holds only until the next call, which may move or reallocate the entries.
const OddsTable& OddsCache::oddsOf(const RuleInputs& inputs)
{
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.first == inputs; });
    if (found != m_entries.end()) {
        std::rotate(found, found + 1, m_entries.end());
        return m_entries.back().second;
    }
    if (m_entries.size() == capacity)
        m_entries.erase(m_entries.begin());
    m_entries.emplace_back(inputs, computeOdds(inputs));
    return m_entries.back().second;
}

} // namespace keldra
