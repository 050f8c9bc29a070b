// SPDX-License-Identifier: MIT
#include "roster/Roster.h"

#include "RosterTestSupport.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks which units a roster lists for a rule, how it takes changes and how a removed unit comes
// back, mostly on one shared order of battle. A test builds its own roster, changes or asks it,
// and compares names, ratings or the whole roster with what it should hold. The calls add, rename,
// saveSide and restore answer with an optional text: std::nullopt when the change was made,
// otherwise the reason for refusing it. Tests name units by position, counted from zero, so
// reordering the shared roster breaks them.
std::vector<std::string> namesAt(const Roster& roster, const std::vector<std::size_t>& positions)
{
    std::vector<std::string> names;
    for (const std::size_t position : positions)
        names.push_back(roster.units()[position].name);
    return names;
}

std::vector<std::string> names(const Roster& roster)
{
    std::vector<std::string> all;
    for (const Unit& each : roster.units())
        all.push_back(each.name);
    return all;
}

// A small order of battle: ships with and without torpedo ratings, aircraft, a battery and the
// submarine war.
Roster orderOfBattle()
{
    // rosterOf throws on the first unit that add refuses, so a bad entry here stops a test before
    // its checks. Hood's launch holds no rating and so fits no rule, while Swordfish's weapon of 0
    // still counts as a rating held.
    return rosterOf({
        unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 8 }, { "gunnery.defense", 6 } }),
        unit("Jervis", UnitKind::Ship, { { "torpedo.fired", 5 }, { "gunnery.firepower", 2 } }),
        unit("Bismarck", UnitKind::Ship, { { "gunnery.defense", 7 }, { "air-to-surface.defense", 7 } }),
        unit("Swordfish", UnitKind::Aircraft,
            { { "air-to-surface.weapon", 0 }, { "anti-aircraft.defense", 1 } }),
        unit("Bofors", UnitKind::AntiAircraftBattery, { { "anti-aircraft.battery-type", 1 } }),
        unit("U-47", UnitKind::Submarine, { { "anti-submarine.defense", 4 } }),
        unit("Walker", UnitKind::AntiSubmarineAttacker, { { "anti-submarine.asw", 6 } }),
        unit("Hood's launch", UnitKind::Ship, {}),
    });
}

TEST(RosterTest, ListsTheUnitsThatFitEitherSideOfTheRuleHoldingRatingsOfIt)
{
    const Roster roster = orderOfBattle();
    struct Case {
        Rule rule;
        const char* filter;
        std::vector<std::string> listed;
    };
    // The filter is a part of the name in any case: "HO" finds Hood but not Hood's launch, which
    // has no gunnery rating. A rating for one side is enough: Bismarck is listed for air to
    // surface by its defense alone.
    for (const Case& c : {
             Case { Rule::Gunnery, "", { "Hood", "Jervis", "Bismarck" } },
             Case { Rule::Torpedo, "", { "Jervis" } },
             Case { Rule::AirToAir, "", {} },
             Case { Rule::AntiAircraft, "", { "Swordfish", "Bofors" } },
             Case { Rule::AirToSurface, "", { "Bismarck", "Swordfish" } },
             Case { Rule::AntiSubmarine, "", { "U-47", "Walker" } },
             Case { Rule::Gunnery, "HO", { "Hood" } },
             Case { Rule::Gunnery, "is", { "Jervis", "Bismarck" } },
             Case { Rule::Gunnery, "Yamato", {} },
         }) {
        SCOPED_TRACE(std::string(ruleName(c.rule)) + " " + c.filter);
        // The positions are expected in the roster's order, not sorted by name: Jervis comes
        // before Bismarck.
        EXPECT_EQ(namesAt(roster, roster.fitting(c.rule, c.filter)), c.listed);
    }
}

TEST(RosterTest, SavingASideMakesANewUnitOfTheSidesKind)
{
    Roster roster = orderOfBattle();
    const Ratings target { { rating("anti-aircraft.defense"), 3 } };
    // No unit is called Zero, so saveSide has to make one, and rule and side settle its kind: the
    // target of anti-aircraft fire is an aircraft.
    EXPECT_EQ(roster.saveSide("Zero", Rule::AntiAircraft, Side::Target, target), std::nullopt);
    // A new unit goes to the end, so the positions of the others stay as they were.
    EXPECT_EQ(roster.units().back(), unit("Zero", UnitKind::Aircraft, { { "anti-aircraft.defense", 3 } }));
}

