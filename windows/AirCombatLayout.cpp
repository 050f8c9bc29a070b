// SPDX-License-Identifier: MIT
#include "windows/AirCombatLayout.h"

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
constexpr std::array<ControlRow, 72> rows { {
    { ControlId { 79 }, Label, { 8, 2, 380, 25 }, "____________AIR-TO-AIR COMBAT___________", {}, enabled, arialBlack12, "" },
    { ControlId { 80 }, Label, { 8, 114, 400, 25 }, "__________ANTI-AIRCRAFT COMBAT________", {}, disabled, arialBlack12, "" },
    { ControlId { 81 }, ComboBox, { 8, 45, 41, 190 }, items::zeroToTwenty, selected(0), enabled, defaultFont, "" },
    { ControlId { 82 }, Label, { 8, 24, 153, 17 }, "ATTACKER MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 83 }, Label, { 230, 24, 137, 17 }, "TARGET MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 84 }, Label, { 52, 47, 130, 17 }, "Attacker ATA Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 85 }, ComboBox, { 230, 45, 41, 200 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 86 }, Label, { 273, 47, 97, 17 }, "Defense Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 87 }, ComboBox, { 8, 70, 66, 100 }, items::qualities, selected(1), enabled, defaultFont, "" },
    { ControlId { 88 }, Label, { 78, 72, 89, 17 }, "Pilot Quality", {}, enabled, timesNewRoman11, "" },
    { ControlId { 89 }, ComboBox, { 230, 70, 66, 100 }, items::qualities, selected(1), enabled, defaultFont, "" },
    { ControlId { 90 }, Label, { 300, 72, 89, 17 }, "Pilot Quality", {}, enabled, timesNewRoman11, "" },
    { ControlId { 91 }, CheckBox, { 8, 93, 91, 17 }, "Poor Weather?", unchecked, enabled, defaultFont, "" },
    { ControlId { 92 }, CheckBox, { 108, 93, 53, 17 }, "Night?", unchecked, enabled, defaultFont, "" },
    { ControlId { 93 }, CheckBox, { 166, 93, 65, 17 }, "Radar?", unchecked, enabled, defaultFont, "" },
    { ControlId { 94 }, ComboBox, { 8, 155, 41, 190 }, items::zeroToTwenty, selected(0), disabled, defaultFont, "" },
    { ControlId { 95 }, Label, { 8, 135, 153, 17 }, "ATTACKER MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 96 }, Label, { 230, 135, 137, 17 }, "TARGET MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 97 }, Label, { 52, 157, 130, 17 }, "AA Battery Rating", {}, disabled, timesNewRoman11, "" },
    { ControlId { 98 }, ComboBox, { 8, 179, 50, 100 }, items::batteryTypes, selected(0), disabled, defaultFont, "" },
    { ControlId { 99 }, Label, { 61, 181, 100, 17 }, "Battery Type", {}, disabled, timesNewRoman11, "" },
    { ControlId { 100 }, CheckBox, { 8, 202, 91, 17 }, "Poor Weather?", unchecked, disabled, defaultFont, "" },
    { ControlId { 101 }, CheckBox, { 108, 202, 53, 17 }, "Night?", unchecked, disabled, defaultFont, "" },
    { ControlId { 102 }, CheckBox, { 166, 202, 65, 17 }, "Radar?", unchecked, disabled, defaultFont, "" },
    { ControlId { 103 }, ComboBox, { 230, 155, 41, 200 }, items::zeroToTen, selected(0), disabled, defaultFont, "" },
    { ControlId { 104 }, Label, { 273, 157, 97, 17 }, "Defense Rating", {}, disabled, timesNewRoman11, "" },
    { ControlId { 105 }, ComboBox, { 230, 179, 64, 100 }, items::altitudes, selected(1), disabled, defaultFont, "" },
    { ControlId { 106 }, Label, { 297, 181, 66, 17 }, "Altitude", {}, disabled, timesNewRoman11, "" },
    { ControlId { 107 }, Label, { 8, 222, 400, 25 }, "_________AIR-TO-SURFACE COMBAT________", {}, disabled, arialBlack12, "" },
    { ControlId { 108 }, Label, { 8, 243, 153, 17 }, "ATTACKER MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 109 }, Label, { 230, 243, 137, 17 }, "TARGET MODIFIERS", {}, disabled, arialBlack9, "" },
    { ControlId { 110 }, ComboBox, { 8, 263, 72, 100 }, items::weaponTypes, selected(0), disabled, defaultFont, "" },
    { ControlId { 111 }, ComboBox, { 8, 313, 41, 190 }, items::oneToTwelve, selected(0), disabled, defaultFont, "" },
    { ControlId { 112 }, Label, { 52, 315, 97, 17 }, "# of Bombs", {}, disabled, timesNewRoman11, "" },
    { ControlId { 113 }, ComboBox, { 8, 338, 64, 100 }, items::altitudes, selected(1), disabled, defaultFont, "" },
    { ControlId { 114 }, Label, { 75, 340, 97, 17 }, "Altitude", {}, disabled, timesNewRoman11, "" },
    { ControlId { 115 }, Label, { 83, 265, 97, 17 }, "Weapon Type", {}, disabled, timesNewRoman11, "" },
    { ControlId { 116 }, ComboBox, { 8, 362, 66, 100 }, items::qualities, selected(1), disabled, defaultFont, "" },
    { ControlId { 117 }, Label, { 77, 364, 97, 17 }, "Pilot Quality", {}, disabled, timesNewRoman11, "" },
    { ControlId { 118 }, CheckBox, { 230, 311, 91, 17 }, "Poor Weather?", unchecked, disabled, defaultFont, "" },
    { ControlId { 119 }, CheckBox, { 230, 329, 53, 17 }, "Night?", unchecked, disabled, defaultFont, "" },
    { ControlId { 120 }, CheckBox, { 230, 349, 110, 17 }, "Kamikaze Attack?", unchecked, disabled, defaultFont, "" },
    { ControlId { 121 }, Picture, { 160, 400, 253, 63 }, {}, images::aircraft0, enabled, defaultFont, "" },
    { ControlId { 122 }, PushButton, { 474, 10, 145, 25 }, "Gunnery/Torpedo Combat", {}, enabled, defaultFont, "Click for Gun/Torpedo Combat Window" },
    { ControlId { 123 }, PushButton, { 474, 34, 145, 25 }, "Miscel Combat", {}, enabled, defaultFont, "Click for Miscel Combat Window" },
    { ControlId { 124 }, OptionButton, { 482, 66, 129, 17 }, "Air-To-Air Combat?", checked, enabled, defaultFont, "" },
    { ControlId { 125 }, OptionButton, { 482, 82, 129, 17 }, "Anti-Aircraft Combat?", unchecked, enabled, defaultFont, "" },
    { ControlId { 126 }, OptionButton, { 482, 98, 135, 17 }, "Air-To-Surface Combat?", unchecked, enabled, defaultFont, "" },
    { ControlId { 127 }, PushButton, { 490, 118, 113, 25 }, "ROLL THE ATTACK!", {}, enabled, defaultFont, "Red die is attack roll, Blue die is defense roll" },
    { ControlId { 128 }, ComboBox, { 230, 94, 41, 150 }, items::customModifiers, selected(3), enabled, defaultFont, "" },
    { ControlId { 129 }, ComboBox, { 230, 203, 41, 150 }, items::customModifiers, selected(3), disabled, defaultFont, "" },
    { ControlId { 130 }, ComboBox, { 230, 370, 41, 150 }, items::customModifiers, selected(3), disabled, defaultFont, "" },
    { ControlId { 131 }, Label, { 275, 97, 170, 24 }, "Custom\\Optional Modifier", {}, enabled, arialBlack8, "" },
    { ControlId { 132 }, Label, { 275, 205, 170, 24 }, "Custom\\Optional Modifier", {}, disabled, arialBlack8, "" },
    { ControlId { 133 }, Label, { 275, 372, 170, 24 }, "Custom\\Optional Modifier", {}, disabled, arialBlack8, "" },
    { ControlId { 134 }, Label, { 502, 197, 50, 17 }, "# HITS:", {}, disabled, timesNewRoman11, "" },
    { ControlId { 135 }, ResultField, { 560, 193, 20, 24 }, {}, text("0"), disabled, arialBlack12, "" },
    { ControlId { 136 }, Label, { 509, 225, 81, 25 }, "DAMAGE", {}, enabled, arialBlack12, "" },
    { ControlId { 137 }, Label, { 519, 249, 65, 25 }, "LEVEL", {}, enabled, arialBlack12, "" },
    { ControlId { 138 }, ResultField, { 526, 273, 41, 62 }, {}, text("0"), enabled, arialBlack36, "" },
    { ControlId { 139 }, Picture, { 500, 145, 50, 50 }, {}, images::red0, enabled, defaultFont, "" },
    { ControlId { 140 }, Picture, { 555, 145, 50, 50 }, {}, images::blue0, enabled, defaultFont, "" },
    { ControlId { 141 }, ComboBox, { 8, 288, 41, 150 }, items::zeroToNine, selected(0), disabled, defaultFont, "" },
    { ControlId { 142 }, Label, { 52, 290, 133, 17 }, "Weapon Damage", {}, disabled, timesNewRoman11, "" },
    { ControlId { 143 }, ComboBox, { 230, 288, 41, 150 }, items::zeroToSix, selected(0), disabled, defaultFont, "" },
    { ControlId { 144 }, Label, { 275, 290, 40, 17 }, "Speed", {}, disabled, timesNewRoman11, "" },
    { ControlId { 145 }, ComboBox, { 230, 263, 41, 150 }, items::zeroToTen, selected(0), disabled, defaultFont, "" },
    { ControlId { 146 }, Label, { 275, 265, 50, 17 }, "Defense", {}, disabled, timesNewRoman11, "" },
    { ControlId { 147 }, ComboBox, { 330, 263, 41, 150 }, items::zeroToFour, selected(0), disabled, defaultFont, "" },
    { ControlId { 148 }, Label, { 375, 265, 133, 17 }, "Size", {}, disabled, timesNewRoman11, "" },
    { ControlId { 149 }, ComboBox, { 330, 288, 41, 150 }, items::zeroToFive, selected(0), disabled, defaultFont, "" },
    { ControlId { 150 }, Label, { 375, 290, 133, 17 }, "Armor", {}, disabled, timesNewRoman11, "" },
} };
// clang-format on

