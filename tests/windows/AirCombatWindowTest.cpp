// SPDX-License-Identifier: MIT
#include "windows/AirCombatWindow.h"

#include "WindowTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace keldra {
namespace {

// The controls that each mode enables, and those that no mode switch touches.
const std::set<int> airToAirGroup { 79, 82, 83, 81, 85, 87, 89, 128, 91, 92, 93, 84, 86, 88, 90, 131 };
const std::set<int> antiAircraftGroup { 80, 95, 96, 94, 98, 103, 105, 129, 100, 101, 102, 97, 99, 104, 106,
    132 };
const std::set<int> airToSurfaceGroup { 107, 108, 109, 110, 111, 113, 116, 130, 141, 143, 145, 147, 149, 118,
    119, 120, 112, 114, 115, 117, 133, 142, 144, 146, 148, 150, 134, 135 };
// The three groups and this set name each id from 79 to 150 exactly once (16 + 16 + 28 + 12 = 72).
// Equality checks on the enabled controls rely on that, so a control that moves from one group to
// another must move here too.
const std::set<int> neverSwitched { 121, 122, 123, 124, 125, 126, 127, 136, 137, 138, 139, 140 };

// Builds the full set of enabled controls expected in a mode: the untouched controls plus that
// mode's group. Tests compare it for equality, so a control left enabled from another group fails
// as surely as one that is missing.
std::set<int> enabledIn(AirCombatMode mode)
{
    std::set<int> enabled = neverSwitched;
    // The lambda is called on the spot to pick a group. Its spelled-out reference return type
    // matters: a deduced type would return a copy of the set.
    const auto& group = [&]() -> const std::set<int>& {
        switch (mode) {
        case AirCombatMode::AirToAir:
            return airToAirGroup;
        case AirCombatMode::AntiAircraft:
            return antiAircraftGroup;
        case AirCombatMode::AirToSurface:
            return airToSurfaceGroup;
        }
        // Reached only by a value that is none of the three enumerators; the switch has no default
        // branch to take it.
        return airToAirGroup;
    }();
    enabled.insert(group.begin(), group.end());
    return enabled;
}

// What the event loop runs for the events of window 2's options and consistency lists.
void runHandlerOf(FakeToolkit& fake, int control)
{
    // Calls the window's handlers directly, without an event loop. Controls 98 and 105 share one
    // handler because battery type and altitude limit each other, whichever of them changed last.
    switch (control) {
    case 124:
        return selectAirToAirMode(fake);
    case 125:
        return selectAntiAircraftMode(fake);
    case 126:
        return selectAirToSurfaceMode(fake);
    case 98:
    case 105:
        return keepBatteryAltitude(fake);
    case 110:
        return applyWeaponType(fake);
    case 113:
        return keepStrikeAltitude(fake);
    default:
        // FAIL() returns from the enclosing function, which therefore has to return void. It ends
        // this helper only; the calling test carries on, marked as failed.
        FAIL() << "no handler for " << control;
    }
}

// The option is marked first and its handler runs second, so the handler finds the new choice
// already in place.
void chooseMode(FakeToolkit& fake, int option)
{
    fake.userChooseOption(id(option));
    runHandlerOf(fake, option);
}

using AirCombatWindowTest = WindowsTest;

// Creation order is compared as a sequence, not as a set, so swapping two controls fails even when
// all 72 exist.
TEST_F(AirCombatWindowTest, IsCreatedInControlIdOrderInWindowTwo)
{
    std::vector<int> expected;
    for (int number = 79; number <= 150; ++number)
        expected.push_back(number);

    std::vector<int> created;
    // The creation order spans the controls of more than one window, so those outside window 2 are
    // filtered out before comparing.
    for (const auto control : m_fake.creationOrder()) {
        if (m_fake.control(control).window == WindowId::Air)
            created.push_back(toInt(control));
    }
    EXPECT_EQ(created, expected);
    // The mode options must share a group to exclude one another. Option 52 lies outside this
    // window's ids, and sharing a group with it would let a choice there clear the mode here.
    EXPECT_EQ(m_fake.control(id(124)).optionGroup, m_fake.control(id(126)).optionGroup);
    EXPECT_NE(m_fake.control(id(124)).optionGroup, m_fake.control(id(52)).optionGroup);
}

// Checks the state straight after building, before any handler has run. The other tests in this
// file count on these starting values, such as both altitude lists at index 1.
TEST_F(AirCombatWindowTest, StartsInAirToAirModeWithItsInitialValues)
{
    EXPECT_EQ(enabledControls(m_fake, WindowId::Air), enabledIn(AirCombatMode::AirToAir));
    EXPECT_TRUE(m_fake.isChecked(id(124)));
    EXPECT_FALSE(m_fake.isChecked(id(125)));
    EXPECT_FALSE(m_fake.isChecked(id(126)));
    EXPECT_EQ(selectedAirCombatMode(m_fake), AirCombatMode::AirToAir);

    // Pilot qualities "Average", altitudes "Medium", modifiers "0"; every other list at its first item.
    const std::map<int, int> notFirst { { 87, 1 }, { 89, 1 }, { 116, 1 }, { 105, 1 }, { 113, 1 }, { 128, 3 },
        { 129, 3 }, { 130, 3 } };
    // Walks all the window's controls and checks lists and check boxes by kind. A list absent from
    // notFirst must stand at index 0. The modifier lists start at index 3, which reads "0", so
    // their value is the index minus 3.
    for (const auto& [number, values] : valuesOf(m_fake, WindowId::Air)) {
        SCOPED_TRACE(number);
        const auto kind = m_fake.control(id(number)).kind;
        if (kind == ControlKind::ComboBox) {
            EXPECT_EQ(values.selection, notFirst.contains(number) ? notFirst.at(number) : 0);
        }
        if (kind == ControlKind::CheckBox) {
            EXPECT_EQ(values.check, CheckState::Unchecked);
        }
    }
    EXPECT_EQ(m_fake.text(id(135)), "0");
    EXPECT_EQ(m_fake.text(id(138)), "0");
    EXPECT_EQ(m_fake.text(id(112)), "# of Bombs");
    // The two 121s are unrelated numbers: one is the control's id, the other the id of the plain
    // aircraft picture.
    EXPECT_EQ(m_fake.picture(id(121)), ImageId { 121 });
    // The dice show window 1's blank faces.
    EXPECT_EQ(m_fake.picture(id(139)), ImageId { 63 });
    EXPECT_EQ(m_fake.picture(id(140)), ImageId { 64 });

    EXPECT_EQ(m_fake.control(id(79)).caption, "____________AIR-TO-AIR COMBAT___________");
    EXPECT_EQ(m_fake.control(id(80)).caption, "__________ANTI-AIRCRAFT COMBAT________");
    EXPECT_EQ(m_fake.control(id(107)).caption, "_________AIR-TO-SURFACE COMBAT________");
    EXPECT_EQ(m_fake.control(id(133)).caption, "Custom\\Optional Modifier");
    EXPECT_EQ(m_fake.control(id(122)).tooltip, "Click for Gun/Torpedo Combat Window");
    // This list starts at "1", so the value is the index plus one: index 11 reads "12". List 141,
    // checked below, ends at "9", and its index 9 stands for 9.
    EXPECT_EQ(m_fake.comboItems(id(111)).front(), "1");
    EXPECT_EQ(m_fake.comboItems(id(111)).back(), "12");
    EXPECT_EQ(m_fake.comboItems(id(110)), (std::vector<std::string> { "Bombs", "Rockets", "Hvy Guns" }));
    EXPECT_EQ(m_fake.comboItems(id(141)).back(), "9");
}

// Values in every group and results of earlier rolls, none of which a mode switch may touch.
void setValuesEverywhere(FakeToolkit& fake)
{
    // Each value set here differs from its starting value, so a mode switch that reset one of them
    // would show up in the comparison.
    fake.userSelect(id(81), 5);
    fake.userToggle(id(91));
    fake.userSelect(id(98), 1);
    fake.userToggle(id(101));
    fake.userSelect(id(129), 0);
    // Choosing Rockets without running applyWeaponType leaves the strike altitude at "Medium", a
    // pair the consistency rules would not keep. A mode switch that applied those rules would
    // change list 113 and fail the test.
    fake.userSelect(id(110), 1);
    fake.userSelect(id(111), 4);
    fake.userToggle(id(120));
    fake.setText(id(135), "2");
    fake.setText(id(138), "3");
    fake.showPicture(id(139), ImageId { 70 });
    fake.showPicture(id(140), ImageId { 76 });
    // A picture left by an earlier roll, neither of the plain targets 121 and 60, so each first
    // switch has something visible to replace.
    fake.showPicture(id(121), ImageId { 198 });
}

// Runs sequences of mode switches and compares all the window's values around each handler, then
// checks the enabled group and the reported mode once at the end of the row.
TEST_F(AirCombatWindowTest, ModeSwitchesEnableOneGroupAndShowThePlainTarget)
{
    struct Step {
        int option;
        ImageId target; // aircraft0 for the air targets, ship0 for a ship
    };
    const Step airToAir { 124, ImageId { 121 } };
    const Step antiAircraft { 125, ImageId { 121 } };
    const Step airToSurface { 126, ImageId { 60 } };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        AirCombatMode expected;
    };
    const Row rows[] {
        { "anti-aircraft", { antiAircraft }, AirCombatMode::AntiAircraft },
        { "air-to-surface", { airToSurface }, AirCombatMode::AirToSurface },
        { "air-to-air, already selected", { airToAir }, AirCombatMode::AirToAir },
        { "air-to-surface, then air-to-air", { airToSurface, airToAir }, AirCombatMode::AirToAir },
        { "air-to-surface, then anti-aircraft", { airToSurface, antiAircraft }, AirCombatMode::AntiAircraft },
        { "anti-aircraft, then air-to-surface twice", { antiAircraft, airToSurface, airToSurface },
            AirCombatMode::AirToSurface },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds its own windows, so no mode or value carries over from the row before.
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        setValuesEverywhere(fake);
        for (const auto& step : row.steps) {
            SCOPED_TRACE(step.option);
            fake.userChooseOption(id(step.option));
            // The snapshot is taken after the option is marked and before its handler runs. What
            // differs afterwards is the handler's own doing, and only the target picture may
            // differ.
            auto expectedValues = valuesOf(fake, WindowId::Air);
            runHandlerOf(fake, step.option);
            expectedValues[121].picture = step.target;
            EXPECT_EQ(valuesOf(fake, WindowId::Air), expectedValues);
        }
        // Checked after the last step only: whatever modes came between, just the final one's
        // group may remain enabled.
        EXPECT_EQ(enabledControls(fake, WindowId::Air), enabledIn(row.expected));
        EXPECT_EQ(selectedAirCombatMode(fake), row.expected);
    }
}

