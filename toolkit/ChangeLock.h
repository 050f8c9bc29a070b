// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace keldra {

// Held while a file that other Keldra processes change too is read again, changed and written, so
// that their changes come one after the other and none reads a file another is about to replace.
// On a system that offers no such lock (some network file systems) the change goes ahead unlocked,
// as it would have without one.
class ChangeLock {
public:
    // Waits up to waitMs for another process to release the lock of `file`, whose folder exists.
    ChangeLock(const std::filesystem::path& file, int waitMs);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // Why the change must not go ahead: another process kept the lock for the whole wait.
    const std::optional<std::string>& failure() const { return m_failure; }

private:
    std::optional<std::intptr_t> m_handle;
    std::optional<std::string> m_failure;
};

} // namespace keldra
