// SPDX-License-Identifier: MIT
#include "rolllog/ResolutionJson.h"

namespace keldra {

namespace {

using Json = nlohmann::ordered_json;

// Values other than Detected become false, so the JSON holds a plain boolean. The outcome's own
// field and the show_detection step both go through here and so agree.
bool isDetected(Detection detection) { return detection == Detection::Detected; }

// std::visit picks the overload by the step's type, so a step type with no overload here fails to
// compile.
struct StepJson {
    Json operator()(const Cue& cue) const
    {
        return { { "cue", toInt(cue.sound) }, { "pause", cue.pauseMs } };
    }
    Json operator()(const ShowHits& step) const { return { { "show_hits", step.hits } }; }
    Json operator()(const ShowLevel& step) const { return { { "show_level", step.level } }; }
    Json operator()(const ShowTarget& step) const { return { { "show_target", toInt(step.picture) } }; }
    Json operator()(const ShowDetection& step) const
    {
        return { { "show_detection", isDetected(step.detection) } };
    }
};

} // namespace

nlohmann::ordered_json resolutionJson(
    Rule rule, int total, const CombatOutcome& outcome, std::size_t drawsUsed)
{
    // ordered_json keeps keys in the order they are first assigned, so moving these lines changes
    // the output.
    Json json;
    json["rule"] = ruleName(rule);
    json["total"] = total;
    json["level"] = outcome.level;
    // Null keeps "no hits recorded" apart from a count of 0, and the key is present either way.
    json["hits"] = outcome.hits ? Json(*outcome.hits) : Json(nullptr);
    json["detected"] = outcome.detected ? Json(isDetected(*outcome.detected)) : Json(nullptr);
    // Without this an outcome with no steps would have no "steps" key instead of an empty list.
    json["steps"] = Json::array();
    for (const OutcomeStep& step : outcome.steps)
        json["steps"].push_back(std::visit(StepJson {}, step));
    json["draws_used"] = drawsUsed;
    return json;
}

nlohmann::ordered_json explanationJson(std::span<const TraceTerm> terms)
{
    // A default Json is null; this makes an empty trace come out as [].
    Json json = Json::array();
    for (const TraceTerm& term : terms)
        json.push_back(
            { { "kind", termKindName(term.kind) }, { "name", term.name }, { "value", term.value } });
    return json;
}

} // namespace keldra
