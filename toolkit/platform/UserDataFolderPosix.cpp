// SPDX-License-Identifier: MIT
#include "toolkit/UserDataFolder.h"
// The players' folder as the XDG base directories put it.

#include <cstdlib>

namespace keldra {

namespace {

// The folder the variable names if it is absolute, else the one under the home folder.
std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& underHome)
{
    std::filesystem::path base;
    if (const char* fromEnvironment = std::getenv(variable); fromEnvironment != nullptr)
        base = fromEnvironment;
    if (!base.is_absolute()) {
        const char* home = std::getenv("HOME");
        if (home == nullptr || !std::filesystem::path(home).is_absolute())
            return {};
        base = std::filesystem::path(home) / underHome;
    }
    return base / "keldra";
}

} // namespace

std::filesystem::path findUserDataFolder()
{
    return baseFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path findStateFolder()
{
    return baseFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

std::string_view noUserDataFolderReason() { return "neither XDG_DATA_HOME nor HOME is set"; }

} // namespace keldra
