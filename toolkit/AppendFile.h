// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// A file that only grows, each append on the disk before append() returns: what a crash, a kill or
// a power cut leaves of it is every append that returned, and at most a torn piece of the last one.
// Made new for its owner alone (mode 0600), as it may hold a secret.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&&) noexcept;
    AppendFile& operator=(AppendFile&&) noexcept;
    ~AppendFile();

    // Opens the file to append to, made if missing; the system's words when it can't.
    static std::optional<std::string> open(const std::filesystem::path&, AppendFile& into);
    // Writes the bytes at the end and flushes them to the disk; the system's words when it can't.
    std::optional<std::string> append(std::string_view bytes);
    bool isOpen() const { return m_handle != -1; }
    void close();

private:
    std::intptr_t m_handle = -1;
};

} // namespace keldra
