// SPDX-License-Identifier: MIT
#include "app/RosterSides.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "roster/NameText.h"

#include <gtest/gtest.h>
#include <memory>

namespace keldra {
namespace {

// One thing the player does with the mouse: choose a list item, tick or untick a check box, or choose
// an option button.
struct Action {
    // Only Select needs a second number. Toggle and Option are complete with the control alone, so
    // the helpers below pass 0 as their index.
    enum class Kind { Select, Toggle, Option };
    Kind kind = Kind::Select;
    int control = 0;
    // The place in the list, counted from 0, which is not the number the list shows when that list
    // starts at 1: a count of 6 is chosen with index 5.
    int index = 0;
};

Action select(int control, int index) { return { Action::Kind::Select, control, index }; }
// A toggle flips whatever the box shows, so its result depends on what came before. A case expects
// one only where the box differs from the rating: with Long Lance already ticked, a unit whose
// "torpedo.long-lance" is 1 gets no toggle(31).
Action toggle(int control) { return { Action::Kind::Toggle, control, 0 }; }
Action option(int control) { return { Action::Kind::Option, control, 0 }; }

// Looks a name such as "gunnery.firepower" up in the catalogue and throws when there is no such
// rating, so a misspelt name can't pass as a rating that is merely absent. The table setCases is
// built during static initialization, where an uncaught exception calls std::terminate, so a wrong
// name there stops the whole test program before a test can report it.
RatingId rating(std::string_view qualifiedName)
{
    const auto id = findQualifiedRating(qualifiedName);
    if (!id)
        throw std::logic_error("no rating " + std::string(qualifiedName));
    return *id;
}

Ratings ratings(std::initializer_list<std::pair<std::string_view, int>> values)
{
    Ratings made;
    for (const auto& [name, value] : values)
        made.emplace(rating(name), value);
    return made;
}

// Each unit made here gets the same name. The cases differ in the kind and the ratings, which
// decide what a side can take from the unit.
Unit unit(UnitKind kind, std::initializer_list<std::pair<std::string_view, int>> values)
{
    return { "Unit", kind, ratings(values) };
}

// The three windows as the program starts them, with the odds panel the event loop keeps.
struct Windows {
    BuiltWindows built;
    OddsPanel odds;
    LogPanel log;
    // Refers into built, and members are initialized in the order they are declared, so built has
    // to stay above it.
    FakeToolkit& fake = built.fake;

