// SPDX-License-Identifier: MIT
#include "windows/MiscCombatLayout.h"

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

// ControlIds 175 and 176 are not used.
// clang-format off
constexpr std::array<ControlRow, 35> rows { {
    { ControlId { 151 }, Label, { 8, 2, 380, 25 }, "_______ANTISUBMARINE COMBAT______", {}, enabled, arialBlack12, "" },
    { ControlId { 152 }, ComboBox, { 8, 47, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 153 }, Label, { 54, 49, 100, 17 }, "ASW Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 154 }, Label, { 8, 26, 153, 17 }, "ATTACKER MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 155 }, Label, { 212, 26, 137, 17 }, "TARGET MODIFIERS", {}, enabled, arialBlack9, "" },
    { ControlId { 156 }, ComboBox, { 210, 47, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 157 }, Label, { 255, 49, 120, 17 }, "Defense Rating", {}, enabled, timesNewRoman11, "" },
    { ControlId { 158 }, CheckBox, { 8, 70, 129, 17 }, "Poor Weather?", unchecked, enabled, defaultFont, "" },
    { ControlId { 159 }, CheckBox, { 8, 86, 65, 17 }, "Night?", unchecked, enabled, defaultFont, "" },
    { ControlId { 160 }, Label, { 8, 100, 380, 25 }, "_______MULTIPLE ATTACKS______", {}, enabled, arialBlack12, "" },
    { ControlId { 161 }, ComboBox, { 8, 125, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 162 }, ComboBox, { 8, 150, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 163 }, ComboBox, { 8, 175, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 164 }, ComboBox, { 8, 200, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 165 }, ComboBox, { 8, 225, 41, 190 }, items::zeroToTen, selected(0), enabled, defaultFont, "" },
    { ControlId { 166 }, Label, { 53, 127, 190, 17 }, "Primary Attack Damage", {}, enabled, timesNewRoman11, "" },
    { ControlId { 167 }, Label, { 53, 152, 190, 17 }, "Second Attack Damage", {}, enabled, timesNewRoman11, "" },
    { ControlId { 168 }, Label, { 53, 177, 180, 17 }, "Third Attack Damage", {}, enabled, timesNewRoman11, "" },
    { ControlId { 169 }, Label, { 53, 202, 190, 17 }, "Fourth Attack Damage", {}, enabled, timesNewRoman11, "" },
    { ControlId { 170 }, Label, { 53, 227, 180, 17 }, "Fifth Attack Damage", {}, enabled, timesNewRoman11, "" },
    { ControlId { 171 }, PushButton, { 490, 114, 113, 25 }, "ROLL ASW ATTACK!", {}, enabled, defaultFont, "Red die is attack roll, Blue die is defense roll" },
    { ControlId { 172 }, Picture, { 160, 400, 253, 63 }, {}, images::sub0, enabled, defaultFont, "" },
    { ControlId { 173 }, ComboBox, { 210, 71, 41, 150 }, items::customModifiers, selected(3), enabled, defaultFont, "" },
    { ControlId { 174 }, Label, { 255, 73, 170, 24 }, "Custom\\Optional Modifier", {}, enabled, arialBlack8, "" },
    { ControlId { 177 }, PushButton, { 474, 10, 145, 25 }, "Gunnery/Torpedo Combat", {}, enabled, defaultFont, "Click for Gun/Torpedo Combat Window" },
    { ControlId { 178 }, PushButton, { 474, 34, 145, 25 }, "ATA/AAA/ATS Combat", {}, enabled, defaultFont, "Click for ATA/AAA/ATS Combat Window" },
    { ControlId { 179 }, Picture, { 500, 145, 50, 50 }, {}, images::red0, enabled, defaultFont, "" },
    { ControlId { 180 }, Picture, { 555, 145, 50, 50 }, {}, images::blue0, enabled, defaultFont, "" },
    { ControlId { 181 }, Label, { 509, 225, 81, 25 }, "DAMAGE", {}, enabled, arialBlack12, "" },
    { ControlId { 182 }, Label, { 519, 249, 65, 25 }, "LEVEL", {}, enabled, arialBlack12, "" },
    { ControlId { 183 }, ResultField, { 526, 273, 41, 62 }, {}, text("0"), enabled, arialBlack36, "" },
    { ControlId { 184 }, Label, { 480, 200, 150, 25 }, "SUB NOT DETECTED", {}, disabled, arialBlack9, "" },
    { ControlId { 185 }, ResultField, { 245, 195, 48, 48 }, {}, text("0"), enabled, arialBlack24, "" },
    { ControlId { 186 }, Label, { 240, 170, 65, 23 }, "DAMAGE", {}, enabled, arialBlack9, "" },
    { ControlId { 187 }, Label, { 253, 150, 65, 23 }, "NET", {}, enabled, arialBlack9, "" },
} };
// clang-format on

