// SPDX-License-Identifier: MIT
#include "app/WindowOdds.h"

#include "odds/PercentText.h"
#include "odds/Rule.h"
#include "windows/AirCombatWindow.h"
#include "windows/ItemLists.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace keldra {

namespace {

// Turns a window's present settings into the inputs of one combat rule, and the odds for such
// inputs into the texts and bars of the odds panel. windowRuleInputs picks the reader by window
// and mode; those inputs then go to oddsFigures together with their odds table and, after a roll,
// its result. Inputs and table have to belong together, because the hits legend and the highest
// count come from the inputs while the chances come from the table. Nothing is kept between calls.
constexpr std::string_view figuresLegend = "Chance of each damage level as set now; 0 is no damage";

// Integer arithmetic, so that exactly one half always rounds up.
int roundedTenths(const Fraction& fraction)
{
    // Adds half a unit before the truncating division, with both sides doubled to stay in
    // integers: 1/16 is 62.5 tenths of a percent, and (2000 + 16) / 32 gives 63.
    return static_cast<int>(
        (fraction.numerator() * 2000 + fraction.denominator()) / (2 * fraction.denominator()));
}

// The bar's length: a possible result keeps at least a sliver, an uncertain one a gap.
int barTenths(const Fraction& fraction)
{
    if (fraction.numerator() == 0)
        return 0;
    if (fraction.numerator() == fraction.denominator())
        return 1000;
    // Only chances strictly between 0 and 1 get here. 1/7776 rounds to 0 and is lifted to 1;
    // 7775/7776 rounds to 1000 and is held at 999.
    return std::clamp(roundedTenths(fraction), 1, 999);
}

OddsBar bar(std::string name, const Fraction& chance, bool rolled)
{
    return { std::move(name), percentText(chance), spokenPercentText(chance), barTenths(chance), rolled };
}

OddsLine line(const std::string& name, const Fraction& chance, bool rolled)
{
    return { name + ": " + percentText(chance), name + ": " + spokenPercentText(chance), rolled };
}

OddsSection damageSection(const OddsTable& odds, std::optional<int> rolledLevel)
{
    OddsSection section { "Damage level", "", {}, {} };
    Fraction anyDamage;
    for (std::size_t level = 0; level < odds.levels.size(); ++level) {
        // An empty rolledLevel equals no number, so without a roll no bar is marked.
        section.bars.push_back(bar("Damage level " + std::to_string(level), odds.levels[level],
            rolledLevel == static_cast<int>(level)));
        // Level 0 is no damage and stays out of the sum. Adding the fractions rather than the
        // rounded percentages keeps rounding errors from piling up.
        if (level > 0)
            anyDamage = anyDamage + odds.levels[level];
    }
    section.lines.push_back(line("Any damage", anyDamage, false));
    return section;
}

// What a rule's hits count and how many there can be at most with its inputs.
struct HitsCount {
    std::string legend;
    int most = 0;
};

// By AirToSurfaceInputs::weaponType: "Bombs", "Rockets", "Hvy Guns".
constexpr std::array<std::string_view, 3> strikeHitNames { "Bombs that hit, of ",
    "Rocket attacks that hit, of ", "Gun attacks that hit, of " };

// Empty for a rule that counts no hits, which makes oddsFigures leave the hits section out.
std::optional<HitsCount> hitsCount(const RuleInputs& inputs)
{
    switch (ruleOf(inputs)) {
    case Rule::Torpedo: {
        const auto& torpedo = std::get<TorpedoInputs>(inputs);
        return HitsCount { "Torpedoes that hit, of " + std::to_string(torpedo.torpedoesFired) + " fired",
            mostTorpedoHits(torpedo) };
    }
    case Rule::AirToSurface: {
        const auto& strike = std::get<AirToSurfaceInputs>(inputs);
        // The weapon type is used as an index into strikeHitNames, so it must be 0, 1 or 2.
        assert(strike.weaponType >= 0 && strike.weaponType < static_cast<int>(strikeHitNames.size()));
        const int most = mostAirToSurfaceHits(strike);
        std::string legend = std::string(strikeHitNames[static_cast<std::size_t>(strike.weaponType)])
            + std::to_string(strike.bombsOrAttacks) + (strike.weaponType == items::bombs ? " dropped" : "");
        // Many bombs still score no more than the rule's ladder gives.
        if (most < strike.bombsOrAttacks)
            legend += " (" + std::to_string(most) + " at most)";
        return HitsCount { std::move(legend), most };
    }
    case Rule::Gunnery:
    case Rule::AirToAir:
    case Rule::AntiAircraft:
    case Rule::AntiSubmarine:
        return std::nullopt;
    }
    return std::nullopt;
}

// Every count from 0 to the most the inputs allow, also those no roll can give.
OddsSection hitsSection(
    const std::vector<Fraction>& hits, const HitsCount& count, std::optional<int> rolledHits)
{
    // The table may be shorter than the range shown, but not longer. With 3 entries and a most of
    // 4, the bars for 3 and 4 hits get a zero chance.
    assert(hits.size() <= static_cast<std::size_t>(count.most) + 1);
    OddsSection section { "Hits", count.legend, {}, {} };
    for (int hit = 0; hit <= count.most; ++hit) {
        const auto index = static_cast<std::size_t>(hit);
        section.bars.push_back(bar("Hits " + std::to_string(hit),
            index < hits.size() ? hits[index] : Fraction(), rolledHits == hit));
    }
    return section;
}

OddsSection detectionSection(const DetectionOdds& detection, std::optional<Detection> rolled)
{
    return { "Detection", "", {},
        { line("Submarine detected", detection.detected, rolled == Detection::Detected),
            line("Submarine not detected", detection.notDetected, rolled == Detection::NotDetected) } };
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
    // Reached only when the window or its mode matches no case above, so that every path returns
    // inputs.
    return readGunneryInputs(toolkit);
}

RolledResult rolledResult(const CombatOutcome& outcome)
{
    return { outcome.level, outcome.hits, outcome.detected };
}

OddsFigures oddsFigures(WindowId window, const RuleInputs& inputs, const OddsTable& odds,
    const std::optional<RolledResult>& rolled)
{
    OddsFigures figures { std::string(ruleTitle(ruleOf(inputs))), std::string(figuresLegend), {} };
    // The level is wrapped in an optional because a plain int and nullopt share no type for the
    // conditional.
    figures.sections.push_back(damageSection(odds, rolled ? std::optional(rolled->level) : std::nullopt));
    if (const std::optional<HitsCount> count = hitsCount(inputs); count && odds.hits)
        figures.sections.push_back(hitsSection(*odds.hits, *count, rolled ? rolled->hits : std::nullopt));
    if (odds.detection)
        figures.sections.push_back(
            detectionSection(*odds.detection, rolled ? rolled->detected : std::nullopt));
    // Depends on the window, not on the rule, so the note follows whatever sections the rule gave.
    if (window == WindowId::Misc) {
        const std::string note = "Combines damage already known: no dice, so no odds.";
        figures.sections.push_back({ "Multiple attacks", "", {}, { { note, note, false } } });
    }
    return figures;
}

} // namespace keldra