    // The action, then its event handled as the program's loop handles it.
    void act(const Action& action)
    {
        switch (action.kind) {
        case Action::Kind::Select:
            fake.userSelect(id(action.control), action.index);
            break;
        case Action::Kind::Toggle:
            fake.userToggle(id(action.control));
            break;
        case Action::Kind::Option:
            fake.userChooseOption(id(action.control));
            break;
        }
        // The user call above leaves one event waiting, and it is handled before act returns. The
        // next action therefore meets the windows as the handler left them, with lists refilled
        // and groups switched. A false from handleEvent is recorded as a failure, but the
        // remaining actions still run.
        EXPECT_TRUE(handleEvent(fake, fake.waitForEvent(), odds, log));
    }
};

// The toolkit call the roster makes in place of the player's hand.
std::string callInPlaceOf(const FakeToolkit& fake, const Action& action)
{
    // Builds the text the fake's call log should hold for one choice, in the log's own wording,
    // such as "setComboSelection 8 8" for select(8, 8). A change to how the fake words its log has
    // to be made here too.
    switch (action.kind) {
    case Action::Kind::Select:
        return "setComboSelection " + std::to_string(action.control) + " " + std::to_string(action.index);
    case Action::Kind::Toggle:
        // The player flips a box, but the roster sets it to a stated value, so the expected value
        // is the opposite of what the box shows now: an unticked box 12 gives "setCheckState 12
        // 1". This has to be asked before the action is done; afterwards it would give the wrong
        // digit.
        return "setCheckState " + std::to_string(action.control) + " "
            + (fake.isChecked(id(action.control)) ? "0" : "1");
    case Action::Kind::Option:
        break;
    }
    // Reached for Option. The mode is the player's to choose, so an option() belongs in a case's
    // before list; in byHand it would throw here and fail the test.
    throw std::logic_error("the roster chooses no option");
}

// One unit set on one side. The order of byHand counts, because the controls setSide returns and
// the calls it makes are compared in sequence. An empty byHand is a full expectation as well:
// setSide returns no control and logs no toolkit call.
struct SetCase {
    const char* name;
    WindowId window;
    // Done by hand in both windows first: the mode, and values that were there before.
    std::vector<Action> before;
    Side side;
    // May hold more ratings than the side takes in the mode shown, and byHand then proves that the
    // extra ones are passed over. In the first case "gunnery.defense" 9 belongs to the target, so
    // the attacker's five actions leave it out.
    Unit unit;
    // What the player would choose for the unit, worked out by hand.
    std::vector<Action> byHand;
};

// clang-format off
const std::vector<SetCase> setCases {
    { "gunnery attacker: a ship", WindowId::Surface, {}, Side::Attacker,
        unit(UnitKind::Ship, { { "gunnery.unit-class", 2 }, { "gunnery.firepower", 8 }, { "gunnery.penetration", 4 },
            { "gunnery.crew", 2 }, { "gunnery.fc-radar", 1 }, { "gunnery.defense", 9 } }),
        { select(4, 2), select(8, 8), select(9, 4), select(10, 2), toggle(12) } },
    { "gunnery target: a ship, its torpedo ratings left in their greyed group", WindowId::Surface,
        { select(8, 5), toggle(13) }, Side::Target,
        unit(UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 3 }, { "gunnery.size", 1 },
            { "gunnery.speed", 4 }, { "torpedo.defense", 5 }, { "torpedo.size", 2 }, { "gunnery.firepower", 3 } }),
        { select(16, 6), select(20, 3), select(21, 1), select(22, 4) } },
    { "torpedo attacker: ticking Long Lance refills the range list", WindowId::Surface,
        { option(53), select(30, 2) }, Side::Attacker,
        unit(UnitKind::Ship, { { "torpedo.long-lance", 1 }, { "torpedo.fired", 4 }, { "torpedo.damage", 12 },
            { "torpedo.crew", 0 } }),
        { toggle(31), select(32, 3), select(34, 12), select(35, 0) } },
    { "torpedo attacker: Long Lance already ticked keeps its range", WindowId::Surface,
        { option(53), toggle(31), select(30, 6) }, Side::Attacker,
        unit(UnitKind::Ship, { { "torpedo.long-lance", 1 }, { "torpedo.fired", 2 } }),
        { select(32, 1) } },
    { "torpedo attacker: a ship without Long Lance shortens the range list", WindowId::Surface,
        { option(53), toggle(31), select(30, 6) }, Side::Attacker,
        unit(UnitKind::Ship, { { "torpedo.long-lance", 0 }, { "torpedo.damage", 3 } }),
        { toggle(31), select(34, 3) } },
    { "torpedo target: a ship", WindowId::Surface, { option(53) }, Side::Target,
        unit(UnitKind::Ship, { { "torpedo.defense", 5 }, { "torpedo.tps", 2 }, { "torpedo.speed", 3 }, { "torpedo.size", 2 } }),
        { select(39, 5), select(41, 2), select(43, 3), select(217, 2) } },
    { "air-to-air attacker: an aircraft", WindowId::Air, { option(124) }, Side::Attacker,
        unit(UnitKind::Aircraft, { { "air-to-air.attacker", 12 }, { "air-to-air.attacker-pilot", 2 },
            { "air-to-air.radar", 1 }, { "air-to-air.target-pilot", 0 } }),
        { select(81, 12), select(87, 2), toggle(93) } },
    { "air-to-air target: an aircraft", WindowId::Air, {}, Side::Target,
        unit(UnitKind::Aircraft, { { "air-to-air.defense", 4 }, { "air-to-air.target-pilot", 0 } }),
        { select(85, 4), select(89, 0) } },
    { "anti-aircraft attacker: a light battery brings a high aircraft down to medium", WindowId::Air,
        { option(125), select(105, 2) }, Side::Attacker,
        unit(UnitKind::AntiAircraftBattery, { { "anti-aircraft.battery", 9 }, { "anti-aircraft.battery-type", 1 },
            { "anti-aircraft.radar", 1 } }),
        { select(94, 9), select(98, 1), toggle(102) } },
    { "anti-aircraft target: an aircraft, its altitude left as it is", WindowId::Air,
        { option(125), select(105, 0) }, Side::Target,
        unit(UnitKind::Aircraft, { { "anti-aircraft.defense", 3 }, { "air-to-air.defense", 7 } }),
        { select(103, 3) } },
    { "air-to-surface attacker: rockets force a low attack and rename the count", WindowId::Air,
        { option(126), select(113, 2) }, Side::Attacker,
        unit(UnitKind::Aircraft, { { "air-to-surface.weapon", 1 }, { "air-to-surface.count", 6 },
            { "air-to-surface.pilot", 2 }, { "air-to-surface.weapon-damage", 7 } }),
        { select(110, 1), select(111, 5), select(116, 2), select(141, 7) } },
    { "air-to-surface target: a ship", WindowId::Air, { option(126) }, Side::Target,
        unit(UnitKind::Ship, { { "air-to-surface.speed", 2 }, { "air-to-surface.defense", 6 },
            { "air-to-surface.size", 4 }, { "air-to-surface.armor", 5 } }),
        { select(143, 2), select(145, 6), select(147, 4), select(149, 5) } },
    { "anti-submarine attacker", WindowId::Misc, { toggle(159) }, Side::Attacker,
        unit(UnitKind::AntiSubmarineAttacker, { { "anti-submarine.asw", 7 } }), { select(152, 7) } },
    { "anti-submarine target: a submarine", WindowId::Misc, {}, Side::Target,
        unit(UnitKind::Submarine, { { "anti-submarine.defense", 5 } }), { select(156, 5) } },
    { "a unit the window already shows: nothing is chosen", WindowId::Surface, { select(16, 6) }, Side::Target,
        unit(UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 0 } }), {} },
    { "only what differs is chosen", WindowId::Air, { option(125), select(94, 9) }, Side::Attacker,
        unit(UnitKind::AntiAircraftBattery, { { "anti-aircraft.battery", 9 }, { "anti-aircraft.battery-type", 1 } }),
        { select(98, 1) } },
    { "an aircraft is no gunnery attacker", WindowId::Surface, {}, Side::Attacker,
        unit(UnitKind::Aircraft, { { "air-to-air.attacker", 4 } }), {} },
    { "a ship is no air-to-surface attacker", WindowId::Air, { option(126) }, Side::Attacker,
        unit(UnitKind::Ship, { { "air-to-surface.defense", 4 } }), {} },
    { "a ship set in gunnery mode leaves its torpedo attacker ratings", WindowId::Surface, {}, Side::Attacker,
        unit(UnitKind::Ship, { { "torpedo.long-lance", 1 }, { "torpedo.fired", 4 } }), {} },
};
// clang-format on