// Two rules are covered. A "Light" battery (98 at index 1) cannot go with "High" (105 at index 2)
// and falls back to "Medium". A weapon other than Bombs holds the strike altitude 113 at "Low" and
// changes caption 112.
TEST_F(AirCombatWindowTest, ConsistencyRulesKeepTheInputsTogether)
{
    struct Row {
        const char* name;
        int modeOption;
        // Order matters, since each handler sees what the earlier ones left. With 105 at 2, then
        // 98 at 1, the altitude drops to 1; setting 98 back to 0 does not restore it, but a later
        // 2 is then accepted.
        std::vector<std::pair<int, int>> selections; // control, index; each followed by its handler
        int batteryAltitude; // 105
        int strikeAltitude; // 113
        std::string numberCaption; // 112
    };
    const Row rows[] {
        { "Light, then High gives Medium", 125, { { 98, 1 }, { 105, 2 } }, 1, 1, "# of Bombs" },
        { "High, then Light gives Medium", 125, { { 105, 2 }, { 98, 1 } }, 1, 1, "# of Bombs" },
        { "Area with High stays", 125, { { 105, 2 } }, 2, 1, "# of Bombs" },
        { "Light with Low stays", 125, { { 98, 1 }, { 105, 0 } }, 0, 1, "# of Bombs" },
        { "High, Light, then Area lets High back", 125, { { 105, 2 }, { 98, 1 }, { 98, 0 }, { 105, 2 } }, 2,
            1, "# of Bombs" },
        { "Light and High, the list event raised again", 125, { { 98, 1 }, { 105, 2 }, { 105, 1 } }, 1, 1,
            "# of Bombs" },
        { "Rockets force Low and # of Attacks", 126, { { 110, 1 } }, 1, 0, "# of Attacks" },
        { "Hvy Guns force Low and # of Attacks", 126, { { 110, 2 } }, 1, 0, "# of Attacks" },
        { "High with Rockets falls back to Low", 126, { { 110, 1 }, { 113, 2 } }, 1, 0, "# of Attacks" },
        { "Medium with Hvy Guns falls back to Low", 126, { { 110, 2 }, { 113, 1 } }, 1, 0, "# of Attacks" },
        { "back to Bombs keeps Low", 126, { { 110, 1 }, { 110, 0 } }, 1, 0, "# of Bombs" },
        { "back to Bombs, then High can be chosen", 126, { { 110, 1 }, { 110, 0 }, { 113, 2 } }, 1, 2,
            "# of Bombs" },
        { "Bombs, the list event raised again", 126, { { 110, 0 }, { 110, 0 } }, 1, 1, "# of Bombs" },
        { "Bombs allow High", 126, { { 113, 2 } }, 1, 2, "# of Bombs" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        chooseMode(fake, row.modeOption);
        for (const auto& [control, index] : row.selections) {
            fake.userSelect(id(control), index);
            runHandlerOf(fake, control);
        }
        EXPECT_EQ(fake.comboSelection(id(105)), row.batteryAltitude);
        // Returning to Bombs restores the caption but not the altitude: selecting 1 and then 0 in
        // list 110 leaves list 113 at 0, not at its starting 1.
        EXPECT_EQ(fake.comboSelection(id(113)), row.strikeAltitude);
        EXPECT_EQ(fake.text(id(112)), row.numberCaption);
        // Holds for each row whatever altitude it expects, so a new row with a wrong expectation
        // still cannot accept the forbidden pair.
        EXPECT_FALSE(fake.comboSelection(id(98)) == 1 && fake.comboSelection(id(105)) == 2)
            << "Light with High";
    }
}

// The rules are first brought to rest with Hvy Guns at "Low"; from there a repeated handler must
// be a no-op. The snapshot is not renewed inside the loop, so a change made by one handler would
// also fail the checks after it.
TEST_F(AirCombatWindowTest, AConsistencyHandlerRunAgainChangesNothing)
{
    chooseMode(m_fake, 126);
    m_fake.userSelect(id(110), 2);
    applyWeaponType(m_fake);
    keepStrikeAltitude(m_fake);
    const auto before = valuesOf(m_fake, WindowId::Air);
    for (const int control : { 98, 105, 110, 113 }) {
        SCOPED_TRACE(control);
        runHandlerOf(m_fake, control);
        EXPECT_EQ(valuesOf(m_fake, WindowId::Air), before);
    }
}

TEST_F(AirCombatWindowTest, AirToAirInputsComeFromTheUpperBand)
{
    using Inputs = AirToAirInputs;
    // Each row gives a control, the list index to select (or {} for a check box), the field it
    // must feed and the value expected there. Modifier index 5 gives 5 - 3 = 2.
    expectWiring<Inputs>(m_fake, readAirToAirInputs,
        {
            { "attacker rating", 81, 20, &Inputs::attackerRating, 20 },
            { "defense rating", 85, 10, &Inputs::defenseRating, 10 },
            { "attacker pilot", 87, 0, &Inputs::attackerPilotQuality, 0 },
            { "target pilot", 89, 2, &Inputs::targetPilotQuality, 2 },
            { "poor weather", 91, {}, &Inputs::poorWeather, 1 },
            { "night", 92, {}, &Inputs::night, 1 },
            { "radar", 93, {}, &Inputs::radar, 1 },
            { "modifier +2", 128, 5, &Inputs::customModifier, 2 },
        });
}

TEST_F(AirCombatWindowTest, AntiAircraftInputsComeFromTheMiddleBand)
{
    using Inputs = AntiAircraftInputs;
    // Weather, night and radar have boxes of their own in each band that offers them, here 100 to
    // 102 instead of 91 to 93. Reading another band's box would fail these rows. Modifier index 2
    // gives 2 - 3 = -1.
    expectWiring<Inputs>(m_fake, readAntiAircraftInputs,
        {
            { "battery rating", 94, 13, &Inputs::batteryRating, 13 },
            { "battery type", 98, 1, &Inputs::batteryType, 1 },
            { "poor weather", 100, {}, &Inputs::poorWeather, 1 },
            { "night", 101, {}, &Inputs::night, 1 },
            { "radar", 102, {}, &Inputs::radar, 1 },
            { "defense rating", 103, 6, &Inputs::defenseRating, 6 },
            { "altitude", 105, 2, &Inputs::altitude, 2 },
            { "modifier -1", 129, 2, &Inputs::customModifier, -1 },
        });
}

TEST_F(AirCombatWindowTest, AirToSurfaceInputsComeFromTheLowerBand)
{
    using Inputs = AirToSurfaceInputs;
    // List 111 gets two rows because its value is the index plus one: 11 gives 12 and 1 gives 2.
    // The lists from 141 to 149 pass their index on unchanged.
    expectWiring<Inputs>(m_fake, readAirToSurfaceInputs,
        {
            { "weapon type", 110, 2, &Inputs::weaponType, 2 },
            { "twelve bombs", 111, 11, &Inputs::bombsOrAttacks, 12 },
            { "two bombs", 111, 1, &Inputs::bombsOrAttacks, 2 },
            { "altitude", 113, 0, &Inputs::altitude, 0 },
            { "pilot quality", 116, 2, &Inputs::pilotQuality, 2 },
            { "poor weather", 118, {}, &Inputs::poorWeather, 1 },
            { "night", 119, {}, &Inputs::night, 1 },
            { "kamikaze", 120, {}, &Inputs::kamikaze, 1 },
            { "modifier +1", 130, 4, &Inputs::customModifier, 1 },
            { "weapon damage", 141, 9, &Inputs::weaponDamage, 9 },
            { "speed", 143, 6, &Inputs::speed, 6 },
            { "defense", 145, 10, &Inputs::defense, 10 },
            { "size", 147, 4, &Inputs::size, 4 },
            { "armor", 149, 5, &Inputs::armor, 5 },
        });
}

void setAirToAirWorkedExample(FakeToolkit& fake)
{
    // Rating 6 against 2, dice 3 and 5, attacker "Crack", target "Poor", night with radar:
    // 4 - 2 + 1 - 2 + 1 + 1 = 3, level 3 whatever the chanceDie.
    fake.userSelect(id(81), 6);
    // Ratings equal their list index. In the two pilot lists, 0 is "Poor", 1 "Average" and 2
    // "Crack".
    fake.userSelect(id(85), 2);
    fake.userSelect(id(87), 2);
    fake.userSelect(id(89), 0);
    fake.userToggle(id(92));
    fake.userToggle(id(93));
    // The roll takes its draws in exactly this order. Only the first two dice, 3 and 5, appear in
    // the window, but the other four draws are made as well and must be queued.
    fake.queueDice({ 3, 5, 1, 1, 1, 1 }); // four dice, chanceDie, missPick
}

TEST_F(AirCombatWindowTest, AirToAirRollOfTheWorkedExample)
{
    setAirToAirWorkedExample(m_fake);
    rollAirAttack(m_fake);

    // The entries are in order: both dice, then the sounds with their waits, and only then the
    // target and the level. Red face n is picture 66 + n and blue face n is 72 + n, so 3 and 5
    // give 69 and 77.
    EXPECT_EQ(presentationLog(m_fake),
        concat({ { "showPicture 139 69", "showPicture 140 77" }, cues(2, 1400, 1), cues(1, 750, 3),
            { "showPicture 121 198", "setText 138 \"3\"" } }));
    // Six draws: the four dice and the chanceDie with bound 5, then the missPick with bound 3.
    EXPECT_EQ(m_fake.drawBounds(), (std::vector<int> { 5, 5, 5, 5, 5, 3 }));
    EXPECT_EQ(m_fake.drawsLeft(), 0u);
    // The fake's clock moves only by the waits of the cues: 1400 + 3 * 750 = 3650 ms.
    EXPECT_EQ(m_fake.nowMs(), 1400 + 3 * 750);
    EXPECT_EQ(m_fake.text(id(135)), "0") << "air-to-air never writes the hits";
}

// A sum of 0 leaves the outcome to the chanceDie, so the two rows differ around its threshold: 4
// hits and 3 misses.
TEST_F(AirCombatWindowTest, AntiAircraftRollOfTheWorkedExample)
{
    // Battery 8 against defense 3, dice 2 and 4, "Medium" against a "Light" battery, night with
    // radar, modifier "+1": 5 - 2 - 3 - 2 + 1 + 1 = 0, a hit on a chanceDie of 4 or more.
    struct Row {
        const char* name;
        int chanceDie;
        // Queued in both rows because the draw is made on a hit too; the check that no draws are
        // left would fail if it were skipped.
        int missPick;
        std::vector<std::string> outcome;
    };
    const Row rows[] {
        { "chanceDie 4 hits", 4, 1,
            concat({ cues(0, 2500, 1), cues(1, 750, 1), { "showPicture 121 196" } }) },
        { "chanceDie 3 misses", 3, 2, concat({ cues(0, 2500, 1), { "showPicture 121 201" } }) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        chooseMode(fake, 125);
        fake.userSelect(id(94), 8);
        fake.userSelect(id(103), 3);
        fake.userSelect(id(98), 1);
        // Run as the event would run it. "Light" with the starting "Medium" is an allowed pair, so
        // the altitude stays at index 1.
        keepBatteryAltitude(fake);
        fake.userToggle(id(101));
        fake.userToggle(id(102));
        fake.userSelect(id(129), 4);
        fake.queueDice({ 2, 4, 1, 1, row.chanceDie, row.missPick });
        // Drops the calls made while choosing the mode and setting inputs, such as the reset of
        // target 121, so that the log holds the roll alone.
        fake.clearCallLog();

        rollAirAttack(fake);

        // The level shown is 1 for a hit and 0 for a miss, and it is written in both cases.
        const std::string level = row.chanceDie >= 4 ? "1" : "0";
        EXPECT_EQ(presentationLog(fake),
            concat({ { "showPicture 139 68", "showPicture 140 76" }, row.outcome,
                { "setText 138 \"" + level + "\"" } }));
        EXPECT_EQ(fake.drawsLeft(), 0u);
    }
}

// The only one of the three modes here that rolls twice, once for hits and once for damage. Both
// sums use the shared list of draws, and the hits are written to 135 as well as the level to 138.
TEST_F(AirCombatWindowTest, AirToSurfaceRollOfTheWorkedExample)
{
    // Six bombs at "Medium", pilot "Crack", night, ship speed 4 and size 2, dice 5 and 2:
    // 3 + 6 - 4 + 0 + 1 - 2 - 2 = 2 hits. Damage 5 against defense 3, damage dice 4 and 6, armor 3
    // at its limit: 2 - 2 + 0 + 1 = 1, level 1.
    chooseMode(m_fake, 126);
    // Index 5 stands for six bombs, because this list starts at 1.
    m_fake.userSelect(id(111), 5);
    m_fake.userSelect(id(116), 2);
    m_fake.userToggle(id(119));
    m_fake.userSelect(id(143), 4);
    m_fake.userSelect(id(147), 2);
    m_fake.userSelect(id(141), 5);
    m_fake.userSelect(id(145), 3);
    m_fake.userSelect(id(149), 3);
    // Dice 5 and 2 decide the hits, 4 and 6 the damage. This roll has a chanceDie for each of the
    // two, so it takes seven draws where the other modes take six.
    m_fake.queueDice({ 5, 2, 4, 6, 1, 1, 1 }); // four dice, hit and damage chanceDie, missPick
    m_fake.clearCallLog();

    rollAirAttack(m_fake);

    // The hits appear before the sound and the level after it. Only the first pair of dice is
    // shown: red 5 as 66 + 5 = 71 and blue 2 as 72 + 2 = 74.
    EXPECT_EQ(presentationLog(m_fake),
        concat({ { "showPicture 139 71", "showPicture 140 74", "setText 135 \"2\"" }, cues(12, 800, 1),
            { "showPicture 121 188", "setText 138 \"1\"" } }));
    EXPECT_EQ(m_fake.drawBounds(), (std::vector<int> { 5, 5, 5, 5, 5, 5, 3 }));
    EXPECT_EQ(m_fake.drawsLeft(), 0u);
    EXPECT_EQ(m_fake.nowMs(), 800);
    EXPECT_TRUE(m_fake.isEnabled(id(135)));
}

TEST_F(AirCombatWindowTest, PressingTheSelectedOptionAfterARollOnlyResetsTheTarget)
{
    setAirToAirWorkedExample(m_fake);
    rollAirAttack(m_fake);
    // Without a result picture in place the reset below would prove nothing, so the test stops
    // here if the roll left none.
    ASSERT_EQ(m_fake.picture(id(121)), ImageId { 198 });
    // Taken after the roll, so the dice and the level it left must survive the second press of the
    // same option.
    auto expectedValues = valuesOf(m_fake, WindowId::Air);
    const auto expectedEnabled = enabledControls(m_fake, WindowId::Air);

    chooseMode(m_fake, 124);

    expectedValues[121].picture = ImageId { 121 };
    EXPECT_EQ(valuesOf(m_fake, WindowId::Air), expectedValues);
    EXPECT_EQ(enabledControls(m_fake, WindowId::Air), expectedEnabled);
}

} // namespace
} // namespace keldra
