// SPDX-License-Identifier: MIT
#include "app/WindowOdds.h"

#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <cstddef>
#include <cstdint>

namespace keldra {

namespace {

std::string_view ruleTitle(Rule rule)
{
    switch (rule) {
    case Rule::Gunnery:
        return "Gunnery combat";
    case Rule::Torpedo:
        return "Torpedo combat";
    case Rule::AirToAir:
        return "Air-to-air combat";
    case Rule::AntiAircraft:
        return "Anti-aircraft combat";
    case Rule::AirToSurface:
        return "Air-to-surface combat";
    case Rule::AntiSubmarine:
        return "Anti-submarine combat";
    }
    return {};
}

// Integer arithmetic, so that exactly one half always rounds up.
int tenthsOfPercent(const Fraction& fraction)
{
    return static_cast<int>(
        (fraction.numerator() * 2000 + fraction.denominator()) / (2 * fraction.denominator()));
}

OddsBar bar(std::string name, const Fraction& chance, bool rolled)
{
    return { std::move(name), percentText(chance), tenthsOfPercent(chance), rolled };
}

OddsSection damageSection(const OddsTable& odds, std::optional<int> rolledLevel)
{
    OddsSection section { "Damage level", {}, {} };
    Fraction anyDamage;
    for (std::size_t level = 0; level < odds.levels.size(); ++level) {
        section.bars.push_back(bar("Damage level " + std::to_string(level), odds.levels[level],
            rolledLevel == static_cast<int>(level)));
        if (level > 0)
            anyDamage = anyDamage + odds.levels[level];
    }
    section.lines.push_back("Any damage: " + percentText(anyDamage));
    return section;
}

OddsSection hitsSection(const std::vector<Fraction>& hits)
{
    OddsSection section { "Hits", {}, {} };
    for (std::size_t count = 0; count < hits.size(); ++count)
        section.bars.push_back(bar("Hits " + std::to_string(count), hits[count], false));
    return section;
}

} // namespace

RuleInputs windowRuleInputs(const UiToolkit& toolkit, WindowId window)
{
    switch (window) {
    case WindowId::Surface:
        switch (selectedSurfaceCombatMode(toolkit)) {
        case SurfaceCombatMode::Gunnery:
            return readGunneryInputs(toolkit);
        case SurfaceCombatMode::Torpedo:
            return readTorpedoInputs(toolkit);
        }
        break;
    case WindowId::Air:
        switch (selectedAirCombatMode(toolkit)) {
        case AirCombatMode::AirToAir:
            return readAirToAirInputs(toolkit);
        case AirCombatMode::AntiAircraft:
            return readAntiAircraftInputs(toolkit);
        case AirCombatMode::AirToSurface:
            return readAirToSurfaceInputs(toolkit);
        }
        break;
    case WindowId::Misc:
        return readAntiSubmarineInputs(toolkit);
    }
    return readGunneryInputs(toolkit);
}

OddsFigures oddsFigures(WindowId window, Rule rule, const OddsTable& odds, std::optional<int> rolledLevel)
{
    OddsFigures figures { std::string(ruleTitle(rule)), {} };
    figures.sections.push_back(damageSection(odds, rolledLevel));
    if (odds.hits)
        figures.sections.push_back(hitsSection(*odds.hits));
    if (odds.detection)
        figures.sections.push_back(
            { "Detection", {}, { "Submarine detected: " + percentText(odds.detection->detected) } });
    if (window == WindowId::Misc)
        figures.sections.push_back(
            { "Multiple attacks", {}, { "Combines damage already known: no dice, so no odds." } });
    return figures;
}

std::string percentText(const Fraction& fraction)
{
    const int tenths = tenthsOfPercent(fraction);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

} // namespace keldra
