// SPDX-License-Identifier: MIT
#include "verifiable/VerifiableSession.h"

#include <cassert>
#include <cstddef>

namespace keldra::verifiable {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 if no sequence starts with it.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 are left out because they could only start two-byte forms of code points below
    // 0x80, which belong in one byte.
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size())
            return false;
        // The mask strips the length bits from the lead byte. For e2 82 ac the length is 3, so the
        // mask is 0xff >> 4 = 0x0f and leaves 2; the two continuation bytes then add six bits
        // each, giving 0x20ac.
        char32_t codePoint = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (std::size_t j = 1; j < length; ++j) {
            const auto continuation = static_cast<unsigned char>(text[i + j]);
            if ((continuation & 0xc0) != 0x80)
                return false;
            codePoint = codePoint << 6 | (continuation & 0x3f);
        }
        // Indexed by sequence length, with entry 0 only filling the slot. The bytes e0 80 80 pass
        // the lead and continuation tests but decode to 0, below the 0x800 a three-byte form must
        // reach, so they are refused here.
        constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (codePoint < smallest[length] || codePoint > 0x10ffff
            || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

bool hasControlCharacter(std::string_view text)
{
    for (const char c : text) {
        // Plain char may be signed, and then the bytes of a non-ASCII character would be negative
        // and wrongly count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> saltRefusal(std::string_view salt)
{
    if (salt.empty())
        return "The salt is empty: enter the text your opponent sent.";
    if (salt.size() > maxSaltBytes)
        return "The salt is longer than " + std::to_string(maxSaltBytes) + " bytes.";
    if (!isUtf8(salt))
        return "The salt is not valid UTF-8 text.";
    if (hasControlCharacter(salt))
        return "The salt holds a control character (a line break or a tab): enter it on one line.";
    return std::nullopt;
}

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
    // Replacing the previous roll's draws makes the draw numbers start at 1 again. The count is
    // raised first, so the first roll is hashed as number 1.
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
    // Drops the current roll, so uniform() has nothing left to draw from after the reveal.
    m_roll.reset();
}

SessionRecord VerifiableSession::record() const
{
    SessionRecord record;
    record.commitment = m_commitment;
    record.rolls = m_rolls;
    // The seed is written in the Revealed case alone; a new state must keep it out of any record
    // saved while rolls can still follow.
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