static_assert(idsAscend(rows));
// Checked while compiling, since the table is constexpr: a false result stops the build and no
// window opens with it. The rows start their combo boxes at a position in a list, not at a shown
// text. So 152 starts at position 0 of items::zeroToTen, and 173 starts at position 3 of
// items::customModifiers. Shortening or reordering an item list can therefore change the meaning
// of a row here although the row itself is untouched.
static_assert(initialValuesFit(rows));
// No mode switch here: only the detection label starts disabled, greyed until a submarine is found.
static_assert(startsWithOnlyTheseDisabled(rows, { controlIds(184) }));

// Which caption names each input and result field, and the part of the window it sits in.
constexpr std::string_view antisubmarineAttacker = "Antisubmarine combat, attacker modifiers";
// Goes with 156 and 173, which share the left edge 210 below the TARGET MODIFIERS heading (label
// 155, left 212). The custom modifier follows its place in that column: its top of 71 puts it
// directly under the defense rating at 47.
constexpr std::string_view antisubmarineTarget = "Antisubmarine combat, target modifiers";
// Covers the five damage lists 161 to 165 and also the net damage field 185. That field belongs
// here and not with the result of the roll, because combineMultipleAttacks fills it from the five
// lists and no dice are involved.
constexpr std::string_view multipleAttacks = "Multiple attacks";
// Used by the damage level 183 alone. Its caption is split over two labels, 181 at top 225 and 182
// at top 249, so both ids are passed to labelledBy, upper one first, to read "DAMAGE LEVEL".
constexpr std::string_view result = "Result of the roll";

// clang-format off
constexpr std::array names {
    labelledBy(152, 153, antisubmarineAttacker),   // "ASW Rating"
    labelledBy(156, 157, antisubmarineTarget),     // "Defense Rating"
    ownCaption(158, antisubmarineAttacker),        // "Poor Weather?"
    ownCaption(159, antisubmarineAttacker),        // "Night?"
    labelledBy(161, 166, multipleAttacks),         // "Primary Attack Damage"
    labelledBy(162, 167, multipleAttacks),         // "Second Attack Damage"
    labelledBy(163, 168, multipleAttacks),         // "Third Attack Damage"
    labelledBy(164, 169, multipleAttacks),         // "Fourth Attack Damage"
    labelledBy(165, 170, multipleAttacks),         // "Fifth Attack Damage"
    labelledBy(173, 174, antisubmarineTarget),     // "Custom\Optional Modifier"
    labelledBy(183, 181, 182, result),             // "DAMAGE LEVEL"
    labelledBy(185, 187, 186, multipleAttacks),    // "NET DAMAGE"
};
// clang-format on

static_assert(everyInputIsNamed(rows, names));
// Ties the pairs above to the coordinates in the table, so a control and its label have to be
// moved together. For example, list 152 starts at 8 and is 41 wide, ending at 49, and its label
// 153 begins at 54. The order of two label ids follows their place on the window and not their
// numbers: for 185, label 187 "NET" at top 150 comes before 186 "DAMAGE" at top 170.
static_assert(labelsSitByTheirControls(rows, names));

} // namespace

// The span points straight at the constexpr array, which lives as long as the program, so a caller
// may keep it and nothing is copied. The header only forward-declares ControlRow, so code that
// looks inside the rows must include windows/ControlRow.h as well.
std::span<const ControlRow> miscCombatLayout() { return rows; }

// Holds 12 entries: eight combo boxes, two check boxes and two result fields. They refer to rows
// by ControlId and not by position, so adding a row in the middle of the table does not shift
// them. A new input needs an entry of its own, while buttons, pictures and labels have none.
std::span<const ControlName> miscCombatNames() { return names; }

} // namespace keldra
