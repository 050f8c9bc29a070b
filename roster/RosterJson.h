// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace keldra {

class Roster;

// A roster file's text: one JSON object with the format's version and the units in order.
//
//   { "keldra-roster": 1,
//     "units": [ { "name": "Hood", "kind": "ship",
//                  "gunnery": { "firepower": 8, "crew": "average", ... }, ... } ] }
//
// Each unit has a name, a kind and, under each rule its kind takes part in, the ratings it holds, named
// and valued as keldra-cli takes them. Throws RosterError for text that is not such a roster: bad JSON
// (with its line), an unknown key, a rating its kind doesn't have or a value its control doesn't offer
// (naming the unit), two units of one name.
Roster rosterFromJson(std::string_view text);
std::string rosterToJson(const Roster&);

} // namespace keldra
