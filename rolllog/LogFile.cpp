// SPDX-License-Identifier: MIT
#include "rolllog/LogFile.h"

#include "odds/InputNames.h"
#include "rolllog/LogText.h"
#include "rolllog/Luck.h"
#include "rolllog/OddsCache.h"
#include "rolllog/ResolutionJson.h"
#include "rolllog/RollThreads.h"
#include "roster/NameText.h"
#include "roster/Unit.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/RandomSource.h"
#include "toolkit/RegularFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <variant>

namespace keldra {

namespace {

using Json = nlohmann::ordered_json;
// Logs are read into nlohmann's plain value, whose objects find a key in logarithmic time.
using ReadJson = nlohmann::json;

// A salt as a verifiable session takes it: a phrase or a few words.
constexpr std::size_t maxSaltBytes = 1000;

// A file that can't be taken, with the sentence that says why.
struct Refusal {
    std::string reason;
};

// Refusal isn't derived from std::exception, so the handlers for InputError and JSON errors let it
// pass up to parseLogJson.
[[noreturn]] void refuse(std::string reason) { throw Refusal { std::move(reason) }; }

// The index counts from 0 and the message from 1: index 0 reads "roll 1".
[[noreturn]] void refuseRoll(std::size_t index, const std::string& reason)
{
    refuse("roll " + std::to_string(index + 1) + " " + reason);
}

// Hands out the faces a log gave as the rule's own draws, and notes any the rule can't take.
class LoggedDraws final : public RandomSource {
public:
    explicit LoggedDraws(std::vector<int> faces)
        : m_faces(std::move(faces))
    {
    }

    // Returns 0..n, both ends included, from a logged face of 1..n+1. For uniform(3) a logged 4
    // gives 3, while a logged 5 doesn't fit. A misfit doesn't stop the rule: it gets 0, a value it
    // can always take, and allUsedAndFitting reports the failure afterwards.
    int uniform(int n) override
    {
        if (m_next >= m_faces.size()) {
            m_fits = false;
            return 0;
        }
        const int value = m_faces[m_next++] - 1;
        if (value < 0 || value > n) {
            m_fits = false;
            return 0;
        }
        return value;
    }

