// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace keldra {

// One cell of a CSV file Keldra writes (the log, an exported roster), one rule for all of them.
// A number (a minus or none, digits, and a fraction after a point) is a value and stays as it is, so
// that "-2" reads as minus two. Any other text that a spreadsheet would take for a formula (starting
// with = + - @, or a tab or carriage return) is kept as text by an apostrophe in front, as
// spreadsheets mark text themselves. A cell holding a comma, semicolon, tab, quote or line break is
// quoted, so that it reads as one cell whichever of them a reader takes as the separator.
std::string csvCell(std::string_view text);

} // namespace keldra
