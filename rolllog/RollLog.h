// SPDX-License-Identifier: MIT
#pragma once

#include "rolllog/DiceFairness.h"
#include "rolllog/Luck.h"
#include "rolllog/OddsCache.h"
#include "rolllog/RollRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// Every roll of the session, numbered from 1, after the rolls of the logs opened to continue a game.
// A roll is never taken out: a mis-click is voided with a reason and stays, counted apart from the
// luck and the dice.
class RollLog {
public:
    // `sessionRoll`: the roll's number in the verifiable session its dice came from, if any; `source`:
    // Keldra's dice or the player's own.
    const RollRecord& add(const RolledAttack&, ClockTime, RollUnits = {},
        std::optional<std::uint64_t> sessionRoll = {}, DiceSource source = DiceSource::Keldra);
    // Marks a roll void with its reason (kept as voidReasonAsKept makes it), or counts it again.
    void setVoid(std::size_t index, bool voided, std::string_view reason = {});
    // Puts an opened log's rolls after those of the logs opened before it, ahead of this session's
    // own, and numbers them all on from 1.
    void open(std::vector<RollRecord> opened);
    // Takes back an evening as its journal kept it: its rows, numbered, the first `openedCount` of
    // them opened from logs.
    void recover(std::vector<RollRecord> records, std::size_t openedCount);

    const std::vector<RollRecord>& records() const { return m_records; }
    std::size_t openedCount() const { return m_openedCount; }
    int voidedCount() const { return m_voidedCount; }
    const SessionLuck& session() const { return m_session; }
    DiceCounts dice() const { return m_dice; }

private:
    void recount();

    std::vector<RollRecord> m_records;
    std::size_t m_openedCount = 0;
    int m_voidedCount = 0;
    SessionLuck m_session;
    DiceCounts m_dice;
    OddsCache m_odds;
};

} // namespace keldra