    // Every draw was there, fitted its kind, and none was left over.
    bool allUsedAndFitting() const { return m_fits && m_next == m_faces.size(); }

private:
    std::vector<int> m_faces;
    std::size_t m_next = 0;
    bool m_fits = true;
};

// Uses the names and value texts of namedInputs, which parseInputs hands back to parseRuleInputs.
Json inputsJson(const RuleInputs& inputs)
{
    Json json = Json::object();
    for (const NamedInput& input : namedInputs(inputs))
        json[std::string(input.name)] = input.value;
    return json;
}

Json diceJson(const RollRecord& record)
{
    // Two plain numbers in braces make a JSON array, which the push_back calls below can extend.
    Json dice = { record.roll.attackDie, record.roll.defenseDie };
    // Windows 1 and 2 draw the damage dice on every press, whether the rule reads them or not.
    if (ruleWindow(ruleOf(record.inputs)) != WindowId::Misc) {
        dice.push_back(record.roll.damageAttackDie);
        dice.push_back(record.roll.damageDefenseDie);
    }
    return dice;
}

Json rollJson(const RollRecord& record)
{
    Json json;
    json["number"] = record.number;
    json["time"] = isoTimeText(record.time);
    json["window"] = toInt(record.window);
    // Named: a range-for over items() of a temporary would outlive it.
    const Json resolution
        = resolutionJson(ruleOf(record.inputs), record.total, record.outcome, record.draws.size());
    for (const auto& [key, value] : resolution.items())
        json[key] = value;
    json["explanation"] = explanationJson(record.explanation);
    json["inputs"] = inputsJson(record.inputs);
    json["dice"] = diceJson(record);
    json["draws"] = record.draws;
    json["chance"] = levelChance(record).text();
    json["luck"] = rollLuck(record).text();
    json["void"] = record.voided;
    json["void_reason"] = record.voidReason;
    // Only for the player's own dice, so that a log of Keldra's dice reads as it always has.
    if (record.diceSource == DiceSource::Own)
        json["dice_source"] = diceSourceCell(record.diceSource);
    // Only where there are units, so that a log of rolls set by hand reads as it always has.
    if (!record.attackerUnit.empty())
        json["attacker_unit"] = record.attackerUnit;
    if (!record.targetUnit.empty())
        json["target_unit"] = record.targetUnit;
    if (record.sessionRoll)
        json["session_roll"] = *record.sessionRoll;
    return json;
}

// The log's JSON text written straight out, byte for byte as the document's dump(2) lays it out
// (logJsonDocument), without building the document: saving a long campaign's log then costs little
// beside writing it to the disk.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out)
        : m_out(out)
    {
    }
    // Writing on inside lists and objects already open, from the outermost: whether each has no
    // item yet.
    JsonWriter(std::string& out, std::initializer_list<bool> openEmpty)
        : m_out(out)
        , m_empty(openEmpty)
    {
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(std::string_view name)
    {
        nextItem();
        if (!plainString(name, ": ")) {
            string(name);
            m_out += ": ";
        }
        m_afterKey = true;
    }

    void value(std::int64_t number)
    {
        nextItem();
        char digits[24];
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
        m_out.append(digits, end);
    }
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(std::uint64_t number)
    {
        nextItem();
        char digits[24];
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
        m_out.append(digits, end);
    }
    void value(bool truth)
    {
        nextItem();
        m_out += truth ? "true" : "false";
    }
    void value(std::nullptr_t)
    {
        nextItem();
        m_out += "null";
    }
    void value(std::string_view text)
    {
        nextItem();
        if (!plainString(text, {}))
            string(text);
    }

    template <typename T> void field(std::string_view name, const T& fieldValue)
    {
        key(name);
        value(fieldValue);
    }

    // A text that is not UTF-8 was met: the document's dump refuses it, so logJson leaves it to that.
    bool allUtf8() const { return m_allUtf8; }

private:
    void open(char bracket)
    {
        nextItem();
        m_out += bracket;
        m_empty.push_back(true);
    }

    void close(char bracket)
    {
        const bool empty = m_empty.back();
        m_empty.pop_back();
        if (empty) {
            m_out += bracket;
            return;
        }
        newLine(1);
        m_out += bracket;
    }

    // Where an item begins: a line of its own inside a list or an object, after the one before.
    void nextItem()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_empty.empty())
            return;
        if (m_empty.back()) {
            m_empty.back() = false;
            newLine(1);
        } else {
            newLine(0);
        }
    }

    // A line break at the depth of what is open, after a comma unless `from` is 1: one append.
    void newLine(std::size_t from)
    {
        static constexpr std::string_view breaks = ",\n                                ";
        m_out.append(breaks.substr(from, 2 - from + std::min(2 * m_empty.size(), breaks.size() - 2)));
    }

    // A short text that needs no escape, in its quotes and followed by `after`, in one append; false,
    // with nothing written, for any other.
    bool plainString(std::string_view text, std::string_view after)
    {
        char quoted[128];
        if (text.size() + after.size() + 2 > sizeof quoted)
            return false;
        char* end = quoted;
        *end++ = '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\')
                return false;
            *end++ = c;
        }
        *end++ = '"';
        end = std::copy(after.begin(), after.end(), end);
        m_out.append(quoted, end);
        return true;
    }

    // Escaped as the document's dump escapes with its defaults: quotes, backslashes and control
    // characters; everything else as it is.
    void string(std::string_view text)
    {
        m_out += '"';
        std::size_t run = 0;
        for (std::size_t at = 0; at < text.size();) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c >= 0x80) {
                const std::size_t length = utf8Length(text.substr(at));
                if (length == 0) {
                    m_allUtf8 = false;
                    ++at;
                } else {
                    at += length;
                }
                continue;
            }
            if (c >= 0x20 && c != '"' && c != '\\') {
                ++at;
                continue;
            }
            m_out.append(text.substr(run, at - run));
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\b':
                m_out += "\\b";
                break;
            case '\f':
                m_out += "\\f";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default: {
                constexpr std::string_view hex = "0123456789abcdef";
                m_out += "\\u00";
                m_out += hex[c >> 4];
                m_out += hex[c & 0xf];
            }
            }
            run = ++at;
        }
        m_out.append(text.substr(run));
        m_out += '"';
    }

    // The length of the well-formed UTF-8 sequence `text` begins with (no overlong form, surrogate
    // or code point past U+10FFFF), or 0.
    static std::size_t utf8Length(std::string_view text)
    {
        const auto byte = [&text](std::size_t at) {
            return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        };
        const auto follows = [&byte](std::size_t at) { return (byte(at) & 0xc0) == 0x80; };
        const unsigned lead = byte(0);
        if (lead >= 0xc2 && lead <= 0xdf)
            return follows(1) ? 2 : 0;
        if (lead >= 0xe0 && lead <= 0xef) {
            const unsigned second = byte(1);
            const bool fits = lead == 0xe0 ? second >= 0xa0 && second <= 0xbf
                : lead == 0xed             ? second >= 0x80 && second <= 0x9f
                                           : follows(1);
            return fits && follows(2) ? 3 : 0;
        }
        if (lead >= 0xf0 && lead <= 0xf4) {
            const unsigned second = byte(1);
            const bool fits = lead == 0xf0 ? second >= 0x90 && second <= 0xbf
                : lead == 0xf4             ? second >= 0x80 && second <= 0x8f
                                           : follows(1);
            return fits && follows(2) && follows(3) ? 4 : 0;
        }
        return 0;
    }

    std::string& m_out;
    // For each list or object open, from the outermost: whether it has no item yet.
    std::vector<bool> m_empty;
    bool m_afterKey = false;
    bool m_allUtf8 = true;
};

