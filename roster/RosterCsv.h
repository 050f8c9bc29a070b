// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace keldra {

class Roster;

// A roster as a spreadsheet saves it: one row per unit under a header that names the columns "name",
// "kind" and the ratings as "rule.input" the way keldra-cli names them ("gunnery.firepower"), in any
// order. An empty cell is a rating the unit doesn't hold. Commas, semicolons or tabs separate the
// cells, whichever the header uses; cells may be quoted, and a UTF-8 byte order mark is skipped.
// Throws RosterError with the line for a file that is not such a roster.
Roster rosterFromCsv(std::string_view text);
// Every rating has its column, so that an exported roster, empty or not, is a template to fill in.
std::string rosterToCsv(const Roster&);

} // namespace keldra
