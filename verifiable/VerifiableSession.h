// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"
#include "verifiable/RollDraws.h"
#include "verifiable/SaltCheck.h"
#include "verifiable/Seed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldra::verifiable {

// Started: the commitment is shown for the player to send; no roll until the opponent's salt is in.
// Running: the salt is entered and each roll takes the next roll number. Revealed: the session is
// over and the seed may be shown to anyone.
enum class SessionState { Started, Running, Revealed };

// What a saved log holds of the session in each state. The seed appears only once it is revealed:
// a log saved earlier can be sent to the opponent without giving away the dice to come.
struct SessionRecord {
    std::string commitment;
    std::optional<std::string> salt; // from Running on
    std::optional<std::string> seed; // 64 lowercase hex digits, once Revealed
    std::uint64_t rolls = 0; // rolls taken, numbered 1 to rolls

    bool operator==(const SessionRecord&) const = default;
};

// One verifiable session, from the commitment to the reveal. Its draws are those of the current roll:
// beginRoll() before each press of a roll button, then uniform() as the roll draws.
class VerifiableSession final : public RandomSource {
public:
    // A session on a fresh seed from the operating system's random source.
    static VerifiableSession start();
    // A session on a known seed, for tests and demonstrations.
    explicit VerifiableSession(const Seed&);

    SessionState state() const { return m_state; }
    const std::string& commitment() const { return m_commitment; }

    // Started -> Running. A salt that can't be taken leaves the session as it was and says why.
    std::optional<std::string> enterSalt(std::string salt);

    // Running only: starts the next roll and returns its number, 1 for the first. Numbers never skip:
    // a roll begun counts, whatever becomes of it.
    std::uint64_t beginRoll();
    // A draw of the current roll; Running and after beginRoll() only.
    int uniform(int n) override;

    // Started or Running -> Revealed; no roll after this.
    void reveal();

    SessionRecord record() const;

private:
    Seed m_seed;
    std::string m_commitment;
    SessionState m_state = SessionState::Started;
    std::string m_salt;
    std::optional<RollDraws> m_roll;
    std::uint64_t m_rolls = 0;
};

} // namespace keldra::verifiable
