// SPDX-License-Identifier: MIT
#include "cli/VerifiableLog.h"

#include "cli/InputParser.h"
#include "cli/UsageError.h"
#include "jsontext/CheckedJson.h"
#include "rolllog/LogFile.h"
#include "toolkit/RegularFile.h"
#include "toolkit/Utf8Path.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace keldra::cli {

namespace {

using json = nlohmann::json;

// Reads the log of a revealed session and turns it into a verifiable::RevealedLog, or refuses it
// with a one-line UsageError. readRevealedLog loads the file within a size limit, and
// parseRevealedLog hands its text to parseLog, which checks the header, then the session, then the
// rolls, and stops at the first fault. The small readers fetch one value each and check its type;
// the `where` they are given is the start of their messages. Only the form of the log is settled
// here: the dice, draws and results are passed on as recorded, without working the rolls out
// again.
constexpr std::string_view logFormat = logFormatName;
constexpr int logVersion = logFormatVersion;

// A file that can't be read, with the reason a player can act on.
std::string unreadableReason(const std::filesystem::path& path)
{
    std::error_code error;
    // Asks again about the path after a failed read, only to word the reason. The error code keeps
    // a missing or unreachable path from throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (std::filesystem::is_directory(status))
        return "is a folder, not a log";
    if (!std::filesystem::is_regular_file(status))
        return "is not a regular file";
    // Asked only once the path is known to be a regular file, since the size of other kinds of
    // file is not defined by the standard.
    if (std::filesystem::file_size(path, error) > maxLogBytes)
        return "is larger than " + byteSizeText(maxLogBytes) + ", too large for a roll log";
    // What is left when the file exists, is regular and is not too large, such as one the user has
    // no permission to open.
    return "can't be read";
}

std::string lowerCase(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns a reference into the object, so the document must outlive it. On a value that is not an
// object, find gives end(), so the key is reported as missing.
const json& member(const json& object, std::string_view key, std::string_view where)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" is missing");
    return *found;
}

std::string text(const json& object, std::string_view key, std::string_view where)
{
    const json& value = member(object, key, where);
    if (!value.is_string())
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" must be text");
    return value.get<std::string>();
}

std::optional<int> wholeNumber(const json& value)
{
    // The library marks unsigned numbers as integers too, so this kind must be tested first. Each
    // branch compares in the wide type before narrowing: 2147483647 is taken, while 2147483648
    // gives none instead of wrapping. A fraction such as 2.5 matches neither branch.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    return std::nullopt;
}

int number(const json& object, std::string_view key, std::string_view where)
{
    const std::optional<int> value = wholeNumber(member(object, key, where));
    if (!value)
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" must be a whole number");
    return *value;
}

std::vector<int> numbers(const json& object, std::string_view key, std::string_view where)
{
    const json& list = member(object, key, where);
    std::vector<int> values;
    if (list.is_array()) {
        for (const json& item : list) {
            const std::optional<int> value = wholeNumber(item);
            // Stopping early leaves fewer values than items, which the size check below turns into
            // the error: [1, "x", 3] yields one value out of three. An empty list passes as an
            // empty vector.
            if (!value)
                break;
            values.push_back(*value);
        }
    }
    if (!list.is_array() || values.size() != list.size())
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" must be a list of whole numbers");
    return values;
}

// "hits" and "detected": absent or null where the rule has none.
template <typename Value>
std::optional<Value> nullable(const json& object, std::string_view key, std::string_view where)
{
    // Looks the key up directly and not through member, because here an absent key is a valid
    // answer and not an error.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    // Chosen at compile time: a bool accepts only true or false, so a 0 or 1 is refused, and an
    // int accepts only a whole number that fits.
    if constexpr (std::is_same_v<Value, bool>) {
        if (found->is_boolean())
            return found->get<bool>();
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" must be true, false or null");
    } else {
        if (const std::optional<int> value = wholeNumber(*found))
            return *value;
        throw UsageError(std::string(where) + "\"" + std::string(key) + "\" must be a whole number or null");
    }
}

// The roll's number in the session, or none for a roll from outside it.
std::optional<std::uint64_t> sessionRoll(const json& roll, std::size_t entry)
{
    // The entry is the position in the list counted from 1, the only name a roll has before its
    // session number is known.
    const std::string where = "entry " + std::to_string(entry) + " of \"rolls\": ";
    if (!roll.is_object())
        throw UsageError(where + "must be an object");
    const auto value = roll.find("session_roll");
    // Only a missing key marks a roll from outside the session; a null or any other unusable value
    // is an error.
    if (value == roll.end())
        return std::nullopt;
    // The type is tested before the value is taken, as get would otherwise convert or throw. Zero
    // is refused because rollOf uses it to mean a roll from outside the session, and the upper
    // limit keeps the number within a signed 64-bit integer.
    if (!value->is_number_unsigned() || value->get<std::uint64_t>() < 1
        || value->get<std::uint64_t>()
            > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw UsageError(where + "\"session_roll\" must be a whole number from 1");
    }
    return value->get<std::uint64_t>();
}

