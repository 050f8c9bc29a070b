// SPDX-License-Identifier: MIT
#pragma once

// The locale of a player whose system writes a decimal comma, set as the windowed program sets its
// own at start (Qt takes the C locale from the environment), and the one before put back after.

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace keldra::test {

class DecimalCommaLocale {
public:
    DecimalCommaLocale()
        : m_previousC(std::setlocale(LC_ALL, nullptr))
    {
        // Linux names, then Windows's.
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE", "de-DE", "German_Germany.1252" }) {
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
                m_name = name;
                break;
            }
        }
        if (!m_name) {
            std::setlocale(LC_ALL, m_previousC.c_str());
            return;
        }
        // The C++ locale too, where the library knows it: a stream would follow it.
        try {
            std::locale::global(std::locale(*m_name));
        } catch (const std::runtime_error&) {
        }
    }
    ~DecimalCommaLocale()
    {
        std::locale::global(m_previousCpp);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False where the system has no such locale (then the test skips: tools/install-deps.sh makes one).
    bool isSet() const { return m_name.has_value(); }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
    std::optional<std::string> m_name;
};

} // namespace keldra::test
