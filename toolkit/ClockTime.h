// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace keldra {

// A moment as the player's clock showed it: seconds since 1970 (UTC) and the offset of local time.
struct ClockTime {
    std::int64_t unixSeconds = 0;
    int utcOffsetSeconds = 0;
    bool operator==(const ClockTime&) const = default;
};

} // namespace keldra