bool isDetected(Detection detection) { return detection == Detection::Detected; }

struct StepWriter {
    JsonWriter& out;
    void operator()(const Cue& cue) const
    {
        out.field("cue", toInt(cue.sound));
        out.field("pause", cue.pauseMs);
    }
    void operator()(const ShowHits& step) const { out.field("show_hits", step.hits); }
    void operator()(const ShowLevel& step) const { out.field("show_level", step.level); }
    void operator()(const ShowTarget& step) const { out.field("show_target", toInt(step.picture)); }
    void operator()(const ShowDetection& step) const
    {
        out.field("show_detection", isDetected(step.detection));
    }
};

// rollJson's fields, in its order.
void writeRoll(JsonWriter& out, const RollRecord& record)
{
    out.beginObject();
    out.field("number", record.number);
    out.field("time", std::string_view(isoTimeText(record.time)));
    out.field("window", toInt(record.window));
    // resolutionJson's fields.
    out.field("rule", ruleName(ruleOf(record.inputs)));
    out.field("total", record.total);
    out.field("level", record.outcome.level);
    out.key("hits");
    if (record.outcome.hits)
        out.value(*record.outcome.hits);
    else
        out.value(nullptr);
    out.key("detected");
    if (record.outcome.detected)
        out.value(isDetected(*record.outcome.detected));
    else
        out.value(nullptr);
    out.key("steps");
    out.beginArray();
    for (const OutcomeStep& step : record.outcome.steps) {
        out.beginObject();
        std::visit(StepWriter { out }, step);
        out.endObject();
    }
    out.endArray();
    out.field("draws_used", static_cast<std::uint64_t>(record.draws.size()));
    out.key("explanation");
    out.beginArray();
    for (const TraceTerm& term : record.explanation) {
        out.beginObject();
        out.field("kind", termKindName(term.kind));
        out.field("name", term.name);
        out.field("value", term.value);
        out.endObject();
    }
    out.endArray();
    out.key("inputs");
    out.beginObject();
    for (const NamedInput& input : namedInputs(record.inputs))
        out.field(input.name, std::string_view(input.value));
    out.endObject();
    out.key("dice");
    out.beginArray();
    out.value(record.roll.attackDie);
    out.value(record.roll.defenseDie);
    if (ruleWindow(ruleOf(record.inputs)) != WindowId::Misc) {
        out.value(record.roll.damageAttackDie);
        out.value(record.roll.damageDefenseDie);
    }
    out.endArray();
    out.key("draws");
    out.beginArray();
    for (const int face : record.draws)
        out.value(face);
    out.endArray();
    out.field("chance", std::string_view(levelChance(record).text()));
    out.field("luck", std::string_view(rollLuck(record).text()));
    out.field("void", record.voided);
    out.field("void_reason", std::string_view(record.voidReason));
    if (record.diceSource == DiceSource::Own)
        out.field("dice_source", diceSourceCell(record.diceSource));
    if (!record.attackerUnit.empty())
        out.field("attacker_unit", std::string_view(record.attackerUnit));
    if (!record.targetUnit.empty())
        out.field("target_unit", std::string_view(record.targetUnit));
    if (record.sessionRoll)
        out.field("session_roll", *record.sessionRoll);
    out.endObject();
}