RuleInputs inputsOf(const json& roll, std::string_view where)
{
    // The rule is settled first, since which input names and values are valid depends on it.
    const std::string ruleText = text(roll, "rule", where);
    const std::optional<Rule> rule = findRule(ruleText);
    if (!rule)
        throw UsageError(std::string(where) + "unknown rule '" + ruleText + "'; valid: " + ruleNameList());
    const json& inputs = member(roll, "inputs", where);
    if (!inputs.is_object())
        throw UsageError(std::string(where) + "\"inputs\" must be an object of names and values");
    // The inputs are rewritten as the words a player would type, so that parseRuleInputs checks a
    // log and a command line by the same rules. A member "range" with the number 5 becomes
    // "range=5".
    std::vector<std::string> assignments;
    for (const auto& [name, value] : inputs.items()) {
        if (value.is_string())
            assignments.push_back(name + "=" + value.get<std::string>());
        else if (const std::optional<int> whole = wholeNumber(value))
            assignments.push_back(name + "=" + std::to_string(*whole));
        else
            throw UsageError(std::string(where) + "input \"" + name + "\" must be a number or text");
    }
    try {
        return parseRuleInputs(*rule, assignments);
    } catch (const UsageError& error) {
        // The parser knows nothing of the log, so its message is thrown again with the roll it
        // belongs to in front.
        throw UsageError(std::string(where) + error.what());
    }
}

// Why the text can't be taken as JSON at all.
std::string jsonRefusal(const JsonProblem& problem)
{
    switch (problem.kind) {
    case JsonProblem::Kind::NotJson:
        return "not a JSON file (at byte " + std::to_string(problem.byte) + ")";
    case JsonProblem::Kind::NumberTooLarge:
        return problem.reason + " (at byte " + std::to_string(problem.byte) + ")";
    case JsonProblem::Kind::TooDeep:
    case JsonProblem::Kind::TooManyValues:
        return problem.reason;
    case JsonProblem::Kind::RepeatedKey:
        // The position found in the path counts from 0 and the message from 1, so position 0 reads
        // as entry 1. A repeated key elsewhere falls through to the tests below.
        if (const std::optional<std::size_t> entry = listPosition(problem.path, "rolls"))
            return "entry " + std::to_string(*entry + 1) + " of \"rolls\": " + problem.reason;
        if (!problem.path.empty() && problem.path[0] == "verifiable")
            return "\"verifiable\": " + problem.reason;
        return problem.reason;
    }
    return problem.reason;
}

// A roll's "void", false where a log has none, and the roster's units it names, if any.
bool voidedOf(const json& roll, std::string_view where)
{
    const auto found = roll.find("void");
    if (found == roll.end())
        return false;
    if (!found->is_boolean())
        throw UsageError(std::string(where) + "\"void\" must be true or false");
    return found->get<bool>();
}

std::string unitOf(const json& roll, std::string_view key, std::string_view where)
{
    // The key is optional and its absence gives an empty string, but a value that is present and
    // not text is still refused by text.
    return roll.contains(key) ? text(roll, key, where) : std::string();
}

// A roll of the session (sessionNumber from 1), or from outside it (0): both are read alike, so that
// verify can show what each was worked out from.
verifiable::LoggedRoll rollOf(const json& roll, std::uint64_t sessionNumber, std::uint64_t row)
{
    verifiable::LoggedRoll logged;
    logged.number = sessionNumber;
    logged.row = row;
    // A session roll is named by its session number and any other by its row in the list, as in
    // "roll 3: " or "row 7: ".
    const std::string where
        = (sessionNumber > 0 ? "roll " + std::to_string(sessionNumber) : "row " + std::to_string(row)) + ": ";
    // The fields are read one after the other and the first bad one throws, so this order decides
    // which fault of a roll is reported.
    logged.inputs = inputsOf(roll, where);
    logged.dice = numbers(roll, "dice", where);
    logged.draws = numbers(roll, "draws", where);
    logged.level = number(roll, "level", where);
    logged.hits = nullable<int>(roll, "hits", where);
    logged.detected = nullable<bool>(roll, "detected", where);
    logged.voided = voidedOf(roll, where);
    logged.attackerUnit = unitOf(roll, "attacker_unit", where);
    logged.targetUnit = unitOf(roll, "target_unit", where);
    return logged;
}

} // namespace

