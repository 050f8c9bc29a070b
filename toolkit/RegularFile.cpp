// SPDX-License-Identifier: MIT
#include "toolkit/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra {

namespace {

bool isSmallRegularFile(const struct stat& status, std::uintmax_t maxBytes)
{
    return S_ISREG(status.st_mode) && status.st_size >= 0
        && static_cast<std::uintmax_t>(status.st_size) <= maxBytes;
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(
    const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    // Looked at before it is opened: opening some devices does something (a tape rewinds).
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0 || !isSmallRegularFile(status, maxBytes))
        return std::nullopt;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !isSmallRegularFile(status, maxBytes))
        return std::nullopt;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break; // shortened while we read: what is there is the file
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace keldra
