// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace keldra::cli {

// The manual page of keldra-cli in roff, built around the --help texts themselves so that the two
// can't drift apart.
std::string manPage();

} // namespace keldra::cli