// The rolls' part of the log's text, in blocks of rolls written on `threads` threads, one after
// another as they go in the list: the text is the same for any number of threads.
struct RollTexts {
    std::vector<std::string> blocks;
    bool allUtf8 = true;
};

RollTexts rollTexts(std::span<const RollRecord> records, unsigned threads)
{
    constexpr std::size_t blockSize = 256;
    const std::size_t blocks = (records.size() + blockSize - 1) / blockSize;
    RollTexts texts;
    texts.blocks.resize(blocks);
    std::vector<char> utf8(blocks, 1);
    std::atomic<std::size_t> nextBlock = 0;
    const auto work = [&] {
        for (std::size_t block = nextBlock++; block < blocks; block = nextBlock++) {
            std::string& text = texts.blocks[block];
            const std::span<const RollRecord> rolls
                = records.subspan(block * blockSize, std::min(blockSize, records.size() - block * blockSize));
            text.reserve(rolls.size() * 4096);
            // Inside the log's object and its list of rolls, which has rolls before all but the first block.
            JsonWriter out(text, { false, block == 0 });
            for (const RollRecord& record : rolls)
                writeRoll(out, record);
            utf8[block] = out.allUtf8();
        }
    };
    runOnThreads(work, std::min<std::size_t>(threads, blocks));
    texts.allUtf8 = std::ranges::all_of(utf8, [](char fits) { return fits != 0; });
    return texts;
}

const ReadJson& field(const ReadJson& roll, std::size_t index, const char* name)
{
    const auto found = roll.find(name);
    if (found == roll.end())
        refuseRoll(index, std::string("has no \"") + name + "\"");
    return *found;
}

// A whole number as the file has it: one past 64 bits is out of range, never wrapped round to a
// small one.
std::optional<std::int64_t> wholeNumber(const ReadJson& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned()
        && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return value.get<std::int64_t>();
}

int intField(const ReadJson& roll, std::size_t index, const char* name)
{
    const std::optional<std::int64_t> whole = wholeNumber(field(roll, index, name));
    if (!whole)
        refuseRoll(index, std::string("has a \"") + name + "\" that is not a whole number");
    const std::int64_t number = *whole;
    if (number < -1000000 || number > 1000000)
        refuseRoll(index, std::string("has a \"") + name + "\" out of range");
    return static_cast<int>(number);
}

std::vector<int> intList(const ReadJson& roll, std::size_t index, const char* name, std::size_t maxSize)
{
    const ReadJson& value = field(roll, index, name);
    if (!value.is_array() || value.size() > maxSize)
        refuseRoll(index, std::string("has a \"") + name + "\" that is not a short list of numbers");
    std::vector<int> numbers;
    for (const ReadJson& item : value) {
        const std::optional<std::int64_t> face = wholeNumber(item);
        if (!face || *face < 0 || *face > 6)
            refuseRoll(index, std::string("has a \"") + name + "\" with something other than a face");
        numbers.push_back(item.get<int>());
    }
    return numbers;
}

// "2024-05-03T21:14:03+02:00", as logs write it: a digit wherever the pattern has a "d", and nothing
// else (no blank or sign where a digit goes).
ClockTime parseTime(const std::string& text, std::size_t index)
{
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd+dd:dd";
    const auto digitsAt = [&text](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t k = at; k < at + count; ++k)
            value = value * 10 + (text[k] - '0');
        return value;
    };
    bool matched = text.size() == pattern.size();
    for (std::size_t at = 0; matched && at < pattern.size(); ++at) {
        const char c = text[at];
        if (pattern[at] == 'd')
            matched = c >= '0' && c <= '9';
        else if (pattern[at] == '+')
            matched = c == '+' || c == '-';
        else
            matched = c == pattern[at];
    }
    if (!matched)
        refuseRoll(index, "has a \"time\" that is not a time of day with its date and offset");
    const int hour = digitsAt(11, 2);
    const int minute = digitsAt(14, 2);
    const int second = digitsAt(17, 2);
    const int offsetHours = digitsAt(20, 2);
    const int offsetMinutes = digitsAt(23, 2);
    const std::chrono::year_month_day date { std::chrono::year { digitsAt(0, 4) },
        std::chrono::month { static_cast<unsigned>(digitsAt(5, 2)) },
        std::chrono::day { static_cast<unsigned>(digitsAt(8, 2)) } };
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || offsetHours > 14 || offsetMinutes > 59)
        refuseRoll(index, "has a \"time\" that is not a time of day with its date and offset");
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    const int offset = (text[19] == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    return { days * 86400 + hour * 3600 + minute * 60 + second - offset, offset };
}