std::map<WindowId, WindowValues> valuesOfAll(const FakeToolkit& fake)
{
    // Takes all three windows, not just the one being set, so that a choice which changed
    // something in another window would show up in the comparison.
    std::map<WindowId, WindowValues> values;
    for (const WindowId window : { WindowId::Surface, WindowId::Air, WindowId::Misc })
        values[window] = valuesOf(fake, window);
    return values;
}

// Handlers can grey or enable controls without changing a value, which valuesOfAll alone would not
// show. This catches a roster that sets the right items but leaves a group in the wrong state.
std::map<WindowId, std::set<int>> enabledOfAll(const FakeToolkit& fake)
{
    std::map<WindowId, std::set<int>> enabled;
    for (const WindowId window : { WindowId::Surface, WindowId::Air, WindowId::Misc })
        enabled[window] = enabledControls(fake, window);
    return enabled;
}

// A choice can rename another control, as rockets do with the count, and neither the values nor
// the enabled set would show that the new name is missing.
std::map<int, std::string> accessibleNamesOf(const FakeToolkit& fake)
{
    std::map<int, std::string> names;
    for (const ControlId control : fake.creationOrder())
        names[toInt(control)] = fake.accessibleName(control);
    return names;
}

// Setting a unit is choosing its items by hand: the same toolkit calls, the same handlers in the same
// order, and the windows left exactly alike.
TEST(RosterSidesTest, SettingAUnitIsChoosingItsItemsByHand)
{
    // Each case runs two sets of windows side by side: byHand is driven by player actions and
    // supplies the expectation, byRoster gets a single setSide call.
    for (const SetCase& c : setCases) {
        SCOPED_TRACE(c.name);
        // Large, so each on the heap.
        const auto byHand = std::make_unique<Windows>();
        const auto byRoster = std::make_unique<Windows>();
        // Both sets go through the same actions and the same event handling, so any later
        // difference comes from setSide and not from the starting state.
        for (const Action& action : c.before) {
            byHand->act(action);
            byRoster->act(action);
        }
        // Drops the calls made by the actions in before. Without this the expected log, which
        // starts empty, could not match.
        byHand->fake.clearCallLog();
        byRoster->fake.clearCallLog();

        std::vector<std::string> expectedLog;
        std::vector<ControlId> expectedChosen;
        for (const Action& action : c.byHand) {
            // The roster's own call comes first and the handler's calls follow, which is the order
            // setSide has to keep. It is worked out before act runs because the text for a check
            // box depends on its state before the flip.
            expectedLog.push_back(callInPlaceOf(byHand->fake, action));
            // The log only grows while the actions run, so its size now marks where this action's
            // calls begin. For an unticked Long Lance box, "setCheckState 31 1" is followed by
            // whatever handling toggle(31) adds from this point on.
            const std::size_t start = byHand->fake.callLog().size();
            byHand->act(action);
            expectedLog.insert(expectedLog.end(),
                byHand->fake.callLog().begin() + static_cast<std::ptrdiff_t>(start),
                byHand->fake.callLog().end());
            expectedChosen.push_back(id(action.control));
        }

        // No event is handled after this call, so every handler call in the expected log has to
        // come from setSide itself. It also has to run before the comparisons below, which read
        // what it left behind.
        EXPECT_EQ(setSide(byRoster->fake, c.window, c.side, c.unit), expectedChosen);
        EXPECT_EQ(byRoster->fake.callLog(), expectedLog);
        EXPECT_EQ(valuesOfAll(byRoster->fake), valuesOfAll(byHand->fake));
        EXPECT_EQ(enabledOfAll(byRoster->fake), enabledOfAll(byHand->fake));
        EXPECT_EQ(accessibleNamesOf(byRoster->fake), accessibleNamesOf(byHand->fake));
    }
}

