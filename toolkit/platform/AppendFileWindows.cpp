// SPDX-License-Identifier: MIT
// The append-only file with Windows calls, by wide-character names, and the state folder in the
// local application data, which stays on this machine.
#include "toolkit/AppendFile.h"
#include "toolkit/platform/WindowsText.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <windows.h>

namespace keldra {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

} // namespace

AppendFile::AppendFile(AppendFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
{
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

AppendFile::~AppendFile() { close(); }

std::optional<std::string> AppendFile::open(const std::filesystem::path& path, AppendFile& into)
{
    into.close();
    // The profile's own folder is the player's alone; no other process shares the file while it is open.
    const HANDLE file = ::CreateFileW(path.wstring().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return platform::systemMessage(::GetLastError());
    into.m_handle = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::optional<std::string> AppendFile::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(handleOf(m_handle), bytes.data(), wanted, &written, nullptr))
            return platform::systemMessage(::GetLastError());
        if (written == 0)
            return platform::systemMessage(ERROR_WRITE_FAULT);
        bytes.remove_prefix(written);
    }
    if (!::FlushFileBuffers(handleOf(m_handle)))
        return platform::systemMessage(::GetLastError());
    return std::nullopt;
}

void AppendFile::close()
{
    if (m_handle != -1)
        ::CloseHandle(handleOf(std::exchange(m_handle, -1)));
}

} // namespace keldra