RuleInputs parseInputs(Rule rule, const ReadJson& roll, std::size_t index)
{
    const ReadJson& inputs = field(roll, index, "inputs");
    if (!inputs.is_object())
        refuseRoll(index, "has \"inputs\" that are not names with values");
    std::vector<std::string> assignments;
    for (const auto& [name, value] : inputs.items()) {
        if (!value.is_string())
            refuseRoll(index, "has an input \"" + name + "\" whose value is not text");
        assignments.push_back(name + "=" + value.get<std::string>());
    }
    try {
        return parseRuleInputs(rule, assignments);
    } catch (const InputError& error) {
        refuseRoll(index, "has inputs no window offers (" + std::string(error.what()) + ")");
    }
}

AttackRoll parseDice(Rule rule, const ReadJson& roll, std::size_t index)
{
    const std::vector<int> dice = intList(roll, index, "dice", 4);
    const std::size_t expected = ruleWindow(rule) == WindowId::Misc ? 2 : 4;
    if (dice.size() != expected || !std::all_of(dice.begin(), dice.end(), [](int face) { return face >= 1; }))
        refuseRoll(index, "has dice that are not " + std::to_string(expected) + " faces from 1 to 6");
    AttackRoll attack { dice[0], dice[1], 0, 0 };
    if (expected == 4) {
        attack.damageAttackDie = dice[2];
        attack.damageDefenseDie = dice[3];
    }
    return attack;
}

std::optional<int> optionalInt(const ReadJson& roll, std::size_t index, const char* name)
{
    const ReadJson& value = field(roll, index, name);
    if (value.is_null())
        return std::nullopt;
    return intField(roll, index, name);
}

std::optional<Detection> optionalDetection(const ReadJson& roll, std::size_t index)
{
    const ReadJson& value = field(roll, index, "detected");
    if (value.is_null())
        return std::nullopt;
    if (!value.is_boolean())
        refuseRoll(index, "has a \"detected\" that is neither true, false nor null");
    return value.get<bool>() ? Detection::Detected : Detection::NotDetected;
}

// A unit's name, which logs from before the roster don't have, and which Keldra writes only for a
// unit of the roster: a name the roster would refuse is no name Keldra wrote.
std::string optionalUnit(const ReadJson& roll, std::size_t index, const char* name)
{
    const auto found = roll.find(name);
    if (found == roll.end())
        return {};
    if (!found->is_string() || nameProblem(found->get<std::string>()))
        refuseRoll(index, "has a \"" + std::string(name) + "\" that is not a unit's name");
    return found->get<std::string>();
}