// What a side shows, worked out from what the player chose: the number a list shows (counts start at
// 1), a name's place, a tick as 0 or 1.
TEST(RosterSidesTest, ReadsASideAsTheRulesReadItsControls)
{
    struct Case {
        const char* name;
        WindowId window;
        // The mode comes first where a case needs another than the starting one, since it decides
        // which ratings a side has. Surface without an option reads gunnery and with option(53)
        // torpedo; Air without one reads air-to-air, with 125 anti-aircraft and with 126
        // air-to-surface.
        std::vector<Action> chosen;
        Side side;
        // The side's complete ratings: an extra one fails the comparison just as a missing one
        // does. Controls the case leaves alone are listed with their starting values, such as
        // "air-to-air.attacker-pilot" 1, and a ticked box that is no rating, such as 92, has no
        // entry. A place becomes the number shown, so select(111, 11) reads as a count of 12.
        Ratings expected;
    };
    // clang-format off
    const std::vector<Case> cases {
        { "gunnery attacker", WindowId::Surface, { select(4, 3), select(8, 20), select(10, 0), toggle(12), toggle(11) },
            Side::Attacker, ratings({ { "gunnery.unit-class", 3 }, { "gunnery.firepower", 20 },
                { "gunnery.penetration", 0 }, { "gunnery.crew", 0 }, { "gunnery.fc-radar", 1 } }) },
        { "gunnery target", WindowId::Surface, { select(16, 10), select(21, 3), toggle(23) }, Side::Target,
            ratings({ { "gunnery.defense", 10 }, { "gunnery.armor", 0 }, { "gunnery.size", 3 }, { "gunnery.speed", 0 } }) },
        { "torpedo attacker", WindowId::Surface, { option(53), toggle(31), select(32, 5), select(35, 2) },
            Side::Attacker, ratings({ { "torpedo.long-lance", 1 }, { "torpedo.fired", 6 }, { "torpedo.damage", 0 },
                { "torpedo.crew", 2 } }) },
        { "torpedo target", WindowId::Surface, { option(53), select(41, 2), select(217, 1) }, Side::Target,
            ratings({ { "torpedo.defense", 0 }, { "torpedo.tps", 2 }, { "torpedo.speed", 0 }, { "torpedo.size", 1 } }) },
        { "air-to-air attacker", WindowId::Air, { select(81, 7), toggle(93), toggle(92) }, Side::Attacker,
            ratings({ { "air-to-air.attacker", 7 }, { "air-to-air.attacker-pilot", 1 }, { "air-to-air.radar", 1 } }) },
        { "air-to-air target", WindowId::Air, { select(89, 2) }, Side::Target,
            ratings({ { "air-to-air.defense", 0 }, { "air-to-air.target-pilot", 2 } }) },
        { "anti-aircraft attacker", WindowId::Air, { option(125), select(98, 1) }, Side::Attacker,
            ratings({ { "anti-aircraft.battery", 0 }, { "anti-aircraft.battery-type", 1 }, { "anti-aircraft.radar", 0 } }) },
        { "anti-aircraft target", WindowId::Air, { option(125), select(103, 4), select(105, 0) }, Side::Target,
            ratings({ { "anti-aircraft.defense", 4 } }) },
        { "air-to-surface attacker", WindowId::Air, { option(126), select(110, 2), select(111, 11), select(141, 9) },
            Side::Attacker, ratings({ { "air-to-surface.weapon", 2 }, { "air-to-surface.count", 12 },
                { "air-to-surface.pilot", 1 }, { "air-to-surface.weapon-damage", 9 } }) },
        { "air-to-surface target", WindowId::Air, { option(126), select(147, 4) }, Side::Target,
            ratings({ { "air-to-surface.speed", 0 }, { "air-to-surface.defense", 0 }, { "air-to-surface.size", 4 },
                { "air-to-surface.armor", 0 } }) },
        { "anti-submarine attacker", WindowId::Misc, { select(152, 10) }, Side::Attacker,
            ratings({ { "anti-submarine.asw", 10 } }) },
        { "anti-submarine target", WindowId::Misc, { select(156, 1), select(173, 0) }, Side::Target,
            ratings({ { "anti-submarine.defense", 1 } }) },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New windows for each case, so that neither a mode nor a choice carries over from the
        // case before.
        const auto windows = std::make_unique<Windows>();
        for (const Action& action : c.chosen)
            windows->act(action);
        EXPECT_EQ(readSide(windows->fake, c.window, c.side), c.expected);
    }
}

