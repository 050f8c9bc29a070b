// SPDX-License-Identifier: MIT
// The lock of a file's changes with POSIX calls: flock on the file's folder, which, unlike the file,
// is never replaced by a change, and is there before the file's first write. A lock file would stay
// behind in the player's folder; the lock of a descriptor goes with the process, however it ends.
#include "toolkit/platform/Platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace keldra::platform {

ChangeLockAttempt tryChangeLock(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return { LockState::Unavailable };
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return { LockState::Held, descriptor };
    const int error = errno;
    ::close(descriptor);
    return { error == EWOULDBLOCK || error == EINTR ? LockState::Busy : LockState::Unavailable };
}

void releaseChangeLock(std::intptr_t handle)
{
    // Closing the only descriptor of the open folder releases its lock.
    ::close(static_cast<int>(handle));
}

} // namespace keldra::platform
