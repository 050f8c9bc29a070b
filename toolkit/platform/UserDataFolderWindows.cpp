// SPDX-License-Identifier: MIT
#include "toolkit/UserDataFolder.h"
// The players' folder in the roaming application data, which follows a player to other machines.

#include <cstdlib>

namespace keldra {

namespace {

std::filesystem::path folderIn(const wchar_t* variable)
{
    // Read wide: a user name, and so the folder, may be in any script.
    const wchar_t* base = ::_wgetenv(variable);
    if (base == nullptr || !std::filesystem::path(base).is_absolute())
        return {};
    return std::filesystem::path(base) / "keldra";
}

} // namespace

std::filesystem::path findUserDataFolder() { return folderIn(L"APPDATA"); }

// The local application data, which stays on this machine as its screens do.
std::filesystem::path findStateFolder() { return folderIn(L"LOCALAPPDATA"); }

std::string_view noUserDataFolderReason() { return "APPDATA is not set"; }

} // namespace keldra
