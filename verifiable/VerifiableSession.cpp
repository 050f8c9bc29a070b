// SPDX-License-Identifier: MIT
#include "verifiable/VerifiableSession.h"

#include <cassert>
#include <cstddef>

namespace keldra::verifiable {

// Takes a session through its states and supplies the draws of its rolls. The seed and commitment
// are fixed at construction, an accepted salt opens the rolling, and each roll begun replaces the
// current draws with a new set made from seed, salt and roll number. Callers must keep the order
// of calls themselves where NDEBUG compiles the asserts out.
VerifiableSession VerifiableSession::start() { return VerifiableSession(freshSeed()); }

VerifiableSession::VerifiableSession(const Seed& seed)
    : m_seed(seed)
    , m_commitment(commitmentOf(seed))
{
}

std::optional<std::string> VerifiableSession::enterSalt(std::string salt)
{
    assert(m_state == SessionState::Started);
    if (std::optional<std::string> refusal = saltRefusal(salt))
        return refusal;
    m_salt = std::move(salt);
    m_state = SessionState::Running;
    return std::nullopt;
}

std::uint64_t VerifiableSession::beginRoll()
{
    assert(m_state == SessionState::Running);
    ++m_rolls;
    // The count is raised first, so the first roll is built with number 1; its draws start afresh,
    // whatever the last roll used.
    m_roll.emplace(m_seed, m_salt, m_rolls);
    return m_rolls;
}

int VerifiableSession::uniform(int n)
{
    assert(m_state == SessionState::Running && m_roll);
    return m_roll->uniform(n);
}

void VerifiableSession::reveal()
{
    assert(m_state != SessionState::Revealed);
    m_state = SessionState::Revealed;
    m_roll.reset();
}

SessionRecord VerifiableSession::record() const
{
    SessionRecord record;
    record.commitment = m_commitment;
    record.rolls = m_rolls;
    switch (m_state) {
    case SessionState::Started:
        break;
    case SessionState::Running:
        record.salt = m_salt;
        break;
    case SessionState::Revealed:
        // Revealed straight from Started, the session never had a salt.
        if (!m_salt.empty())
            record.salt = m_salt;
        record.seed = hexOf(m_seed);
        break;
    }
    return record;
}

} // namespace keldra::verifiable
