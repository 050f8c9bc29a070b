// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace keldra {

// Why a file was not read.
enum class FileRefusal { CannotOpen, NotARegularFile, TooLarge, CannotRead };

// A file read whole, or why it was not.
struct FileRead {
    std::vector<std::uint8_t> bytes;
    std::optional<FileRefusal> refusal;
    // The refusal as a message gives it, with the system's own words where it has any: "cannot be
    // opened: Permission denied", "not a regular file", "larger than 16 MiB". Empty when read.
    std::string reason;
};

// "16 MiB", "64 KiB" or "5 bytes": the largest unit that gives a whole number.
std::string byteSizeText(std::uintmax_t bytes);

// The whole of a file, if it is a regular file of at most `maxBytes` bytes. A FIFO, a device or a
// folder in its place is refused without waiting: the file is opened without blocking and looked
// at again once open, so nothing swapped in between is read either.
FileRead readRegularFile(const std::filesystem::path&, std::uintmax_t maxBytes);

} // namespace keldra