// A side saved into a unit and set into windows that show something else comes out as it was.
TEST(RosterSidesTest, ASavedSideSetsBackAsItWas)
{
    const auto saved = std::make_unique<Windows>();
    for (const Action& action :
        { option(126), select(110, 2), select(111, 8), select(116, 0), select(141, 4) })
        saved->act(action);
    // The unit is made from what readSide returns and not from values written out here, so the
    // test covers reading and setting as a pair: a place shifted by one in only one of them would
    // show.
    const Unit strike { "Beaufighter", UnitKind::Aircraft,
        readSide(saved->fake, WindowId::Air, Side::Attacker) };

    // Starts with the same mode, because setSide chooses none, but differs in each attacker
    // rating: weapon 1 against 2, count place 2 against 8, damage 9 against 4, and the pilot left
    // at its starting 1 against 0. A rating that setSide skipped would therefore be seen.
    const auto other = std::make_unique<Windows>();
    for (const Action& action : { option(126), select(110, 1), select(111, 2), select(141, 9) })
        other->act(action);
    setSide(other->fake, WindowId::Air, Side::Attacker, strike);
    // Compares the whole Air window and not just the attacker, so setting the side must also leave
    // the target's controls alone.
    EXPECT_EQ(valuesOf(other->fake, WindowId::Air), valuesOf(saved->fake, WindowId::Air));
}

