// SPDX-License-Identifier: MIT
#include "windows/MiscCombatWindow.h"

#include "WindowTestSupport.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace keldra {
namespace {

using MiscCombatWindowTest = WindowsTest;

// Both the set of controls and their sequence are pinned: ids 151 to 187 without 175 and 176, 35
// in all. A control that is added, dropped, moved to another window or created out of turn fails
// here.
TEST_F(MiscCombatWindowTest, IsCreatedInControlIdOrderInWindowThree)
{
    std::vector<int> expected;
    for (int number = 151; number <= 187; ++number) {
        if (number != 175 && number != 176)
            expected.push_back(number);
    }
    std::vector<int> created;
    for (const auto control : m_fake.creationOrder()) {
        // The creation log covers the other windows too, so it is filtered by window. The relative
        // order survives the filter, and the vector comparison below depends on it.
        if (m_fake.control(control).window == WindowId::Misc)
            created.push_back(toInt(control));
    }
    EXPECT_EQ(created, expected);
}

TEST_F(MiscCombatWindowTest, StartsWithEverythingEnabledButTheDetectionLabel)
{
    // Control 184 is the one control that starts disabled. The roll tests rely on this, because
    // its enabled state later stands for a submarine that was found.
    EXPECT_EQ(enabledControls(m_fake, WindowId::Misc), without(controlsOf(m_fake, WindowId::Misc), { 184 }));
    EXPECT_EQ(m_fake.text(id(184)), "SUB NOT DETECTED");

    for (const auto& [number, values] : valuesOf(m_fake, WindowId::Misc)) {
        SCOPED_TRACE(number);
        const auto kind = m_fake.control(id(number)).kind;
        if (kind == ControlKind::ComboBox) {
            // List 173 holds the custom modifier, with index 0 meaning -3 and index 6 meaning +3.
            // Its start index of 3 is therefore the neutral modifier 0, while every other list
            // starts at its first entry.
            EXPECT_EQ(values.selection, number == 173 ? 3 : 0);
        }
        if (kind == ControlKind::CheckBox) {
            EXPECT_EQ(values.check, CheckState::Unchecked);
        }
    }
    EXPECT_EQ(m_fake.text(id(183)), "0");
    EXPECT_EQ(m_fake.text(id(185)), "0") << "not yet the combination of five zeros";
    EXPECT_EQ(m_fake.picture(id(172)), ImageId { 172 });
    EXPECT_EQ(m_fake.picture(id(179)), ImageId { 63 });
    EXPECT_EQ(m_fake.picture(id(180)), ImageId { 64 });

    EXPECT_EQ(m_fake.control(id(151)).caption, "_______ANTISUBMARINE COMBAT______");
    EXPECT_EQ(m_fake.control(id(160)).caption, "_______MULTIPLE ATTACKS______");
    EXPECT_EQ(m_fake.control(id(171)).caption, "ROLL ASW ATTACK!");
    EXPECT_EQ(m_fake.control(id(174)).caption, "Custom\\Optional Modifier");
    EXPECT_EQ(m_fake.control(id(178)).tooltip, "Click for ATA/AAA/ATS Combat Window");
    EXPECT_EQ(m_fake.control(id(185)).font, (FontSpec { "Arial Black", 24 }));
    EXPECT_EQ(m_fake.control(id(185)).rect, (Rect { 245, 195, 48, 48 }));
}

TEST_F(MiscCombatWindowTest, MultipleAttacksCombineInTheNetDamageField)
{
    struct Row {
        const char* name;
        // Position 0 is the primary attack in list 161 and positions 1 to 4 are the further
        // attacks in lists 162 to 165. Position matters: damages 2 then 9 give 2 + 4 = 6, but 9
        // then 2 give 9 + 1 = 10.
        std::array<int, 5> damages;
        std::string net;
    };
    const Row rows[] {
        { "all five at 0", { 0, 0, 0, 0, 0 }, "1" },
        { "all five at 10", { 10, 10, 10, 10, 10 }, "18" },
        { "a second attack of 4 alone", { 0, 4, 0, 0, 0 }, "2" },
        { "each further attack at its threshold", { 5, 3, 2, 3, 4 }, "9" },
        { "each further attack just below it", { 5, 3, 1, 2, 3 }, "6" },
        { "primary 2, second 9", { 2, 9, 0, 0, 0 }, "6" },
        { "primary 9, second 2", { 9, 2, 0, 0, 0 }, "10" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds its own windows, so no selection or net damage carries over from the row
        // before.
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        // Whichever list raised the event, all five count in their own positions.
        for (int position = 4; position >= 0; --position) {
            // The damage doubles as the list index, as the lists start at 0. The net is recomputed
            // after each selection, from the last list to the first, and only the value left after
            // the fifth is compared.
            fake.userSelect(id(161 + position), row.damages[static_cast<std::size_t>(position)]);
            combineMultipleAttacks(fake);
        }
        EXPECT_EQ(fake.text(id(185)), row.net);

        // A list opened and closed without a new choice raises its event again.
        auto before = valuesOf(fake, WindowId::Misc);
        combineMultipleAttacks(fake);
        EXPECT_EQ(valuesOf(fake, WindowId::Misc), before);
    }
}

TEST_F(MiscCombatWindowTest, TheCombinationChangesNothingButTheNetDamage)
{
    m_fake.userSelect(id(163), 6);
    // The snapshot is taken after the selection, so any difference found later comes from the
    // combination alone.
    auto expected = valuesOf(m_fake, WindowId::Misc);
    const auto enabled = enabledControls(m_fake, WindowId::Misc);

    combineMultipleAttacks(m_fake);

    // Primary 0, second 0 adds 1, third 6 adds 2.
    expected[185].text = "3";
    EXPECT_EQ(valuesOf(m_fake, WindowId::Misc), expected);
    EXPECT_EQ(enabledControls(m_fake, WindowId::Misc), enabled);
    // Combining is plain arithmetic on the five lists. A draw here would use up a random number
    // meant for a later roll.
    EXPECT_EQ(m_fake.drawsMade(), 0);
}

TEST_F(MiscCombatWindowTest, AntiSubmarineInputsComeFromTheUpperHalf)
{
    using Inputs = AntiSubmarineInputs;
    // Each entry gives a label, the control, the index to select (empty for a check box, which is
    // toggled), the member it must reach and the value expected there. The indexes differ from the
    // start state, so a crossed wire shows up.
    expectWiring<Inputs>(m_fake, readAntiSubmarineInputs,
        {
            { "asw rating", 152, 10, &Inputs::aswRating, 10 },
            { "defense rating", 156, 8, &Inputs::defenseRating, 8 },
            { "poor weather", 158, {}, &Inputs::poorWeather, 1 },
            { "night", 159, {}, &Inputs::night, 1 },
            { "modifier -3", 173, 0, &Inputs::customModifier, -3 },
        });
}

TEST_F(MiscCombatWindowTest, AntiSubmarineRolls)
{
    struct Row {
        const char* name;
        std::function<void(FakeToolkit&)> setInputs;
        // Draws count from 0, so a die shows the draw plus one: { 0, 5 } is a 1 and a 6.
        std::vector<int> draws; // the two dice, then a missPick only when the submarine is found
        std::vector<std::string> outcome;
        bool detected;
    };
    const std::string notDetected = "setText 184 \"SUB NOT DETECTED\"";
    // The four leading spaces belong to the label's text, and the log is compared exactly.
    const std::string detected = "setText 184 \"    SUB DETECTED\"";
    // The rows walk the boundaries of the total: -3 is not found, -2 to 0 are found without
    // damage, and from 1 up the total is the damage level, capped at 4. Without damage, the miss
    // draw picks the picture, 208 plus the draw, so a draw of 2 shows 210.
    const Row rows[] {
        // 1 - 6 = -5.
        { "not detected", [](FakeToolkit&) {}, { 0, 5 },
            concat({ { "showPicture 179 67", "showPicture 180 78", "showPicture 172 212" }, cues(6, 600, 1),
                { "setText 183 \"0\"", notDetected } }),
            false },
        // 2 - 5 = -3, still not found.
        { "-3 is not detected", [](FakeToolkit&) {}, { 1, 4 },
            concat({ { "showPicture 179 68", "showPicture 180 77", "showPicture 172 212" }, cues(6, 600, 1),
                { "setText 183 \"0\"", notDetected } }),
            false },
        // 2 - 4 = -2: found, no damage, the third miss picture.
        { "-2 is detected without damage", [](FakeToolkit&) {}, { 1, 3, 2 },
            concat({ { "showPicture 179 68", "showPicture 180 76", "showPicture 172 210" }, cues(9, 600, 1),
                { "setText 183 \"0\"", detected } }),
            true },
        // 3 - 4 + 4 = 3.
        { "ASW rating 4 gives level 3", [](FakeToolkit& fake) { fake.userSelect(id(152), 4); }, { 2, 3, 0 },
            concat({ { "showPicture 179 69", "showPicture 180 76", "showPicture 172 206" }, cues(10, 800, 3),
                { "setText 183 \"3\"", detected } }),
            true },
        // 3 - 4 + 10 = 9, level 4 at most.
        { "ASW rating 10 gives level 4", [](FakeToolkit& fake) { fake.userSelect(id(152), 10); }, { 2, 3, 0 },
            concat({ { "showPicture 179 69", "showPicture 180 76", "showPicture 172 207" }, cues(10, 800, 4),
                { "setText 183 \"4\"", detected } }),
            true },
        // 4 - 4 - 1 - 1 + 3 - 0 = 1; defense 0.
        { "weather, night and +3",
            [](FakeToolkit& fake) {
                fake.userToggle(id(158));
                fake.userToggle(id(159));
                fake.userSelect(id(173), 6);
            },
            { 3, 3, 3 },
            concat({ { "showPicture 179 70", "showPicture 180 76", "showPicture 172 204" }, cues(10, 800, 1),
                { "setText 183 \"1\"", detected } }),
            true },
        // 6 - 1 + 0 - 5 = 0: the defense counts against.
        { "defense rating 5 against dice 6 and 1", [](FakeToolkit& fake) { fake.userSelect(id(156), 5); },
            { 5, 0, 0 },
            concat({ { "showPicture 179 72", "showPicture 180 73", "showPicture 172 208" }, cues(9, 600, 1),
                { "setText 183 \"0\"", detected } }),
            true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows windows;
        FakeToolkit& fake = windows.fake;
        row.setInputs(fake);
        for (const int draw : row.draws)
            fake.queueDraws({ draw });

        rollMiscAttack(fake);

        EXPECT_EQ(presentationLog(fake), row.outcome);
        // With the empty queue checked next, this proves that the roll took exactly the queued
        // draws: two when the submarine is missed, three when it is found, even if damage makes
        // the miss picture unnecessary.
        EXPECT_EQ(fake.drawBounds().size(), row.draws.size());
        EXPECT_EQ(fake.drawsLeft(), 0u);
        EXPECT_EQ(fake.isEnabled(id(184)), row.detected);
        EXPECT_EQ(fake.text(id(185)), "0") << "the roll never writes the net damage";
    }
}

TEST_F(MiscCombatWindowTest, AnUndetectedRollGreysTheDetectionLabelAgain)
{
    m_fake.userSelect(id(152), 4);
    // Unlike queueDraws, this takes die faces from 1. The total is 3 - 4 + 4 = 3, a found
    // submarine, and the last value feeds the miss draw.
    m_fake.queueDice({ 3, 4, 1 });
    rollMiscAttack(m_fake);
    // The label starts out disabled, so without this check the final one could pass even if no
    // roll had ever enabled it.
    ASSERT_TRUE(m_fake.isEnabled(id(184)));

    // The rating must go back to 0. With 4 still set, dice 1 and 6 would total -1, which is found;
    // with 0 they total -5.
    m_fake.userSelect(id(152), 0);
    m_fake.queueDice({ 1, 6 });
    rollMiscAttack(m_fake);

    EXPECT_EQ(m_fake.text(id(184)), "SUB NOT DETECTED");
    EXPECT_FALSE(m_fake.isEnabled(id(184)));
    EXPECT_EQ(m_fake.picture(id(172)), ImageId { 212 });
    // The fake clock runs on across both rolls: three cues of 800 ms for level 3, then one of 600
    // ms for the miss, 3000 ms in all.
    EXPECT_EQ(m_fake.nowMs(), 3 * 800 + 600);
}

} // namespace
} // namespace keldra