static_assert(idsAscend(rows));
// Runs at compile time, so a row that fails it stops the build. Each combo box pairs an item list
// with a start position: the custom modifiers start at selected(3), the qualities and altitudes at
// selected(1), and the other lists at selected(0). Someone who shortens or reorders a list has to
// look at these positions too, since a position says nothing about which text it was meant to
// pick.
static_assert(initialValuesFit(rows));
static_assert(
    groupsAreDisjointParts(rows, { air::airToAirGroup, air::antiAircraftGroup, air::airToSurfaceGroup }));
// The window starts in air-to-air mode.
static_assert(startsWithOnlyTheseDisabled(rows, { air::antiAircraftGroup, air::airToSurfaceGroup }));
// The twelve controls outside the groups: the target picture, navigation, options, roll and results.
static_assert(
    rows.size() - air::airToAirGroup.size() - air::antiAircraftGroup.size() - air::airToSurfaceGroup.size()
    == 12);

// Which caption names each input and result field, and the band and side of the window it sits in.
constexpr std::string_view airToAirAttacker = "Air-to-air combat, attacker modifiers";
// Used for boxes 85, 89 and 128. The group text is what tells equal captions apart: boxes 87 and
// 89 are both labelled "Pilot Quality", and only "attacker modifiers" against "target modifiers"
// says whose pilot is meant. Giving box 89 the attacker text would leave two inputs with the same
// caption and the same group.
constexpr std::string_view airToAirTarget = "Air-to-air combat, target modifiers";
// Used for 94, 98 and the check boxes 100 to 102, which sit in the left half of the middle band.
// "Poor Weather?" and "Night?" occur in all three bands, and "Radar?" in this one and the
// air-to-air band, so the kind of combat has to be part of the text as well as the side.
constexpr std::string_view antiAircraftAttacker = "Anti-aircraft combat, attacker modifiers";
// Used for 103, 105 and 129, which share the left edge x = 230 in the middle band. The caption
// "Defense Rating" also names box 85 in the air-to-air band, and "Altitude" also names box 113 on
// the attacker's side of the air-to-surface band, so neither caption is enough by itself.
constexpr std::string_view antiAircraftTarget = "Anti-aircraft combat, target modifiers";
// Used for 110, 111, 113, 116 and 141. Ids don't follow the screen here: "Weapon Damage" is box
// 141, near the end of the table, yet at y = 288 it sits between the weapon type at 263 and the
// number of bombs at 313. Go by the rectangles, not by the ids, when deciding which group a
// control belongs to.
constexpr std::string_view airToSurfaceAttacker = "Air-to-surface combat, attacker modifiers";
// Used for 118 to 120, 130, 143, 145, 147 and 149. In this band "Poor Weather?" and "Night?" stand
// on the target side at x = 230, while the other two bands have them on the attacker side at x = 8
// and 108, so copying a group from another band's check boxes would name the wrong side. The four
// ship-like ratings fill two columns, at x = 230 and x = 330.
constexpr std::string_view airToSurfaceTarget = "Air-to-surface combat, target modifiers";
// Used for the option buttons 124 to 126. Button 124 starts checked, which agrees with the
// air-to-air group being the one enabled at the start. Starting in another mode means changing
// three things together: the checked button, the enabled flags of the two groups concerned, and
// the assertion on which groups start disabled.
constexpr std::string_view kindOfCombat = "Kind of combat";
// Used for the two result fields, 135 and 138, which both start with the text "0". Field 138 takes
// two labels because its caption is split over two lines on the window: 136 holds "DAMAGE" and 137
// holds "LEVEL", read in that order. Field 135 and its label 134 start disabled, while the damage
// level and its labels start enabled.
constexpr std::string_view result = "Result of the roll";

