// SPDX-License-Identifier: MIT
#pragma once

#include "odds/OddsTable.h"

#include <string>

namespace keldra::cli {

// A small table per result with exact fractions and percentages.
std::string oddsText(const OddsTable&);
// {"level": {"0": "n/d", ..}, "hits": {..} or null, "detected": {"true": .., "false": ..} or null}.
std::string oddsJson(const OddsTable&);

} // namespace keldra::cli
