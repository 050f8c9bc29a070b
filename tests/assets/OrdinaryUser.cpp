// SPDX-License-Identifier: MIT
#include "OrdinaryUser.h"

#ifdef _WIN32

namespace keldra::test {

// A Windows user has no root whose rights make every file readable.
std::string asOrdinaryUser(const std::function<std::string()>& work) { return work(); }

} // namespace keldra::test

#else

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace keldra::test {

namespace {

// A numeric user and group id, so that no lookup by name is needed before the rights are given up.
constexpr uid_t nobody = 65534;

// One write may take only part of the text, so this goes on from the first byte not yet taken. An
// error ends it early, and the reader then gets a shorter text.
void writeAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = ::write(descriptor, text.data() + written, text.size() - written);
        if (wrote <= 0)
            return;
        written += static_cast<std::size_t>(wrote);
    }
}

} // namespace

std::string asOrdinaryUser(const std::function<std::string()>& work)
{
    if (::geteuid() != 0)
        return work();
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    // The child works on a copy of the memory: what `work` changes in captured variables is lost,
    // and only the text sent through the pipe comes back.
    const pid_t child = ::fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        // The group goes first, since after setuid the process would no longer have the right to
        // change it.
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        writeAll(channel[1], dropped ? work() : std::string("could not become nobody"));
        // No atexit handlers, no test framework tear-down: the parent goes on with those.
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    // A read gives 0 only when no write end is open any more, which is why the parent closed its
    // own copy first.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    // Waiting comes after reading: a text larger than the pipe holds would block the child in its
    // write, and the two would wait for each other.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

} // namespace keldra::test

#endif
