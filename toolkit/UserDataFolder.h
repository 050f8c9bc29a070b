// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace keldra {

// The program's folder of this user's own data, where players put their own pictures and sounds and
// keep their roster: $XDG_DATA_HOME/keldra, as the XDG base directories say, taking $XDG_DATA_HOME
// only if it is an absolute path, else ~/.local/share/keldra. Empty when there is no home either.
std::filesystem::path findUserDataFolder();

} // namespace keldra
