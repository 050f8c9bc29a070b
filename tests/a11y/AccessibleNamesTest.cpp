// SPDX-License-Identifier: MIT
#include "assets/AssetCatalogue.h"
#include "toolkit/fake/FakeToolkit.h"
#include "windows/AirCombatLayout.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace keldra {
namespace {

// Checks the names and descriptions that a screen reader gets for the controls of the three
// windows, as the fake toolkit recorded them. The fixture opens and builds the windows anew for
// each test and runs no event loop. Two tests walk the controls in creation order and filter them
// by window and takesName, one searches the call log, and one compares a table of chosen controls.
// The last changes the weapon type and reads the name again.
ControlId id(int number) { return ControlId { static_cast<std::int16_t>(number) }; }

// The kinds that must be given a name and a description. The call log test uses the same split the
// other way round: a setAccessible call for a kind that isn't listed here fails it.
bool takesName(ControlKind kind)
{
    return kind == ControlKind::ComboBox || kind == ControlKind::CheckBox || kind == ControlKind::OptionButton
        || kind == ControlKind::ResultField;
}

// The three windows as the start-up builds them, without any picture file.
class AccessibleNamesTest : public testing::Test {
protected:
    AccessibleNamesTest()
        : m_assets(m_fake.programFolder())
    {
        const Size clientSize { 640, 480 };
        // Each window is opened before its builder puts controls into it. That two of them are
        // hidden makes no difference to the tests, which go by the window a control belongs to and
        // not by whether it can be seen.
        m_fake.openWindow(WindowId::Surface, {}, clientSize, "window 1", Visibility::Shown);
        buildSurfaceCombatWindow(m_fake, m_assets);
        m_fake.openWindow(WindowId::Air, {}, clientSize, "window 2", Visibility::Hidden);
        buildAirCombatWindow(m_fake, m_assets);
        m_fake.openWindow(WindowId::Misc, {}, clientSize, "window 3", Visibility::Hidden);
        buildMiscCombatWindow(m_fake, m_assets);
    }

    // The captions of the window's labels, and each pair of them read one above the other.
    std::set<std::string> labelCaptions(WindowId window) const
    {
        std::set<std::string> captions;
        for (const auto control : m_fake.creationOrder()) {
            const auto& state = m_fake.control(control);
            if (state.window == window && state.kind == ControlKind::Label)
                captions.insert(state.caption);
        }
        // The pairs are gathered in a set of their own, since inserting them into captions during
        // the loops would keep giving the loops new entries. Captions A and B give "A A", "A B",
        // "B A" and "B B". Where the labels stand isn't looked at, so a pair is accepted whether
        // or not its labels are neighbours.
        std::set<std::string> pairs;
        for (const auto& upper : captions) {
            for (const auto& lower : captions)
                pairs.insert(upper + " " + lower);
        }
        captions.merge(pairs);
        return captions;
    }

