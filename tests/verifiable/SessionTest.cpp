// SPDX-License-Identifier: MIT
// A verifiable session from the commitment to the reveal: what each state allows and what a saved log
// may hold in it.
#include "combat/AttackRoll.h"
#include "verifiable/VerifiableSession.h"

#include <gtest/gtest.h>

namespace keldra::verifiable {
namespace {

// These tests drive a session through its states: started with a commitment alone, running once a
// salt is taken, revealed once the seed is given out. A fixed seed makes the commitment and dice
// repeatable, and only the test of fresh sessions draws its own. After each step they compare the
// state or the record a log would save. The order matters: the salt is entered before rolls are
// drawn, and beginRoll comes before the draws that belong to its number.
Seed countingSeed()
{
    Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

const std::string salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";
// Byte i of the counting seed holds i, so the text runs from 00 for the first byte to 1f for byte
// 31.
const std::string countingSeedHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const std::string countingCommitment = "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd";

TEST(SessionTest, StartedShowsTheCommitmentAndSavesNoSeed)
{
    const VerifiableSession session(countingSeed());
    EXPECT_EQ(session.state(), SessionState::Started);
    EXPECT_EQ(session.commitment(), countingCommitment);
    // The record holds the commitment, salt, seed and roll count in that order. The seed must stay
    // empty here, since anyone holding it could work out the coming dice.
    EXPECT_EQ(session.record(), (SessionRecord { countingCommitment, std::nullopt, std::nullopt, 0 }));
}

TEST(SessionTest, FreshSessionsCommitToDifferentSeeds)
{
    const VerifiableSession first = VerifiableSession::start();
    const VerifiableSession second = VerifiableSession::start();
    EXPECT_NE(first.commitment(), second.commitment());
    EXPECT_EQ(first.commitment().size(), 64u);
    EXPECT_EQ(first.commitment().find_first_not_of("0123456789abcdef"), std::string::npos)
        << first.commitment();
}

TEST(SessionTest, SaltMustBeVisibleTextOnOneLine)
{
    struct Case {
        const char* name;
        std::string salt;
        bool taken;
    };
    // Malformed UTF-8 must be refused even where a lax decoder finds a character: c0 af would give
    // 2f, a slash, and f4 90 80 80 would give U+110000. The two length cases sit on either side of
    // maxSaltBytes.
    const Case cases[] {
        { "a word", "Tirpitz", true },
        { "letters beyond ASCII", "\u00fcber \u6c34 \U0001f6a2", true },
        { "single spaces between words", "two words here", true },
        { "a space at the start", " two", false },
        { "two spaces in a row", "two  spaces", false },
        { "the longest taken", std::string(maxSaltBytes, 'x'), true },
        { "empty", "", false },
        { "one byte too long", std::string(maxSaltBytes + 1, 'x'), false },
        { "a stray continuation byte", "a\x80", false },
        { "a lead byte cut short", "a\xc3", false },
        { "an overlong slash", "\xc0\xaf", false },
        { "a surrogate", "\xed\xa0\x80", false },
        { "past U+10FFFF", "\xf4\x90\x80\x80", false },
        { "a line break", "first\nsecond", false },
        { "a tab", "a\tb", false },
        { "DEL", "a\x7f", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own session, because a salt that is taken moves the session on to
        // Running.
        VerifiableSession session(countingSeed());
        // An empty optional means the salt was taken; otherwise it holds the reason, which the
        // next check prints on failure.
        const std::optional<std::string> refusal = session.enterSalt(c.salt);
        EXPECT_EQ(!refusal.has_value(), c.taken) << refusal.value_or("");
        EXPECT_EQ(session.state(), c.taken ? SessionState::Running : SessionState::Started);
        EXPECT_EQ(session.record().salt, c.taken ? std::optional(c.salt) : std::nullopt);
    }
}

// The draws a roll button makes in the session are those anyone recomputes from the seed, the salt
// and the roll number (faces from draw_vectors.py).
TEST(SessionTest, RunningRollsTakeTheNextNumberAndItsDraws)
{
    VerifiableSession session(countingSeed());
    ASSERT_EQ(session.enterSalt(salt), std::nullopt);

    EXPECT_EQ(session.beginRoll(), 1u);
    EXPECT_EQ(rollAttack(WindowId::Surface, session), (AttackRoll { 5, 5, 6, 3 }));
    // This draw comes before the next beginRoll, so it continues the draws of roll 1.
    EXPECT_EQ(drawMissPick(session), 2);

    EXPECT_EQ(session.beginRoll(), 2u);
    EXPECT_EQ(rollAttack(WindowId::Misc, session), (AttackRoll { 5, 3, 0, 0 }));

    // A roll that draws nothing still takes its number.
    EXPECT_EQ(session.beginRoll(), 3u);
    EXPECT_EQ(session.beginRoll(), 4u);
    EXPECT_EQ(session.record(), (SessionRecord { countingCommitment, salt, std::nullopt, 4 }));
}

TEST(SessionTest, RevealedSavesTheSeed)
{
    VerifiableSession session(countingSeed());
    ASSERT_EQ(session.enterSalt(salt), std::nullopt);
    session.beginRoll();
    session.reveal();
    EXPECT_EQ(session.state(), SessionState::Revealed);
    // The count is 1 although nothing was drawn, because beginRoll alone counts the roll.
    EXPECT_EQ(session.record(), (SessionRecord { countingCommitment, salt, countingSeedHex, 1 }));
}

// Ended before the opponent answered: the seed is worthless now, and there is no salt to save.
TEST(SessionTest, RevealedBeforeTheSaltSavesNoSalt)
{
    VerifiableSession session(countingSeed());
    session.reveal();
    EXPECT_EQ(session.record(), (SessionRecord { countingCommitment, std::nullopt, countingSeedHex, 0 }));
}

} // namespace
} // namespace keldra::verifiable
