// SPDX-License-Identifier: MIT
#include "odds/InputNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace keldra {

namespace {

// A whole decimal number and nothing else. A leading "+" is allowed, as the modifier lists show one.
std::optional<int> parseInteger(std::string_view text)
{
    // std::from_chars takes a "-" but no "+", so one plus is dropped first. "+-3" keeps its plus
    // and a lone "+" stays as it is, so from_chars refuses both.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "3x" or "3 ", leaves stop short of end, and a number beyond int sets
    // error.
    if (text.empty() || error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

// Both ends belong to the list, so numbers(1, 6) offers six values.
constexpr InputValues numbers(int low, int high) { return { InputForm::Number, low, high, {} }; }

// Read as a number by parseValue, so only 0 and 1 pass; words such as "yes" do not.
constexpr InputValues tick { InputForm::Tick, 0, 1, {} };

// The stored value is the caption's index, so three items give the range 0..2. The span only views
// the items, which here are arrays of static storage.
constexpr InputValues choiceOf(std::span<const std::string_view> items)
{
    return { InputForm::Choice, 0, static_cast<int>(items.size()) - 1, items };
}

// The captions in lower case; matching ignores case, so "Crack" and "crack" both work.
constexpr std::array<std::string_view, 3> qualityItems { "poor", "average", "crack" };
// Position is meaning in these lists: "area" is stored as 0 and "light" as 1, so reordering them
// changes what the rule receives. Captions must be lower case, since parseValue lowers only the
// typed text and then compares exactly.
constexpr std::array<std::string_view, 2> batteryTypeItems { "area", "light" };
constexpr std::array<std::string_view, 3> altitudeItems { "low", "medium", "high" };
// "hvy guns" holds a blank, so choiceText puts it in quotes while plainValueText leaves it bare.
constexpr std::array<std::string_view, 3> weaponItems { "bombs", "rockets", "hvy guns" };

constexpr InputValues quality = choiceOf(qualityItems);
constexpr InputValues altitude = choiceOf(altitudeItems);
// The "Custom\Optional Modifier" lists, "-3" to "+3".
constexpr InputValues modifier = numbers(-3, 3);

// One row ties an input's typed name to the member it fills and the values it may take. Parsing,
// the help text, the naming of inputs and the lookup of values all run over these rows, so a new
// input needs just one row. A member without a row goes unnoticed: wellFormed checks only the rows
// that exist.
template <typename Inputs> struct InputField {
    std::string_view name;
    // A null pointer would not compile, because wellFormed reads through it in a constant
    // expression.
    int Inputs::*field = nullptr;
    InputValues values;
    // A limit the list alone can't show.
    std::string_view note {};
};

// clang-format off
constexpr std::array gunneryFields {
    InputField<GunneryInputs> { "range", &GunneryInputs::range, numbers(0, 10) },
    InputField<GunneryInputs> { "unit-class", &GunneryInputs::unitClass, numbers(0, 3),
        "0 BB/BC/HB, 1 CA/MN/MB, 2 CL/QS/MC/PO, 3 DD/MG/LG/LA" },
    InputField<GunneryInputs> { "firepower", &GunneryInputs::firepower, numbers(0, 20) },
    InputField<GunneryInputs> { "penetration", &GunneryInputs::penetration, numbers(0, 5) },
    InputField<GunneryInputs> { "crew", &GunneryInputs::crewQuality, quality },
    InputField<GunneryInputs> { "attacker-evading", &GunneryInputs::attackerEvading, tick },
    InputField<GunneryInputs> { "fc-radar", &GunneryInputs::fireControlRadar, tick },
    InputField<GunneryInputs> { "poor-weather", &GunneryInputs::poorWeather, tick },
    InputField<GunneryInputs> { "night", &GunneryInputs::night, tick },
    InputField<GunneryInputs> { "bow-stern-arc", &GunneryInputs::bowSternArc, tick },
    InputField<GunneryInputs> { "defense", &GunneryInputs::defense, numbers(0, 10) },
    InputField<GunneryInputs> { "armor", &GunneryInputs::armor, numbers(0, 5) },
    InputField<GunneryInputs> { "size", &GunneryInputs::size, numbers(0, 3) },
    InputField<GunneryInputs> { "speed", &GunneryInputs::speed, numbers(0, 6) },
    InputField<GunneryInputs> { "target-evading", &GunneryInputs::targetEvading, tick },
    InputField<GunneryInputs> { "custom", &GunneryInputs::customModifier, modifier },
};

// The list holds "0" to "7" only while Long Lance is ticked; checkCombination enforces 0..3 otherwise.
constexpr int longLanceRange = 7;
// The farthest range without Long Lance. The row below has to offer 0..7, as a single row can't
// depend on another input.
constexpr int plainTorpedoRange = 3;

// Row order is the order in which the help, the lists of valid names and namedInputs show the
// inputs.
constexpr std::array torpedoFields {
    InputField<TorpedoInputs> { "range", &TorpedoInputs::range, numbers(0, longLanceRange),
        "0..3 unless long-lance=1" },
    InputField<TorpedoInputs> { "long-lance", &TorpedoInputs::longLance, tick },
    InputField<TorpedoInputs> { "fired", &TorpedoInputs::torpedoesFired, numbers(1, 6) },
    InputField<TorpedoInputs> { "damage", &TorpedoInputs::torpedoDamage, numbers(0, 20) },
    InputField<TorpedoInputs> { "crew", &TorpedoInputs::crewQuality, quality },
    InputField<TorpedoInputs> { "attacker-evading", &TorpedoInputs::attackerEvading, tick },
    InputField<TorpedoInputs> { "defense", &TorpedoInputs::defense, numbers(0, 10) },
    InputField<TorpedoInputs> { "tps", &TorpedoInputs::tps, numbers(0, 2) },
    InputField<TorpedoInputs> { "speed", &TorpedoInputs::speed, numbers(0, 6) },
    InputField<TorpedoInputs> { "size", &TorpedoInputs::size, numbers(0, 3) },
    InputField<TorpedoInputs> { "target-evading", &TorpedoInputs::targetEvading, tick },
    InputField<TorpedoInputs> { "night", &TorpedoInputs::night, tick },
    InputField<TorpedoInputs> { "line-abreast", &TorpedoInputs::lineAbreast, tick },
    InputField<TorpedoInputs> { "custom", &TorpedoInputs::customModifier, modifier },
};

// Names have to be unique only within one table; "night" and "custom" stand in all six.
constexpr std::array airToAirFields {
    InputField<AirToAirInputs> { "attacker", &AirToAirInputs::attackerRating, numbers(0, 20) },
    InputField<AirToAirInputs> { "defense", &AirToAirInputs::defenseRating, numbers(0, 10) },
    InputField<AirToAirInputs> { "attacker-pilot", &AirToAirInputs::attackerPilotQuality, quality },
    InputField<AirToAirInputs> { "target-pilot", &AirToAirInputs::targetPilotQuality, quality },
    InputField<AirToAirInputs> { "poor-weather", &AirToAirInputs::poorWeather, tick },
    InputField<AirToAirInputs> { "night", &AirToAirInputs::night, tick },
    InputField<AirToAirInputs> { "radar", &AirToAirInputs::radar, tick },
    InputField<AirToAirInputs> { "custom", &AirToAirInputs::customModifier, modifier },
};

constexpr std::array antiAircraftFields {
    InputField<AntiAircraftInputs> { "battery", &AntiAircraftInputs::batteryRating, numbers(0, 20) },
    InputField<AntiAircraftInputs> { "battery-type", &AntiAircraftInputs::batteryType,
        choiceOf(batteryTypeItems) },
    InputField<AntiAircraftInputs> { "poor-weather", &AntiAircraftInputs::poorWeather, tick },
    InputField<AntiAircraftInputs> { "night", &AntiAircraftInputs::night, tick },
    InputField<AntiAircraftInputs> { "radar", &AntiAircraftInputs::radar, tick },
    InputField<AntiAircraftInputs> { "defense", &AntiAircraftInputs::defenseRating, numbers(0, 10) },
    InputField<AntiAircraftInputs> { "altitude", &AntiAircraftInputs::altitude, altitude },
    InputField<AntiAircraftInputs> { "custom", &AntiAircraftInputs::customModifier, modifier },
};

// "count" begins at 1, so 0 is refused, and "size" runs to 4 here but only to 3 for gunnery and
// torpedoes.
constexpr std::array airToSurfaceFields {
    InputField<AirToSurfaceInputs> { "weapon", &AirToSurfaceInputs::weaponType, choiceOf(weaponItems) },
    InputField<AirToSurfaceInputs> { "count", &AirToSurfaceInputs::bombsOrAttacks, numbers(1, 12) },
    InputField<AirToSurfaceInputs> { "altitude", &AirToSurfaceInputs::altitude, altitude },
    InputField<AirToSurfaceInputs> { "pilot", &AirToSurfaceInputs::pilotQuality, quality },
    InputField<AirToSurfaceInputs> { "poor-weather", &AirToSurfaceInputs::poorWeather, tick },
    InputField<AirToSurfaceInputs> { "night", &AirToSurfaceInputs::night, tick },
    InputField<AirToSurfaceInputs> { "kamikaze", &AirToSurfaceInputs::kamikaze, tick },
    InputField<AirToSurfaceInputs> { "custom", &AirToSurfaceInputs::customModifier, modifier },
    InputField<AirToSurfaceInputs> { "weapon-damage", &AirToSurfaceInputs::weaponDamage, numbers(0, 9) },
    InputField<AirToSurfaceInputs> { "speed", &AirToSurfaceInputs::speed, numbers(0, 6) },
    InputField<AirToSurfaceInputs> { "defense", &AirToSurfaceInputs::defense, numbers(0, 10) },
    InputField<AirToSurfaceInputs> { "size", &AirToSurfaceInputs::size, numbers(0, 4) },
    InputField<AirToSurfaceInputs> { "armor", &AirToSurfaceInputs::armor, numbers(0, 5) },
};

constexpr std::array antiSubmarineFields {
    InputField<AntiSubmarineInputs> { "asw", &AntiSubmarineInputs::aswRating, numbers(0, 10) },
    InputField<AntiSubmarineInputs> { "defense", &AntiSubmarineInputs::defenseRating, numbers(0, 10) },
    InputField<AntiSubmarineInputs> { "poor-weather", &AntiSubmarineInputs::poorWeather, tick },
    InputField<AntiSubmarineInputs> { "night", &AntiSubmarineInputs::night, tick },
    InputField<AntiSubmarineInputs> { "custom", &AntiSubmarineInputs::customModifier, modifier },
};
// clang-format on

// Each start value lies in its list, and no name repeats.
template <typename Inputs, std::size_t count>
constexpr bool wellFormed(const std::array<InputField<Inputs>, count>& fields)
{
    // These are the same defaults that parseFields begins with and describeFields prints in
    // brackets. A default outside its list would be shown to the user and yet refused when typed.
    const Inputs start {};
    for (std::size_t i = 0; i < count; ++i) {
        const int value = start.*fields[i].field;
        if (value < fields[i].values.low || value > fields[i].values.high)
            return false;
        // Comparing each row only with the later ones covers every pair once. A repeated name
        // would leave the second row unreachable, since the searches stop at the first match.
        for (std::size_t j = i + 1; j < count; ++j) {
            if (fields[i].name == fields[j].name)
                return false;
        }
    }
    return true;
}
// A broken row stops the build here. A new table needs its own line, as nothing else calls
// wellFormed.
static_assert(wellFormed(gunneryFields));
static_assert(wellFormed(torpedoFields));
static_assert(wellFormed(airToAirFields));
static_assert(wellFormed(antiAircraftFields));
static_assert(wellFormed(airToSurfaceFields));
static_assert(wellFormed(antiSubmarineFields));

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string numberText(int value, const InputValues& values)
{
    // Written as the modifier lists write them: "+2" beside "-2".
    const bool signedList = values.low < 0;
    // Only a positive value in a list that reaches below zero gets a plus: 2 becomes "+2" for
    // "custom" but "2" for "damage", and 0 stays "0". std::to_string supplies the minus.
    return (signedList && value > 0 ? "+" : "") + std::to_string(value);
}

std::string choiceText(std::string_view choice)
{
    // A caption with a blank needs quotes on a command line, and in the list too to be read as one.
    return choice.find(' ') == std::string_view::npos ? std::string(choice)
                                                      : "\"" + std::string(choice) + "\"";
}

// The valid values, for a message (separator ", ") or the help (separator "|").
std::string validText(const InputValues& values, std::string_view separator)
{
    // With "|" as separator a modifier gives "-3..+3", a tick "0|1" and the weapons
    // bombs|rockets|"hvy guns". Number ranges don't use the separator.
    switch (values.form) {
    case InputForm::Number:
        return numberText(values.low, values) + ".." + numberText(values.high, values);
    case InputForm::Tick:
        return "0" + std::string(separator) + "1";
    case InputForm::Choice: {
        std::string text;
        for (const std::string_view choice : values.choices) {
            if (!text.empty())
                text += separator;
            text += choiceText(choice);
        }
        return text;
    }
    }
    // Reached only when form holds none of the listed enumerators; the same goes for the returns
    // after the other switches on form.
    return {};
}

// As written after "name=": a caption bare, as a program hands it over without a shell.
std::string plainValueText(int value, const InputValues& values)
{
    switch (values.form) {
    case InputForm::Number:
    case InputForm::Tick:
        return numberText(value, values);
    case InputForm::Choice:
        // The inputs come from the caller and need not have passed through parseValue, so an index
        // outside the list is clamped rather than read past the end: for "crew", 5 shows as
        // "crack" and -1 as "poor". Numbers and ticks are not clamped and show as they are.
        return std::string(
            values.choices[static_cast<std::size_t>(std::clamp(value, values.low, values.high))]);
    }
    return {};
}

// For the help text, where a caption with a blank is quoted. Unlike plainValueText it doesn't
// clamp, so the value must lie in its list; describeFields passes only start values, which
// wellFormed has checked at compile time.
std::string valueText(int value, const InputValues& values)
{
    switch (values.form) {
    case InputForm::Number:
    case InputForm::Tick:
        return numberText(value, values);
    case InputForm::Choice:
        return choiceText(values.choices[static_cast<std::size_t>(value)]);
    }
    return {};
}

// Gives nothing for any text the list doesn't offer and leaves the message to parseFields, which
// knows the rule and the whole assignment.
std::optional<int> parseValue(std::string_view text, const InputValues& values)
{
    switch (values.form) {
    case InputForm::Number:
    case InputForm::Tick: {
        const std::optional<int> number = parseInteger(text);
        // Both bounds are included: for "custom", "-3" and "+3" pass and "4" doesn't.
        if (number && *number >= values.low && *number <= values.high)
            return number;
        return std::nullopt;
    }
    case InputForm::Choice: {
        // "Crack" becomes "crack", found at index 2, so 2 is stored. The index itself is not
        // accepted as text: "crew=2" is refused.
        const std::string lower = lowerCase(text);
        for (std::size_t i = 0; i < values.choices.size(); ++i) {
            if (values.choices[i] == lower)
                return static_cast<int>(i);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Joins the names in table order for error messages, so a message can't fall out of step with what
// is accepted.
template <typename Inputs, std::size_t count>
std::string nameList(const std::array<InputField<Inputs>, count>& fields)
{
    std::string list;
    for (const InputField<Inputs>& field : fields) {
        if (!list.empty())
            list += ", ";
        list += field.name;
    }
    return list;
}

// Inputs each of which is fine alone but which no window lets stand together.
void checkCombination(Rule, const GunneryInputs&) { }
// The overload is picked by the type of the inputs. By now parseValue has held the range to 0..7,
// so only 4..7 without Long Lance is left to refuse: range=3 passes alone, range=5 throws unless
// long-lance=1 is given too.
void checkCombination(Rule rule, const TorpedoInputs& inputs)
{
    if (inputs.longLance == 0 && inputs.range > plainTorpedoRange) {
        throw InputError(std::string(ruleName(rule)) + ": range=" + std::to_string(inputs.range)
            + " needs long-lance=1; valid: 0..3, or 0..7 with long-lance=1");
    }
}
// The empty overloads are needed because parseFields calls checkCombination for every input type.
void checkCombination(Rule, const AirToAirInputs&) { }
// "Light" with "High" is let through: the window never shows it, but the rule is defined for it
// (the battery can't reach), and asking for its odds is a fair question.
void checkCombination(Rule, const AntiAircraftInputs&) { }
void checkCombination(Rule, const AirToSurfaceInputs&) { }
void checkCombination(Rule, const AntiSubmarineInputs&) { }

// Starts from the defaults and lets each assignment overwrite one member, so inputs that aren't
// named keep their start value and an empty list gives the start state, once it passes
// checkCombination. The first bad assignment throws, so a half-filled result is never returned.
template <typename Inputs, std::size_t count>
Inputs parseFields(
    Rule rule, const std::array<InputField<Inputs>, count>& fields, std::span<const std::string> assignments)
{
    const std::string prefix = std::string(ruleName(rule)) + ": ";
    Inputs inputs {};
    // Remembers which rows were named. The value alone can't tell, as an input may be set to its
    // own default.
    std::array<bool, count> given {};
    for (const std::string& assignment : assignments) {
        // Splits at the first "=", so "fired=3=4" has the value "3=4", which parseInteger then
        // refuses. "=3" has an empty name and ends as an unknown input.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos) {
            throw InputError(
                prefix + "expected name=value, got '" + assignment + "'; valid names: " + nameList(fields));
        }
        // The substr calls are made on a string_view, not on the string: std::string::substr
        // returns a temporary, and a view of it would dangle.
        const std::string_view name = std::string_view(assignment).substr(0, equals);
        const std::string_view value = std::string_view(assignment).substr(equals + 1);
        std::size_t index = 0;
        // Names must match exactly, case included, unlike captions: "Crew=crack" is refused while
        // "crew=CRACK" works. Ending at count means no row matched.
        while (index < count && fields[index].name != name)
            ++index;
        if (index == count)
            throw InputError(
                prefix + "unknown input '" + std::string(name) + "'; valid: " + nameList(fields));
        const InputField<Inputs>& field = fields[index];
        // Checked before the value is parsed, so a second "range" is reported as a repeat whatever
        // its value, even the same one again. Otherwise the later one would win silently.
        if (given[index])
            throw InputError(prefix + std::string(name) + " is given twice");
        given[index] = true;
        const std::optional<int> parsed = parseValue(value, field.values);
        if (!parsed) {
            // Repeats the assignment as typed, then the list: "fired=9 is not offered; valid:
            // 1..6".
            throw InputError(
                prefix + assignment + " is not offered; valid: " + validText(field.values, ", "));
        }
        // Member access binds tighter than .*, so this takes the row's member pointer first and
        // then writes through it into inputs.
        inputs.*field.field = *parsed;
    }
    // Has to wait until all assignments are in: "range=5" may come before "long-lance=1", and
    // checking inside the loop would refuse that order.
    checkCombination(rule, inputs);
    return inputs;
}

// Builds one rule's block of the help: a heading, then the inputs packed onto indented lines, each
// with its valid values and its default in brackets.
template <typename Inputs, std::size_t count>
std::string describeFields(Rule rule, const std::array<InputField<Inputs>, count>& fields)
{
    // The longest line the wrapping aims for, indent included. An item is not split, so one too
    // long for it gets a line of its own that runs over.
    constexpr std::size_t width = 78;
    constexpr std::string_view indent = "    ";
    const Inputs start {};
    std::string text = "  " + std::string(ruleName(rule)) + ":\n";
    std::string line(indent);
    for (const InputField<Inputs>& field : fields) {
        // The torpedo rows give items such as "crew=poor|average|crack [average]" and, with the
        // note added below, "range=0..7 [0] (0..3 unless long-lance=1)".
        std::string item = std::string(field.name) + "=" + validText(field.values, "|") + " ["
            + valueText(start.*field.field, field.values) + "]";
        if (!field.note.empty())
            item += " (" + std::string(field.note) + ")";
        // The 2 counts the blanks put between items: after 60 characters an item of 16 makes
        // exactly 78 and stays, one of 17 moves to the next line. The first test keeps a line that
        // holds only the indent from being written out empty.
        if (line.size() > indent.size() && line.size() + 2 + item.size() > width) {
            text += line + "\n";
            line = indent;
        }
        if (line.size() > indent.size())
            line += "  ";
        line += item;
    }
    // The loop writes a line only when the next item doesn't fit, so the last line is still
    // pending here.
    return text + line + "\n";
}

// The reverse of parseFields: it lists every row, defaults included, and for values within their
// lists each name and text joined by "=" parses back to the same value.
template <typename Inputs, std::size_t count>
std::vector<NamedInput> nameFields(const std::array<InputField<Inputs>, count>& fields, const Inputs& inputs)
{
    std::vector<NamedInput> named;
    named.reserve(count);
    for (const InputField<Inputs>& field : fields)
        named.push_back({ field.name, plainValueText(inputs.*field.field, field.values) });
    return named;
}

// These overloads pair each input type with its table, so that the visitor in namedInputs can
// choose the table by type alone.
std::vector<NamedInput> namedFields(const GunneryInputs& inputs) { return nameFields(gunneryFields, inputs); }
std::vector<NamedInput> namedFields(const TorpedoInputs& inputs) { return nameFields(torpedoFields, inputs); }
std::vector<NamedInput> namedFields(const AirToAirInputs& inputs)
{
    return nameFields(airToAirFields, inputs);
}
std::vector<NamedInput> namedFields(const AntiAircraftInputs& inputs)
{
    return nameFields(antiAircraftFields, inputs);
}
std::vector<NamedInput> namedFields(const AirToSurfaceInputs& inputs)
{
    return nameFields(airToSurfaceFields, inputs);
}
std::vector<NamedInput> namedFields(const AntiSubmarineInputs& inputs)
{
    return nameFields(antiSubmarineFields, inputs);
}

// Returns a pointer into the table itself, which has static storage, so it stays valid after the
// call. Both the parameter and the loop variable must be references; a copy would leave the
// pointer dangling.
template <typename Inputs, std::size_t count>
const InputValues* findValues(const std::array<InputField<Inputs>, count>& fields, std::string_view name)
{
    for (const InputField<Inputs>& field : fields) {
        if (field.name == name)
            return &field.values;
    }
    return nullptr;
}

} // namespace

// Turns an unknown name into an InputError that lists the valid ones, so callers get a Rule or an
// exception.
Rule parseRule(std::string_view name)
{
    if (const std::optional<Rule> rule = findRule(name))
        return *rule;
    throw InputError("unknown rule '" + std::string(name) + "'; valid: " + ruleNameList());
}

std::vector<NamedInput> namedInputs(const RuleInputs& inputs)
{
    // The generic lambda is compiled for every type the variant can hold, so a new input type
    // without a namedFields overload fails to build.
    return std::visit([](const auto& ruleInputs) { return namedFields(ruleInputs); }, inputs);
}

// The rule picks the table, and the table fixes the input type, so the variant returned holds the
// type that belongs to the rule. InputError from parseFields passes through to the caller.
RuleInputs parseRuleInputs(Rule rule, std::span<const std::string> assignments)
{
    switch (rule) {
    case Rule::Gunnery:
        return parseFields(rule, gunneryFields, assignments);
    case Rule::Torpedo:
        return parseFields(rule, torpedoFields, assignments);
    case Rule::AirToAir:
        return parseFields(rule, airToAirFields, assignments);
    case Rule::AntiAircraft:
        return parseFields(rule, antiAircraftFields, assignments);
    case Rule::AirToSurface:
        return parseFields(rule, airToSurfaceFields, assignments);
    case Rule::AntiSubmarine:
        return parseFields(rule, antiSubmarineFields, assignments);
    }
    // Reached only when the rule matches no case above; the assignments are then not looked at.
    return startInputs(rule);
}

std::string describeRuleInputs()
{
    // Each block ends with its own line break, so the blocks are simply joined.
    return describeFields(Rule::Gunnery, gunneryFields) + describeFields(Rule::Torpedo, torpedoFields)
        + describeFields(Rule::AirToAir, airToAirFields)
        + describeFields(Rule::AntiAircraft, antiAircraftFields)
        + describeFields(Rule::AirToSurface, airToSurfaceFields)
        + describeFields(Rule::AntiSubmarine, antiSubmarineFields);
}

// Null when the rule has no input of that name. The values are those of the single row, without
// the limits of checkCombination: "range" for a torpedo gives 0..7 even though 4..7 also need Long
// Lance.
const InputValues* findInputValues(Rule rule, std::string_view name)
{
    switch (rule) {
    case Rule::Gunnery:
        return findValues(gunneryFields, name);
    case Rule::Torpedo:
        return findValues(torpedoFields, name);
    case Rule::AirToAir:
        return findValues(airToAirFields, name);
    case Rule::AntiAircraft:
        return findValues(antiAircraftFields, name);
    case Rule::AirToSurface:
        return findValues(airToSurfaceFields, name);
    case Rule::AntiSubmarine:
        return findValues(antiSubmarineFields, name);
    }
    return nullptr;
}

} // namespace keldra
