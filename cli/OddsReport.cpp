// SPDX-License-Identifier: MIT
#include "cli/OddsReport.h"

#include "odds/PercentText.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace keldra::cli {

namespace {

// Renders an OddsTable as aligned text or as JSON. For text, oddsText gathers each result into
// rows of this type, and appendSection measures them before it writes them, adding to one growing
// string. Hits and detection are optional in the table: the text leaves their sections out, while
// the JSON keeps their keys with null. Both forms show the exact fraction, and only the text adds
// a percentage.
struct OddsRow {
    std::string label;
    Fraction probability;
};

void appendSection(std::string& text, std::string_view heading, const std::vector<OddsRow>& rows)
{
    constexpr std::string_view probabilityHeading = "probability";
    constexpr std::string_view percentHeading = "percent";
    // The widths start at the headings' sizes and only grow, so no cell is wider than its column.
    // The padding below relies on this: it subtracts unsigned sizes, and a negative result would
    // wrap to a huge count.
    std::size_t labelWidth = heading.size();
    std::size_t fractionWidth = probabilityHeading.size();
    // As wide as "100.00%" at least, so that the columns stand where scripts have found them.
    std::size_t percentWidth = std::string_view("100.00%").size();
    for (const OddsRow& row : rows) {
        labelWidth = std::max(labelWidth, row.label.size());
        fractionWidth = std::max(fractionWidth, row.probability.text().size());
        // Measured with the same cliPercent format that the rows are printed with below; a
        // different one would make this width wrong.
        percentWidth = std::max(percentWidth, percentText(row.probability, cliPercent).size());
    }
    const auto padded = [](std::string_view cell, std::size_t width) {
        return std::string(cell) + std::string(width - cell.size(), ' ');
    };
    // Puts a blank line between sections but none before the first, which is known by the text
    // still being empty.
    if (!text.empty())
        text += '\n';
    // Labels and fractions are padded on the right, percentages on the left so that they end in
    // one column. At the least width of 7, a six-character percentage gets one extra space in
    // front.
    text += padded(heading, labelWidth) + "  " + padded(probabilityHeading, fractionWidth) + "  "
        + std::string(percentWidth - percentHeading.size(), ' ') + std::string(percentHeading) + '\n';
    for (const OddsRow& row : rows) {
        const std::string percent = percentText(row.probability, cliPercent);
        text += padded(row.label, labelWidth) + "  " + padded(row.probability.text(), fractionWidth) + "  "
            + std::string(percentWidth - percent.size(), ' ') + percent + '\n';
    }
}

} // namespace

std::string oddsText(const OddsTable& table)
{
    std::string text;
    std::vector<OddsRow> rows;
    // A level's position in the vector is its label, so the first row is level 0; the hits below
    // are counted the same way.
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        rows.push_back({ std::to_string(level), table.levels[level] });
    appendSection(text, "level", rows);
    if (table.hits) {
        // The vector is used again, so without this the level rows would be repeated under "hits".
        rows.clear();
        for (std::size_t count = 0; count < table.hits->size(); ++count)
            rows.push_back({ std::to_string(count), (*table.hits)[count] });
        appendSection(text, "hits", rows);
    }
    if (table.detection)
        appendSection(text, "detected",
            { { "yes", table.detection->detected }, { "no", table.detection->notDetected } });
    return text;
}

std::string oddsJson(const OddsTable& table)
{
    // The ordered type keeps keys as inserted. The plain one sorts them as text, which would put
    // "10" before "2".
    nlohmann::ordered_json json;
    // Set before the loop so that a table with no levels gives an empty object and not null.
    json["level"] = nlohmann::ordered_json::object();
    for (std::size_t level = 0; level < table.levels.size(); ++level)
        json["level"][std::to_string(level)] = table.levels[level].text();
    json["hits"] = nullptr;
    if (table.hits) {
        json["hits"] = nlohmann::ordered_json::object();
        for (std::size_t count = 0; count < table.hits->size(); ++count)
            json["hits"][std::to_string(count)] = (*table.hits)[count].text();
    }
    json["detected"] = nullptr;
    if (table.detection) {
        // Each inner pair starts with a string, so the library builds an object with the keys
        // "true" and "false" and not a list of lists.
        json["detected"] = { { "true", table.detection->detected.text() },
            { "false", table.detection->notDetected.text() } };
    }
    return json.dump(2) + '\n';
}

} // namespace keldra::cli