TEST(RosterTest, SavingASideIntoAUnitReplacesThatSideAndKeepsTheRest)
{
    Roster roster = orderOfBattle();
    // Hood as the gunnery target now shows a defense of 5 and armor 3; its firepower stays.
    const Ratings shown { { rating("gunnery.defense"), 5 }, { rating("gunnery.armor"), 3 } };
    // The name is matched regardless of case and the unit keeps its own spelling: "hood" changes
    // Hood.
    EXPECT_EQ(roster.saveSide("hood", Rule::Gunnery, Side::Target, shown), std::nullopt);
    EXPECT_EQ(roster.units()[0],
        unit("Hood", UnitKind::Ship,
            { { "gunnery.firepower", 8 }, { "gunnery.defense", 5 }, { "gunnery.armor", 3 } }));
    EXPECT_EQ(roster.units().size(), orderOfBattle().units().size());
}

TEST(RosterTest, RefusesChangesThatWouldMakeABadRosterAndKeepsIt)
{
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(Roster&)> change;
        std::string message;
    };
    // unit looks up a rating's name but not whether the kind may hold it, so it can build the Ark
    // Royal that add then refuses. In the control character row the hex escape ends at the o of
    // "own"; a letter from a to f there would be read as part of it.
    const std::vector<Case> cases {
        { "a side of another kind into a unit",
            [](Roster& r) {
                return r.saveSide(
                    "Hood", Rule::AirToAir, Side::Attacker, { { rating("air-to-air.attacker"), 4 } });
            },
            "\"Hood\" is of kind ship, not aircraft" },
        { "a side under a bad name",
            [](Roster& r) {
                return r.saveSide(" Hood", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 4 } });
            },
            "a unit's name can't start or end with a blank" },
        { "a side under a name that ends in a no-break space",
            [](Roster& r) {
                return r.saveSide(
                    "Renown\u00a0", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 4 } });
            },
            "a unit's name can't start or end with a blank" },
        { "a side under a name with a C1 control character",
            [](Roster& r) {
                return r.saveSide(
                    "Ren\xc2\x85own", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 4 } });
            },
            "a unit's name can't hold a tab, a line break or another control character" },
        { "a rating out of its range",
            [](Roster& r) {
                // Four is one past the highest value offered. Renown is a new name, so a half-done
                // save would show as an extra unit.
                return r.saveSide("Renown", Rule::Gunnery, Side::Target, { { rating("gunnery.size"), 4 } });
            },
            "gunnery.size=4 is not offered; valid: 0..3" },
        { "a rename to a name taken", [](Roster& r) { return r.rename(0, "BISMARCK"); },
            "there is already a unit named \"Bismarck\"" },
        { "a rename to nothing", [](Roster& r) { return r.rename(0, ""); }, "a unit needs a name" },
        { "an added unit of a name taken",
            [](Roster& r) { return r.add(unit("u-47", UnitKind::Submarine, {})); },
            "there is already a unit named \"U-47\"" },
        { "an added unit with another kind's rating",
            [](Roster& r) {
                return r.add(unit("Ark Royal", UnitKind::Ship, { { "air-to-air.attacker", 3 } }));
            },
            "kind ship has no rating air-to-air.attacker" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster roster = orderOfBattle();
        // An empty optional equals no text, so a change that goes through fails here too.
        EXPECT_EQ(c.change(roster), c.message);
        EXPECT_EQ(roster, orderOfBattle());
    }
}

