// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Who may read a file that the write makes new. A file written over keeps its own permissions.
enum class NewFileAccess {
    OwnerOnly, // the player's own data, such as the roster
    AsUmaskAllows, // an ordinary document the player saves, such as a log
};

enum class MissingFolder { Make, Refuse };

// Why a write failed: the step, the file or folder it concerned, and the system's words.
struct AtomicWriteFailure {
    std::string step; // "make the folder", "write in", "write", "replace"
    std::filesystem::path where;
    std::string reason; // "No such file or directory"

    // "can't write /home/a/roster.json: No space left on device"
    std::string message() const;
    bool operator==(const AtomicWriteFailure&) const = default;
};

// Replaces the file's content with `bytes` so that, whatever happens, it holds either all of the old
// or all of the new: they go to a temporary file beside it, which is flushed to the disk and then
// renamed over it. After a failure the old file is as it was and no temporary file is left; one that
// a write cut short left (a kill, a power cut) is removed by a later write of the file. A link is
// written through to the file it names, and a link to nothing is refused.
std::optional<AtomicWriteFailure> writeFileAtomically(
    const std::filesystem::path&, std::string_view bytes, NewFileAccess, MissingFolder);

} // namespace keldra
