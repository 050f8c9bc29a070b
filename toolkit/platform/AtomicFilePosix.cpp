// SPDX-License-Identifier: MIT
// The atomic replacement of a file with POSIX calls.
#include "toolkit/platform/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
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

// The name replaceFile gives a temporary file beside `fileName`: a dot, the name, a dot and the six
// letters or digits mkostemp chose.
bool isTemporaryName(std::string_view name, std::string_view fileName)
{
    constexpr std::size_t chosen = 6;
    if (name.size() != fileName.size() + 2 + chosen || name.front() != '.'
        || name.substr(1, fileName.size()) != fileName || name[fileName.size() + 1] != '.')
        return false;
    return std::ranges::all_of(name.substr(fileName.size() + 2),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

} // namespace

void removeStaleTemporaries(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::string fileName = file.filename().string();
    const std::time_t staleBefore = std::time(nullptr) - std::time_t { staleTemporaryMinutes } * 60;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryName(entry->path().filename().string(), fileName))
            continue;
        // Another process's write in progress has touched its file within the moment it takes.
        struct stat status { };
        if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid() || status.st_mtime > staleBefore)
            continue;
        ::unlink(entry->path().c_str());
    }
}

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