RollRecord parseRoll(const ReadJson& roll, std::size_t index, OddsCache& odds)
{
    if (!roll.is_object())
        refuseRoll(index, "is not a roll");
    const ReadJson& ruleField = field(roll, index, "rule");
    const std::optional<Rule> rule
        = ruleField.is_string() ? findRule(ruleField.get<std::string>()) : std::nullopt;
    if (!rule)
        refuseRoll(index, "names no rule Keldra knows");
    if (intField(roll, index, "window") != toInt(ruleWindow(*rule)))
        refuseRoll(index, "names a window that has no " + std::string(ruleName(*rule)) + " rule");

    RolledAttack rolled;
    rolled.window = ruleWindow(*rule);
    rolled.inputs = parseInputs(*rule, roll, index);
    rolled.roll = parseDice(*rule, roll, index);
    LoggedDraws draws(intList(roll, index, "draws", RuleTrace::capacity));
    rolled.outcome = resolveRule(rolled.inputs, rolled.roll, draws, &rolled.trace);
    if (!draws.allUsedAndFitting())
        refuseRoll(index, "has draws that are not those its rule makes");

    const ReadJson& timeField = field(roll, index, "time");
    if (!timeField.is_string())
        refuseRoll(index, "has a \"time\" that is not text");
    RollRecord record = recordRoll(rolled, static_cast<int>(index) + 1,
        parseTime(timeField.get<std::string>(), index), odds.oddsOf(rolled.inputs));
    // The file's own result must be what its dice and inputs give: a log edited by hand, or one
    // from a Keldra whose rules differ, is not taken as it stands.
    if (intField(roll, index, "total") != record.total
        || intField(roll, index, "level") != record.outcome.level
        || optionalInt(roll, index, "hits") != record.outcome.hits
        || optionalDetection(roll, index) != record.outcome.detected)
        refuseRoll(index, "has a result that its dice and inputs don't give");

    const ReadJson& voided = field(roll, index, "void");
    const ReadJson& reason = field(roll, index, "void_reason");
    if (!voided.is_boolean() || !reason.is_string() || reason.get<std::string>().size() > maxVoidReasonBytes)
        refuseRoll(index, "has a \"void\" or \"void_reason\" that can't be read");
    if (hasControlCharacter(reason.get<std::string>()))
        refuseRoll(index, "has a \"void_reason\" that is not one line of text");
    record.voided = voided.get<bool>();
    record.voidReason = reason.get<std::string>();
    // Logs saved before own dice could be entered have no source: their dice were all Keldra's.
    if (const auto source = roll.find("dice_source"); source != roll.end()) {
        if (*source == diceSourceCell(DiceSource::Own))
            record.diceSource = DiceSource::Own;
        else if (*source != diceSourceCell(DiceSource::Keldra))
            refuseRoll(index, "has a \"dice_source\" that is neither \"Keldra\" nor \"own\"");
    }
    record.attackerUnit = optionalUnit(roll, index, "attacker_unit");
    record.targetUnit = optionalUnit(roll, index, "target_unit");
    return record;
}

// A file begun as a JSON object is a log cut short or gone bad at the byte where reading stopped (the
// last byte when it ended too soon); anything else is some other file.
std::string unreadableJson(std::string_view text, std::size_t errorByte)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '{')
        return "it is not a Keldra roll log";
    return "it is damaged at byte " + std::to_string(std::min(errorByte, text.size()));
}

