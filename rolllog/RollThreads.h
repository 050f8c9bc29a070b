// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sched.h>
#endif

namespace keldra {

// How many threads share a long log's work: every core. Opening resolves every roll again and weighs
// its odds, and saving writes every roll's text; neither depends on another roll.
inline unsigned rollThreads()
{
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    // The cores this process may run on, which is fewer where it was given only some.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::min(cores, 16u));
}

// Runs `work` on `threads` threads, this one among them, and waits for them all. Where no more
// thread is to be had, the ones there are do the work.
template <typename Work> void runOnThreads(const Work& work, std::size_t threads)
{
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < threads; ++k) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

// The texts of `count` items in blocks of `blockSize`, each block written by `write(first, end,
// text)` on one of `threads` threads; in the items' order, whatever the number of threads.
template <typename Write>
std::vector<std::string> blockTexts(
    std::size_t count, std::size_t blockSize, unsigned threads, const Write& write)
{
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    std::vector<std::string> texts(blocks);
    std::atomic<std::size_t> nextBlock = 0;
    runOnThreads(
        [&] {
            for (std::size_t block = nextBlock++; block < blocks; block = nextBlock++)
                write(block * blockSize, std::min(count, (block + 1) * blockSize), texts[block]);
        },
        std::min<std::size_t>(threads, blocks));
    return texts;
}

} // namespace keldra
