// SPDX-License-Identifier: MIT
#include "jsontext/CheckedJson.h"

#include "toolkit/EscapedText.h"

#include <charconv>
#include <utility>

namespace keldra {

namespace {

using json = nlohmann::json;

// nlohmann's out_of_range error for a number beyond a double.
constexpr int numberOverflowId = 406;
// How much of a repeated key a message shows.
constexpr std::size_t shownKeyBytes = 40;

// The parser's message without its "[json.exception...] parse error at line 1, column 2: " and
// without the "; last read: '...'" that echoes the file.
std::string parserWords(std::string what)
{
    if (const std::size_t column = what.find("column "); column != std::string::npos) {
        if (const std::size_t colon = what.find(": ", column); colon != std::string::npos)
            what.erase(0, colon + 2);
    }
    if (const std::size_t lastRead = what.find("; last read: "); lastRead != std::string::npos) {
        const std::size_t expected = what.find("; expected", lastRead);
        what.erase(lastRead, expected == std::string::npos ? std::string::npos : expected - lastRead);
    }
    return what;
}

JsonProblem problemOf(JsonProblem::Kind kind, std::string reason, std::size_t byte = 0)
{
    JsonProblem problem;
    problem.kind = kind;
    problem.reason = std::move(reason);
    problem.byte = byte;
    return problem;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on literal + std::string in Release.
std::string shownKey(const std::string& key)
{
    std::string shown = "\"";
    shown.append(escapedText(key.substr(0, shownKeyBytes)));
    if (key.size() > shownKeyBytes)
        shown.append("...");
    shown.append("\"");
    return shown;
}

// Builds the value as nlohmann's own DOM parser does, one container open at a time, checking each
// event before it builds anything for it. A false return stops the parse at once.
class CheckedBuilder {
public:
    CheckedBuilder(json& root, const JsonLimits& limits)
        : m_root(root)
        , m_limits(limits)
    {
    }

    const std::optional<JsonProblem>& problem() const { return m_problem; }

    bool null() { return place(nullptr); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(json::number_integer_t value) { return place(value); }
    bool number_unsigned(json::number_unsigned_t value) { return place(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return place(value); }
    bool string(json::string_t& value) { return place(std::move(value)); }
    bool binary(json::binary_t& value) { return place(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& key)
    {
        if (m_open.back()->contains(key)) {
            JsonProblem problem = problemOf(JsonProblem::Kind::RepeatedKey, shownKey(key));
            problem.reason.append(" is given twice");
            problem.key = key;
            problem.shownKey = shownKey(key);
            problem.path.assign(m_labels.begin() + 1, m_labels.end());
            m_problem = std::move(problem);
            return false;
        }
        m_key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& error)
    {
        if (error.id == numberOverflowId)
            m_problem = problemOf(JsonProblem::Kind::NumberTooLarge, "a number too large to read", byte);
        else
            m_problem = problemOf(JsonProblem::Kind::NotJson, parserWords(error.what()), byte);
        return false;
    }

private:
    // Puts the value where the parse stands: the top, the end of the open list, or under the key
    // just read. Returns where it now is.
    json* put(json&& value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json& container = *m_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        return &container.get_ref<json::object_t&>()
                    .insert_or_assign(std::move(m_key), std::move(value))
                    .first->second;
    }

    bool counted()
    {
        if (++m_values <= m_limits.maxValues)
            return true;
        m_problem
            = problemOf(JsonProblem::Kind::TooManyValues, "more values than Keldra ever writes in one file");
        return false;
    }

    bool place(json&& value)
    {
        if (!counted())
            return false;
        put(std::move(value));
        return true;
    }

    bool open(json::value_t type)
    {
        if (m_open.size() >= m_limits.maxDepth) {
            m_problem = problemOf(JsonProblem::Kind::TooDeep,
                "nested more than " + std::to_string(m_limits.maxDepth)
                    + " levels deep, which Keldra never writes");
            return false;
        }
        if (!counted())
            return false;
        std::string label;
        if (!m_open.empty())
            label = m_open.back()->is_array() ? std::to_string(m_open.back()->size()) : m_key;
        m_open.push_back(put(json(type)));
        m_labels.push_back(std::move(label));
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        m_labels.pop_back();
        return true;
    }

    json& m_root;
    JsonLimits m_limits;
    std::size_t m_values = 0;
    // The lists and objects open, outermost first; each stays where it is while it is open, since
    // nothing is added to its own container until it is closed.
    std::vector<json*> m_open;
    // How each open one sits in the one around it: its key, or its position in a list.
    std::vector<std::string> m_labels;
    std::string m_key;
    std::optional<JsonProblem> m_problem;
};

} // namespace

std::optional<std::size_t> listPosition(const std::vector<std::string>& path, std::string_view key)
{
    if (path.size() < 2 || path[0] != key)
        return std::nullopt;
    std::size_t position = 0;
    const std::string& digits = path[1];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
    // A key of an object named like the list is no position.
    if (error != std::errc {} || end != digits.data() + digits.size())
        return std::nullopt;
    return position;
}

CheckedJson parseCheckedJson(std::string_view text, const JsonLimits& limits)
{
    CheckedJson parsed;
    CheckedBuilder builder(parsed.value, limits);
    bool whole = false;
    try {
        whole = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& error) {
        // Not expected with a handler that takes every error, but never let one out.
        parsed.problem = problemOf(JsonProblem::Kind::NotJson, parserWords(error.what()));
    }
    if (!parsed.problem && builder.problem())
        parsed.problem = builder.problem();
    if (!whole && !parsed.problem)
        parsed.problem = problemOf(JsonProblem::Kind::NotJson, "the text ends before its value does");
    if (parsed.problem)
        parsed.value = nullptr;
    return parsed;
}

} // namespace keldra
