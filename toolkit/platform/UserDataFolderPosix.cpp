// SPDX-License-Identifier: MIT
#include "toolkit/UserDataFolder.h"
// The players' folder as the XDG base directories put it.

#include <cstdlib>

namespace keldra {

std::filesystem::path findUserDataFolder()
{
    std::filesystem::path dataHome;
    if (const char* fromEnvironment = std::getenv("XDG_DATA_HOME"); fromEnvironment != nullptr)
        dataHome = fromEnvironment;
    if (!dataHome.is_absolute()) {
        const char* home = std::getenv("HOME");
        if (home == nullptr || !std::filesystem::path(home).is_absolute())
            return {};
        dataHome = std::filesystem::path(home) / ".local" / "share";
    }
    return dataHome / "keldra";
}

std::string_view noUserDataFolderReason() { return "neither XDG_DATA_HOME nor HOME is set"; }

} // namespace keldra
