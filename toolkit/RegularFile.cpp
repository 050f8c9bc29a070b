// SPDX-License-Identifier: MIT
#include "toolkit/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    // Takes ownership of the descriptor. A negative number, from a failed open, is accepted and
    // never closed.
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same number twice, and by then the number might belong to another
    // open file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// "16 MiB", "64 KiB" or "5 bytes": the largest unit that gives a whole number.
std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kib = 1024;
    // Zero divides evenly by every unit, so it is kept out here and reads "0 bytes". 2048 gives "2
    // KiB", while 1536 stays "1536 bytes".
    if (bytes > 0 && bytes % (kib * kib) == 0)
        return std::to_string(bytes / (kib * kib)) + " MiB";
    if (bytes > 0 && bytes % kib == 0)
        return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// `error` is an errno value and matters only for the two refusals that quote the system's message.
// The bytes of a refused read are left empty.
FileRead refused(FileRefusal refusal, std::uintmax_t maxBytes, int error = 0)
{
    switch (refusal) {
    case FileRefusal::CannotOpen:
        return { {}, refusal, std::string("cannot be opened: ") + std::strerror(error) };
    case FileRefusal::NotARegularFile:
        return { {}, refusal, "not a regular file" };
    case FileRefusal::TooLarge:
        return { {}, refusal, "larger than " + sizeText(maxBytes) };
    case FileRefusal::CannotRead:
        return { {}, refusal, std::string("cannot be read: ") + std::strerror(error) };
    }
    return { {}, refusal, "refused" };
}

// Why a file of this status is not read, if it is not.
std::optional<FileRefusal> refusalOf(const struct stat& status, std::uintmax_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return FileRefusal::NotARegularFile;
    // A negative size is tested before the cast, which would turn it into a huge number. A file of
    // exactly `maxBytes` is accepted.
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return FileRefusal::TooLarge;
    return std::nullopt;
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    // Looked at before it is opened: opening some devices does something (a tape rewinds).
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return refused(FileRefusal::CannotOpen, maxBytes, errno);
    if (const auto refusal = refusalOf(status, maxBytes))
        return refused(*refusal, maxBytes);
    // The path may name something else by now, so the flags cover more than regular files:
    // `O_NONBLOCK` keeps the open of a FIFO from waiting for a writer, and `O_NOCTTY` keeps a
    // terminal from becoming the controlling one.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return refused(FileRefusal::CannotOpen, maxBytes, errno);
    // Asks about the opened file itself, whatever has happened to the path since the first look.
    // The checks are repeated on this status, and its size sets the buffer below.
    if (::fstat(file.get(), &status) != 0)
        return refused(FileRefusal::CannotRead, maxBytes, errno);
    if (const auto refusal = refusalOf(status, maxBytes))
        return refused(*refusal, maxBytes);

    FileRead read;
    // The size has passed the check against `maxBytes`, which bounds this allocation. Bytes added
    // to the file later are not read.
    read.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < read.bytes.size()) {
        // One call may deliver less than asked for: of 10 bytes, 4 may come first, and the next
        // call then asks for 6 at offset 4. An empty file skips the loop.
        const ssize_t got = ::read(file.get(), read.bytes.data() + filled, read.bytes.size() - filled);
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(FileRefusal::CannotRead, maxBytes, errno);
        if (got == 0)
            break; // shortened while we read: what is there is the file
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes left at the end if the file turned out shorter than its status said.
    read.bytes.resize(filled);
    return read;
}

} // namespace keldra
