// SPDX-License-Identifier: MIT
// Reading a file safely with Windows calls, by its wide-character name.
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/WindowsText.h"

#include <algorithm>
#include <windows.h>

namespace keldra::platform {

namespace {

// Closes the handle on every way out.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

FileRead refused(FileRefusal refusal, DWORD error = ERROR_SUCCESS)
{
    return { {}, refusal, error == ERROR_SUCCESS ? std::string() : systemMessage(error) };
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    // A folder is refused before it is opened; a device or a pipe by its type once open, which
    // neither waits nor reads from it.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return refused(FileRefusal::CannotOpen, ::GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refused(FileRefusal::NotARegularFile);
    const FileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return refused(FileRefusal::CannotOpen, ::GetLastError());
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return refused(FileRefusal::NotARegularFile);
    BY_HANDLE_FILE_INFORMATION information {};
    if (!::GetFileInformationByHandle(file.get(), &information))
        return refused(FileRefusal::CannotRead, ::GetLastError());
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refused(FileRefusal::NotARegularFile);
    const std::uintmax_t size
        = static_cast<std::uintmax_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    if (size > maxBytes)
        return refused(FileRefusal::TooLarge);

    FileRead read;
    read.bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < read.bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(read.bytes.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file.get(), read.bytes.data() + filled, wanted, &got, nullptr))
            return refused(FileRefusal::CannotRead, ::GetLastError());
        if (got == 0)
            break; // shortened while we read: what is there is the file
        filled += got;
    }
    read.bytes.resize(filled);
    return read;
}

} // namespace keldra::platform
