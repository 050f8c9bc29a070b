// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace keldra {

// The whole of a file, or nothing unless it is a regular file of at most `maxBytes` bytes. A FIFO,
// a device or a folder in its place is refused without waiting: the file is opened without
// blocking and looked at again once open, so nothing swapped in between is read either.
std::optional<std::vector<std::uint8_t>> readRegularFile(
    const std::filesystem::path&, std::uintmax_t maxBytes);

} // namespace keldra
