// SPDX-License-Identifier: MIT
#include "cli/Resolution.h"

#include "assets/AssetCatalogue.h"
#include "rolllog/ResolutionJson.h"

#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace keldra::cli {

namespace {

// A file name without its extension, or the number when the catalogue has no file for it.
std::string assetName(std::string_view fileName, int id)
{
    // Searches from the end, so only the last extension goes: "a.b.wav" becomes "a.b".
    const std::size_t dot = fileName.rfind('.');
    // A name without a dot also falls back to the number, so the text never shows a file name
    // whose extension could not be told.
    if (fileName.empty() || dot == std::string_view::npos)
        return std::to_string(id);
    return std::string(fileName.substr(0, dot));
}

std::string soundName(SoundId sound) { return assetName(AssetCatalogue::soundFileName(sound), toInt(sound)); }

std::string pictureName(ImageId picture)
{
    return assetName(AssetCatalogue::pictureFileName(picture), toInt(picture));
}

std::string_view yesNo(Detection detection)
{
    switch (detection) {
    case Detection::Detected:
        return "yes";
    case Detection::NotDetected:
        return "no";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator is not handled.
    return {};
}

// The visitor for the steps of an outcome, with one overload for each kind of step. std::visit
// needs a match for every alternative, so a new kind of step does not compile until it has its
// text here.
struct StepText {
    std::string operator()(const Cue& cue) const
    {
        return "sound " + soundName(cue.sound) + ", pause " + std::to_string(cue.pauseMs) + " ms";
    }
    std::string operator()(const ShowHits& step) const { return "show hits " + std::to_string(step.hits); }
    std::string operator()(const ShowLevel& step) const { return "show level " + std::to_string(step.level); }
    std::string operator()(const ShowTarget& step) const
    {
        return "show target " + pictureName(step.picture);
    }
    std::string operator()(const ShowDetection& step) const
    {
        return "show detection " + std::string(yesNo(step.detection));
    }
};

} // namespace

Resolution resolveWithDice(const RuleInputs& inputs, const AttackRoll& roll, RandomSource& source)
{
    // Stands between the rule and the source: each draw is passed on and recorded, so the report
    // can show what the rule drew whether the source is random or scripted.
    DrawLog log(source);
    Resolution resolution;
    resolution.rule = ruleOf(inputs);
    resolution.roll = roll;
    // Worked out from the inputs and the dice alone; it gets no source, so it adds nothing to the
    // log.
    resolution.total = firstTotal(inputs, roll);
    // Fills the trace through the pointer while it returns the outcome.
    resolution.outcome = resolveRule(inputs, roll, log, &resolution.trace);
    // Must come after resolveRule, since the log is empty until the rule has drawn. The log ends
    // with this function, so its draws are copied out.
    resolution.draws = log.draws();
    return resolution;
}

std::string resolutionText(const Resolution& resolution, Explanation explanation)
{
    const AttackRoll& roll = resolution.roll;
    const CombatOutcome& outcome = resolution.outcome;
    std::ostringstream text;
    // Figures as scripts read them, whatever locale a caller may have made the global one.
    text.imbue(std::locale::classic());
    text << "rule: " << ruleName(resolution.rule) << '\n';
    text << "dice: " << roll.attackDie << ',' << roll.defenseDie;
    // Read from two dice, the roll has no damage dice (they stay 0) to show.
    if (roll.damageAttackDie != 0)
        text << ',' << roll.damageAttackDie << ',' << roll.damageDefenseDie;
    text << '\n';
    text << "total: " << resolution.total << '\n';
    text << "level: " << outcome.level << '\n';
    // A result the rule doesn't have gets no line at all, here and for detection, so a reader must
    // not count on a fixed number of lines.
    if (outcome.hits)
        text << "hits: " << *outcome.hits << '\n';
    if (outcome.detected)
        text << "detected: " << yesNo(*outcome.detected) << '\n';
    text << "steps:\n";
    for (const OutcomeStep& step : outcome.steps)
        text << "  " << std::visit(StepText {}, step) << '\n';
    text << "draws used: " << resolution.draws.size();
    // Opens the parenthesis before the first draw and becomes a comma after it. Draws of 1 from
    // uniform(5) and 3 from uniform(3) print as "draws used: 2 (chanceDie 2, missPick 4)".
    std::string_view separator = " (";
    for (const LoggedDraw& draw : resolution.draws) {
        text << separator << drawName(draw.bound) << ' ' << draw.face();
        separator = ", ";
    }
    // Closes the parenthesis only if the loop opened one; without draws the line is just "draws
    // used: 0".
    text << (resolution.draws.empty() ? "" : ")") << '\n';
    if (explanation == Explanation::Given) {
        text << "explanation:\n";
        for (const std::string& line : traceLines(resolution.trace))
            text << "  " << line << '\n';
    }
    return text.str();
}

std::string resolutionJson(const Resolution& resolution, Explanation explanation)
{
    // The qualifier picks the function of the outer namespace, not the one being defined here. It
    // is given the number of draws, not their values, so the values appear only in the text form.
    nlohmann::ordered_json json = keldra::resolutionJson(
        resolution.rule, resolution.total, resolution.outcome, resolution.draws.size());
    // Without the explanation the key is absent, not null.
    if (explanation == Explanation::Given)
        json["explanation"] = explanationJson(std::span(resolution.trace.begin(), resolution.trace.end()));
    return json.dump(2) + '\n';
}

} // namespace keldra::cli
