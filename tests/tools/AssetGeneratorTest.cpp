// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace keldra::test {
namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path relative to the folder.
std::map<std::string, std::vector<std::uint8_t>> contentsOf(const fs::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Directories are skipped, so the sizes compared below count files alone.
        if (entry.is_regular_file())
            contents.emplace(
                fs::relative(entry.path(), folder).generic_string(), readWholeFile(entry.path()));
    }
    return contents;
}

// Gives back the status from std::system, which is 0 only when the generator ran and exited
// successfully. The arguments pass through a shell, so callers quote every path themselves.
int runGenerator(const std::string& arguments)
{
    const std::string command
        = "\"" + std::string(KELDRA_ASSET_GENERATOR) + "\" " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

class AssetGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is cleared but not created, because the refusal test takes its absence as
        // proof that nothing was written.
        m_scratch = fs::path(::testing::TempDir()) / ("keldra-assetgen-" + std::to_string(::getpid()));
        fs::remove_all(m_scratch);
    }
    void TearDown() override { fs::remove_all(m_scratch); }

    fs::path m_scratch;
};

TEST_F(AssetGenerator, WritesTheSameBytesOnEveryRun)
{
    for (const char* run : { "first", "second" }) {
        const fs::path out = m_scratch / run;
        ASSERT_EQ(runGenerator("--files \"" + (out / "Files").string() + "\" --icons \""
                      + (out / "icons").string() + "\""),
            0);
    }
    const auto first = contentsOf(m_scratch / "first");
    const auto second = contentsOf(m_scratch / "second");
    // The pictures at their size and at twice it, 13 sounds and the title-bar icon; six icon sizes
    // and the SVG.
    EXPECT_EQ(first.size(), 2 * shippedPictures().size() + 13u + 1u + 6u + 1u);
    // With equal counts, finding every path of the first run in the second is enough to show that
    // both runs wrote the same set of names.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(second.contains(path));
        // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors; the trace
        // names the file instead.
        EXPECT_TRUE(bytes == second.at(path));
    }
    // And the build ships exactly what the generator writes.
    const auto built = contentsOf(builtFilesFolder());
    // Checked in one direction: each generated file must be in the build's folder with equal
    // bytes, while further files there do not fail the test.
    for (const auto& [path, bytes] : contentsOf(m_scratch / "first" / "Files")) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(built.contains(path));
        EXPECT_TRUE(bytes == built.at(path));
    }
}

TEST_F(AssetGenerator, RefusesWhatItDoesNotUnderstandAndWritesNothing)
{
    // No arguments at all, an option lacking its value, and an option the generator must reject.
    for (const std::string& arguments :
        { std::string(), std::string("--files"), std::string("--pictures \"" + m_scratch.string() + "\"") }) {
        SCOPED_TRACE(arguments);
        EXPECT_NE(runGenerator(arguments), 0);
        EXPECT_FALSE(fs::exists(m_scratch));
    }
}

} // namespace
} // namespace keldra::test
