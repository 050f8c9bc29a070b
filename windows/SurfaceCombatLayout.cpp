// SPDX-License-Identifier: MIT
#include "windows/SurfaceCombatLayout.h"

#include "assets/AssetIds.h"
#include "windows/ControlName.h"
#include "windows/ControlRow.h"
#include "windows/ControlTableChecks.h"
#include "windows/ItemLists.h"
#include "windows/LayoutTerms.h"

#include <array>

namespace keldra {

namespace {

using namespace layout;
using enum ControlKind;

// clang-format off
constexpr std::array<ControlRow, 68> rows { {
    { ControlId { 1 }, Label, { 8, 0, 337, 25 }, "___________GUNNERY COMBAT__________", {}, enabled, arialBlack12, "" },
    { ControlId { 2 }, Label, { 8, 242, 441, 25 }, "________________TORPEDO COMBAT_________________", {}, disabled, arialBlack12, "" },
    { ControlId { 3 }, ComboBox, { 104, 24, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 4 }, ComboBox, { 230, 24, 110, 130 }, items::unitClasses, selected(0), enabled, defaultFont, "" },
    { ControlId { 5 }, Label, { 8, 24, 96, 17 }, "RANGE (HEXES):", {}, enabled, timesNewRoman9, "" },
    { ControlId { 6 }, Label, { 155, 24, 75, 17 }, "UNIT CLASS:", {}, enabled, timesNewRoman9, "" },
    { ControlId { 7 }, Label, { 8, 56, 153, 17 }, "ATTACKER MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 8 }, ComboBox, { 8, 80, 41, 190 }, items::zeroToTwenty, selected(0), enabled, defaultFont, "" },
    { ControlId { 9 }, ComboBox, { 8, 104, 41, 130 }, items::zeroToFive, selected(0), enabled, defaultFont, "" },
    { ControlId { 10 }, ComboBox, { 8, 128, 89, 100 }, items::qualities, selected(1), enabled, defaultFont, "" },
    { ControlId { 11 }, CheckBox, { 8, 152, 81, 17 }, "Evading?", unchecked, enabled, defaultFont, "" },
    { ControlId { 12 }, CheckBox, { 8, 168, 97, 17 }, "FC Radar?", unchecked, enabled, defaultFont, "" },
    { ControlId { 13 }, CheckBox, { 8, 184, 129, 17 }, "Poor Weather?", unchecked, enabled, defaultFont, "" },
    { ControlId { 14 }, CheckBox, { 8, 200, 65, 17 }, "Night?", unchecked, enabled, defaultFont, "" },
    { ControlId { 15 }, CheckBox, { 8, 216, 177, 17 }, "Target in Bow/Stern Arc?", unchecked, enabled, defaultFont, "" },
    { ControlId { 16 }, ComboBox, { 200, 80, 41, 200 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 17 }, Label, { 56, 80, 120, 17 }, "FirePower Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 18 }, Label, { 56, 104, 113, 17 }, "Penetration Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 19 }, Label, { 104, 128, 89, 17 }, "Crew Quality", {}, enabled, timesNewRoman11, "" },
    { ControlId { 20 }, ComboBox, { 200, 104, 41, 130 }, items::zeroToFive, selected(0), enabled, defaultFont, "" },
    { ControlId { 21 }, ComboBox, { 200, 128, 41, 130 }, items::zeroToThree, selected(0), enabled, defaultFont, "" },
    { ControlId { 22 }, ComboBox, { 200, 152, 41, 150 }, items::zeroToSix, selected(0), enabled, defaultFont, "" },
    { ControlId { 23 }, CheckBox, { 200, 176, 81, 17 }, "Evading?", unchecked, enabled, defaultFont, "" },
    { ControlId { 24 }, Label, { 248, 80, 97, 17 }, "Defense Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 25 }, Label, { 248, 104, 89, 17 }, "Armor Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 26 }, Label, { 248, 128, 73, 17 }, "Size Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 27 }, Label, { 248, 152, 49, 17 }, "Speed", {}, enabled, timesNewRoman11, "" },
    { ControlId { 28 }, Label, { 200, 56, 137, 17 }, "TARGET MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 29 }, Label, { 8, 266, 105, 17 }, "RANGE (HEXES)", {}, disabled, timesNewRoman9, "" },
    { ControlId { 30 }, ComboBox, { 104, 266, 41, 180 }, items::zeroToThree, selected(0), disabled, defaultFont, "" },
    { ControlId { 31 }, CheckBox, { 192, 266, 193, 17 }, "Long Lance [T93] Torpedo?", unchecked, disabled, defaultFont, "" },
    { ControlId { 32 }, ComboBox, { 8, 314, 41, 150 }, items::oneToSix, selected(0), disabled, defaultFont, "" },
    { ControlId { 33 }, Label, { 56, 314, 113, 17 }, "# Torpedoes Fired", {}, disabled, timesNewRoman11, "" },
    { ControlId { 34 }, ComboBox, { 8, 338, 41, 160 }, items::zeroToTwenty, selected(0), disabled, defaultFont, "Enter Torpedo Damage" },
    { ControlId { 35 }, ComboBox, { 8, 362, 87, 130 }, items::qualities, selected(1), disabled, defaultFont, "" },
    { ControlId { 36 }, CheckBox, { 8, 386, 81, 17 }, "Evading?", unchecked, disabled, defaultFont, "" },
    { ControlId { 37 }, Label, { 8, 290, 153, 17 }, "ATTACKER MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 38 }, Label, { 240, 290, 137, 17 }, "TARGET MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 39 }, ComboBox, { 200, 314, 41, 200 }, items::zeroToTen, selected(0), disabled, defaultFont, "" },
    { ControlId { 40 }, Label, { 248, 314, 97, 17 }, "Defense Rating", {}, disabled, timesNewRoman11, "" },
    { ControlId { 41 }, ComboBox, { 200, 338, 41, 100 }, items::zeroToTwo, selected(0), disabled, defaultFont, "" },
    { ControlId { 42 }, Label, { 248, 338, 81, 17 }, "TPS Rating", {}, disabled, timesNewRoman11, "" },
    { ControlId { 43 }, ComboBox, { 200, 362, 41, 160 }, items::zeroToSix, selected(0), disabled, defaultFont, "" },
    { ControlId { 44 }, Label, { 248, 362, 40, 17 }, "Speed", {}, disabled, timesNewRoman11, "" },
    { ControlId { 45 }, Label, { 56, 338, 121, 17 }, "Torpedo Damage", {}, disabled, timesNewRoman11, "" },
    { ControlId { 46 }, Label, { 96, 362, 89, 17 }, "Crew Quality", {}, disabled, timesNewRoman11, "" },
    { ControlId { 47 }, CheckBox, { 360, 314, 81, 17 }, "Evading?", unchecked, disabled, defaultFont, "" },
    { ControlId { 48 }, CheckBox, { 360, 330, 65, 17 }, "Night?", unchecked, disabled, defaultFont, "" },
    { ControlId { 49 }, CheckBox, { 360, 346, 105, 17 }, "Line Abreast?", unchecked, disabled, defaultFont, "" },
    { ControlId { 50 }, PushButton, { 474, 10, 145, 25 }, "ATA/AAA/ATS Combat", {}, enabled, defaultFont, "Click for Air-To-Surface Combat Window" },
    { ControlId { 51 }, PushButton, { 474, 34, 145, 25 }, "Miscel Combat", {}, enabled, defaultFont, "Click for Miscel Combat Window" },
    { ControlId { 52 }, OptionButton, { 482, 66, 129, 17 }, "Gunnery Combat?", checked, enabled, defaultFont, "" },
    { ControlId { 53 }, OptionButton, { 482, 82, 129, 17 }, "Torpedo Combat?", unchecked, enabled, defaultFont, "" },
    { ControlId { 54 }, PushButton, { 490, 114, 113, 25 }, "ROLL THE ATTACK!", {}, enabled, defaultFont, "Red die is attack roll, Blue die is defense roll" },
    { ControlId { 55 }, Label, { 482, 197, 80, 17 }, "# Torp Hits:", {}, disabled, timesNewRoman11, "" },
    { ControlId { 56 }, ResultField, { 562, 193, 20, 24 }, {}, text("0"), disabled, arialBlack12, "" },
    { ControlId { 57 }, Label, { 509, 220, 81, 25 }, "DAMAGE", {}, enabled, arialBlack12, "" },
    { ControlId { 58 }, Label, { 519, 244, 65, 25 }, "LEVEL", {}, enabled, arialBlack12, "" },
    { ControlId { 59 }, ResultField, { 526, 268, 41, 62 }, {}, text("0"), enabled, arialBlack36, "" },
    { ControlId { 60 }, Picture, { 160, 400, 253, 63 }, {}, images::ship0, enabled, defaultFont, "" },
    { ControlId { 61 }, ComboBox, { 200, 194, 41, 150 }, items::customModifiers, selected(3), enabled, defaultFont, "" },
    { ControlId { 62 }, ComboBox, { 400, 363, 41, 150 }, items::customModifiers, selected(3), disabled, defaultFont, "" },
    { ControlId { 63 }, Picture, { 500, 145, 50, 50 }, {}, images::red0, enabled, defaultFont, "" },
    { ControlId { 64 }, Picture, { 555, 145, 50, 50 }, {}, images::blue0, enabled, defaultFont, "" },
    { ControlId { 65 }, Label, { 250, 197, 170, 24 }, "Custom\\Optional Modifier", {}, enabled, arialBlack8, "" },
    { ControlId { 66 }, Label, { 444, 363, 170, 24 }, "Custom\\Optional Modifier", {}, disabled, arialBlack8, "" },
    { ControlId { 217 }, ComboBox, { 300, 362, 41, 150 }, items::zeroToThree, selected(0), disabled, defaultFont, "" },
    { ControlId { 218 }, Label, { 348, 364, 49, 17 }, "Size", {}, disabled, timesNewRoman11, "" },
} };
// clang-format on

static_assert(idsAscend(rows));
// Some starting values have to agree with code elsewhere. Torpedo range 30 starts with
// items::zeroToThree because Long Lance 31 starts unchecked, the same pairing refillTorpedoRange
// makes later. List 32 starts at position 0 of items::oneToSix, which stands for one torpedo and
// not for none. Both crew quality lists, 10 and 35, start at position 1, and both custom
// modifiers, 61 and 62, at position 3.
static_assert(initialValuesFit(rows));
// The groups must not share a control, because applySurfaceCombatMode sets the gunnery group first
// and the torpedo group second. A shared id would end up with the torpedo group's state in both
// modes. With 29 ids in one group and 28 in the other, 57 of the 68 rows are switched. The
// remaining 11, namely 50 to 54, 57 to 60, 63 and 64, belong to neither and stay enabled, among
// them the two mode options and the roll button.
static_assert(groupsAreDisjointParts(rows, { surface::gunneryGroup, surface::torpedoGroup }));
// The window starts in gunnery mode.
static_assert(startsWithOnlyTheseDisabled(rows, { surface::torpedoGroup }));

// Which caption names each input and result field, as the roles of the controls pair them, and the
// part of the window it sits in.
constexpr std::string_view gunnery = "Gunnery combat";
// Goes with the controls at left edge 8 below the ATTACKER MODIFIERS heading (label 7), from 8 to
// 15. The column decides and not the wording, so "Target in Bow/Stern Arc?" (15) is listed here
// too. Range 3 and unit class 4 stand above both columns at top 24 and therefore take the plain
// gunnery text.
constexpr std::string_view gunneryAttacker = "Gunnery combat, attacker modifiers";
// Needed to tell equal captions apart. "Evading?" occurs four times in this window, as 11, 23, 36
// and 47, and each of the four is paired with a different one of the attacker and target texts.
// Here it is 23, in the column at left edge 200, together with 16, 20, 21, 22 and the custom
// modifier 61.
constexpr std::string_view gunneryTarget = "Gunnery combat, target modifiers";
// For the two torpedo inputs that belong to neither side: range 30 and Long Lance 31 share top
// 266, above the attacker and target headings at top 290.
constexpr std::string_view torpedo = "Torpedo combat";
// Goes with 32, 34, 35 and 36, the torpedo inputs at left edge 8 under heading 37. Their label ids
// do not simply follow on: list 34 is named by label 45 and list 35 by label 46, so a pairing has
// to be looked up in the table and not counted off.
constexpr std::string_view torpedoAttacker = "Torpedo combat, attacker modifiers";
// The target side of torpedo combat is spread over several columns: 39, 41 and 43 at left edge
// 200, size 217 at 300, the check boxes 47 to 49 at 360 and the custom modifier 62 at 400.
// "Night?" (48) belongs to this side here, whereas its gunnery counterpart 14 is listed with the
// attacker. Size has the ids 217 and 218 and so closes the table, as the rows must ascend by id,
// although on the window it stands beside speed 43.
constexpr std::string_view torpedoTarget = "Torpedo combat, target modifiers";
// For the options 52 and 53. No label in the table shows these words, so this text is the only
// place where the pair gets a common heading.
constexpr std::string_view kindOfCombat = "Kind of combat";
// For the torpedo hits 56 and the damage level 59. The two differ in enablement: 56 is part of the
// torpedo group and is greyed in gunnery mode, while 59 serves both modes and is in neither group.
constexpr std::string_view result = "Result of the roll";

// clang-format off
constexpr std::array names {
    labelledBy(3, 5, gunnery),                 // "RANGE (HEXES):"
    labelledBy(4, 6, gunnery),                 // "UNIT CLASS:"
    labelledBy(8, 17, gunneryAttacker),        // "FirePower Rating"
    labelledBy(9, 18, gunneryAttacker),        // "Penetration Rating"
    labelledBy(10, 19, gunneryAttacker),       // "Crew Quality"
    ownCaption(11, gunneryAttacker),           // "Evading?"
    ownCaption(12, gunneryAttacker),           // "FC Radar?"
    ownCaption(13, gunneryAttacker),           // "Poor Weather?"
    ownCaption(14, gunneryAttacker),           // "Night?"
    ownCaption(15, gunneryAttacker),           // "Target in Bow/Stern Arc?"
    labelledBy(16, 24, gunneryTarget),         // "Defense Rating"
    labelledBy(20, 25, gunneryTarget),         // "Armor Rating"
    labelledBy(21, 26, gunneryTarget),         // "Size Rating"
    labelledBy(22, 27, gunneryTarget),         // "Speed"
    ownCaption(23, gunneryTarget),             // "Evading?"
    labelledBy(30, 29, torpedo),               // "RANGE (HEXES)"
    ownCaption(31, torpedo),                   // "Long Lance [T93] Torpedo?"
    labelledBy(32, 33, torpedoAttacker),       // "# Torpedoes Fired"
    labelledBy(34, 45, torpedoAttacker),       // "Torpedo Damage"
    labelledBy(35, 46, torpedoAttacker),       // "Crew Quality"
    ownCaption(36, torpedoAttacker),           // "Evading?"
    labelledBy(39, 40, torpedoTarget),         // "Defense Rating"
    labelledBy(41, 42, torpedoTarget),         // "TPS Rating"
    labelledBy(43, 44, torpedoTarget),         // "Speed"
    ownCaption(47, torpedoTarget),             // "Evading?"
    ownCaption(48, torpedoTarget),             // "Night?"
    ownCaption(49, torpedoTarget),             // "Line Abreast?"
    ownCaption(52, kindOfCombat),              // "Gunnery Combat?"
    ownCaption(53, kindOfCombat),              // "Torpedo Combat?"
    labelledBy(56, 55, result),                // "# Torp Hits:"
    labelledBy(59, 57, 58, result),            // "DAMAGE LEVEL"
    labelledBy(61, 65, gunneryTarget),         // "Custom\Optional Modifier"
    labelledBy(62, 66, torpedoTarget),         // "Custom\Optional Modifier"
    labelledBy(217, 218, torpedoTarget),       // "Size"
};
// clang-format on

static_assert(everyInputIsNamed(rows, names));
// Labels stand on different sides of their controls in this window. Most are to the right: list 10
// ends at 8 + 89 = 97 and its label 19 begins at 104, both at top 128. Those of 3, 4, 30 and 56
// are to the left, as with label 5, which ends at 8 + 96 = 104, exactly where list 3 begins. The
// damage level 59 at top 268 has its two labels above it, at 220 and 244. When one of a pair is
// moved, the other has to follow.
static_assert(labelsSitByTheirControls(rows, names));

} // namespace

// A view of the constexpr array itself, valid for the whole run of the program. The table
// describes only how the window starts: later changes, such as a mode switch or a refilled range
// list, happen in the toolkit and never show up in these rows.
std::span<const ControlRow> surfaceCombatLayout() { return rows; }

// Holds 34 entries: 16 gunnery inputs, 14 torpedo inputs, the two mode options and the two result
// fields. Controls of both modes are named from the start, including those that begin disabled, so
// switching the mode needs no change of names.
std::span<const ControlName> surfaceCombatNames() { return names; }

} // namespace keldra
