// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Replaces the file's content with `bytes` so that, whatever happens, it holds either all of the old
// or all of the new: they go to a temporary file beside it, which is flushed to the disk and then
// renamed over it. The folder is made if it is missing. Returns why it failed, or nothing; after a
// failure the old file is as it was and no temporary file is left.
std::optional<std::string> writeFileAtomically(const std::filesystem::path&, std::string_view bytes);

} // namespace keldra