TEST(RosterSidesTest, ASideShowsAUnitWhileItsRatingsStandUnchanged)
{
    const auto windows = std::make_unique<Windows>();
    // Holds two of the five gunnery attacker ratings. The checks below expect the side to show it
    // all the same, so a unit need not have a value for each control of the side.
    const Unit hood = unit(UnitKind::Ship, { { "gunnery.firepower", 8 }, { "gunnery.crew", 2 } });
    EXPECT_FALSE(sideShowsUnit(windows->fake, WindowId::Surface, Side::Attacker, hood));
    setSide(windows->fake, WindowId::Surface, Side::Attacker, hood);
    EXPECT_TRUE(sideShowsUnit(windows->fake, WindowId::Surface, Side::Attacker, hood));
    // The circumstances of the shot are no part of the unit.
    windows->act(select(3, 9));
    windows->act(toggle(14));
    EXPECT_TRUE(sideShowsUnit(windows->fake, WindowId::Surface, Side::Attacker, hood));
    // The unit has no gunnery target rating at all. With nothing to compare, the answer has to be
    // false; a plain loop over matching ratings would find no difference and say true.
    EXPECT_FALSE(sideShowsUnit(windows->fake, WindowId::Surface, Side::Target, hood));
    // Control 10 is the crew, which the unit has as 2. One rating changed to 1 is enough to end
    // the match, although the firepower still stands at 8.
    windows->act(select(10, 1));
    EXPECT_FALSE(sideShowsUnit(windows->fake, WindowId::Surface, Side::Attacker, hood));
}

