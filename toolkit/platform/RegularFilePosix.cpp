// SPDX-License-Identifier: MIT
// Reading a file safely with POSIX calls.
#include "toolkit/platform/Platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra::platform {

namespace {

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

// Why a file of this status is not read, if it is not.
std::optional<FileRefusal> refusalOf(const struct stat& status, std::uintmax_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return FileRefusal::NotARegularFile;
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return FileRefusal::TooLarge;
    return std::nullopt;
}

FileRead refused(FileRefusal refusal, int error = 0)
{
    return { {}, refusal, error == 0 ? std::string() : std::string(std::strerror(error)) };
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    // Looked at before it is opened: opening some devices does something (a tape rewinds).
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return refused(FileRefusal::CannotOpen, errno);
    if (const auto refusal = refusalOf(status, maxBytes))
        return refused(*refusal);
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return refused(FileRefusal::CannotOpen, errno);
    if (::fstat(file.get(), &status) != 0)
        return refused(FileRefusal::CannotRead, errno);
    if (const auto refusal = refusalOf(status, maxBytes))
        return refused(*refusal);

    FileRead read;
    read.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < read.bytes.size()) {
        const ssize_t got = ::read(file.get(), read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(FileRefusal::CannotRead, errno);
        if (got == 0)
            break; // shortened while we read: what is there is the file
        filled += static_cast<std::size_t>(got);
    }
    read.bytes.resize(filled);
    return read;
}

} // namespace keldra::platform
