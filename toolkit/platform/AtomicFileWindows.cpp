// SPDX-License-Identifier: MIT
// The atomic replacement of a file with Windows calls, by wide-character names.
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/WindowsText.h"

#include <algorithm>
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

} // namespace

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
