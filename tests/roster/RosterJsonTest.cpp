// SPDX-License-Identifier: MIT
#include "roster/RosterJson.h"

#include "RosterTestSupport.h"
#include "roster/RosterError.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// A unit of every kind holding every rating of its kind, at the top of its control's range, and one of
// every kind at the bottom.
Roster everyRatingOfEveryKind()
{
    // Each unit is named after its kind plus high or low, because a roster refuses a second unit
    // of the same name.
    Roster roster;
    for (const bool top : { true, false }) {
        // The bound is the last kind tested: one declared after AntiSubmarineAttacker has to be
        // put here to be covered.
        for (int kind = 0; kind <= static_cast<int>(UnitKind::AntiSubmarineAttacker); ++kind) {
            Unit made { std::string(kindName(static_cast<UnitKind>(kind))) + (top ? " high" : " low"),
                static_cast<UnitKind>(kind), {} };
            for (std::size_t i = 0; i < ratingCatalogue().size(); ++i) {
                const RatingId id { static_cast<std::uint8_t>(i) };
                // A rating of another kind must be left out, as reading the text back would refuse
                // it: an aircraft, for example, has no gunnery.firepower.
                if (kindHoldsRating(made.kind, id))
                    made.ratings.emplace(
                        id, top ? ratingEntry(id).values().high : ratingEntry(id).values().low);
            }
            // EXPECT and not ASSERT, because the fatal form returns without a value and so can't
            // be used in a function that returns a Roster. A refused unit is reported here, and
            // the roster goes on without it.
            EXPECT_EQ(roster.add(made), std::nullopt);
        }
    }
    return roster;
}

TEST(RosterJsonTest, WritesUnitsInOrderWithTheirRatingsUnderTheirRules)
{
    // Hood's ratings are given out of order, torpedo first and defense last, to show that the
    // written order doesn't follow the order they were put in. The units are not in alphabetical
    // order either, so sorting them by name would show.
    const Roster roster = rosterOf({
        unit("Hood", UnitKind::Ship,
            { { "torpedo.fired", 4 }, { "gunnery.firepower", 8 }, { "gunnery.crew", 2 },
                { "gunnery.defense", 6 } }),
        unit("Swordfish", UnitKind::Aircraft, { { "air-to-surface.weapon", 2 }, { "air-to-air.radar", 1 } }),
        unit("Empty", UnitKind::Submarine, {}),
    });
    // The text is compared character by character, so indentation, key order and the line break at
    // the end all count. Qualities are written as words, such as crew 2 as "crack", while numbers
    // and ticks stay numbers, such as radar 1. A rating not held is left out, and so is a rule
    // with none held, which leaves Empty with its name and kind.
    EXPECT_EQ(rosterToJson(roster), R"({
  "keldra-roster": 1,
  "units": [
    {
      "name": "Hood",
      "kind": "ship",
      "gunnery": {
        "firepower": 8,
        "crew": "crack",
        "defense": 6
      },
      "torpedo": {
        "fired": 4
      }
    },
    {
      "name": "Swordfish",
      "kind": "aircraft",
      "air-to-air": {
        "radar": 1
      },
      "air-to-surface": {
        "weapon": "hvy guns"
      }
    },
    {
      "name": "Empty",
      "kind": "submarine"
    }
  ]
}
)");
}

TEST(RosterJsonTest, EveryRatingOfEveryKindRoundTrips)
{
    const Roster roster = everyRatingOfEveryKind();
    // Equality covers the bottom values too: an fc-radar of 0 must come back as a rating held at
    // 0, not as one that is missing.
    EXPECT_EQ(rosterFromJson(rosterToJson(roster)), roster);
}

TEST(RosterJsonTest, ReadsNamesInAnyCaseAndUnicodeNames)
{
    // The keys come in another order than the writer's, with the version after the units and the
    // kind before the name, so reading can't depend on their order. SHIP and Poor differ in case
    // from the written words. Both ratings are 0 and must still be held by the unit read.
    const Roster read = rosterFromJson(R"({ "units": [ { "kind": "SHIP", "name": "Ægir \"Zuiho\"",
        "gunnery": { "crew": "Poor", "fc-radar": 0 } } ], "keldra-roster": 1 })");
    EXPECT_EQ(read,
        rosterOf({ unit(
            "Ægir \"Zuiho\"", UnitKind::Ship, { { "gunnery.crew", 0 }, { "gunnery.fc-radar", 0 } }) }));
}

