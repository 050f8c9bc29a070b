// SPDX-License-Identifier: MIT
#include "toolkit/UserDataFolder.h"
// The players' folder in the roaming application data, which follows a player to other machines.

#include <cstdlib>

namespace keldra {

std::filesystem::path findUserDataFolder()
{
    // Read wide: a user name, and so the folder, may be in any script.
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData == nullptr || !std::filesystem::path(appData).is_absolute())
        return {};
    return std::filesystem::path(appData) / "keldra";
}

std::string_view noUserDataFolderReason() { return "APPDATA is not set"; }

} // namespace keldra