// "Regardless of case" is Unicode's case, for the Latin, Greek and Cyrillic names of a navy list, and
// a no-break space (pasted from a web page) is the space it shows.
TEST(RosterTest, AddingAUnitTellsNamesApartRegardlessOfUnicodeCase)
{
    struct Case {
        const char* kept;
        const char* added;
        bool same;
    };
    // Letters are matched one for one: Straße and STRASSE stay apart, as one letter would have to
    // equal two, and an accent tells Ägir from Agir. Both small sigmas equal the capital one.
    for (const Case& c : {
             Case { "Ägir", "ägir", true },
             Case { "ÄGIR", "Ägir", true },
             Case { "Ägir", "Agir", false },
             Case { "Łódź", "ŁÓDŹ", true },
             Case { "Ørn", "ørn", true },
             Case { "Ǆemal", "ǆemal", true },
             Case { "ΑΘΗΝΑ", "Αθηνα", true },
             Case { "ΟΔΥΣΣΕΥΣ", "Οδυσσευς", true },
             Case { "Ἀθῆναι", "ἀθῆναι", true },
             Case { "МОСКВА", "Москва", true },
             Case { "Їжак", "їжак", true },
             Case { "Straße", "STRASSE", false },
             Case { "Prinz\u00a0Eugen", "prinz eugen", true },
             Case { "Prinz Eugen", "Prinz\u202fEugen", true },
             Case { "Prinz Eugen", "PrinzEugen", false },
         }) {
        SCOPED_TRACE(std::string(c.kept) + " and " + c.added);
        Roster roster = rosterOf({ unit(c.kept, UnitKind::Ship, {}) });
        const std::optional<std::string> refusal = roster.add(unit(c.added, UnitKind::Ship, {}));
        if (c.same) {
            // The message quotes the unit already there in its own spelling, not the name asked
            // for.
            EXPECT_EQ(refusal, "there is already a unit named \"" + std::string(c.kept) + "\"");
            // find has to agree with add on which names are the same.
            EXPECT_EQ(roster.find(c.added), std::optional<std::size_t>(0));
        } else {
            EXPECT_EQ(refusal, std::nullopt);
        }
    }
    const Roster roster = rosterOf({ unit("Ägir", UnitKind::Ship, { { "gunnery.firepower", 2 } }),
        unit("Prinz\u00a0Eugen", UnitKind::Ship, { { "gunnery.firepower", 8 } }) });
    // The filter compares as names do: case is ignored beyond ASCII, and in the next check a plain
    // space finds the no-break space.
    EXPECT_EQ(namesAt(roster, roster.fitting(Rule::Gunnery, "äG")), std::vector<std::string> { "Ägir" });
    EXPECT_EQ(namesAt(roster, roster.fitting(Rule::Gunnery, "z e")),
        std::vector<std::string> { "Prinz\u00a0Eugen" });
}

TEST(RosterTest, RenamingKeepsTheUnitInItsPlaceAndMayChangeTheCaseOfItsOwnName)
{
    Roster roster = orderOfBattle();
    // A unit's own name is no clash with itself.
    EXPECT_EQ(roster.rename(1, "JERVIS"), std::nullopt);
    EXPECT_EQ(roster.rename(2, "Tirpitz"), std::nullopt);
    EXPECT_EQ(names(roster),
        (std::vector<std::string> {
            "Hood", "JERVIS", "Tirpitz", "Swordfish", "Bofors", "U-47", "Walker", "Hood's launch" }));
    EXPECT_EQ(roster.units()[2].ratings, orderOfBattle().units()[2].ratings);
}

TEST(RosterTest, ARemovedUnitGoesBackWhereItWas)
{
    Roster roster = orderOfBattle();
    const RemovedUnit jervis = roster.remove(1);
    // Walker stood at 6, but with Jervis gone it is at 5.
    const RemovedUnit walker = roster.remove(5);
    EXPECT_EQ(roster.find("Jervis"), std::nullopt);
    // Put back last first, as an undo does.
    EXPECT_EQ(roster.restore(walker), std::nullopt);
    // With Jervis back first, position 5 would be U-47's, and Walker would land before it instead
    // of after.
    EXPECT_EQ(roster.restore(jervis), std::nullopt);
    EXPECT_EQ(roster, orderOfBattle());
}

TEST(RosterTest, ARemovedUnitWhoseNameWasTakenSinceIsNotPutBack)
{
    Roster roster = orderOfBattle();
    const RemovedUnit hood = roster.remove(0);
    // Takes the name while Hood is out. Without this restore would have nothing to refuse, so a
    // failure ends the test.
    ASSERT_EQ(roster.saveSide("HOOD", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 1 } }),
        std::nullopt);
    const Roster before = roster;
    EXPECT_EQ(roster.restore(hood), "there is already a unit named \"HOOD\"");
    EXPECT_EQ(roster, before);
}

TEST(RosterTest, MergingAddsNewUnitsAndReplacesThoseOfTheSameName)
{
    Roster roster = orderOfBattle();
    const Roster scenario = rosterOf({
        unit("Prince of Wales", UnitKind::Ship, { { "gunnery.firepower", 7 } }),
        unit("BISMARCK", UnitKind::Ship, { { "gunnery.defense", 8 } }),
    });
    EXPECT_EQ(roster.merge(scenario), (MergeCount { 1, 1 }));
    // BISMARCK stays at position 2 and brings the scenario's spelling; the new unit goes to the
    // end.
    EXPECT_EQ(names(roster),
        (std::vector<std::string> { "Hood", "Jervis", "BISMARCK", "Swordfish", "Bofors", "U-47", "Walker",
            "Hood's launch", "Prince of Wales" }));
    // The unit is replaced whole, unlike with saveSide: the air-to-surface defense of 7 is gone.
    EXPECT_EQ(roster.units()[2], scenario.units()[1]);
}

} // namespace
} // namespace keldra
