// SPDX-License-Identifier: MIT
#include "windows/SurfaceCombatWindow.h"

#include "WindowTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace keldra {
namespace {

// The controls that each mode enables, inputs and labels together, and those no switch touches.
const std::set<int> gunneryGroup { 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 61, 1, 5, 6, 7, 17,
    18, 19, 24, 25, 26, 27, 28, 65 };
// The results of a roll are split: the torpedo hits field 56 greys with this group, while the
// level field 59 belongs to both combats and stays enabled.
const std::set<int> torpedoGroup { 30, 31, 32, 34, 35, 36, 39, 41, 43, 47, 48, 49, 62, 217, 2, 29, 33, 37, 38,
    40, 42, 44, 45, 46, 55, 56, 66, 218 };
// With the two groups this covers the 68 controls of the window, each once: 29 + 28 + 11. A new
// control needs a place in one of the three sets, because the tests compare the enabled controls
// exactly.
const std::set<int> neverSwitched { 50, 51, 52, 53, 54, 57, 58, 59, 60, 63, 64 };

std::set<int> enabledIn(SurfaceCombatMode mode)
{
    // Works on a copy and adds the group of the mode: 11 + 29 = 40 controls for gunnery, 11 + 28 =
    // 39 for torpedoes. The other group is absent, so a control wrongly left enabled fails the
    // comparison.
    std::set<int> enabled = neverSwitched;
    switch (mode) {
    case SurfaceCombatMode::Gunnery:
        enabled.insert(gunneryGroup.begin(), gunneryGroup.end());
        break;
    case SurfaceCombatMode::Torpedo:
        enabled.insert(torpedoGroup.begin(), torpedoGroup.end());
        break;
    }
    return enabled;
}

using SurfaceCombatWindowTest = WindowsTest;

TEST_F(SurfaceCombatWindowTest, IsCreatedInControlIdOrderInWindowOne)
{
    std::vector<int> expected;
    for (int number = 1; number <= 66; ++number)
        expected.push_back(number);
    // The torpedo size list and its label have numbers far from the rest and are created after 66,
    // so they are appended by hand.
    expected.push_back(217);
    expected.push_back(218);

    std::vector<int> created;
    for (const auto control : m_fake.creationOrder()) {
        // The fake holds the controls of all three windows in one creation order, so those of the
        // other two are skipped.
        if (m_fake.control(control).window == WindowId::Surface)
            created.push_back(toInt(control));
    }
    EXPECT_EQ(created, expected);
    // Window 1 is built first, so its controls lead the creation order.
    EXPECT_EQ(toInt(m_fake.creationOrder().front()), 1);
    // 66 + 2 = 68 controls take the places 0 to 67, so the last one of window 1 is at 67.
    EXPECT_EQ(toInt(m_fake.creationOrder()[67]), 218);
}

TEST_F(SurfaceCombatWindowTest, StartsInGunneryModeWithTheTorpedoGroupGreyed)
{
    EXPECT_EQ(enabledControls(m_fake, WindowId::Surface), enabledIn(SurfaceCombatMode::Gunnery));
    EXPECT_TRUE(m_fake.isChecked(id(52)));
    EXPECT_FALSE(m_fake.isChecked(id(53)));
    // The mode is asked for as well as the option states, because the rest of the window goes by
    // this function.
    EXPECT_EQ(selectedSurfaceCombatMode(m_fake), SurfaceCombatMode::Gunnery);
}

TEST_F(SurfaceCombatWindowTest, StartsWithTheInitialSelectionsTextsAndPictures)
{
    // Every list at its first item except the crew qualities ("Average") and the modifiers ("0").
    const std::map<int, int> notFirst { { 10, 1 }, { 35, 1 }, { 61, 3 }, { 62, 3 } };
    // Going through every value of the window means that a list or check box added later is held
    // to the same starting rule, unless it is entered in notFirst.
    for (const auto& [number, values] : valuesOf(m_fake, WindowId::Surface)) {
        SCOPED_TRACE(number);
        const auto& state = m_fake.control(id(number));
        if (state.kind == ControlKind::ComboBox) {
            EXPECT_EQ(values.selection, notFirst.contains(number) ? notFirst.at(number) : 0);
        }
        if (state.kind == ControlKind::CheckBox) {
            EXPECT_EQ(values.check, CheckState::Unchecked);
        }
    }
    EXPECT_EQ(m_fake.text(id(56)), "0");
    EXPECT_EQ(m_fake.text(id(59)), "0");
    // Three picture controls start with the image that has their own number. Rolls replace these
    // with other images later.
    EXPECT_EQ(m_fake.picture(id(60)), ImageId { 60 });
    EXPECT_EQ(m_fake.picture(id(63)), ImageId { 63 });
    EXPECT_EQ(m_fake.picture(id(64)), ImageId { 64 });
}

TEST_F(SurfaceCombatWindowTest, ShowsItsTextsExactly)
{
    struct Row {
        int control;
        std::string caption;
    };
    // Captions are compared character by character, including the runs of underscores. The doubled
    // backslash stands for a single one in the caption.
    const Row rows[] {
        { 1, "___________GUNNERY COMBAT__________" },
        { 2, "________________TORPEDO COMBAT_________________" },
        { 31, "Long Lance [T93] Torpedo?" },
        { 33, "# Torpedoes Fired" },
        { 55, "# Torp Hits:" },
        { 65, "Custom\\Optional Modifier" },
        { 66, "Custom\\Optional Modifier" },
        { 15, "Target in Bow/Stern Arc?" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(m_fake.control(id(row.control)).caption, row.caption);
    }
    EXPECT_EQ(m_fake.control(id(34)).tooltip, "Enter Torpedo Damage");
    EXPECT_EQ(m_fake.control(id(54)).tooltip, "Red die is attack roll, Blue die is defense roll");
    EXPECT_EQ(m_fake.control(id(50)).tooltip, "Click for Air-To-Surface Combat Window");

    // Four ranges, because Long Lance is not ticked at the start. Ticking it gives eight.
    EXPECT_EQ(m_fake.comboItems(id(30)), (std::vector<std::string> { "0", "1", "2", "3" }));
    EXPECT_EQ(m_fake.comboItems(id(32)), (std::vector<std::string> { "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(
        m_fake.comboItems(id(61)), (std::vector<std::string> { "-3", "-2", "-1", "0", "+1", "+2", "+3" }));
    EXPECT_EQ(m_fake.comboItems(id(4)),
        (std::vector<std::string> { "BB/BC/HB", "CA/MN/MB", "CL/QS/MC/PO", "DD/MG/LG/LA" }));
    // The values 0 to 20 make 21 items, so here an item's place equals its value.
    EXPECT_EQ(m_fake.comboItems(id(8)).size(), 21u);
    EXPECT_EQ(m_fake.comboItems(id(8)).back(), "20");
}

TEST_F(SurfaceCombatWindowTest, PlacesControlsWithTheirSizesAndFonts)
{
    const auto& levelField = m_fake.control(id(59));
    EXPECT_EQ(levelField.kind, ControlKind::ResultField);
    EXPECT_EQ(levelField.rect, (Rect { 526, 268, 41, 62 }));
    EXPECT_EQ(levelField.font, (FontSpec { "Arial Black", 36 }));

    // A combo box's height is that with its list open.
    const auto& rangeList = m_fake.control(id(3));
    EXPECT_EQ(rangeList.rect, (Rect { 104, 24, 41, 190 }));
    // An empty FontSpec means that the control was given no font of its own, unlike the labels and
    // the level field.
    EXPECT_EQ(rangeList.font, FontSpec {});

    EXPECT_EQ(m_fake.control(id(5)).font, (FontSpec { "Times New Roman", 9 }));
    EXPECT_EQ(m_fake.control(id(60)).rect, (Rect { 160, 400, 253, 63 }));
    EXPECT_EQ(m_fake.control(id(218)).rect, (Rect { 348, 364, 49, 17 }));
    // The two options are created one after the other and so form one group.
    EXPECT_EQ(m_fake.control(id(52)).optionGroup, m_fake.control(id(53)).optionGroup);
}

// Values in both groups and results that a mode switch must leave alone.
void setValuesEverywhere(FakeToolkit& fake)
{
    // Needs newly built windows: a toggle flips the present state, so a second call would untick
    // the boxes again.
    fake.userSelect(id(8), 7);
    fake.userToggle(id(13));
    fake.userSelect(id(61), 5);
    fake.userToggle(id(31));
    // The refill must stand between ticking 31 and choosing range 6. Without it the list has only
    // the items 0 to 3, and a refill afterwards would put the choice back to 0.
    refillTorpedoRange(fake);
    fake.userSelect(id(30), 6);
    fake.userToggle(id(48));
    fake.userSelect(id(32), 2);
    // These results are written directly, without a roll, to see that switching the mode does not
    // clear them.
    fake.setText(id(56), "3");
    fake.setText(id(59), "2");
    fake.showPicture(id(60), ImageId { 214 });
    fake.showPicture(id(63), ImageId { 70 });
}

TEST_F(SurfaceCombatWindowTest, ModeSwitchesEnableOneGroupAndKeepEveryValue)
{
    struct Row {
        const char* name;
        // The options are chosen in this order, and the handler runs after each one. Repeats are
        // included because choosing the selected option again must change nothing.
        std::vector<int> optionsChosen;
        SurfaceCombatMode expected;
    };
    const Row rows[] {
        { "torpedo", { 53 }, SurfaceCombatMode::Torpedo },
        { "torpedo then gunnery", { 53, 52 }, SurfaceCombatMode::Gunnery },
        { "gunnery, already selected", { 52 }, SurfaceCombatMode::Gunnery },
        { "torpedo twice", { 53, 53 }, SurfaceCombatMode::Torpedo },
        { "there and back twice", { 53, 52, 53 }, SurfaceCombatMode::Torpedo },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        setValuesEverywhere(fake);
        for (const int option : row.optionsChosen) {
            fake.userChooseOption(id(option));
            // Taken after the option has changed and before the handler runs. The option buttons
            // are part of the values, so an earlier copy would differ for a reason other than the
            // handler.
            const auto before = valuesOf(fake, WindowId::Surface);
            // No event loop runs in this test, so the handler that belongs to the option is picked
            // by hand.
            if (option == 52)
                selectGunneryMode(fake);
            else
                selectTorpedoMode(fake);
            EXPECT_EQ(valuesOf(fake, WindowId::Surface), before);
        }
        EXPECT_EQ(enabledControls(fake, WindowId::Surface), enabledIn(row.expected));
        EXPECT_EQ(selectedSurfaceCombatMode(fake), row.expected);
    }
}

TEST_F(SurfaceCombatWindowTest, AModeHandlerDoesNothingWhileItsOptionIsNotSelected)
{
    m_fake.userChooseOption(id(53));
    // Brings the window fully into torpedo mode before the log is cleared, so that what follows in
    // the log can only come from the gunnery handler.
    selectTorpedoMode(m_fake);
    m_fake.clearCallLog();

    // An event of 52 that did not select it, such as one left over from before the change.
    selectGunneryMode(m_fake);

    // An empty log shows that the handler returned early, and did not merely set the same states
    // again.
    EXPECT_TRUE(m_fake.callLog().empty());
    EXPECT_EQ(enabledControls(m_fake, WindowId::Surface), enabledIn(SurfaceCombatMode::Torpedo));
}

TEST_F(SurfaceCombatWindowTest, LongLanceRefillsTheRangeListAndSelectsZero)
{
    const std::vector<std::string> fourRanges { "0", "1", "2", "3" };
    const std::vector<std::string> eightRanges { "0", "1", "2", "3", "4", "5", "6", "7" };
    struct Row {
        const char* name;
        // Each row drives the toolkit itself and calls the refill where the event loop would,
        // since userToggle alone changes just the check box.
        std::function<void(FakeToolkit&)> steps;
        std::vector<std::string> expectedItems;
    };
    const Row rows[] {
        { "checked while range 3 is selected",
            [](FakeToolkit& fake) {
                fake.userSelect(id(30), 3);
                fake.userToggle(id(31));
                refillTorpedoRange(fake);
            },
            eightRanges },
        { "unchecked again while range 6 is selected",
            [](FakeToolkit& fake) {
                fake.userToggle(id(31));
                refillTorpedoRange(fake);
                // Item 6 exists only in the long list. Shortening it to four ranges would leave
                // this choice without an item, so the selection has to go back to 0.
                fake.userSelect(id(30), 6);
                fake.userToggle(id(31));
                refillTorpedoRange(fake);
            },
            fourRanges },
        { "the same event twice",
            [](FakeToolkit& fake) {
                fake.userToggle(id(31));
                refillTorpedoRange(fake);
                fake.userSelect(id(30), 5);
                // Nothing has changed since the first refill, and still the selected range 5 is
                // lost: every refill ends at item 0.
                refillTorpedoRange(fake);
            },
            eightRanges },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        row.steps(windows.fake);
        EXPECT_EQ(windows.fake.comboItems(id(30)), row.expectedItems);
        // The three rows had 3, 6 and 5 selected before their last refill, and none of these may
        // survive it.
        EXPECT_EQ(windows.fake.comboSelection(id(30)), 0);
    }
}

TEST_F(SurfaceCombatWindowTest, GunneryInputsComeFromTheGunneryGroup)
{
    using Inputs = GunneryInputs;
    // A row gives the control, the item to choose, the field it must reach and the value expected
    // there. Check boxes have no item, hence the empty braces. The choices differ from the
    // starting values, so a field read from the wrong control shows: crew uses item 0 because its
    // list starts at 1. For the modifier the value is the item less 3, tested at both ends.
    expectWiring<Inputs>(m_fake, readGunneryInputs,
        {
            { "range", 3, 10, &Inputs::range, 10 },
            { "unit class", 4, 3, &Inputs::unitClass, 3 },
            { "firepower", 8, 20, &Inputs::firepower, 20 },
            { "penetration", 9, 5, &Inputs::penetration, 5 },
            { "crew quality", 10, 0, &Inputs::crewQuality, 0 },
            { "attacker evading", 11, {}, &Inputs::attackerEvading, 1 },
            { "fire-control radar", 12, {}, &Inputs::fireControlRadar, 1 },
            { "poor weather", 13, {}, &Inputs::poorWeather, 1 },
            { "night", 14, {}, &Inputs::night, 1 },
            { "bow or stern arc", 15, {}, &Inputs::bowSternArc, 1 },
            { "defense", 16, 9, &Inputs::defense, 9 },
            { "armor", 20, 4, &Inputs::armor, 4 },
            { "size", 21, 3, &Inputs::size, 3 },
            { "speed", 22, 6, &Inputs::speed, 6 },
            { "target evading", 23, {}, &Inputs::targetEvading, 1 },
            { "modifier -3", 61, 0, &Inputs::customModifier, -3 },
            { "modifier +3", 61, 6, &Inputs::customModifier, 3 },
        });
}

TEST_F(SurfaceCombatWindowTest, TorpedoInputsComeFromTheTorpedoGroup)
{
    using Inputs = TorpedoInputs;
    // Item and value differ in two lists. The number fired is the item plus 1, so item 5 gives 6,
    // and the modifier is the item less 3, so item 1 gives -2. Range 3 is the last item while Long
    // Lance is not ticked.
    expectWiring<Inputs>(m_fake, readTorpedoInputs,
        {
            { "range", 30, 3, &Inputs::range, 3 },
            { "long lance", 31, {}, &Inputs::longLance, 1 },
            { "six torpedoes fired", 32, 5, &Inputs::torpedoesFired, 6 },
            { "two torpedoes fired", 32, 1, &Inputs::torpedoesFired, 2 },
            { "torpedo damage", 34, 20, &Inputs::torpedoDamage, 20 },
            { "crew quality", 35, 2, &Inputs::crewQuality, 2 },
            { "attacker evading", 36, {}, &Inputs::attackerEvading, 1 },
            { "defense", 39, 7, &Inputs::defense, 7 },
            { "tps", 41, 2, &Inputs::tps, 2 },
            { "speed", 43, 5, &Inputs::speed, 5 },
            { "size", 217, 2, &Inputs::size, 2 },
            { "target evading", 47, {}, &Inputs::targetEvading, 1 },
            { "night", 48, {}, &Inputs::night, 1 },
            { "line abreast", 49, {}, &Inputs::lineAbreast, 1 },
            { "modifier -2", 62, 1, &Inputs::customModifier, -2 },
        });
}

TEST_F(SurfaceCombatWindowTest, GunneryRollOfTheWorkedExample)
{
    // Dice 5 and 2, firepower 6 against defense 4, range 5 for a "CA/MN/MB", penetration 2 against
    // armor 3, "FC Radar?" ticked, size 1, speed 3: 3 + 2 + 0 - 1 + 1 - 1 + 0 = 4, level 4.
    m_fake.userSelect(id(8), 6);
    // In the lists set here the item's place is also its value, except in the unit class, where
    // item 1 is "CA/MN/MB".
    m_fake.userSelect(id(16), 4);
    m_fake.userSelect(id(3), 5);
    m_fake.userSelect(id(4), 1);
    m_fake.userSelect(id(9), 2);
    m_fake.userSelect(id(20), 3);
    m_fake.userToggle(id(12));
    m_fake.userSelect(id(21), 1);
    m_fake.userSelect(id(22), 3);
    // The order of the values is the order in which the roll draws them. The first two are the
    // attack and defense dice that the sum uses.
    m_fake.queueDice({ 5, 2, 1, 1, 1, 1 }); // four dice, chanceDie, missPick
    m_fake.clearCallLog();

    rollSurfaceAttack(m_fake);

    // The red die shows image 66 plus its face and the blue die 72 plus its face, so 5 and 2 give
    // 71 and 74. The outcome in 60 and 59 comes after the last sound, so the player hears the
    // attack before seeing its result.
    EXPECT_EQ(presentationLog(m_fake),
        concat({ { "showPicture 63 71", "showPicture 64 74" }, cues(5, 1300, 1), cues(3, 800, 4),
            { "showPicture 60 191", "setText 59 \"4\"" } }));
    // All six values are drawn, the last one from a smaller range. A change in the number or order
    // of draws would shift every die after it.
    EXPECT_EQ(m_fake.drawBounds(), (std::vector<int> { 5, 5, 5, 5, 5, 3 }));
    EXPECT_EQ(m_fake.drawsLeft(), 0u);
    // The clock of the fake moves with the waits alone: 1300 + 3200 = 4500 milliseconds.
    EXPECT_EQ(m_fake.nowMs(), 1300 + 4 * 800);
    // Each sound starts when the wait of the one before it has ended: 1300, then 800 later each
    // time, up to 3700.
    EXPECT_EQ(m_fake.soundsPlayed(),
        (std::vector<FakeToolkit::SoundPlay> { { SoundId { 5 }, 0 }, { SoundId { 3 }, 1300 },
            { SoundId { 3 }, 2100 }, { SoundId { 3 }, 2900 }, { SoundId { 3 }, 3700 } }));
    EXPECT_EQ(m_fake.picture(id(60)), ImageId { 191 });
    EXPECT_EQ(m_fake.text(id(59)), "4");
    EXPECT_EQ(m_fake.text(id(56)), "0") << "gunnery never writes the torpedo hits";
}

TEST_F(SurfaceCombatWindowTest, TorpedoRollOfTheWorkedExample)
{
    // Four fired, dice 4 and 3, Long Lance at range 3, crew "Crack", speed 2, size 1: hits
    // 4 + 1 - 1 + 1 - 2 - 1 = 2. Damage 5, defense 3, damage dice 2 and 4, TPS 1:
    // 5 + 2 - 3 + 2 - 4 - 1 = 1, level 2.
    m_fake.userChooseOption(id(53));
    selectTorpedoMode(m_fake);
    m_fake.userToggle(id(31));
    // The refill puts the range back to 0, so it has to run before range 3 is chosen below.
    refillTorpedoRange(m_fake);
    m_fake.userSelect(id(30), 3);
    // Item 3 means four torpedoes, as this list starts at 1. Hence also the four firing sounds in
    // the expected log.
    m_fake.userSelect(id(32), 3);
    m_fake.userSelect(id(35), 2);
    m_fake.userSelect(id(43), 2);
    m_fake.userSelect(id(217), 1);
    m_fake.userSelect(id(34), 5);
    m_fake.userSelect(id(39), 3);
    m_fake.userSelect(id(41), 1);
    // One value fewer than for gunnery: the torpedo roll takes no missPick. That no draw is left
    // at the end confirms it.
    m_fake.queueDice({ 4, 3, 2, 4, 1 }); // four dice, chanceDie
    m_fake.clearCallLog();

    rollSurfaceAttack(m_fake);

    // The hits are written after the firing sounds and before the second group of sounds, while
    // the target picture and the level wait until the end.
    EXPECT_EQ(presentationLog(m_fake),
        concat({ { "showPicture 63 70", "showPicture 64 75" }, cues(8, 600, 4), { "setText 56 \"2\"" },
            cues(7, 1000, 2), { "showPicture 60 214", "setText 59 \"2\"" } }));
    EXPECT_EQ(m_fake.drawsLeft(), 0u);
    // 2400 + 2000 = 4400 milliseconds, the firing sounds and the ones after them.
    EXPECT_EQ(m_fake.nowMs(), 4 * 600 + 2 * 1000);
    EXPECT_EQ(m_fake.text(id(56)), "2");
    EXPECT_EQ(m_fake.picture(id(60)), ImageId { 214 });
}

TEST_F(SurfaceCombatWindowTest, TorpedoRollWithoutHitKeepsThePreviousTargetPicture)
{
    // A gunnery hit first: dice 6 and 1 on the start inputs give 6 - 1 + 2 = 7, level 4.
    m_fake.queueDice({ 6, 1, 1, 1, 1, 1 });
    rollSurfaceAttack(m_fake);
    // Without this picture in place the last checks would prove nothing, so the test ends here if
    // the gunnery roll did not show it.
    ASSERT_EQ(m_fake.picture(id(60)), ImageId { 191 });

    // One torpedo with dice 1 and 6: 1 + 1 - 6 = -4, no hit, so no chanceDie either.
    m_fake.userChooseOption(id(53));
    selectTorpedoMode(m_fake);
    // Just the four dice are queued. With none left at the end, the roll has drawn these and
    // nothing more.
    m_fake.queueDice({ 1, 6, 1, 1 });
    m_fake.clearCallLog();
    rollSurfaceAttack(m_fake);

    // Both numbers are written as 0, so the results of the earlier roll do not linger, but there
    // is no entry for picture 60.
    EXPECT_EQ(presentationLog(m_fake),
        concat({ { "showPicture 63 67", "showPicture 64 78" }, cues(8, 600, 1),
            { "setText 56 \"0\"", "setText 59 \"0\"" } }));
    EXPECT_EQ(m_fake.drawsLeft(), 0u);
    EXPECT_EQ(m_fake.picture(id(60)), ImageId { 191 });
    EXPECT_EQ(m_fake.text(id(59)), "0");
}

TEST_F(SurfaceCombatWindowTest, TheRollRunsTheRuleOfTheOptionSelectedAtThePress)
{
    struct Row {
        const char* name;
        std::vector<int> optionsChosen;
        // Each combat opens with a sound of its own, which tells from the log which rule has run.
        std::string firstSound;
    };
    // The mode handlers are not run: the roll reads the options themselves.
    const Row rows[] {
        { "torpedo chosen", { 53 }, "playSound 8" },
        { "torpedo, then gunnery again", { 53, 52 }, "playSound 5" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        for (const int option : row.optionsChosen)
            windows.fake.userChooseOption(id(option));
        // Six values are enough for either rule. The torpedo roll misses with dice 1 and 6 and
        // uses four of them.
        windows.fake.queueDice({ 1, 6, 1, 1, 1, 1 });
        rollSurfaceAttack(windows.fake);
        const auto log = presentationLog(windows.fake);
        // The log starts with the pictures of the two dice, so the first sound is its third entry,
        // which must exist before it is read.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[2], row.firstSound);
    }
}

} // namespace
} // namespace keldra
