// SPDX-License-Identifier: MIT
#include "roster/RosterJson.h"

#include "jsontext/CheckedJson.h"
#include "roster/NameText.h"
#include "roster/Roster.h"
#include "roster/RosterError.h"
#include "roster/RosterFile.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace keldra {

namespace {

using json = nlohmann::json;

constexpr std::string_view versionKey = "keldra-roster";
constexpr std::string_view unitsKey = "units";
constexpr int version = 1;

std::string shown(std::string_view text, std::size_t longest = 40) { return shownInMessage(text, longest); }

// Text is shown without its JSON quotes and anything else as JSON writes it, so the number 12
// reads 12 and a list reads as a list. Both are cut to the default length, since the value comes
// from the file and may be huge.
std::string shownValue(const json& value)
{
    return shown(value.is_string() ? value.get_ref<const std::string&>() : value.dump());
}

int lineAt(std::string_view text, std::size_t byte)
{
    const std::size_t end = std::min(byte, text.size());
    return 1
        + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The deepest a roster nests: the roster, its units, a unit, a rule's ratings.
constexpr std::size_t rosterDepth = 4;
// A unit holds fewer than 64 values (its name, kind, rules and every rating of its kind).
constexpr JsonLimits rosterJsonLimits { rosterDepth, maxRosterUnits * 64 + 16 };

// Parses the text as untrusted JSON, refusing a key given twice in one object, which the parser would
// silently let the later one win.
json parseJson(std::string_view text)
{
    // Syntax, size limits and repeated keys are all settled here, so the functions below can take
    // each key of an object as unique and look only at what the values mean.
    CheckedJson parsed = parseCheckedJson(text, rosterJsonLimits);
    if (!parsed.problem)
        return std::move(parsed.value);
    const JsonProblem& problem = *parsed.problem;
    switch (problem.kind) {
    case JsonProblem::Kind::NotJson:
        throw RosterError("not valid JSON: " + shown(problem.reason, 200), lineAt(text, problem.byte));
    case JsonProblem::Kind::NumberTooLarge:
        throw RosterError(problem.reason, lineAt(text, problem.byte));
    // These two have no line to give, so they leave the switch and are thrown below with the
    // reason alone.
    case JsonProblem::Kind::TooDeep:
    case JsonProblem::Kind::TooManyValues:
        break;
    case JsonProblem::Kind::RepeatedKey: {
        // No unit has been built yet, so the message can only count: a path into the list at
        // position 2 gives "unit 3: ". A key repeated outside the list gets no such prefix.
        const std::optional<std::size_t> unit = listPosition(problem.path, unitsKey);
        const std::string where = unit ? "unit " + std::to_string(*unit + 1) + ": " : "";
        throw RosterError(where + inQuotes(shown(problem.key)) + " is given twice");
    }
    }
    throw RosterError(problem.reason);
}

std::string ruleList(UnitKind kind)
{
    std::string list = "name, kind";
    // Casting the counter relies on the rules being numbered from 0 without gaps. A rule placed
    // after AntiSubmarine would be missing from the message until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Rule::AntiSubmarine); ++i) {
        const auto rule = static_cast<Rule>(i);
        if (kindTakesPartIn(kind, rule))
            list += ", " + std::string(ruleName(rule));
    }
    return list;
}

std::string ratingList(UnitKind kind, Rule rule)
{
    std::string list;
    // A kind may stand on both sides of a rule, so the ratings of each matching side are joined
    // into one list.
    for (const Side side : { Side::Attacker, Side::Target }) {
        if (sideKind(rule, side) != kind)
            continue;
        for (const RatingId id : sideRatingIds(rule, side)) {
            if (!list.empty())
                list += ", ";
            list += ratingEntry(id).name;
        }
    }
    return list;
}

// Absence and a wrong type get different messages, each opening with the caller's label. Empty
// text passes here; what a name or kind may be is for unitFrom to check.
std::string textField(const json& unit, std::string_view key, const std::string& label)
{
    const auto found = unit.find(key);
    if (found == unit.end())
        throw RosterError(label + ": " + inQuotes(key) + " is missing");
    if (!found->is_string())
        throw RosterError(label + ": " + inQuotes(key) + " is not text");
    return found->get<std::string>();
}

// The rating's value, or nothing if its control doesn't offer it: a JSON number for a list of
// numbers or a check box, a name for a list of names.
std::optional<int> ratingValue(RatingId id, const json& value)
{
    switch (ratingEntry(id).values().form) {
    case InputForm::Number:
    case InputForm::Tick: {
        // The number is held in 64 bits until its range is known. Narrowed at once, 4294967304
        // would become 8 and could pass for an offered value. An unsigned number beyond INT64_MAX
        // is clamped first, so that the cast can't turn it negative; the range test then refuses
        // it.
        std::int64_t number = 0;
        // The library counts unsigned numbers as integers too, so they must be tested first. A
        // number with a fraction part, even 8.0, is neither, and so is true, which a check box
        // therefore doesn't accept.
        if (value.is_number_unsigned())
            number
                = static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX));
        else if (value.is_number_integer())
            number = value.get<std::int64_t>();
        else
            return std::nullopt;
        // The range is tested before isOffered, so the cast in its argument never loses bits.
        if (number < INT32_MIN || number > INT32_MAX || !isOffered(id, static_cast<int>(number)))
            return std::nullopt;
        return static_cast<int>(number);
    }
    case InputForm::Choice:
        if (!value.is_string())
            return std::nullopt;
        return parseValue(id, value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

Unit unitFrom(const json& entry, std::size_t position)
{
    // Until the name has passed nameProblem, messages call the unit by its place, counted from 1.
    // After that the label changes to the name, which is easier to find in the file.
    std::string label = "unit " + std::to_string(position + 1);
    if (!entry.is_object())
        throw RosterError(label + ": not a JSON object");
    Unit unit;
    unit.name = textField(entry, "name", label);
    if (const auto problem = nameProblem(unit.name))
        throw RosterError(label + ": " + *problem);
    label = "unit " + inQuotes(unit.name);
    // The kind is looked up by key before the other keys are walked, because it decides which
    // rules and ratings are valid. Its place in the object therefore doesn't matter.
    const std::string kind = textField(entry, "kind", label);
    const std::optional<UnitKind> found = findKind(kind);
    if (!found)
        throw RosterError(label + ": unknown kind " + inQuotes(shown(kind)) + "; valid: " + kindNameList());
    unit.kind = *found;

    for (const auto& [key, ratings] : entry.items()) {
        if (key == "name" || key == "kind")
            continue;
        const std::optional<Rule> rule = findRule(key);
        // A real rule that this kind takes no part in is refused just like a misspelt one, and the
        // message lists what the kind does accept.
        if (!rule || !kindTakesPartIn(unit.kind, *rule)) {
            throw RosterError(label + ": unknown key " + inQuotes(shown(key)) + " for kind "
                + std::string(kindName(unit.kind)) + "; valid: " + ruleList(unit.kind));
        }
        if (!ratings.is_object())
            throw RosterError(label + ": " + inQuotes(key) + " is not a JSON object of ratings");
        for (const auto& [name, value] : ratings.items()) {
            const std::optional<RatingId> id = findRating(*rule, name);
            // The rating must belong to the rule and be held by this kind, so one that belongs
            // only to the opposing side's kind is refused even though the rule has it.
            if (!id || !kindHoldsRating(unit.kind, *id)) {
                throw RosterError(label + ": " + key + " has no rating " + inQuotes(shown(name))
                    + " for kind " + std::string(kindName(unit.kind))
                    + "; valid: " + ratingList(unit.kind, *rule));
            }
            const std::optional<int> parsed = ratingValue(*id, value);
            if (!parsed) {
                throw RosterError(label + ": " + qualifiedName(*id) + "=" + shownValue(value)
                    + " is not offered; valid: " + validValues(*id));
            }
            // Ratings the file leaves out are simply absent from the map; nothing fills in a
            // default. emplace would keep the first of two equal ids.
            unit.ratings.emplace(*id, *parsed);
        }
    }
    return unit;
}

Roster rosterFrom(const json& document)
{
    if (!document.is_object())
        throw RosterError("not a roster: the file holds no JSON object");
    // Before the keys: another program's JSON file is no roster, whatever keys it holds.
    const auto versionEntry = document.find(versionKey);
    if (versionEntry == document.end())
        throw RosterError("not a roster: " + inQuotes(versionKey) + " is missing");
    for (const auto& [key, value] : document.items()) {
        if (key != versionKey && key != unitsKey) {
            throw RosterError("unknown key " + inQuotes(shown(key)) + "; valid: " + std::string(versionKey)
                + ", " + std::string(unitsKey));
        }
    }
    // Compared as JSON values, so the text "1" doesn't match the number 1 and is refused like any
    // unknown format.
    if (*versionEntry != version) {
        throw RosterError("roster format " + shownValue(*versionEntry)
            + " is not known; this Keldra reads format " + std::to_string(version));
    }
    const auto units = document.find(unitsKey);
    if (units == document.end())
        throw RosterError("not a roster: " + inQuotes(unitsKey) + " is missing");
    if (!units->is_array())
        throw RosterError("not a roster: " + inQuotes(unitsKey) + " is not a JSON list");

    // Refused on the count alone, before any unit is built.
    if (units->size() > maxRosterUnits)
        throw RosterError(moreUnitsThanARosterHolds());
    Roster roster;
    for (std::size_t i = 0; i < units->size(); ++i) {
        Unit unit = unitFrom((*units)[i], i);
        // The label copies the name before the unit is moved into the roster, since unit.name
        // can't be relied on after that.
        const std::string label = "unit " + inQuotes(unit.name);
        if (const auto problem = roster.add(std::move(unit)))
            throw RosterError(label + ": " + *problem);
    }
    return roster;
}

} // namespace

Roster rosterFromJson(std::string_view text)
{
    // Outside the try because parseJson already reports bad text as RosterError, with the line
    // where it has one. The catch below takes the library's exceptions only, so the precise
    // messages of rosterFrom pass through unchanged.
    const json document = parseJson(text);
    try {
        return rosterFrom(document);
    } catch (const json::exception&) {
        // Every value is checked before it is taken; should one slip through, it is still one message.
        throw RosterError("not a roster");
    }
}

std::string rosterToJson(const Roster& roster)
{
    using ordered = nlohmann::ordered_json;
    // The ordered form writes keys in the order they are set; the plain json type would sort them,
    // and the version would no longer come before the units by rule.
    ordered document;
    document[std::string(versionKey)] = version;
    ordered units = ordered::array();
    for (const Unit& unit : roster.units()) {
        ordered entry;
        entry["name"] = unit.name;
        entry["kind"] = std::string(kindName(unit.kind));
        // The map keeps catalogue order, so each rule's ratings come together, in keldra-cli's order.
        for (const auto& [id, value] : unit.ratings) {
            const RatingEntry& rating = ratingEntry(id);
            // Indexing creates the rule's object at its first rating and finds it again for the
            // next. A rule without ratings is not written at all, which unitFrom accepts.
            ordered& ratings = entry[std::string(ruleName(rating.rule))];
            // Choices go out as names and the other forms as numbers, the same split that
            // ratingValue expects when it reads them back.
            if (rating.values().form == InputForm::Choice)
                ratings[std::string(rating.name)] = valueText(id, value);
            else
                ratings[std::string(rating.name)] = value;
        }
        units.push_back(std::move(entry));
    }
    document[std::string(unitsKey)] = std::move(units);
    return document.dump(2) + "\n";
}

} // namespace keldra
