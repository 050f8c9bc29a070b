// SPDX-License-Identifier: MIT
// The worked examples of each rule, resolved on the command line as a player at the table would.
#include "CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace keldra::cli {
namespace {

// Ordered, so that comparing objects also checks the order of their keys.
using json = nlohmann::ordered_json;

// One sound step as the JSON output writes it: the number of the sound, then the pause in
// milliseconds. The keys must stay in this order, because ordered objects with the same keys in
// another order compare unequal.
json cue(int sound, int pauseMs) { return { { "cue", sound }, { "pause", pauseMs } }; }
// Gives an array with count copies of one step, for sounds that repeat once per level, hit or
// torpedo. Pass it through concat() to get a flat list of steps.
json repeated(const json& step, int count)
{
    // Started as an explicit array: a default json is null, and would stay null for a count of 0
    // instead of becoming an empty list.
    json steps = json::array();
    for (int i = 0; i < count; ++i)
        steps.push_back(step);
    return steps;
}
// Joins single steps and arrays of steps into one flat array, in the order given. For the gunnery
// example, one cue, an array of four cues and two show steps become seven steps.
json concat(std::initializer_list<json> parts)
{
    json steps = json::array();
    for (const json& part : parts) {
        // A step is an object, so an array here is a group from repeated() and its elements are
        // taken out one by one. Only one level is unpacked.
        if (part.is_array()) {
            for (const json& step : part)
                steps.push_back(step);
        } else {
            steps.push_back(part);
        }
    }
    return steps;
}

// One command line with --json and the whole object it must print. Since the whole object is
// compared, an added, missing or reordered key fails the example, and a field that doesn't apply
// to the rule has to be listed as null.
struct WorkedExample {
    const char* name;
    std::vector<std::string> arguments;
    // The "draws_used" in it counts the draws the rule took, not those given: the anti-submarine
    // example with total 9 takes its one draw, the undetected one takes none.
    json expected;
};

// Totals, levels and steps worked out from the rules by hand; the numbers of sounds and pictures are
// those of the asset catalogue.
const std::vector<WorkedExample> workedExamples {
    { "gunnery: 3 + 2 + 0 - 1 + 0 + 1 - 1 = 4, level 4",
        { "resolve", "gunnery", "firepower=6", "defense=4", "range=5", "unit-class=1", "penetration=2",
            "armor=3", "crew=average", "fc-radar=1", "size=1", "speed=3", "custom=0", "--dice", "5,2",
            "--draws", "2,3", "--json" },
        { { "rule", "gunnery" }, { "total", 4 }, { "level", 4 }, { "hits", nullptr }, { "detected", nullptr },
            { "steps",
                concat({ cue(5, 1300), repeated(cue(3, 800), 4), { { "show_target", 191 } },
                    { { "show_level", 4 } } }) },
            { "draws_used", 2 } } },
    { "torpedo: 2 hits, damage 5 + 2 - 3 + 2 - 4 - 1 = 1, level 2",
        { "resolve", "torpedo", "fired=4", "long-lance=1", "range=3", "crew=crack", "speed=2", "size=1",
            "damage=5", "defense=3", "tps=1", "--dice", "4,3,2,4", "--draws", "1", "--json" },
        { { "rule", "torpedo" }, { "total", 2 }, { "level", 2 }, { "hits", 2 }, { "detected", nullptr },
            { "steps",
                concat({ repeated(cue(8, 600), 4), { { "show_hits", 2 } }, repeated(cue(7, 1000), 2),
                    { { "show_target", 214 } }, { { "show_level", 2 } } }) },
            { "draws_used", 1 } } },
    { "air-to-air: 4 - 2 + 1 - 2 + 1 + 1 = 3, level 3",
        { "resolve", "air-to-air", "attacker=6", "defense=2", "attacker-pilot=crack", "target-pilot=poor",
            "night=1", "radar=1", "--dice", "3,5", "--draws", "1,4", "--json" },
        { { "rule", "air-to-air" }, { "total", 3 }, { "level", 3 }, { "hits", nullptr },
            { "detected", nullptr },
            { "steps",
                concat({ cue(2, 1400), repeated(cue(1, 750), 3), { { "show_target", 198 } },
                    { { "show_level", 3 } } }) },
            { "draws_used", 2 } } },
    { "anti-aircraft: total 0 hits on a chanceDie of 4",
        { "resolve", "anti-aircraft", "battery=8", "defense=3", "altitude=medium", "battery-type=light",
            "night=1", "radar=1", "custom=+1", "--dice", "2,4,6,6", "--draws", "4,2", "--json" },
        { { "rule", "anti-aircraft" }, { "total", 0 }, { "level", 1 }, { "hits", nullptr },
            { "detected", nullptr },
            { "steps", { cue(0, 2500), cue(1, 750), { { "show_target", 196 } }, { { "show_level", 1 } } } },
            { "draws_used", 2 } } },
    { "anti-aircraft: total 0 misses on a chanceDie of 3, missPick 2 shows aircraft_m2",
        { "resolve", "anti-aircraft", "battery=8", "defense=3", "altitude=medium", "battery-type=light",
            "night=1", "radar=1", "custom=+1", "--dice", "2,4,6,6", "--draws", "3,2", "--json" },
        { { "rule", "anti-aircraft" }, { "total", 0 }, { "level", 0 }, { "hits", nullptr },
            { "detected", nullptr },
            { "steps", { cue(0, 2500), { { "show_target", 201 } }, { { "show_level", 0 } } } },
            { "draws_used", 2 } } },
    { "air-to-surface: hit total 2 gives 2 hits, damage total 1 gives level 1",
        { "resolve", "air-to-surface", "weapon=bombs", "count=6", "altitude=medium", "pilot=crack", "night=1",
            "speed=4", "size=2", "weapon-damage=5", "defense=3", "armor=3", "--dice", "5,2,4,6", "--draws",
            "1,1,1", "--json" },
        { { "rule", "air-to-surface" }, { "total", 2 }, { "level", 1 }, { "hits", 2 },
            { "detected", nullptr },
            { "steps",
                { { { "show_hits", 2 } }, cue(12, 800), { { "show_target", 188 } },
                    { { "show_level", 1 } } } },
            { "draws_used", 3 } } },
    { "anti-submarine: total 1 - 6 = -5, not detected, nothing drawn",
        { "resolve", "anti-submarine", "--dice", "1,6", "--json" },
        { { "rule", "anti-submarine" }, { "total", -5 }, { "level", 0 }, { "hits", nullptr },
            { "detected", false },
            { "steps",
                { { { "show_target", 212 } }, cue(6, 600), { { "show_level", 0 } },
                    { { "show_detection", false } } } },
            { "draws_used", 0 } } },
    { "anti-submarine: total 10 + 3 - 4 = 9 is level 4, not 9",
        { "resolve", "anti-submarine", "asw=10", "--dice", "3,4", "--draws", "2", "--json" },
        { { "rule", "anti-submarine" }, { "total", 9 }, { "level", 4 }, { "hits", nullptr },
            { "detected", true },
            { "steps",
                concat({ { { "show_target", 207 } }, repeated(cue(10, 800), 4), { { "show_level", 4 } },
                    { { "show_detection", true } } }) },
            { "draws_used", 1 } } },
};

// Compares the parsed output, so blanks and line breaks in the JSON are free to change while
// values, key order and step order are not.
TEST(ResolveTest, WorkedExamplesAsJson)
{
    for (const WorkedExample& example : workedExamples) {
        SCOPED_TRACE(example.name);
        const CliRun run = runCli(example.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // Output that isn't JSON makes parse() throw, which ends the test at this example; the
        // trace above names it.
        EXPECT_EQ(json::parse(run.out), example.expected);
    }
}

// The same roll as the first worked example, in the text form. Crew and custom are left out here,
// as their start values, average and 0, are what that example types in. The text names what the
// JSON numbers: cue 5 is Guns, cue 3 is GunHit and picture 191 is ship_h4. Both draws are listed
// as used although the total of 4 needs neither to reach its level.
TEST(ResolveTest, GunneryWorkedExampleAsText)
{
    const CliRun run = runCli({ "resolve", "gunnery", "firepower=6", "defense=4", "range=5", "unit-class=1",
        "penetration=2", "armor=3", "fc-radar=1", "size=1", "speed=3", "--dice", "5,2", "--draws", "2,3" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
        "rule: gunnery\n"
        "dice: 5,2\n"
        "total: 4\n"
        "level: 4\n"
        "steps:\n"
        "  sound Guns, pause 1300 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  show target ship_h4\n"
        "  show level 4\n"
        "draws used: 2 (chanceDie 2, missPick 3)\n");
}

// The player's own dice explained: every term as the rule counted it, so a player can check the
// total by hand and see which row of the ladder was reached.
TEST(ResolveTest, ExplainPrintsEveryTermInTheOrderTheRuleUsedIt)
{
    // The same roll again with --explain, which leaves the text above unchanged and appends the
    // terms. Dice and modifiers carry the sign with which they count, and terms of no effect still
    // appear as +0. They add up to the total: 5 - 2 + 6 - 4 - 1 + 1 - 1 = 4. The lines after the
    // total show plain numbers, since they are no part of the sum.
    const CliRun run = runCli(
        { "resolve", "gunnery", "firepower=6", "defense=4", "range=5", "unit-class=1", "penetration=2",
            "armor=3", "fc-radar=1", "size=1", "speed=3", "--dice", "5,2", "--draws", "2,3", "--explain" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
        "rule: gunnery\n"
        "dice: 5,2\n"
        "total: 4\n"
        "level: 4\n"
        "steps:\n"
        "  sound Guns, pause 1300 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  show target ship_h4\n"
        "  show level 4\n"
        "draws used: 2 (chanceDie 2, missPick 3)\n"
        "explanation:\n"
        "  attack die                    +5\n"
        "  defense die                   -2\n"
        "  firepower                     +6\n"
        "  defense                       -4\n"
        "  range                         +0\n"
        "  armor over penetration        -1\n"
        "  crew                          +0\n"
        "  attacker evading              +0\n"
        "  fc radar                      +1\n"
        "  poor weather                  +0\n"
        "  night                         +0\n"
        "  bow/stern arc                 +0\n"
        "  size                          -1\n"
        "  speed                         +0\n"
        "  target evading                +0\n"
        "  custom                        +0\n"
        "  gunnery total                 4\n"
        "  chance die                    2\n"
        "  ladder row                    gives 4\n"
        "  decided by the chance die     no\n"
        "  level                         4\n"
        "  miss picture                  3\n");
}

// The JSON form of the explanation, for a roll where the chance die matters. The same inputs with
// a chance die of 4 give level 1 in the worked examples; with 3 they give level 0.
TEST(ResolveTest, ExplainAsJsonShowsTheChanceDieDecidingAMarginalTotal)
{
    // Total 0 sits on the chance row "4 or more": the chance die of 3 decides the miss.
    const CliRun run = runCli({ "resolve", "anti-aircraft", "battery=8", "defense=3", "altitude=medium",
        "battery-type=light", "night=1", "radar=1", "custom=+1", "--dice", "2,4,6,6", "--draws", "3,2",
        "--json", "--explain" });
    // A failed run prints its message here and stops the test, before its output is parsed as
    // JSON.
    ASSERT_EQ(run.status, 0) << run.err;
    const json result = json::parse(run.out);
    EXPECT_EQ(result["level"], 0);
    const json& terms = result["explanation"];
    // Has to be an ASSERT: the entries below are read by index from a const json, and reading past
    // the end of a const array is undefined.
    ASSERT_EQ(terms.size(), 15u);
    EXPECT_EQ(terms[0], json({ { "kind", "modifier" }, { "name", "battery" }, { "value", 8 } }));
    // The die showed 4, but the value is what it adds to the total, so it is negative. The chance
    // die further down is given as its plain face, 3.
    EXPECT_EQ(terms[3], json({ { "kind", "die" }, { "name", "defense die" }, { "value", -4 } }));
    EXPECT_EQ(terms[4], json({ { "kind", "modifier" }, { "name", "altitude" }, { "value", -3 } }));
    // Entries 0 to 8 are the terms that are added up and this is their sum; the entries after it
    // tell how the total became a level.
    EXPECT_EQ(terms[9], json({ { "kind", "total" }, { "name", "anti-aircraft total" }, { "value", 0 } }));
    EXPECT_EQ(terms[10], json({ { "kind", "draw" }, { "name", "chance die" }, { "value", 3 } }));
    // The value of a chance row is the lowest face that hits: 4 here, so the 3 drawn just before
    // misses.
    EXPECT_EQ(terms[11], json({ { "kind", "chance-row" }, { "name", "ladder row" }, { "value", 4 } }));
    // The value is a flag: 1 means that the chance die decided between hit and miss. The text form
    // writes the same as yes or no.
    EXPECT_EQ(terms[12],
        json({ { "kind", "chance-decided" }, { "name", "decided by the chance die" }, { "value", 1 } }));
    EXPECT_EQ(terms[13], json({ { "kind", "result" }, { "name", "level" }, { "value", 0 } }));
    EXPECT_EQ(terms[14], json({ { "kind", "draw" }, { "name", "miss picture" }, { "value", 2 } }));
}

// The key has to be absent altogether, not null as "hits" and "detected" are when they don't
// apply.
TEST(ResolveTest, WithoutExplainTheJsonHasNoExplanation)
{
    const CliRun run = runCli({ "resolve", "anti-submarine", "--dice", "1,6", "--json" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(json::parse(run.out).contains("explanation"));
}

// The second worked example in the text form. The four launches match fired=4 and the two hit
// sounds match the two hits, with the hit count shown between them. The printed total of 2 is that
// of the hit roll; the level comes from the damage total, which is 1. A single draw is used, for
// the chance die, and no miss picture is picked.
TEST(ResolveTest, TorpedoTextShowsHitsAndStepsInOrder)
{
    const CliRun run = runCli({ "resolve", "torpedo", "fired=4", "long-lance=1", "range=3", "crew=crack",
        "speed=2", "size=1", "damage=5", "defense=3", "tps=1", "--dice", "4,3,2,4", "--draws", "1" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
        "rule: torpedo\n"
        "dice: 4,3,2,4\n"
        "total: 2\n"
        "level: 2\n"
        "hits: 2\n"
        "steps:\n"
        "  sound TorpLnch, pause 600 ms\n"
        "  sound TorpLnch, pause 600 ms\n"
        "  sound TorpLnch, pause 600 ms\n"
        "  sound TorpLnch, pause 600 ms\n"
        "  show hits 2\n"
        "  sound TorpHit, pause 1000 ms\n"
        "  sound TorpHit, pause 1000 ms\n"
        "  show target torphit2\n"
        "  show level 2\n"
        "draws used: 1 (chanceDie 1)\n");
}

// The total is 1 - 6 = -5, too low to detect anything, so nothing is drawn and the last line has
// no list in parentheses. The order of steps differs from the attacks above: the picture comes
// before the sound, and the detection is shown last.
TEST(ResolveTest, UndetectedSubmarineTextShowsDetection)
{
    const CliRun run = runCli({ "resolve", "anti-submarine", "--dice", "1,6" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
        "rule: anti-submarine\n"
        "dice: 1,6\n"
        "total: -5\n"
        "level: 0\n"
        "detected: no\n"
        "steps:\n"
        "  show target sub1\n"
        "  sound Sonar, pause 600 ms\n"
        "  show level 0\n"
        "  show detection no\n"
        "draws used: 0\n");
}

// The total -2 of the start state with dice 2 and 6 hits only on a chanceDie of 6: the first draw must
// go to the ladder and the second to the miss picture, both from the random source.
TEST(ResolveTest, WithoutDrawsTheRuleDrawsFromTheRandomSource)
{
    // The source counts from 0, so a chance draw of 5 becomes a chanceDie of 6 and a draw of 4
    // becomes 5. These are the two sides of the row that hits on a 6 alone.
    struct Case {
        const char* name;
        int chanceDraw;
        int expectedLevel;
        int expectedPicture;
    };
    for (const Case& c :
        { Case { "chanceDie 6 hits", 5, 1, 188 }, Case { "chanceDie 5 misses", 4, 0, 195 } }) {
        SCOPED_TRACE(c.name);
        // Hands out the chance draw first and then 3 for the miss picture. If the rule drew in the
        // other order, the 3 would become the chance die.
        ScriptedSource random({ c.chanceDraw, 3 });
        const CliRun run = runCli({ "resolve", "gunnery", "--dice", "2,6", "--json" }, random);
        ASSERT_EQ(run.status, 0) << run.err;
        const json result = json::parse(run.out);
        // 2 - 6 = -4 from the dice, plus 2 from the range and speed of the start state.
        EXPECT_EQ(result["total"], -2);
        EXPECT_EQ(result["level"], c.expectedLevel);
        // The picture is the step before the last; the level is shown after it. On the hit,
        // picture 188 shows that the second draw did not change the result to a miss picture.
        EXPECT_EQ(
            result["steps"][result["steps"].size() - 2], json({ { "show_target", c.expectedPicture } }));
        // Records the highest value asked for in each draw: 5 for the six faces, then 3 for the
        // miss pictures 0 to 3. The comparison also shows that there were exactly two draws.
        EXPECT_EQ(random.bounds(), (std::vector<int> { 5, 3 }));
    }
}

// Draws given in excess are accepted without an error and do not count as used. The total is 1 + 1
// - 6 = -4, and a torpedo needs at least 1 to hit, so the damage dice 3,3 have no hit to work on
// either.
TEST(ResolveTest, DrawsBeyondWhatTheRuleNeedsAreLeftUnused)
{
    // No torpedo hits at dice 1 and 6, so no chanceDie is drawn at all.
    const CliRun run = runCli({ "resolve", "torpedo", "--dice", "1,6,3,3", "--draws", "6,4", "--json" });
    ASSERT_EQ(run.status, 0) << run.err;
    const json result = json::parse(run.out);
    EXPECT_EQ(result["hits"], 0);
    EXPECT_EQ(result["total"], -4);
    EXPECT_EQ(result["draws_used"], 0);
}

} // namespace
} // namespace keldra::cli
