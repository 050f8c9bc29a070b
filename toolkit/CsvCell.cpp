// SPDX-License-Identifier: MIT
#include "toolkit/CsvCell.h"

#include <algorithm>

namespace keldra {

namespace {

// Guards against formulas first and quotes second, so the apostrophe lands inside the quotes:
// =A1,B1 becomes "'=A1,B1".
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumber(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a point the fraction counts as "0", so "12" is a number, while "12." and ".5" fail
    // on an empty part and "1.2.3" on its second point.
    const std::string_view fraction = point == std::string_view::npos ? "0" : text.substr(point + 1);
    return !whole.empty() && !fraction.empty() && std::ranges::all_of(whole, isDigit)
        && std::ranges::all_of(fraction, isDigit);
}

bool startsLikeAFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

} // namespace

std::string csvCell(std::string_view text)
{
    std::string cell;
    // "-2" stays bare, but "-2+3" gets the apostrophe.
    if (startsLikeAFormula(text) && !isNumber(text))
        cell += '\'';
    cell += text;
    if (cell.find_first_of(",;\t\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        // An inner quote is doubled, as a single one would end the cell.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace keldra