// Combo box 111 is named "# of Bombs" here; the weapon type rule renames it with its label.
// clang-format off
constexpr std::array names {
    labelledBy(81, 84, airToAirAttacker),          // "Attacker ATA Rating"
    labelledBy(85, 86, airToAirTarget),            // "Defense Rating"
    labelledBy(87, 88, airToAirAttacker),          // "Pilot Quality"
    labelledBy(89, 90, airToAirTarget),            // "Pilot Quality"
    ownCaption(91, airToAirAttacker),              // "Poor Weather?"
    ownCaption(92, airToAirAttacker),              // "Night?"
    ownCaption(93, airToAirAttacker),              // "Radar?"
    labelledBy(94, 97, antiAircraftAttacker),      // "AA Battery Rating"
    labelledBy(98, 99, antiAircraftAttacker),      // "Battery Type"
    ownCaption(100, antiAircraftAttacker),         // "Poor Weather?"
    ownCaption(101, antiAircraftAttacker),         // "Night?"
    ownCaption(102, antiAircraftAttacker),         // "Radar?"
    labelledBy(103, 104, antiAircraftTarget),      // "Defense Rating"
    labelledBy(105, 106, antiAircraftTarget),      // "Altitude"
    labelledBy(110, 115, airToSurfaceAttacker),    // "Weapon Type"
    labelledBy(111, 112, airToSurfaceAttacker),    // "# of Bombs"
    labelledBy(113, 114, airToSurfaceAttacker),    // "Altitude"
    labelledBy(116, 117, airToSurfaceAttacker),    // "Pilot Quality"
    ownCaption(118, airToSurfaceTarget),           // "Poor Weather?"
    ownCaption(119, airToSurfaceTarget),           // "Night?"
    ownCaption(120, airToSurfaceTarget),           // "Kamikaze Attack?"
    ownCaption(124, kindOfCombat),                 // "Air-To-Air Combat?"
    ownCaption(125, kindOfCombat),                 // "Anti-Aircraft Combat?"
    ownCaption(126, kindOfCombat),                 // "Air-To-Surface Combat?"
    labelledBy(128, 131, airToAirTarget),          // "Custom\Optional Modifier"
    labelledBy(129, 132, antiAircraftTarget),      // "Custom\Optional Modifier"
    labelledBy(130, 133, airToSurfaceTarget),      // "Custom\Optional Modifier"
    labelledBy(135, 134, result),                  // "# HITS:"
    labelledBy(138, 136, 137, result),             // "DAMAGE LEVEL"
    labelledBy(141, 142, airToSurfaceAttacker),    // "Weapon Damage"
    labelledBy(143, 144, airToSurfaceTarget),      // "Speed"
    labelledBy(145, 146, airToSurfaceTarget),      // "Defense"
    labelledBy(147, 148, airToSurfaceTarget),      // "Size"
    labelledBy(149, 150, airToSurfaceTarget),      // "Armor"
};
// clang-format on

static_assert(everyInputIsNamed(rows, names));
// Ties the names to the geometry at compile time, so move a control and its label together. Most
// labels stand just right of their control: box 81 ends at x = 8 + 41 = 49 and label 84 starts at
// 52. The result fields differ: label 134 ends at 552, left of field 135 at 560, and labels 136
// and 137 are stacked above field 138, at y = 225 and 249 against 273.
static_assert(labelsSitByTheirControls(rows, names));

} // namespace

// The span points at the constexpr table, which lives as long as the program, so a caller may keep
// it and nothing is copied. The 72 ids run from 79 to 150 without a gap, so id n stands at index n
// - 79; id 111, for example, is at index 32. The enabled flags and values in the rows are starting
// ones only, and the table itself can't be changed.
std::span<const ControlRow> airCombatLayout() { return rows; }

// This table doesn't run parallel to the rows: it has 34 entries against 72, because labels,
// pictures and push buttons have none. Match the two by control id, not by index: the first row is
// label 79, while the first name belongs to box 81. The array takes its size from the entries
// listed, so adding a name needs no count changed. Like the rows, it lives as long as the program.
std::span<const ControlName> airCombatNames() { return names; }

} // namespace keldra
