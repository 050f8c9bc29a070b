// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace keldra::cli {

// Input the command line can't use. The message is the whole line the user sees after the program's
// name: it names the bad name or value and what would have been valid.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace keldra::cli
