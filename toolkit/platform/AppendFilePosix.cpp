// SPDX-License-Identifier: MIT
// The append-only file with POSIX calls, and the state folder as the XDG base directories put it.
#include "toolkit/AppendFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace keldra {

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
    // No link followed: a link planted in the state folder would have the secret written elsewhere.
    const int descriptor
        = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return std::string(std::strerror(errno));
    into.m_handle = descriptor;
    return std::nullopt;
}

std::optional<std::string> AppendFile::append(std::string_view bytes)
{
    const int descriptor = static_cast<int>(m_handle);
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return std::string(std::strerror(written < 0 ? errno : EIO));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(descriptor) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

void AppendFile::close()
{
    if (m_handle != -1)
        ::close(static_cast<int>(std::exchange(m_handle, -1)));
}

} // namespace keldra
