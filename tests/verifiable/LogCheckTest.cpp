// SPDX-License-Identifier: MIT
// The check of a revealed log: a log played through a session checks out, and every kind of hand
// edit is caught with the roll it concerns.
#include "verifiable/LogCheck.h"

#include "combat/AttackRoll.h"
#include "odds/Rule.h"
#include "verifiable/VerifiableSession.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace keldra::verifiable {

// A failing comparison shows the finding as verify prints it.
void PrintTo(const RollFinding& finding, std::ostream* out)
{
    *out << "{ " << finding.first << ", " << finding.last << ", \"" << finding.problems << "\" }";
}

namespace {

// The fixed seed behind every number the tests below spell out: the bytes 0 to 31 in order.
// Another seed would give another commitment and other dice, so the expected findings hold only
// with this one.
Seed countingSeed()
{
    Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(i);
    return seed;
}

// The dash and the umlaut take more than one byte each in UTF-8, and the draws are computed from
// the bytes. Changing a single character changes the faces that the expected findings quote.
const std::string salt = "Nordkap, 26 Dezember \u2013 \u00fcber Wasser";

// Passes the session's draws through and keeps their faces.
class Recorder final : public RandomSource {
public:
    // The source is held by reference and not owned, so it has to outlive the recorder, as the
    // session does in play().
    explicit Recorder(RandomSource& source)
        : m_source(source)
    {
    }
    int uniform(int n) override
    {
        const int value = m_source.uniform(n);
        // A source gives 0 to n while the log holds faces counted from 1, so a drawn 4 is kept as
        // a 5. The caller still gets the 4.
        m_faces.push_back(value + 1);
        return value;
    }
    // Hands over the faces kept so far and leaves an empty list behind, so that the next call
    // returns only what was drawn in between. play() relies on this to tell the attack dice from
    // the draws a rule makes afterwards.
    std::vector<int> take() { return std::exchange(m_faces, {}); }

private:
    RandomSource& m_source;
    std::vector<int> m_faces;
};

// One press of a roll button in a running session, logged as the program logs it.
LoggedRoll play(VerifiableSession& session, const RuleInputs& inputs)
{
    LoggedRoll logged;
    // The roll has to begin before anything is drawn, because its number goes into the computation
    // of each draw.
    logged.number = session.beginRoll();
    logged.inputs = inputs;
    Recorder recorder(session);
    const AttackRoll roll = rollAttack(ruleWindow(ruleOf(inputs)), recorder);
    // Taken between rollAttack() and resolveRule(): later, the dice and the rule's own draws would
    // be in one list. For roll 4 the second take() gives the draws 4,1.
    logged.dice = recorder.take();
    const CombatOutcome outcome = resolveRule(inputs, roll, recorder);
    logged.draws = recorder.take();
    logged.level = outcome.level;
    logged.hits = outcome.hits;
    // Only an outcome that has a detection result sets the field; otherwise it stays as LoggedRoll
    // starts it, which keeps "no detection rolled" apart from "not detected".
    if (outcome.detected)
        logged.detected = *outcome.detected == Detection::Detected;
    return logged;
}

// Five rolls in all three windows, revealed.
RevealedLog playedLog()
{
    VerifiableSession session(countingSeed());
    // No refusal means that the session took the salt, which happens here before the first roll
    // begins.
    EXPECT_EQ(session.enterSalt(salt), std::nullopt);
    RevealedLog log { session.commitment(), salt, countingSeed(), {} };
    // The order of these calls gives the rolls their numbers 1 to 5, and the edits below reach
    // them by index: rolls[1] is the one with a detection result, and rolls[3] has to hold
    // GunneryInputs for std::get to succeed. Moving a call or changing its inputs changes the
    // expected findings.
    log.rolls.push_back(play(session, GunneryInputs { .range = 2, .firepower = 8, .defense = 3 }));
    log.rolls.push_back(play(session, AntiSubmarineInputs { .aswRating = 5, .defenseRating = 2 }));
    log.rolls.push_back(
        play(session, TorpedoInputs { .torpedoesFired = 4, .torpedoDamage = 6, .defense = 2 }));
    log.rolls.push_back(
        play(session, GunneryInputs { .range = 1, .firepower = 12, .defense = 6, .armor = 2 }));
    log.rolls.push_back(
        play(session, AirToSurfaceInputs { .bombsOrAttacks = 6, .weaponDamage = 4, .defense = 3 }));
    return log;
}

TEST(LogCheckTest, PlayedLogChecksOut)
{
    const RevealedLog log = playedLog();
    // Roll 1 is drawn in the surface window: its dice are draws 1 to 4 of draw_vectors.py's roll 1.
    EXPECT_EQ(log.rolls[0].dice, (std::vector<int> { 5, 5, 6, 3 }));
    const LogCheck check = checkLog(log);
    EXPECT_TRUE(check.verified());
    EXPECT_EQ(check.seedCommitment, "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    EXPECT_TRUE(check.commitmentAgrees);
    EXPECT_EQ(check.rolls, 5u);
    // Rolls in error and findings are checked apart because one finding can cover a whole range of
    // rolls.
    EXPECT_EQ(check.rollsInError, 0u);
    EXPECT_EQ(check.findings, std::vector<RollFinding> {});
}

TEST(LogCheckTest, EveryHandEditIsCaughtWithItsRoll)
{
    struct Case {
        const char* name;
        std::function<void(RevealedLog&)> edit;
        // Each finding gives the first and last roll it covers and the text of its problems, with
        // several problems of one roll joined by semicolons.
        std::vector<RollFinding> findings;
        std::uint64_t rollsInError;
    };
    // A roll is compared with what its own number draws, so the renumbered roll 5 fails as roll
    // 1000000000 in its dice, draws, level and hits. The gap before it is a single finding from 5
    // to 999999999, which is 999999995 missing rolls; with the renumbered one that makes 999999996
    // in error. Of two swapped rolls only the one that comes too late is named: the order 1, 3, 2
    // gives a finding for roll 2 alone.
    const Case cases[] {
        { "a die", [](RevealedLog& log) { log.rolls[0].dice[3] = 4; },
            { { 1, 1, "dice 5,5,6,4 logged, 5,5,6,3 drawn" } }, 1 },
        { "a rule's draw", [](RevealedLog& log) { log.rolls[3].draws[0] = 1; },
            { { 4, 4, "draws 1,1 logged, 4,1 drawn" } }, 1 },
        { "an input", [](RevealedLog& log) { std::get<GunneryInputs>(log.rolls[3].inputs).firepower = 0; },
            { { 4, 4, "level 4 logged, 0 by the rules" } }, 1 },
        { "a level", [](RevealedLog& log) { log.rolls[0].level += 1; },
            { { 1, 1, "level 5 logged, 4 by the rules" } }, 1 },
        { "hits", [](RevealedLog& log) { log.rolls[2].hits = 0; },
            { { 3, 3, "hits 0 logged, 2 by the rules" } }, 1 },
        { "detection", [](RevealedLog& log) { log.rolls[1].detected = !*log.rolls[1].detected; },
            { { 2, 2, "detected no logged, yes by the rules" } }, 1 },
        { "a removed roll", [](RevealedLog& log) { log.rolls.erase(log.rolls.begin() + 2); },
            { { 3, 3, "missing" } }, 1 },
        { "two rolls swapped", [](RevealedLog& log) { std::swap(log.rolls[1], log.rolls[2]); },
            { { 2, 2, "logged after roll 3" } }, 1 },
        { "a roll repeated", [](RevealedLog& log) { log.rolls.insert(log.rolls.begin() + 4, log.rolls[3]); },
            { { 4, 4, "logged twice" } }, 1 },
        { "a roll renumbered far ahead", [](RevealedLog& log) { log.rolls[4].number = 1000000000; },
            { { 5, 999999999, "missing" },
                { 1000000000, 1000000000,
                    "dice 2,5,4,1 logged, 4,5,2,4 drawn; draws 2,6,2 logged, 2,3,4 drawn; level 4 logged, 1 "
                    "by the "
                    "rules; hits 2 logged, 3 by the rules" } },
            999999996 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Played anew for each case, so that an edit can't carry over into the next one.
        RevealedLog log = playedLog();
        c.edit(log);
        const LogCheck check = checkLog(log);
        EXPECT_FALSE(check.verified());
        // None of the edits touches the seed or the commitment, so the failure has to come from
        // the rolls.
        EXPECT_TRUE(check.commitmentAgrees);
        EXPECT_EQ(check.findings, c.findings);
        EXPECT_EQ(check.rollsInError, c.rollsInError);
    }
}

// Logs in which every die checks out and which still prove nothing, each not verified for its reason.
TEST(LogCheckTest, ALogThatProvesNothingIsNotVerified)
{
    struct Case {
        const char* name;
        std::function<void(RevealedLog&, Exchanged&)> edit;
        // Tells whether the check failed for the reason the case is about, since an edit can have
        // more than one effect. The refused salt, for example, also differs from the kept one.
        std::function<bool(const LogCheck&)> reason;
    };
    const Case cases[] {
        { "no roll of the session", [](RevealedLog& log, Exchanged&) { log.rolls.clear(); },
            [](const LogCheck& check) { return check.rolls == 0 && check.findings.empty(); } },
        { "a roll of the session voided", [](RevealedLog& log, Exchanged&) { log.rolls[2].voided = true; },
            [](const LogCheck& check) {
                return check.findings
                    == std::vector<RollFinding> { { 3, 3,
                        "voided, which no roll of the session may be: it would be a re-roll" } };
            } },
        { "a roll from outside between rolls 2 and 3",
            [](RevealedLog& log, Exchanged&) {
                // Opens a gap at row 3: rolls 1 and 2 stay in rows 1 and 2, and rolls 3 to 5 move
                // to rows 4 to 6.
                for (std::size_t i = 0; i < log.rolls.size(); ++i)
                    log.rolls[i].row = i < 2 ? i + 1 : i + 2;
                LoggedRoll outside = log.rolls[0];
                // The copy still has roll 1's number and row, so both are replaced; otherwise it
                // would pass for a second roll 1 instead of a roll from outside in the gap.
                outside.number = 0;
                outside.row = 3;
                log.outsideRolls = { outside };
            },
            [](const LogCheck& check) {
                return check.rowsAmidSession == std::vector<std::uint64_t> { 3 } && check.findings.empty();
            } },
        { "a salt the dialog refuses", [](RevealedLog& log, Exchanged&) { log.salt += "\u200b"; },
            [](const LogCheck& check) { return check.saltRefusal.has_value(); } },
        { "another commitment kept",
            [](RevealedLog& log, Exchanged& kept) {
                kept.commitment = std::string(log.commitment.size(), '0');
            },
            [](const LogCheck& check) { return check.commitmentAsKept == false && check.commitmentAgrees; } },
        { "another salt kept", [](RevealedLog& log, Exchanged& kept) { kept.salt = log.salt + "!"; },
            [](const LogCheck& check) { return check.saltAsKept == false; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RevealedLog log = playedLog();
        // play() sets no rows, so the rolls get rows 1 to 5 here, with no gap until a case makes
        // one.
        for (std::size_t i = 0; i < log.rolls.size(); ++i)
            log.rolls[i].row = i + 1;
        // Copied before the edit, so that a change to the log alone leaves the kept values as they
        // were exchanged.
        Exchanged kept { log.commitment, log.salt };
        // Shows that the unedited log is verified, so that the failure below is the work of the
        // edit. ASSERT ends the whole test here, since the remaining cases would say nothing
        // without it.
        ASSERT_TRUE(checkLog(log, kept).verified());
        c.edit(log, kept);
        const LogCheck check = checkLog(log, kept);
        EXPECT_FALSE(check.verified());
        EXPECT_TRUE(c.reason(check));
    }
}

// Another seed can't hide behind the old commitment, and every roll drawn from it is named.
TEST(LogCheckTest, AnotherSeedFailsTheCommitmentAndEveryRoll)
{
    RevealedLog log = playedLog();
    // Flips the lowest bit of the last byte, 31 to 30; one bit is enough to change the commitment
    // and the draws of all five rolls.
    log.seed[31] ^= 1;
    const LogCheck check = checkLog(log);
    EXPECT_FALSE(check.commitmentAgrees);
    EXPECT_FALSE(check.verified());
    // The check reports the commitment it computes from the revealed seed, not the one the log
    // states, so both can be compared.
    EXPECT_EQ(check.seedCommitment, commitmentOf(log.seed));
    EXPECT_EQ(check.rollsInError, 5u);
}

} // namespace
} // namespace keldra::verifiable
