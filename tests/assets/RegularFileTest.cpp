// SPDX-License-Identifier: MIT
#include "toolkit/RegularFile.h"

#include "OrdinaryUser.h"
#include "tests/SystemWords.h"

#include <fstream>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace keldra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a folder of its own under the system's temporary one, made before the test body
// and removed with its contents afterwards, so that the tests can use fixed file names.
class RegularFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of this file's tests apart.
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-regular-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // Links are removed as links and not followed, so the link that points to itself does no harm
    // here.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Binary mode keeps Windows from turning a byte 10 into two. The stream closes on return, so
    // the caller gets the path of a finished file; with no bytes it makes an empty one.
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
    // The limit equals the size here, 5 and 5, which must still be accepted.
    std::vector<std::pair<std::filesystem::path, int>> files { { path, 5 } };
#ifndef _WIN32
    // Windows lets only administrators make links.
    std::filesystem::create_symlink(path, m_folder / "link");
    // A limit far above the size: the result must hold the 5 bytes there are, not 100.
    files.emplace_back(m_folder / "link", 100);
#endif
    for (const auto& [file, maxBytes] : files) {
        SCOPED_TRACE(file.filename().string());
        const FileRead read = readRegularFile(file, static_cast<std::uintmax_t>(maxBytes));
        EXPECT_EQ(read.bytes, bytes);
        EXPECT_FALSE(read.refusal.has_value());
        EXPECT_EQ(read.reason, "");
    }
    EXPECT_EQ(readRegularFile(write("empty", {}), 5).bytes, Bytes {});
}

// A FIFO with no writer would block an ordinary open for ever; the test would then time out.
// Each refusal says why, as the line about a player's file gives it.
TEST_F(RegularFileTest, RefusesAtOnceWhatIsNotASmallRegularFileSayingWhy)
{
#ifndef _WIN32
    // An assertion that stops the test, as without the FIFO its cases would meet a missing file
    // and be refused for another reason.
    ASSERT_EQ(::mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(m_folder / "fifo", m_folder / "link to fifo");
    // The target is the link's own path, so resolving it never arrives at a file and the system
    // gives up with an error.
    std::filesystem::create_symlink(m_folder / "loop", m_folder / "loop");
    // The bytes are written before the mode is taken away. Three bytes are within the limit of 5,
    // so only the mode can be what refuses this file.
    const auto unreadable = write("unreadable", Bytes(3, 0));
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
#endif
    std::filesystem::create_directories(m_folder / "folder");
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::uintmax_t maxBytes;
        FileRefusal refusal;
        std::string reason;
    };
    // Building the table also makes the files "six", "big" and "mid", the last two still empty.
    // The limits show the units of the message: 5 stays in bytes, 65536 reads as 64 KiB and
    // 16777216 as 16 MiB.
    const Case cases[] {
        { "a folder", m_folder / "folder", 5, FileRefusal::NotARegularFile, "not a regular file" },
#ifdef _WIN32
        { "a device", "NUL", 5, FileRefusal::NotARegularFile, "not a regular file" },
        { "nothing", m_folder / "missing", 5, FileRefusal::CannotOpen,
            "cannot be opened: " + test::noSuchFile() },
#else
        { "a FIFO", m_folder / "fifo", 5, FileRefusal::NotARegularFile, "not a regular file" },
        { "a link to a FIFO", m_folder / "link to fifo", 5, FileRefusal::NotARegularFile,
            "not a regular file" },
        { "a device", "/dev/zero", 5, FileRefusal::NotARegularFile, "not a regular file" },
        { "nothing", m_folder / "missing", 5, FileRefusal::CannotOpen,
            "cannot be opened: No such file or directory" },
        { "a link to itself", m_folder / "loop", 5, FileRefusal::CannotOpen,
            "cannot be opened: Too many levels of symbolic links" },
        { "a file its reader may not read", unreadable, 5, FileRefusal::CannotOpen,
            "cannot be opened: Permission denied" },
#endif
        { "one byte too large", write("six", Bytes(6, 0)), 5, FileRefusal::TooLarge, "larger than 5 bytes" },
        { "one byte over 16 MiB", write("big", {}), 16 * 1024 * 1024, FileRefusal::TooLarge,
            "larger than 16 MiB" },
        { "one byte over 64 KiB", write("mid", {}), 64 * 1024, FileRefusal::TooLarge, "larger than 64 KiB" },
    };
    // Grown only now, since the table above creates them: to 16777217 and 65537 bytes, one more
    // than each limit. Resizing fills with zeros, so no buffer of that size is needed.
    std::filesystem::resize_file(m_folder / "big", 16 * 1024 * 1024 + 1);
    std::filesystem::resize_file(m_folder / "mid", 64 * 1024 + 1);
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        // Root could read the file without permissions, so the call is made as an ordinary user.
        // Only a string comes back from there, so a wrong refusal is reported as a text that can't
        // equal the expected reason.
        const std::string said = test::asOrdinaryUser([&] {
            const FileRead read = readRegularFile(refused.path, refused.maxBytes);
            if (!read.refusal || *read.refusal != refused.refusal || !read.bytes.empty())
                return "a wrong refusal, or bytes: " + read.reason;
            return read.reason;
        });
        EXPECT_EQ(said, refused.reason);
    }
}

} // namespace
} // namespace keldra
