// SPDX-License-Identifier: MIT
#include "toolkit/RegularFile.h"

#include "toolkit/platform/Platform.h"

namespace keldra {

namespace {

// Reads a whole file through the platform layer and puts a refusal into words. On a refusal,
// `reason` comes back from the platform with the system's text, and readRegularFile replaces it
// with the full wording built around that text; a file that was read passes through unchanged.
std::string reasonFor(FileRefusal refusal, std::uintmax_t maxBytes, const std::string& systemReason)
{
    switch (refusal) {
    case FileRefusal::CannotOpen:
        return "cannot be opened: " + systemReason;
    case FileRefusal::NotARegularFile:
        return "not a regular file";
    case FileRefusal::TooLarge:
        return "larger than " + byteSizeText(maxBytes);
    case FileRefusal::CannotRead:
        return "cannot be read: " + systemReason;
    }
    return "refused";
}

} // namespace

std::string byteSizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kib = 1024;
    // Zero divides evenly by any unit, so it is kept out to read "0 bytes"; 1536 is no whole
    // number of KiB and stays "1536 bytes".
    if (bytes > 0 && bytes % (kib * kib) == 0)
        return std::to_string(bytes / (kib * kib)) + " MiB";
    if (bytes > 0 && bytes % kib == 0)
        return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    FileRead read = platform::readRegularFile(path, maxBytes);
    if (read.refusal)
        read.reason = reasonFor(*read.refusal, maxBytes, read.reason);
    return read;
}

} // namespace keldra