namespace {

verifiable::RevealedLog parseLog(std::string_view contents, const std::string& prefix)
{
    // The nesting, number of values and repeated keys can be refused here, before any member is
    // looked at. `parsed` must stay alive to the end of the function, because `document` and the
    // iterators below point into it.
    CheckedJson parsed = parseCheckedJson(contents, logJsonLimits);
    if (parsed.problem)
        throw UsageError(prefix + jsonRefusal(*parsed.problem));
    const json& document = parsed.value;
    // Anything but an object counts as having no format, so a list or a bare number gets the same
    // message as a foreign file.
    const auto format = document.is_object() ? document.find("format") : document.end();
    if (format == document.end() || !format->is_string() || format->get<std::string>() != logFormat)
        throw UsageError(prefix + "not a Keldra roll log (\"format\": \"" + std::string(logFormat) + "\")");
    const auto version = document.find("version");
    // The type is tested before the value is taken. Versions from 1 up to the current one are all
    // accepted.
    if (version == document.end() || !version->is_number_unsigned() || version->get<std::uint64_t>() < 1)
        throw UsageError(prefix + "not a Keldra roll log (\"version\": " + std::to_string(logVersion) + ")");
    // Kept apart from the test above so that a well-formed log from a later format is told from a
    // file that is no log at all.
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(logVersion))
        throw UsageError(prefix + "saved by a newer Keldra (log format "
            + std::to_string(version->get<std::uint64_t>()) + ")");
    const auto session = document.find("verifiable");
    if (session == document.end())
        throw UsageError(prefix + "not a verifiable session: the log has no \"verifiable\"");
    if (!session->is_object())
        throw UsageError(prefix + "\"verifiable\" must be an object");
    const std::string where = prefix + "\"verifiable\": ";

    verifiable::RevealedLog log;
    const std::string commitment = text(*session, "commitment", where);
    // Checked as the seed is, since it is printed for the opponent to compare with what they were sent.
    if (!verifiable::seedFromHex(commitment))
        throw UsageError(where + "\"commitment\" must be 64 hexadecimal digits");
    // Stored in one case, so the spelling in the file makes no difference to later use.
    log.commitment = lowerCase(commitment);
    // Tested before the seed, so a session with neither is told about the salt. Left to text, a
    // missing key would only be reported as missing, without what that says about the session.
    if (!session->contains("salt"))
        throw UsageError(prefix + "the session never had a salt, so it has no rolls to check");
    log.salt = text(*session, "salt", where);
    // A session still in play has a salt but no seed, so this gets its own message, apart from a
    // seed that is present but malformed.
    if (!session->contains("seed"))
        throw UsageError(prefix + "no seed: the session has not been revealed yet");
    const std::optional<verifiable::Seed> seed = verifiable::seedFromHex(text(*session, "seed", where));
    if (!seed)
        throw UsageError(where + "\"seed\" must be 64 hexadecimal digits");
    log.seed = *seed;

    // The rolls belong to the document and not to its "verifiable" part, so the message starts
    // with the plain file prefix.
    const json& rolls = member(document, "rolls", prefix);
    if (!rolls.is_array())
        throw UsageError(prefix + "\"rolls\" must be a list");
    // Tested before the loop, so an overlong list is refused without reading any of its rolls.
    if (rolls.size() > maxLogRolls)
        throw UsageError(prefix + "more rolls than Keldra opens (" + std::to_string(maxLogRolls) + ")");
    // Both kinds of roll keep their row in the full list. With a session roll, an outside roll and
    // a session roll, log.rolls gets rows 1 and 3 and log.outsideRolls gets row 2. One malformed
    // roll of either kind refuses the whole log.
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        try {
            if (const std::optional<std::uint64_t> roll = sessionRoll(rolls[i], i + 1))
                log.rolls.push_back(rollOf(rolls[i], *roll, i + 1));
            else
                log.outsideRolls.push_back(rollOf(rolls[i], 0, i + 1));
        } catch (const UsageError& error) {
            // The readers of a roll know only its place in the log, so the file's name is added
            // here, giving a message such as "game.json: roll 3: "dice" is missing".
            throw UsageError(prefix + error.what());
        }
    }
    return log;
}

} // namespace

verifiable::RevealedLog parseRevealedLog(std::string_view contents, std::string_view name)
{
    const std::string prefix = std::string(name) + ": ";
    // A UsageError is not a json::exception, so the messages thrown by parseLog pass through
    // unchanged.
    try {
        return parseLog(contents, prefix);
    } catch (const json::exception&) {
        // Every value is checked before it is taken; should one slip through, it is still one message.
        throw UsageError(prefix + "not a Keldra roll log");
    }
}

verifiable::RevealedLog readRevealedLog(const std::filesystem::path& path)
{
    const FileRead read = readRegularFile(path, maxLogBytes);
    // The reason is looked up only after a refusal, by a second look at the path.
    if (read.refusal)
        throw UsageError(utf8Text(path) + ": " + unreadableReason(path));
    // Views the bytes without copying them, which holds because `read` lives until the call
    // returns.
    return parseRevealedLog(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
        utf8Text(path));
}

} // namespace keldra::cli
