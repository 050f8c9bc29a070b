// SPDX-License-Identifier: MIT
#include "toolkit/RegularFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace keldra {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-regular-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path write(const char* name, const Bytes& bytes)
    {
        std::ofstream file(m_folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_folder / name;
    }

    std::filesystem::path m_folder;
};

TEST_F(RegularFileTest, ReadsARegularFileOfAtMostItsSizeWholeAlsoThroughALink)
{
    const Bytes bytes { 1, 2, 3, 4, 5 };
    const auto path = write("five", bytes);
    std::filesystem::create_symlink(path, m_folder / "link");
    EXPECT_EQ(readRegularFile(path, 5), bytes);
    EXPECT_EQ(readRegularFile(m_folder / "link", 100), bytes);
    EXPECT_EQ(readRegularFile(write("empty", {}), 5), Bytes {});
}

// A FIFO with no writer would block an ordinary open for ever; the test would then time out.
TEST_F(RegularFileTest, RefusesAtOnceWhatIsNotASmallRegularFile)
{
    ASSERT_EQ(::mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(m_folder / "fifo", m_folder / "link to fifo");
    std::filesystem::create_directories(m_folder / "folder");
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] {
        { "a FIFO", m_folder / "fifo" },
        { "a link to a FIFO", m_folder / "link to fifo" },
        { "a folder", m_folder / "folder" },
        { "a device", "/dev/zero" },
        { "nothing", m_folder / "missing" },
        { "one byte too large", write("six", Bytes(6, 0)) },
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_FALSE(readRegularFile(refused.path, 5).has_value());
    }
}

} // namespace
} // namespace keldra
