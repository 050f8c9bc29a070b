// SPDX-License-Identifier: MIT
#include "FileReaders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace keldra::fuzz {
namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

struct Reader {
    const char* corpus; // the folder of its seeds
    ReaderRun (*read)(std::string_view);
};

constexpr Reader readers[] {
    { "log-json", openLog },
    { "roster-json", readRosterJson },
    { "roster-csv", readRosterCsv },
    { "verify", verifyLog },
};

// Every file, seeds and found inputs alike, is handed to every reader of a file the player gives the
// program: a crash or sanitizer report fails the run, and so does a fault a reader's run names. Each
// seed of a reader's own corpus must be taken. Built in every build, the cross build's too.
TEST(FileReaderRegression, EverySeedAndEveryFoundInputIsReadOrRefusedSafely)
{
    const std::filesystem::path root(KELDRA_FUZZ_DATA);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".cpp" || entry.path().extension() == ".h"
            || entry.path().filename() == "CMakeLists.txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = readFile(entry.path());
        const std::string folder = entry.path().parent_path().filename().string();
        for (const Reader& reader : readers) {
            SCOPED_TRACE(reader.corpus);
            const ReaderRun run = reader.read(text);
            EXPECT_EQ(run.fault, "");
            if (folder == reader.corpus) {
                EXPECT_TRUE(run.taken) << "a seed of the reader's own is taken";
            }
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace keldra::fuzz
