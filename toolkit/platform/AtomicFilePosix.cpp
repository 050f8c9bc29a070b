// SPDX-License-Identifier: MIT
// The atomic replacement of a file with POSIX calls.
#include "toolkit/platform/Platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra::platform {

namespace {

AtomicWriteFailure failure(std::string_view step, const std::filesystem::path& where, int error)
{
    return { std::string(step), where, std::strerror(error) };
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is durable only once the folder's entry is on the disk too. A folder that can't be
// synced (some network file systems) still has the new file, so this is not a failure.
void syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

std::optional<AtomicWriteFailure> replaceFile(const std::filesystem::path& file,
    const std::filesystem::path& folder, std::string_view bytes, NewFileAccess access)
{
    // A hidden name beside the file, which mkostemp completes.
    std::string temporaryName(1, '.');
    temporaryName += file.filename().string();
    temporaryName += ".XXXXXX";
    std::string temporary = (folder / temporaryName).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return failure("write in", folder, errno);

    // A file the player made readable to others stays so. mkostemp makes a new one the owner's alone,
    // as the player's own data should be; a document gets what the umask allows.
    struct stat old { };
    if (::stat(file.c_str(), &old) == 0) {
        ::fchmod(descriptor, old.st_mode & 07777);
    } else if (access == NewFileAccess::AsUmaskAllows) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor, 0666 & ~mask);
    }

    const auto abandon = [&](std::string_view step) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return failure(step, file, error);
    };
    if (!writeAll(descriptor, bytes))
        return abandon("write");
    if (::fsync(descriptor) != 0)
        return abandon("write");
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure("write", file, error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure("replace", file, error);
    }
    syncFolder(folder);
    return std::nullopt;
}

} // namespace keldra::platform
