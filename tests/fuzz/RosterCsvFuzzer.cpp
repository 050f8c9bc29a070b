// SPDX-License-Identifier: MIT
#include "FileReaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

// Feeds fuzzed bytes to the CSV roster reader and traps when its run names a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const keldra::fuzz::ReaderRun run
        = keldra::fuzz::readRosterCsv({ reinterpret_cast<const char*>(data), size });
    // Refused text is no failure: it comes back with an empty fault.
    if (!run.fault.empty()) {
        std::fprintf(stderr, "%s\n", run.fault.c_str());
        __builtin_trap();
    }
    return 0;
}
