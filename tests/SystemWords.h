// SPDX-License-Identifier: MIT
#pragma once

// The system's own words for the errors tests provoke, as the program quotes them.

#include <string>

#ifdef _WIN32
#include "toolkit/platform/WindowsText.h"

#include <windows.h>
#endif

namespace keldra::test {

// A file that isn't there, and a folder that isn't there on the way to a file.
#ifdef _WIN32
inline std::string noSuchFile() { return platform::systemMessage(ERROR_FILE_NOT_FOUND); }
inline std::string noSuchFolder() { return platform::systemMessage(ERROR_PATH_NOT_FOUND); }
#else
inline std::string noSuchFile() { return "No such file or directory"; }
inline std::string noSuchFolder() { return "No such file or directory"; }
#endif

} // namespace keldra::test
