// SPDX-License-Identifier: MIT
// The atomic replacement of a file with Windows calls, by wide-character names.
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/WindowsText.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <windows.h>

namespace keldra::platform {

namespace {

AtomicWriteFailure failure(std::string_view step, const std::filesystem::path& where, DWORD error)
{
    return { std::string(step), where, systemMessage(error) };
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// The name replaceFile gives a temporary file beside `fileName`: a dot, the name, a dot and up to six
// digits.
bool isTemporaryName(std::wstring_view name, std::wstring_view fileName)
{
    constexpr std::size_t mostDigits = 6;
    if (name.size() < fileName.size() + 3 || name.size() > fileName.size() + 2 + mostDigits
        || name.front() != L'.' || name.substr(1, fileName.size()) != fileName
        || name[fileName.size() + 1] != L'.')
        return false;
    return std::ranges::all_of(
        name.substr(fileName.size() + 2), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

} // namespace

void removeStaleTemporaries(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::wstring fileName = file.filename().wstring();
    const auto staleBefore
        = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(staleTemporaryMinutes);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryName(entry->path().filename().wstring(), fileName))
            continue;
        // Another process's write in progress has touched its file within the moment it takes.
        std::error_code looked;
        if (!entry->is_regular_file(looked) || entry->is_symlink(looked))
            continue;
        const auto written = std::filesystem::last_write_time(entry->path(), looked);
        if (looked || written > staleBefore)
            continue;
        ::DeleteFileW(entry->path().c_str());
    }
}

std::optional<AtomicWriteFailure> replaceFile(const std::filesystem::path& file,
    const std::filesystem::path& folder, std::string_view bytes, NewFileAccess)
{
    // New files take the folder's inherited access, which for the players' folder is the player's
    // own, so NewFileAccess asks nothing more here. A name beside the file that no other file has:
    // CREATE_NEW refuses one that exists.
    std::random_device random;
    std::filesystem::path temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / (L"." + file.filename().wstring() + L"." + std::to_wstring(random() % 1000000));
        handle = ::CreateFileW(
            temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        return failure("write in", folder, ::GetLastError());

    const auto abandon = [&](std::string_view step) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        ::DeleteFileW(temporary.c_str());
        return failure(step, file, error);
    };
    if (!writeAll(handle, bytes))
        return abandon("write");
    if (!::FlushFileBuffers(handle))
        return abandon("write");
    if (!::CloseHandle(handle)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return failure("write", file, error);
    }
    // Through to the disk before it returns, folder entry included.
    if (!::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return failure("replace", file, error);
    }
    return std::nullopt;
}

} // namespace keldra::platform
