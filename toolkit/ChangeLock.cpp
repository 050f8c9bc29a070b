// SPDX-License-Identifier: MIT
#include "toolkit/ChangeLock.h"

#include "toolkit/Utf8Path.h"
#include "toolkit/platform/Platform.h"

#include <chrono>
#include <thread>

namespace keldra {

// Tries the platform's lock every 10 ms until it is held, unavailable or the wait runs out. Only
// running out sets m_failure, so a caller checks failure() before changing the file. The
// destructor releases a lock that was taken.
ChangeLock::ChangeLock(const std::filesystem::path& file, int waitMs)
{
    // Another process holds it only for the moment its change takes, so a short poll is enough.
    constexpr auto poll = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const platform::ChangeLockAttempt attempt = platform::tryChangeLock(file);
        switch (attempt.state) {
        case platform::LockState::Held:
            m_handle = attempt.handle;
            return;
        // Leaves both handle and failure unset, which lets the caller go on unlocked.
        case platform::LockState::Unavailable:
            return;
        case platform::LockState::Busy:
            break;
        }
        // Tested after the attempt, so even a waitMs of 0 tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_failure = "another Keldra is changing " + utf8Text(file);
            return;
        }
        std::this_thread::sleep_for(poll);
    }
}

ChangeLock::~ChangeLock()
{
    if (m_handle)
        platform::releaseChangeLock(*m_handle);
}

} // namespace keldra
