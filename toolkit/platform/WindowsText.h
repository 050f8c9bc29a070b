// SPDX-License-Identifier: MIT
#pragma once

// Windows speaks UTF-16; Keldra's text is UTF-8. Windows only.

#include <string>
#include <string_view>

namespace keldra::platform {

std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

// The system's words for an error code of GetLastError(), without the closing full stop:
// "The system cannot find the file specified".
std::string systemMessage(unsigned long error);

} // namespace keldra::platform