// Every rating sits in the section of its rule's window that the window's own headings give its side, in
// a control that offers exactly the rating's values.
TEST(RosterSidesTest, EveryRatingIsAControlOfItsSideOfferingItsValues)
{
    struct Section {
        Rule rule;
        const char* attacker;
        const char* target;
    };
    // The accessible descriptions the window's table gives each section; unit class and Long Lance sit in the
    // heading row of their combat and belong to the firing ship.
    const std::vector<Section> sections {
        { Rule::Gunnery, "Gunnery combat, attacker modifiers", "Gunnery combat, target modifiers" },
        { Rule::Torpedo, "Torpedo combat, attacker modifiers", "Torpedo combat, target modifiers" },
        { Rule::AirToAir, "Air-to-air combat, attacker modifiers", "Air-to-air combat, target modifiers" },
        { Rule::AntiAircraft, "Anti-aircraft combat, attacker modifiers",
            "Anti-aircraft combat, target modifiers" },
        { Rule::AirToSurface, "Air-to-surface combat, attacker modifiers",
            "Air-to-surface combat, target modifiers" },
        { Rule::AntiSubmarine, "Antisubmarine combat, attacker modifiers",
            "Antisubmarine combat, target modifiers" },
    };
    // No mode is chosen first, so the controls of the modes not showing are expected to exist from
    // the start as well.
    const BuiltWindows windows;
    const FakeToolkit& fake = windows.fake;
    std::set<int> controls;
    for (std::size_t i = 0; i < ratingCatalogue().size(); ++i) {
        // A rating's id is its place in the catalogue, held in eight bits. Past 256 entries the
        // cast would wrap round and this loop would check the first ratings again.
        const RatingId id { static_cast<std::uint8_t>(i) };
        const RatingEntry& entry = ratingEntry(id);
        SCOPED_TRACE(qualifiedName(id));
        const ControlId control = ratingControl(id);
        // The second value insert returns is false when the number is already in the set, which
        // means that two ratings share one control and setting one would overwrite the other.
        EXPECT_TRUE(controls.insert(toInt(control)).second) << "one control per rating";
        // An assertion and not an expectation, because the lines below read the control's state. A
        // failure leaves the test at once, and the ratings after this one are not checked.
        ASSERT_TRUE(fake.hasControl(control));
        const auto& state = fake.control(control);
        EXPECT_EQ(state.window, ruleWindow(entry.rule));

        // The row is found by position, so the rows of sections have to stand in the order of the
        // Rule enumerators. A new rule needs its row at the matching place, or the ratings are
        // checked against another combat's headings.
        const Section& section = sections[static_cast<std::size_t>(entry.rule)];
        const bool headingRow
            = qualifiedName(id) == "gunnery.unit-class" || qualifiedName(id) == "torpedo.long-lance";
        // A heading row control has the combat's name without a side: "torpedo.long-lance" expects
        // "Torpedo combat", while "torpedo.fired" expects "Torpedo combat, attacker modifiers".
        // The first text is also the beginning of the second, so the check below asks for an exact
        // match or a following ". "; a bare prefix test would accept a control from the wrong
        // section.
        const std::string expectedSection = headingRow
            ? (entry.rule == Rule::Gunnery ? "Gunnery combat" : "Torpedo combat")
            : (entry.side == Side::Attacker ? section.attacker : section.target);
        // A tooltip follows the section, after a full stop.
        EXPECT_TRUE(state.accessibleDescription == expectedSection
            || state.accessibleDescription.starts_with(expectedSection + ". "))
            << state.accessibleDescription;

        switch (entry.values().form) {
        case InputForm::Tick:
            EXPECT_EQ(state.kind, ControlKind::CheckBox);
            break;
        case InputForm::Number:
            ASSERT_EQ(state.kind, ControlKind::ComboBox);
            // Both ends of the range count, hence the + 1: a list from 1 to 12 has 12 - 1 + 1 = 12
            // items.
            ASSERT_EQ(
                state.items.size(), static_cast<std::size_t>(entry.values().high - entry.values().low + 1));
            // keldra-cli, and so the roster, gives the unit class by its place in the list.
            if (qualifiedName(id) == "gunnery.unit-class") {
                // The items here are class names, so the loop over numbers below would fail on
                // them. The length has been checked by now, and the first name pins where the list
                // begins.
                EXPECT_EQ(state.items.front(), "BB/BC/HB");
                break;
            }
            // Each item has to read low plus its place, with no gap. That is what lets a rating be
            // turned into a place by subtracting low, and back by adding it.
            for (std::size_t item = 0; item < state.items.size(); ++item)
                EXPECT_EQ(state.items[item], std::to_string(entry.values().low + static_cast<int>(item)));
            break;
        case InputForm::Choice:
            ASSERT_EQ(state.kind, ControlKind::ComboBox);
            // Has to stop the test on a mismatch, since the loop below uses the list's places to
            // index the catalogue's choices and would read past their end if the list were longer.
            ASSERT_EQ(state.items.size(), entry.values().choices.size());
            // Compared place by place, so the order has to agree as well as the words. The
            // window's text is lowered first, which leaves differences in capitals out of it.
            for (std::size_t item = 0; item < state.items.size(); ++item)
                EXPECT_EQ(lowerCase(state.items[item]), entry.values().choices[item]);
            break;
        }
    }
}

} // namespace
} // namespace keldra
