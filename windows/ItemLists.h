// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace keldra::items {

// Item lists that several combo boxes share. Each list's order is part of its meaning: the rules
// read the selected index, never the text.

inline constexpr std::array<std::string_view, 21> numberTexts { "0", "1", "2", "3", "4", "5", "6", "7", "8",
    "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20" };

// The items "first" to "last" of the plain number lists.
constexpr std::span<const std::string_view> numbers(int first, int last)
{
    return std::span(numberTexts)
        .subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

inline constexpr std::span<const std::string_view> zeroToTwo = numbers(0, 2);
inline constexpr std::span<const std::string_view> zeroToThree = numbers(0, 3);
inline constexpr std::span<const std::string_view> zeroToFour = numbers(0, 4);
inline constexpr std::span<const std::string_view> zeroToFive = numbers(0, 5);
inline constexpr std::span<const std::string_view> zeroToSix = numbers(0, 6);
inline constexpr std::span<const std::string_view> zeroToSeven = numbers(0, 7);
inline constexpr std::span<const std::string_view> zeroToNine = numbers(0, 9);
inline constexpr std::span<const std::string_view> zeroToTen = numbers(0, 10);
inline constexpr std::span<const std::string_view> zeroToTwenty = numbers(0, 20);
inline constexpr std::span<const std::string_view> oneToSix = numbers(1, 6);
inline constexpr std::span<const std::string_view> oneToTwelve = numbers(1, 12);

// "Custom\Optional Modifier": index 3 is no modifier.
inline constexpr std::array<std::string_view, 7> customModifiers { "-3", "-2", "-1", "0", "+1", "+2", "+3" };
inline constexpr int noModifier = 3;

// Crew quality of ships and pilot quality of aircraft alike.
inline constexpr std::array<std::string_view, 3> qualities { "Poor", "Average", "Crack" };
inline constexpr int averageQuality = 1;

inline constexpr std::array<std::string_view, 4> unitClasses { "BB/BC/HB", "CA/MN/MB", "CL/QS/MC/PO",
    "DD/MG/LG/LA" };

inline constexpr std::array<std::string_view, 2> batteryTypes { "Area", "Light" };
inline constexpr int lightBattery = 1;

inline constexpr std::array<std::string_view, 3> altitudes { "Low", "Medium", "High" };
inline constexpr int lowAltitude = 0;
inline constexpr int mediumAltitude = 1;
inline constexpr int highAltitude = 2;

inline constexpr std::array<std::string_view, 3> weaponTypes { "Bombs", "Rockets", "Hvy Guns" };
inline constexpr int bombs = 0;

// The handlers pick by these indexes; keep them tied to the texts they stand for.
static_assert(customModifiers[noModifier] == "0");
static_assert(qualities[averageQuality] == "Average");
static_assert(batteryTypes[lightBattery] == "Light");
static_assert(altitudes[lowAltitude] == "Low" && altitudes[mediumAltitude] == "Medium");
static_assert(altitudes[highAltitude] == "High");
static_assert(weaponTypes[bombs] == "Bombs");

} // namespace keldra::items
