// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace keldra {

// Why a roster's text was refused. The readers throw it; what reaches the player is one message that
// names the file, and the line where the reader knows it.
class RosterError : public std::runtime_error {
public:
    explicit RosterError(const std::string& message, int line = 0)
        : std::runtime_error(message)
        , m_line(line)
    {
    }

    // 1 for the first line; 0 where the reader names a unit instead.
    int line() const { return m_line; }

private:
    int m_line = 0;
};

} // namespace keldra
