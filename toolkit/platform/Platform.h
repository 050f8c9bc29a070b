// SPDX-License-Identifier: MIT
#pragma once

// What the operating system does differently, each in a file of its own for POSIX and one for
// Windows (…Posix.cpp, …Windows.cpp), of which the build takes one. Shared files call only these,
// so a POSIX call in a shared file breaks the Windows build.

#include "toolkit/AtomicFile.h"
#include "toolkit/RegularFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra::platform {

// The file read as readRegularFile() says, but with only the system's own words as the reason of a
// refusal that has any ("Permission denied"), and none for the others.
FileRead readRegularFile(const std::filesystem::path&, std::uintmax_t maxBytes);

// The content of `file`, in the existing `folder`, replaced by `bytes` as writeFileAtomically() says.
std::optional<AtomicWriteFailure> replaceFile(const std::filesystem::path& file,
    const std::filesystem::path& folder, std::string_view bytes, NewFileAccess);

// A temporary file of replaceFile() that no write has touched for this long was left by a write cut
// short (a kill, a power cut): no write takes more than a moment.
inline constexpr int staleTemporaryMinutes = 10;

// Removes the temporary files replaceFile() left beside `file` in `folder` that are stale: only
// regular files of this user, named as replaceFile() names them.
void removeStaleTemporaries(const std::filesystem::path& file, const std::filesystem::path& folder);

// One attempt, without waiting, at the lock ChangeLock holds for `file`.
enum class LockState { Held, Busy, Unavailable };
struct ChangeLockAttempt {
    LockState state = LockState::Unavailable;
    std::intptr_t handle = -1; // for releaseChangeLock, when held
};
ChangeLockAttempt tryChangeLock(const std::filesystem::path& file);
void releaseChangeLock(std::intptr_t handle);

// A command-line program's arguments after its name, in UTF-8 whatever the system's code page.
std::vector<std::string> programArguments(int argc, char** argv);

// Standard output and error as bytes: UTF-8 text shown as such on a console, and "\n" written as it
// is, so that output redirected to a file is the same on every system.
void useUtf8StandardStreams();

} // namespace keldra::platform