TEST(RosterJsonTest, RefusesWhatIsNoRosterWithOneMessage)
{
    struct Case {
        const char* name;
        std::string text;
        // Compared in full, so the lists of valid keys and ranges in the messages are pinned as
        // well; a new rating or a wider range changes the texts below.
        std::string message;
        int line = 0;
    };
    // A valid roster around one unit.
    const auto withUnit
        = [](const std::string& unit) { return R"({ "keldra-roster": 1, "units": [ )" + unit + " ] }"; };
    // The cases go from the whole file down to single ratings. A unit is named by its position,
    // counted from 1, until its name and kind can be used: a missing name gives "unit 2", a
    // missing kind gives "unit \"Hood\"". A key given twice is reported by position even if the
    // unit has a name. Values are quoted back as they were given, so 18446744073709551615, the
    // largest unsigned 64-bit number, must not wrap round to something else, and 2.5 must not be
    // rounded to an armor of 2, which would be valid.
    const std::vector<Case> cases {
        { "empty file", "",
            "not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', "
            "or a literal",
            1 },
        { "bad JSON on line 3", "{\n  \"keldra-roster\": 1,\n  \"units\": [ }\n",
            "not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
            "literal",
            3 },
        { "not UTF-8", "{ \"keldra-roster\": 1,\n \"units\": [ { \"name\": \"H\xFFod\" } ] }",
            "not valid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", 2 },
        { "a list", "[]", "not a roster: the file holds no JSON object" },
        { "no version", R"({ "units": [] })", "not a roster: \"keldra-roster\" is missing" },
        // The saved Log picked by mistake in the Import dialog: no roster, whatever its keys.
        { "the saved Log imported", R"({ "format": "keldra roll log", "version": 1, "rolls": [] })",
            "not a roster: \"keldra-roster\" is missing" },
        { "a later version", R"({ "keldra-roster": 2, "units": [] })",
            "roster format 2 is not known; this Keldra reads format 1" },
        { "an unknown key", R"({ "keldra-roster": 1, "units": [], "unit": [] })",
            "unknown key \"unit\"; valid: keldra-roster, units" },
        { "no units", R"({ "keldra-roster": 1 })", "not a roster: \"units\" is missing" },
        { "units not a list", R"({ "keldra-roster": 1, "units": {} })",
            "not a roster: \"units\" is not a JSON list" },
        { "a unit not an object", withUnit("3"), "unit 1: not a JSON object" },
        { "a unit without a name", withUnit(R"({ "name": "Hood", "kind": "ship" }, { "kind": "ship" })"),
            "unit 2: \"name\" is missing" },
        { "a name not text", withUnit(R"({ "name": 7, "kind": "ship" })"), "unit 1: \"name\" is not text" },
        { "an empty name", withUnit(R"({ "name": "", "kind": "ship" })"), "unit 1: a unit needs a name" },
        { "a name like a formula", withUnit(R"({ "name": "=1+1", "kind": "ship" })"),
            "unit 1: a unit's name can't start with = + - or @, which a spreadsheet would take for a "
            "formula" },
        { "a name with a line break", withUnit(R"({ "name": "Ho\nod", "kind": "ship" })"),
            "unit 1: a unit's name can't hold a tab, a line break or another control character" },
        { "a name with a blank at its end", withUnit(R"({ "name": "Hood ", "kind": "ship" })"),
            "unit 1: a unit's name can't start or end with a blank" },
        { "a name too long", withUnit(R"({ "name": ")" + std::string(61, 'x') + R"(", "kind": "ship" })"),
            "unit 1: a unit's name has at most 60 characters" },
        { "no kind", withUnit(R"({ "name": "Hood" })"), "unit \"Hood\": \"kind\" is missing" },
        { "an unknown kind", withUnit(R"({ "name": "Hood", "kind": "battleship" })"),
            "unit \"Hood\": unknown kind \"battleship\"; valid: ship, aircraft, aa-battery, submarine, "
            "asw-attacker" },
        { "a rule the kind takes no part in",
            withUnit(R"({ "name": "Hood", "kind": "ship", "air-to-air": {} })"),
            "unit \"Hood\": unknown key \"air-to-air\" for kind ship; valid: name, kind, gunnery, torpedo, "
            "air-to-surface" },
        { "ratings not an object", withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": [] })"),
            "unit \"Hood\": \"gunnery\" is not a JSON object of ratings" },
        { "an unknown rating",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "firepowr": 8 } })"),
            "unit \"Hood\": gunnery has no rating \"firepowr\" for kind ship; valid: unit-class, firepower, "
            "penetration, crew, fc-radar, defense, armor, size, speed" },
        { "a circumstance of the shot",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "range": 3 } })"),
            "unit \"Hood\": gunnery has no rating \"range\" for kind ship; valid: unit-class, firepower, "
            "penetration, crew, fc-radar, defense, armor, size, speed" },
        { "the other side's rating",
            withUnit(R"({ "name": "Zero", "kind": "aircraft", "anti-aircraft": { "battery": 4 } })"),
            "unit \"Zero\": anti-aircraft has no rating \"battery\" for kind aircraft; valid: defense" },
        { "a rating above its range",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "firepower": 21 } })"),
            "unit \"Hood\": gunnery.firepower=21 is not offered; valid: 0..20" },
        { "a rating below its range",
            withUnit(R"({ "name": "Hood", "kind": "ship", "torpedo": { "fired": 0 } })"),
            "unit \"Hood\": torpedo.fired=0 is not offered; valid: 1..6" },
        { "a size the air window offers but gunnery doesn't",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "size": 4 } })"),
            "unit \"Hood\": gunnery.size=4 is not offered; valid: 0..3" },
        { "a huge number",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "armor": 18446744073709551615 } })"),
            "unit \"Hood\": gunnery.armor=18446744073709551615 is not offered; valid: 0..5" },
        { "a negative number", withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "armor": -1 } })"),
            "unit \"Hood\": gunnery.armor=-1 is not offered; valid: 0..5" },
        { "a fraction", withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "armor": 2.5 } })"),
            "unit \"Hood\": gunnery.armor=2.5 is not offered; valid: 0..5" },
        { "a number as text", withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "armor": "2" } })"),
            "unit \"Hood\": gunnery.armor=2 is not offered; valid: 0..5" },
        { "a tick of 2", withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "fc-radar": 2 } })"),
            "unit \"Hood\": gunnery.fc-radar=2 is not offered; valid: 0, 1" },
        { "a tick as true",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "fc-radar": true } })"),
            "unit \"Hood\": gunnery.fc-radar=true is not offered; valid: 0, 1" },
        { "a quality by its index",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "crew": 2 } })"),
            "unit \"Hood\": gunnery.crew=2 is not offered; valid: poor, average, crack" },
        { "an unknown weapon",
            withUnit(
                R"({ "name": "Swordfish", "kind": "aircraft", "air-to-surface": { "weapon": "torpedo" } })"),
            "unit \"Swordfish\": air-to-surface.weapon=torpedo is not offered; valid: bombs, rockets, hvy "
            "guns" },
        { "a rating given twice",
            withUnit(R"({ "name": "Hood", "kind": "ship", "gunnery": { "armor": 3, "armor": 4 } })"),
            "unit 1: \"armor\" is given twice" },
        { "a name given twice", withUnit(R"({ "name": "Hood", "kind": "ship", "name": "Renown" })"),
            "unit 1: \"name\" is given twice" },
        { "two units of one name",
            withUnit(
                R"({ "name": "Hood", "kind": "ship" }, { "name": "Renown", "kind": "ship" }, { "name": "HOOD", "kind": "submarine" })"),
            "unit \"HOOD\": there is already a unit named \"Hood\"" },
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure in this pass of the loop, since the line number of
        // a failed check is the same for all cases.
        SCOPED_TRACE(c.name);
        try {
            // The roster returned is of no interest; what counts is that a RosterError leaves the
            // call. An exception of another type isn't caught below and would end the test with
            // the remaining cases not run.
            rosterFromJson(c.text);
            ADD_FAILURE() << "read";
        } catch (const RosterError& error) {
            // Non-fatal checks, so a wrong message doesn't hide a wrong line or the cases that
            // follow.
            EXPECT_EQ(error.what(), c.message);
            // For the bad JSON, the stray brace stands after two line breaks, so 3 is expected.
            // For "no version" the default 0 is compared, which also checks that no line is made
            // up.
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

} // namespace
} // namespace keldra
