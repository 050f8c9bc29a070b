// SPDX-License-Identifier: MIT
// The lock of a file's changes with Windows calls: a hidden file beside it that one process at a
// time may have open, and that goes when its handle closes, however the process ends.
#include "toolkit/platform/Platform.h"

#include <windows.h>

namespace keldra::platform {

ChangeLockAttempt tryChangeLock(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::filesystem::path lock = folder / (L"." + file.filename().wstring() + L".lock");
    const HANDLE handle = ::CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return { LockState::Held, reinterpret_cast<std::intptr_t>(handle) };
    switch (::GetLastError()) {
    case ERROR_SHARING_VIOLATION:
        return { LockState::Busy };
    case ERROR_ACCESS_DENIED:
        // Also what a file being deleted as its last handle closes gives.
        return { ::GetFileAttributesW(lock.c_str()) == INVALID_FILE_ATTRIBUTES ? LockState::Unavailable
                                                                               : LockState::Busy };
    default:
        return { LockState::Unavailable };
    }
}

void releaseChangeLock(std::intptr_t handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

} // namespace keldra::platform