    // Declared before m_assets, whose initializer calls programFolder on it. Members are built in
    // the order of their declaration, so swapping the two would use the toolkit before it exists.
    FakeToolkit m_fake;
    AssetCatalogue m_assets;
};

TEST_F(AccessibleNamesTest, EveryInputAndResultFieldIsNamedByACaptionOfItsWindow)
{
    for (const auto window : { WindowId::Surface, WindowId::Air, WindowId::Misc }) {
        const auto captions = labelCaptions(window);
        for (const auto control : m_fake.creationOrder()) {
            const auto& state = m_fake.control(control);
            if (state.window != window || !takesName(state.kind))
                continue;
            // Puts the control's number into the output of a failure below, which would otherwise
            // not say which of the many controls it was.
            SCOPED_TRACE(toInt(control));
            EXPECT_FALSE(state.accessibleDescription.empty());
            // The kinds are listed without a default, so a compiler that warns of unhandled
            // enumerators points here when a kind is added. The last three can't arrive, as
            // takesName has already filtered them out.
            switch (state.kind) {
            case ControlKind::CheckBox:
            case ControlKind::OptionButton:
                EXPECT_EQ(state.accessibleName, state.caption);
                break;
            case ControlKind::ComboBox:
            case ControlKind::ResultField:
                EXPECT_TRUE(captions.contains(state.accessibleName)) << state.accessibleName;
                break;
            case ControlKind::Label:
            case ControlKind::PushButton:
            case ControlKind::Picture:
                break;
            }
        }
    }
}

TEST_F(AccessibleNamesTest, LabelsButtonsAndPicturesKeepTheNamesTheirPlatformGivesThem)
{
    // A fixed name would hide a label's text once a handler rewrites it; a button is named by its
    // caption and described by its tooltip; a picture is named by what it shows.
    for (const auto& entry : m_fake.callLog()) {
        if (!entry.starts_with("setAccessible"))
            continue;
        // The control's number has to be the first field after the call's name: stoi reads the
        // digits behind the first blank and ignores whatever follows them.
        const int number = std::stoi(entry.substr(entry.find(' ') + 1));
        EXPECT_TRUE(takesName(m_fake.control(id(number)).kind)) << entry;
    }
}

TEST_F(AccessibleNamesTest, InputsTakeTheCaptionOfTheLabelBesideThemAndResultsTheCaptionAbove)
{
    // Rows may share a name. Controls 87, 89 and 116 are all "Pilot Quality", and just the
    // description says which combat and which side each belongs to.
    struct Row {
        int control;
        const char* name;
        const char* description;
    };
    // Read off the layouts: the label on each box's line, the labels over each result field, and
    // the heading and band the box sits under.
    const Row rows[] {
        { 3, "RANGE (HEXES):", "Gunnery combat" },
        { 8, "FirePower Rating", "Gunnery combat, attacker modifiers" },
        { 10, "Crew Quality", "Gunnery combat, attacker modifiers" },
        { 21, "Size Rating", "Gunnery combat, target modifiers" },
        { 35, "Crew Quality", "Torpedo combat, attacker modifiers" },
        { 34, "Torpedo Damage", "Torpedo combat, attacker modifiers. Enter Torpedo Damage" },
        { 61, "Custom\\Optional Modifier", "Gunnery combat, target modifiers" },
        { 62, "Custom\\Optional Modifier", "Torpedo combat, target modifiers" },
        { 217, "Size", "Torpedo combat, target modifiers" },
        { 47, "Evading?", "Torpedo combat, target modifiers" },
        { 53, "Torpedo Combat?", "Kind of combat" },
        { 56, "# Torp Hits:", "Result of the roll" },
        { 59, "DAMAGE LEVEL", "Result of the roll" },
        { 87, "Pilot Quality", "Air-to-air combat, attacker modifiers" },
        { 89, "Pilot Quality", "Air-to-air combat, target modifiers" },
        { 116, "Pilot Quality", "Air-to-surface combat, attacker modifiers" },
        { 111, "# of Bombs", "Air-to-surface combat, attacker modifiers" },
        { 147, "Size", "Air-to-surface combat, target modifiers" },
        { 135, "# HITS:", "Result of the roll" },
        { 138, "DAMAGE LEVEL", "Result of the roll" },
        { 173, "Custom\\Optional Modifier", "Antisubmarine combat, target modifiers" },
        { 165, "Fifth Attack Damage", "Multiple attacks" },
        { 183, "DAMAGE LEVEL", "Result of the roll" },
        { 185, "NET DAMAGE", "Multiple attacks" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(m_fake.accessibleName(id(row.control)), row.name);
        EXPECT_EQ(m_fake.accessibleDescription(id(row.control)), row.description);
    }
}

TEST_F(AccessibleNamesTest, ControlsThatShareACaptionAreToldApartByTheirDescriptions)
{
    for (const auto window : { WindowId::Surface, WindowId::Air, WindowId::Misc }) {
        // Maps a name and description to the first control that had them, so that a failure can
        // name both controls. It starts empty for each window, as the same words in two windows
        // are no clash: controls 59 and 138 both read "DAMAGE LEVEL", "Result of the roll".
        std::map<std::pair<std::string, std::string>, int> seen;
        for (const auto control : m_fake.creationOrder()) {
            const auto& state = m_fake.control(control);
            if (state.window != window || !takesName(state.kind))
                continue;
            // try_emplace leaves an entry that is already there untouched and returns it with
            // added false, so first->second is still the earlier control.
            const auto [first, added]
                = seen.try_emplace({ state.accessibleName, state.accessibleDescription }, toInt(control));
            EXPECT_TRUE(added) << "controls " << first->second << " and " << toInt(control) << " both read \""
                               << state.accessibleName << "\", \"" << state.accessibleDescription << "\"";
        }
    }
}

TEST_F(AccessibleNamesTest, TheNumberOfBombsOrAttacksIsRenamedWithItsLabel)
{
    struct Step {
        const char* name;
        int weaponType;
        const char* caption;
    };
    const Step steps[] {
        { "rockets", 1, "# of Attacks" },
        { "heavy guns", 2, "# of Attacks" },
        { "back to bombs", 0, "# of Bombs" },
    };
    // The steps share one set of windows and build on each other. The last returns to type 0,
    // which shows that the caption changes back as well.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        m_fake.userSelect(air::weaponType, step.weaponType);
        // With no event loop running, nothing reacts to the selection by itself, so the update is
        // called directly.
        applyWeaponType(m_fake);
        // Label and name are checked together: with a name left behind, a screen reader would
        // still say "# of Bombs" once rockets are chosen.
        EXPECT_EQ(m_fake.text(air::bombsOrAttacksLabel), step.caption);
        EXPECT_EQ(m_fake.accessibleName(air::bombsOrAttacks), step.caption);
    }
}

} // namespace
} // namespace keldra
