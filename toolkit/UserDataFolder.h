// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

namespace keldra {

// The program's folder of this user's own data, where players put their own pictures and sounds and
// keep their roster. On Windows %APPDATA%\keldra. Elsewhere $XDG_DATA_HOME/keldra, as the XDG base
// directories say, taking $XDG_DATA_HOME only if it is an absolute path, else ~/.local/share/keldra.
// Empty when there is no such folder to name (no absolute %APPDATA%, nor home).
std::filesystem::path findUserDataFolder();

// Why findUserDataFolder() names none: "neither XDG_DATA_HOME nor HOME is set".
std::string_view noUserDataFolderReason();

// The program's folder of what it keeps of its own between runs, such as where the tool windows
// stood: nothing a player puts there or takes elsewhere. On Windows %LOCALAPPDATA%\keldra, which
// stays on this machine. Elsewhere $XDG_STATE_HOME/keldra, taking $XDG_STATE_HOME only if it is an
// absolute path, else ~/.local/state/keldra. Empty when there is no such folder to name.
std::filesystem::path findStateFolder();

} // namespace keldra
