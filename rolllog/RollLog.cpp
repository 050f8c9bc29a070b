// SPDX-License-Identifier: MIT
#include "rolllog/RollLog.h"

#include <cassert>
#include <utility>

namespace keldra {

const RollRecord& RollLog::add(const RolledAttack& rolled, ClockTime time, RollUnits units,
    std::optional<std::uint64_t> sessionRoll, DiceSource source)
{
    const int number = static_cast<int>(m_records.size()) + 1;
    m_records.push_back(recordRoll(rolled, number, time, m_odds.oddsOf(rolled.inputs), source));
    m_records.back().attackerUnit = std::move(units.attacker);
    m_records.back().targetUnit = std::move(units.target);
    m_records.back().sessionRoll = sessionRoll;
    const RollRecord& record = m_records.back();
    // One convolution step and a few counts, so that a long evening adds its rolls as fast as its first.
    m_session.add(record);
    m_dice.add(countDice(std::span(&record, 1)));
    return record;
}

void RollLog::setVoid(std::size_t index, bool voided, std::string_view reason)
{
    assert(index < m_records.size());
    RollRecord& record = m_records[index];
    record.voided = voided;
    // Kept as the log's files can hold it: a reason pasted with its line breaks stays one line.
    record.voidReason = voided ? voidReasonAsKept(reason) : std::string();
    recount();
}

void RollLog::open(std::vector<RollRecord> opened)
{
    // Evenings opened one after another keep their order, so that a game over several reads as played.
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(m_openedCount),
        std::make_move_iterator(opened.begin()), std::make_move_iterator(opened.end()));
    m_openedCount += opened.size();
    for (std::size_t index = 0; index < m_records.size(); ++index)
        m_records[index].number = static_cast<int>(index) + 1;
    recount();
}

void RollLog::recover(std::vector<RollRecord> records, std::size_t openedCount)
{
    assert(openedCount <= records.size());
    m_records = std::move(records);
    m_openedCount = openedCount;
    recount();
}

void RollLog::recount()
{
    m_session.rebuild(m_records);
    m_dice = countDice(m_records);
    m_voidedCount = 0;
    for (const RollRecord& record : m_records)
        m_voidedCount += record.voided ? 1 : 0;
}

} // namespace keldra