// A seed or a commitment as a session writes it: 64 lowercase hexadecimal digits.
bool isSessionHex(const ReadJson& value)
{
    return value.is_string() && value.get_ref<const std::string&>().size() == 64
        && std::ranges::all_of(value.get_ref<const std::string&>(),
            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A salt as a session takes it: one line of text the opponent can compare with what they sent.
bool isSalt(const ReadJson& value)
{
    if (!value.is_string())
        return false;
    const std::string& salt = value.get_ref<const std::string&>();
    return !salt.empty() && salt.size() <= maxSaltBytes && std::ranges::none_of(salt, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

[[noreturn]] void refuseSession()
{
    refuse("it has a \"verifiable\" session whose commitment, salt or seed can't be read");
}

// The verifiable session the log was saved in, if any: its commitment, and the salt and the seed once
// the session had them. Its rolls' session numbers mean nothing without it, and verify reads it.
std::optional<SessionHeader> parseSession(const ReadJson& json)
{
    const auto found = json.find("verifiable");
    if (found == json.end())
        return std::nullopt;
    const ReadJson& session = *found;
    if (!session.is_object())
        refuseSession();
    const auto commitment = session.find("commitment");
    if (commitment == session.end() || !isSessionHex(*commitment))
        refuseSession();
    SessionHeader header { commitment->get<std::string>(), std::nullopt, std::nullopt };
    if (const auto salt = session.find("salt"); salt != session.end()) {
        if (!isSalt(*salt))
            refuseSession();
        header.salt = salt->get<std::string>();
    }
    if (const auto seed = session.find("seed"); seed != session.end()) {
        if (!isSessionHex(*seed))
            refuseSession();
        header.seed = seed->get<std::string>();
    }
    return header;
}

// The roll's number in the log's session, as a session counts them from 1; none for a roll outside it.
std::optional<std::uint64_t> sessionRoll(const ReadJson& roll, std::size_t index, bool inASession)
{
    const auto found = roll.find("session_roll");
    if (found == roll.end())
        return std::nullopt;
    if (!found->is_number_unsigned() || found->get<std::uint64_t>() < 1
        || found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        refuseRoll(index, "has a \"session_roll\" that is not a roll number from 1");
    if (!inASession)
        refuseRoll(index, "has a \"session_roll\" but the log has no verifiable session");
    return found->get<std::uint64_t>();
}

// The rolls as parseRoll reads them, in blocks handed out to `threads` threads in turn. A block
// stops at its first roll that can't be taken; the log is then refused for the earliest of all,
// which is the roll a reading in order would have stopped at, since every roll before it was read
// whole (blocks are handed out in order, so every block before a failed one is read). So the records
// and the refusal are the same for any number of threads.
std::vector<RollRecord> resolveRolls(const ReadJson& rolls, bool inASession, unsigned threads)
{
    constexpr std::size_t blockSize = 64;
    const std::size_t count = rolls.size();
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    std::vector<RollRecord> records(count);
    // What the first roll of each block that couldn't be taken threw.
    std::vector<std::exception_ptr> failures(blocks);
    std::atomic<std::size_t> nextBlock = 0;
    // The earliest block known to have failed: the blocks after it need no reading.
    std::atomic<std::size_t> firstFailed = blocks;
    const auto work = [&] {
        OddsCache odds;
        for (std::size_t block = nextBlock++; block < blocks; block = nextBlock++) {
            if (block > firstFailed.load())
                break;
            const std::size_t end = std::min(count, (block + 1) * blockSize);
            for (std::size_t index = block * blockSize; index < end; ++index) {
                try {
                    records[index] = parseRoll(rolls[index], index, odds);
                    records[index].sessionRoll = sessionRoll(rolls[index], index, inASession);
                } catch (...) {
                    failures[block] = std::current_exception();
                    std::size_t earliest = firstFailed.load();
                    while (block < earliest && !firstFailed.compare_exchange_weak(earliest, block)) { }
                    break;
                }
            }
        }
    };
    runOnThreads(work, std::min<std::size_t>(threads, blocks));
    for (std::size_t block = 0; block < blocks; ++block) {
        if (failures[block])
            std::rethrow_exception(failures[block]);
    }
    return records;
}

std::string lowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // std::tolower is undefined for negative values, so each character goes in as unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Why the text can't be taken as JSON at all, in the log's words.
std::string jsonRefusal(std::string_view text, const JsonProblem& problem)
{
    switch (problem.kind) {
    case JsonProblem::Kind::NotJson:
        return unreadableJson(text, problem.byte);
    case JsonProblem::Kind::NumberTooLarge:
        return "it has " + problem.reason;
    case JsonProblem::Kind::TooDeep:
    case JsonProblem::Kind::TooManyValues:
        return "it is " + problem.reason;
    case JsonProblem::Kind::RepeatedKey: {
        const std::string given = problem.shownKey + " given twice";
        // Anywhere in a roll, the roll is named.
        if (const std::optional<std::size_t> roll = listPosition(problem.path, "rolls"))
            return "roll " + std::to_string(*roll + 1) + " has " + given;
        return "it has " + given;
    }
    }
    return "it is not a Keldra roll log";
}

} // namespace

std::string logJson(std::span<const RollRecord> records, const std::optional<SessionHeader>& session)
{
    // The rolls first, so that the whole text is taken from the heap once, at its size.
    const RollTexts rolls = rollTexts(records, rollThreads());
    if (!rolls.allUtf8)
        return logJsonDocument(records, session);
    std::size_t size = 1024;
    for (const std::string& block : rolls.blocks)
        size += block.size();
    std::string text;
    text.reserve(size);
    JsonWriter out(text);
    out.beginObject();
    out.field("format", logFormatName);
    out.field("version", logFormatVersion);
    if (session) {
        out.key("verifiable");
        out.beginObject();
        out.field("commitment", std::string_view(session->commitment));
        if (session->salt)
            out.field("salt", std::string_view(*session->salt));
        if (session->seed)
            out.field("seed", std::string_view(*session->seed));
        out.endObject();
    }
    if (!out.allUtf8())
        return logJsonDocument(records, session);
    out.key("rolls");
    out.beginArray();
    for (const std::string& block : rolls.blocks)
        text += block;
    text += records.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::string logJsonDocument(std::span<const RollRecord> records, const std::optional<SessionHeader>& session)
{
    Json json;
    json["format"] = logFormatName;
    json["version"] = logFormatVersion;
    if (session) {
        Json verifiable;
        verifiable["commitment"] = session->commitment;
        if (session->salt)
            verifiable["salt"] = *session->salt;
        if (session->seed)
            verifiable["seed"] = *session->seed;
        json["verifiable"] = verifiable;
    }
    json["rolls"] = Json::array();
    for (const RollRecord& record : records)
        json["rolls"].push_back(rollJson(record));
    return json.dump(2) + '\n';
}

OpenedLog parseLogJson(std::string_view text) { return parseLogJson(text, rollThreads()); }

OpenedLog parseLogJson(std::string_view text, unsigned threads)
{
    try {
        const CheckedJson parsed = parseCheckedJson(text, logJsonLimits);
        if (parsed.problem)
            refuse(jsonRefusal(text, *parsed.problem));
        const ReadJson& json = parsed.value;
        if (!json.is_object() || json.value("format", ReadJson()) != ReadJson(logFormatName))
            refuse("it is not a Keldra roll log");
        const ReadJson version = json.value("version", ReadJson());
        if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
            refuse("it is not a Keldra roll log");
        if (version.get<std::int64_t>() > logFormatVersion)
            refuse("it was saved by a newer Keldra (log format " + std::to_string(version.get<std::int64_t>())
                + ")");
        const auto rolls = json.find("rolls");
        if (rolls == json.end() || !rolls->is_array())
            refuse("it has no list of rolls");
        if (rolls->size() > maxLogRolls)
            refuse("it has more rolls than Keldra opens (" + std::to_string(maxLogRolls) + ")");
        OpenedLog log;
        log.session = parseSession(json);
        log.records = resolveRolls(*rolls, log.session.has_value(), threads);
        return log;
    } catch (const Refusal& refusal) {
        return { {}, refusal.reason };
    } catch (const nlohmann::json::parse_error& error) {
        return { {}, unreadableJson(text, error.byte) };
    } catch (const nlohmann::json::exception&) {
        return { {}, "it is not a Keldra roll log" };
    }
}

OpenedLog openLogFile(const std::filesystem::path& path)
{
    const FileRead file = readRegularFile(path, maxLogBytes);
    if (file.refusal) {
        // The wording differs because the first two reasons continue "it is" and the other two
        // bring their own verb.
        switch (*file.refusal) {
        case FileRefusal::NotARegularFile:
        case FileRefusal::TooLarge:
            return { {}, "it is " + file.reason };
        case FileRefusal::CannotOpen:
        case FileRefusal::CannotRead:
            return { {}, "it " + file.reason };
        }
    }
    return parseLogJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::optional<std::string> saveLogFile(const std::filesystem::path& path, std::span<const RollRecord> records,
    const std::optional<SessionHeader>& session)
{
    const std::string extension = lowerExtension(path);
    std::string text;
    if (extension == ".json") {
        // Only the JSON form is opened again; the others take any number of rolls.
        if (records.size() > maxLogRolls)
            return "the log has " + std::to_string(records.size()) + " rolls, more than Keldra opens again ("
                + std::to_string(maxLogRolls) + "); save it as .csv or .txt to keep them all";
        text = logJson(records, session);
        if (text.size() > maxLogBytes)
            return "the log would be larger than " + byteSizeText(maxLogBytes)
                + ", more than Keldra opens again; save it as .csv or .txt to keep it all";
    } else if (extension == ".csv")
        text = csvText(records, session);
    else if (extension == ".txt")
        text = reportText(records, session);
    else
        return "a log is saved as .json (to open again), .csv or .txt";
    // The player chose the folder in the file dialog; one that has gone since is not made anew.
    if (const auto failure
        = writeFileAtomically(path, text, NewFileAccess::AsUmaskAllows, MissingFolder::Refuse))
        return failure->reason;
    return std::nullopt;
}

} // namespace keldra
