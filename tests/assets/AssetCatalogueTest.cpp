// SPDX-License-Identifier: MIT
#include "assets/AssetCatalogue.h"

#include "OrdinaryUser.h"
#include "assets/AssetIds.h"
#include "toolkit/fake/FakeToolkit.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace keldra {
namespace {

// Checks how AssetCatalogue finds picture and sound files, which file it takes when the player has
// one of the same name, and what it says on standard error about a file it can't use. The fixture
// gives a test a temporary program folder with an empty Files folder, and a user data folder
// inside it that exists once something is written there. A test writes files, builds a catalogue,
// calls its load steps on a FakeToolkit and then asks the toolkit what was loaded and from where.
// Tests of messages capture standard error around the load steps, and those that depend on
// permissions run them through asOrdinaryUser.
class AssetCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests apart. It is read here because
        // current_test_info() is set while a test runs.
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "Files");
        // Opened up front, as the program does before it loads sounds; a test that makes its own
        // toolkit and loads sounds has to do the same.
        m_toolkit.openAudio();
    }
    // Takes the user data folder along, since that lies inside. A test may have removed parts
    // itself: remove_all doesn't mind a path that isn't there.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Puts a file among the shipped ones.
    void write(std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        writeIn(m_folder / "Files", name, bytes);
    }
    // The players' own files, in a user data folder of the test's own.
    void writeOwn(std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        writeIn(userDataFolder() / "Files", name, bytes);
    }
    // Static, so that the lambdas in the tables below can call it without capturing the fixture.
    // It makes the folder when needed, so a test can write into a folder that doesn't exist yet.
    static void writeIn(
        const std::filesystem::path& folder, std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Gives the path without making the folder, so a test that writes no file of the player's runs
    // without one.
    std::filesystem::path userDataFolder() const { return m_folder / "data" / "keldra"; }
    std::filesystem::path shipped(std::string_view name) const { return m_folder / "Files" / name; }
    std::filesystem::path own(std::string_view name) const { return userDataFolder() / "Files" / name; }

    // Splits captured output so that messages can be compared one by one. Line ends are dropped, a
    // last line without one still counts, and empty text gives no lines.
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> result;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            result.push_back(line);
        return result;
    }

    static std::vector<std::uint8_t> onePixelBitmap()
    {
        return { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
            24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 0 };
    }

    // A new vector each time, so a test can change bytes of its copy to make a sound that is
    // refused for one reason.
    static std::vector<std::uint8_t> shortSound()
    {
        return { 'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0,
            1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3,
            4 };
    }

    std::filesystem::path m_folder;
    FakeToolkit m_toolkit;
};

TEST_F(AssetCatalogueTest, LoadsEachFileUnderItsNumberAndLeavesTheRestEmpty)
{
    write("red3.bmp", onePixelBitmap());
    write("sub1.bmp", onePixelBitmap());
    write("Sonar.wav", shortSound());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadResultPictures(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    // red1 is picture 67, so red3 is 67 + 2 = 69. The faces around it have no file and must not
    // appear in the set.
    EXPECT_EQ(m_toolkit.loadedPictures(), (std::set<ImageId> { ImageId { 69 }, images::sub1 }));
    EXPECT_EQ(m_toolkit.loadedSounds(), std::set<SoundId> { sounds::sonar });
}

TEST_F(AssetCatalogueTest, EachLoadStepReadsOnlyItsOwnPictures)
{
    // One file for each kind of step, and red0.bmp, which looks like a die face by its name but
    // isn't loaded as one.
    for (auto name : { "ship0.bmp", "red0.bmp", "red1.bmp", "ship_h1.bmp" })
        write(name, onePixelBitmap());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    EXPECT_EQ(m_toolkit.loadedPictures(), std::set<ImageId> { images::red1 });
    catalogue.loadPicture(m_toolkit, images::ship0);
    catalogue.loadResultPictures(m_toolkit);
    // red0 is still missing after both steps, though its file is there: it is a picture of its
    // own, loaded by loadPicture when asked for.
    EXPECT_EQ(
        m_toolkit.loadedPictures(), (std::set<ImageId> { images::ship0, images::red1, images::shipHit1 }));
}

// Windows's file names are the same whatever their letter case.
#ifndef _WIN32
TEST_F(AssetCatalogueTest, FileNamesAreExactIncludingLetterCase)
{
    // Both names differ from the catalogue's, Sonar.wav and red3.bmp, in letter case alone.
    write("SONAR.WAV", shortSound());
    write("Red3.bmp", onePixelBitmap());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

#endif

TEST_F(AssetCatalogueTest, BrokenOrMisplacedFilesLeaveEmptyEntries)
{
    // Begins like a picture but ends after four bytes, so a check of the first letters alone would
    // let it through.
    write("red1.bmp", { 'B', 'M', 0, 0 });
    // Sound files and picture files under each other's names: what the file holds decides, not its
    // ending.
    write("red2.bmp", shortSound());
    write("AAA.wav", onePixelBitmap());
    // A folder with a sound's name exists as a path but can't be read as a file.
    std::filesystem::create_directories(m_folder / "Files" / "GunHit.wav");
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

TEST_F(AssetCatalogueTest, WithoutTheFilesFolderNothingLoadsAndNothingFails)
{
    // SetUp made the folder, so it has to be taken away again. The load steps are then expected to
    // return without an exception and without an entry.
    std::filesystem::remove_all(m_folder / "Files");
    AssetCatalogue catalogue(m_folder);
    for (auto id : { images::ship0, images::red0, images::blue0, images::aircraft0, images::sub0 })
        catalogue.loadPicture(m_toolkit, id);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadResultPictures(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_TRUE(m_toolkit.loadedPictures().empty());
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

// FIFOs, links, permission bits and control characters in names are POSIX file systems' own.
#ifndef _WIN32
// Nothing ever writes to a FIFO here: a plain open of one would wait for ever.
TEST_F(AssetCatalogueTest, AFifoInPlaceOfAFileLeavesItsEntryEmptyAtOnce)
{
    // Asserted, because without the FIFO the entry would be empty for the plain reason that there
    // is no file, and the test would prove nothing.
    ASSERT_EQ(::mkfifo(shipped("red4.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(shipped("Guns.wav").c_str(), 0600), 0);
    // A good file with a later number shows that loading goes on past the FIFO.
    write("red5.bmp", onePixelBitmap());
    AssetCatalogue catalogue(m_folder);
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    EXPECT_EQ(m_toolkit.loadedPictures(), std::set<ImageId> { images::nth(images::red1, 5) });
    EXPECT_TRUE(m_toolkit.loadedSounds().empty());
}

#endif

TEST_F(AssetCatalogueTest, APlayersOwnFileReplacesExactlyTheShippedFileOfItsName)
{
    for (auto name : { "red1.bmp", "red2.bmp", "ship_h1.bmp" })
        write(name, onePixelBitmap());
    write("Sonar.wav", shortSound());
    write("Guns.wav", shortSound());
    writeOwn("red2.bmp", onePixelBitmap());
    writeOwn("Guns.wav", shortSound());
    // Only names the catalogue knows count.
    writeOwn("red7.bmp", onePixelBitmap());

    // The second argument is the user data folder itself; the catalogue looks in the Files folder
    // below it.
    AssetCatalogue catalogue(m_folder, userDataFolder());
    testing::internal::CaptureStderr();
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadResultPictures(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    // Replacing a shipped file is ordinary use, and so is a name the catalogue doesn't know:
    // neither is worth a line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(m_toolkit.pictureFile(images::red1, PictureScale::Single), shipped("red1.bmp"));
    EXPECT_EQ(m_toolkit.pictureFile(images::nth(images::red1, 2), PictureScale::Single), own("red2.bmp"));
    EXPECT_EQ(m_toolkit.pictureFile(images::shipHit1, PictureScale::Single), shipped("ship_h1.bmp"));
    // The set holds nothing for red7.bmp, which has no number to be loaded under.
    EXPECT_EQ(m_toolkit.loadedPictures(),
        (std::set<ImageId> { images::red1, images::nth(images::red1, 2), images::shipHit1 }));
    EXPECT_EQ(m_toolkit.loadedSounds(), (std::set<SoundId> { sounds::sonar, sounds::guns }));
    // Loading the shipped sound first and the player's over it would end in the same set of
    // sounds, so the log is counted to show that there was a single load.
    const auto& log = m_toolkit.callLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "loadSound 5"), 1) << "the player's sound alone";
}

#ifndef _WIN32
TEST_F(AssetCatalogueTest, ABrokenOwnFileFallsBackToTheShippedOneWithOneLineNamingIt)
{
    for (auto name : { "red1.bmp", "red2.bmp", "red3.bmp", "red4.bmp" })
        write(name, onePixelBitmap());
    write("AAA.wav", shortSound());
    // From here on, each file of the player's is unusable in its own way: the wrong contents, a
    // folder, a FIFO, a link that leads nowhere, and an empty file.
    writeOwn("red1.bmp", shortSound());
    writeOwn("AAA.wav", onePixelBitmap());
    std::filesystem::create_directories(own("red2.bmp"));
    ASSERT_EQ(::mkfifo(own("red3.bmp").c_str(), 0600), 0);
    // The link itself exists but its target doesn't, so this is reported as a failure to open and
    // not passed over as a missing file.
    std::filesystem::create_symlink(own("nowhere.bmp"), own("red4.bmp"));
    // Broken, but the shipped files are missing as well: still one line each.
    writeOwn("red5.bmp", {});
    writeOwn("Sonar.wav", {});

    AssetCatalogue catalogue(m_folder, userDataFolder());
    testing::internal::CaptureStderr();
    catalogue.loadDieFaces(m_toolkit);
    catalogue.loadSounds(m_toolkit);
    const std::vector<std::string> messages = lines(testing::internal::GetCapturedStderr());

    const std::string picture = ": not a BMP picture of a kind Keldra reads: it does not begin with \"BM\"";
    const std::string sound = ": not a WAV sound of a kind Keldra reads: it does not begin with \"RIFF\"";
    // The order is that of the load steps: die faces by number, then sounds by number. Comparing
    // the whole list also shows that no file is named twice. An empty file gets the same reason as
    // one with the wrong beginning.
    EXPECT_EQ(messages,
        (std::vector<std::string> { "keldra: ignoring " + own("red1.bmp").string() + picture,
            "keldra: ignoring " + own("red2.bmp").string() + ": not a regular file",
            "keldra: ignoring " + own("red3.bmp").string() + ": not a regular file",
            "keldra: ignoring " + own("red4.bmp").string() + ": cannot be opened: No such file or directory",
            "keldra: ignoring " + own("red5.bmp").string() + picture,
            "keldra: ignoring " + own("AAA.wav").string() + sound,
            "keldra: ignoring " + own("Sonar.wav").string() + sound }));
    // Faces 1 to 4 have a good shipped file, which must be the one in use after the player's was
    // refused.
    for (int face = 1; face <= 4; ++face) {
        const std::string name = "red" + std::to_string(face) + ".bmp";
        SCOPED_TRACE(name);
        EXPECT_EQ(
            m_toolkit.pictureFile(images::nth(images::red1, face), PictureScale::Single), shipped(name));
    }
    // Neither folder has a usable red5.bmp, so the entry stays empty. Sonar.wav is in the same
    // position, which is why the set below holds one sound.
    EXPECT_FALSE(m_toolkit.isPictureLoaded(images::nth(images::red1, 5)));
    EXPECT_EQ(m_toolkit.loadedSounds(), std::set<SoundId> { sounds::antiAircraft });
}

#endif

// A player's file that can't be used is named with what is wrong with it, so that he knows what
// to change: a file he may not read, one too large, or the part of a sound that Keldra doesn't
// read (a recorder's chunk ahead of "fmt ", say).
TEST_F(AssetCatalogueTest, ThePlayersLineSaysWhyHisFileIsRefused)
{
    struct Case {
        const char* name;
        const char* file;
        // Makes the unusable file at the path it is given, which is the player's path for the
        // row's file name.
        std::function<void(const std::filesystem::path&)> make;
        std::string why;
    };
    // Returns a function that writes these bytes when its row is run. The bytes are copied into
    // it, since the vector passed in may be a temporary that is gone by then.
    const auto writeAt = [](const std::vector<std::uint8_t>& bytes) {
        return [bytes](const std::filesystem::path& path) {
            writeIn(path.parent_path(), path.filename().string(), bytes);
        };
    };
#ifndef _WIN32
    // As writeAt, but then takes away every permission bit. Root could read the file all the same,
    // which is why the loading below goes through asOrdinaryUser.
    const auto unreadable = [](const std::vector<std::uint8_t>& bytes) {
        return [bytes](const std::filesystem::path& path) {
            writeIn(path.parent_path(), path.filename().string(), bytes);
            std::filesystem::permissions(path, std::filesystem::perms::none);
        };
    };
#endif
    std::vector<std::uint8_t> junkFirst = shortSound();
    // Twelve bytes go in at byte 12, where "fmt " begins: a chunk name, a length of 4 and four
    // bytes of data. "fmt " moves to byte 24, and the message names the place where it was looked
    // for.
    junkFirst.insert(junkFirst.begin() + 12, { 'J', 'U', 'N', 'K', 4, 0, 0, 0, 0, 0, 0, 0 });
    std::vector<std::uint8_t> sixChannels = shortSound();
    // Byte 22 is the low byte of the channel count in a WAV file whose "fmt " chunk starts at byte
    // 12. The rest stays as it was, so the count is what gets refused.
    sixChannels[22] = 6;
    const std::string notASound = "not a WAV sound of a kind Keldra reads: ";
    const Case cases[] {
#ifndef _WIN32
        { "a picture he may not read", "red1.bmp", unreadable(onePixelBitmap()),
            "cannot be opened: Permission denied" },
        { "a sound he may not read", "Sonar.wav", unreadable(shortSound()),
            "cannot be opened: Permission denied" },
#endif
        { "a sound over 16 MiB", "Guns.wav",
            [](const std::filesystem::path& path) {
                writeIn(path.parent_path(), path.filename().string(), shortSound());
                // One byte over the limit: 16 * 1024 * 1024 + 1 = 16777217. The beginning is still
                // that of a good sound, so the size alone is at fault.
                std::filesystem::resize_file(path, 16 * 1024 * 1024 + 1);
            },
            "larger than 16 MiB" },
        { "a sound with a JUNK chunk ahead of fmt", "GunHit.wav", writeAt(junkFirst),
            notASound + "the \"fmt \" chunk is not at byte 12" },
        { "a sound of six channels", "AAA.wav", writeAt(sixChannels),
            notASound + "it has 6 channels; Keldra reads 1 or 2" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Rows share the fixture's folder. What an earlier row left would add its own line to the
        // output of this one.
        std::filesystem::remove_all(userDataFolder());
        std::filesystem::create_directories(userDataFolder() / "Files");
        row.make(own(row.file));
        // The toolkit, the catalogue and the capture are all made inside the call, and the
        // captured text is what comes back from it.
        const std::string said = test::asOrdinaryUser([&] {
            FakeToolkit toolkit;
            toolkit.openAudio();
            AssetCatalogue catalogue(m_folder, userDataFolder());
            testing::internal::CaptureStderr();
            catalogue.loadDieFaces(toolkit);
            catalogue.loadSounds(toolkit);
            return testing::internal::GetCapturedStderr();
        });
        // Compared with the whole output, so a second line, or one about another file, fails too.
        EXPECT_EQ(said, "keldra: ignoring " + own(row.file).string() + ": " + row.why + "\n");
    }
}

#ifndef _WIN32
// The players' folder as a whole: one that can't be read is one line, whatever it holds; one that
// isn't there is silence, as is every file of ours that isn't in it; a name with control
// characters in it is printed with them escaped, so that it stays on its line and sends the
// terminal nothing.
TEST_F(AssetCatalogueTest, APlayersFolderThatCantBeReadIsOneLineAndOneThatIsntThereIsSilence)
{
    // Thirty parts of 201 characters make 6030, beyond the 4096 that Linux allows for a path. Each
    // part is 200 long, within the usual 255 for a single name, so it is the whole path that is
    // too long.
    const std::string tooLong = [] {
        std::string path;
        for (int part = 0; part < 30; ++part)
            path += "/" + std::string(200, 'x');
        return path;
    }();
    struct Case {
        const char* name;
        std::filesystem::path userData;
        // Fills the Files folder of the row, and said gives the exact output expected for it. Both
        // get the folder's path, since the message may quote it.
        std::function<void(const std::filesystem::path& files)> make;
        std::function<std::string(const std::filesystem::path& files)> said;
    };
    const Case cases[] {
        { "a folder that may not be searched", m_folder / "closed" / "keldra",
            [](const std::filesystem::path& files) {
                // The file has to be written before the permissions are changed. Without the
                // search bit its name could be listed, but the file could not be reached.
                writeIn(files, "red1.bmp", onePixelBitmap());
                std::filesystem::permissions(
                    files, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            },
            [](const std::filesystem::path& files) {
                return "keldra: ignoring " + files.string() + ": cannot be read: Permission denied\n";
            } },
        { "XDG_DATA_HOME longer than the system allows", tooLong + "/keldra",
            [](const std::filesystem::path&) {},
            [&](const std::filesystem::path&) {
                return "keldra: ignoring " + tooLong + "/keldra/Files: cannot be read: File name too long\n";
            } },
        { "no folder at all", m_folder / "nobody's" / "keldra", [](const std::filesystem::path&) {},
            [](const std::filesystem::path&) { return std::string(); } },
        { "a folder with one file of ours", m_folder / "one" / "keldra",
            [](const std::filesystem::path& files) { writeIn(files, "red2.bmp", onePixelBitmap()); },
            [](const std::filesystem::path&) { return std::string(); } },
        { "control characters in its name", m_folder / "new\nline\x1b]0;title\x07\x7f" / "keldra",
            [](const std::filesystem::path& files) { writeIn(files, "red1.bmp", shortSound()); },
            [&](const std::filesystem::path&) {
                // The line break becomes \n and the other control characters \x and two hex
                // digits, while printable text such as "]0;title" stays as it is.
                return "keldra: ignoring " + m_folder.string()
                    + "/new\\nline\\x1b]0;title\\x07\\x7f/keldra/Files/red1.bmp: not a BMP picture of a kind "
                      "Keldra reads: it does not begin with \"BM\"\n";
            } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path files = row.userData / "Files";
        // create_directories would throw on the path that is too long, so that row goes without a
        // folder.
        if (row.userData.string().size() < 4096)
            std::filesystem::create_directories(files);
        row.make(files);
        const std::string said = test::asOrdinaryUser([&] {
            FakeToolkit toolkit;
            toolkit.openAudio();
            AssetCatalogue catalogue(m_folder, row.userData);
            testing::internal::CaptureStderr();
            // Every load step is run, so that a folder that can't be read is met many times over
            // and must still give a single line.
            for (auto id : { images::ship0, images::red0, images::blue0, images::aircraft0, images::sub0 })
                catalogue.loadPicture(toolkit, id);
            catalogue.loadDieFaces(toolkit);
            catalogue.loadResultPictures(toolkit);
            catalogue.loadSounds(toolkit);
            return testing::internal::GetCapturedStderr();
        });
        EXPECT_EQ(said, row.said(files));
        // Open again, so that the folder can be removed whoever runs the test.
        std::error_code ignored;
        // The overload with an error code doesn't throw, which the row with the path that is too
        // long needs: there is nothing there to change.
        std::filesystem::permissions(files, std::filesystem::perms::owner_all, ignored);
    }
}

#endif

TEST_F(AssetCatalogueTest, PicturesAtTwiceTheSizeComeFromBesideTheSinglePicture)
{
    struct Case {
        const char* name;
        std::vector<std::string> shippedFiles;
        std::vector<std::string> ownFiles;
        // The origins expected after loading; where() below turns them into paths.
        std::string single; // "shipped", "own" or "" for none
        std::string doubled;
    };
    const Case cases[] {
        { "shipped both", { "ship0.bmp", "ship0@2x.bmp" }, {}, "shipped", "shipped" },
        { "shipped the single one only", { "ship0.bmp" }, {}, "shipped", "" },
        // The shipped double picture would show the shipped picture in place of the player's.
        { "the player's single one", { "ship0.bmp", "ship0@2x.bmp" }, { "ship0.bmp" }, "own", "" },
        { "the player's both", { "ship0.bmp", "ship0@2x.bmp" }, { "ship0.bmp", "ship0@2x.bmp" }, "own",
            "own" },
        { "the player's double one", { "ship0.bmp", "ship0@2x.bmp" }, { "ship0@2x.bmp" }, "shipped", "own" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Both folders are emptied, so that a row has just the files it lists. Writing the next
        // file makes them again.
        std::filesystem::remove_all(m_folder / "Files");
        std::filesystem::remove_all(userDataFolder());
        for (const std::string& name : row.shippedFiles)
            write(name, onePixelBitmap());
        for (const std::string& name : row.ownFiles)
            writeOwn(name, onePixelBitmap());
        FakeToolkit toolkit;
        // Set before the load, since the toolkit's answer decides whether pictures at twice the
        // size are looked for.
        toolkit.setShowsDoublePictures(true);
        AssetCatalogue(m_folder, userDataFolder()).loadPicture(toolkit, images::ship0);
        // Turns an origin into the path to compare with. An empty origin becomes an empty path,
        // which is what the toolkit gives for a picture it has no file for.
        const auto where = [&](const std::string& origin, const char* name) {
            return origin.empty() ? std::filesystem::path {} : origin == "own" ? own(name) : shipped(name);
        };
        // The two sizes are checked apart because their origins can differ: the player's double
        // picture may go with the shipped single one, but a shipped double one never goes with the
        // player's single one.
        EXPECT_EQ(toolkit.pictureFile(images::ship0, PictureScale::Single), where(row.single, "ship0.bmp"));
        EXPECT_EQ(
            toolkit.pictureFile(images::ship0, PictureScale::Double), where(row.doubled, "ship0@2x.bmp"));
    }
}

TEST_F(AssetCatalogueTest, OnAScreenOfOrdinaryDensityNoPictureAtTwiceTheSizeIsRead)
{
    write("ship0.bmp", onePixelBitmap());
    write("ship0@2x.bmp", onePixelBitmap());
    AssetCatalogue(m_folder).loadPicture(m_toolkit, images::ship0);
    EXPECT_EQ(m_toolkit.pictureFile(images::ship0, PictureScale::Single), shipped("ship0.bmp"));
    // Looking through the log, and not just at the result, catches a double picture that was read
    // and then thrown away.
    for (const std::string& entry : m_toolkit.callLog())
        EXPECT_EQ(entry.find("@2x"), std::string::npos) << entry;
}

// The names come from static functions, so this needs neither the fixture's folder nor a toolkit.
TEST(AssetCatalogueNames, EveryNumberedAssetHasItsFile)
{
    // nth counts from 1, so the fourth after torpedoHit1's own numbering is torphit4.bmp, not the
    // fifth.
    EXPECT_EQ(AssetCatalogue::pictureFileName(images::nth(images::torpedoHit1, 4)), "torphit4.bmp");
    EXPECT_EQ(AssetCatalogue::pictureFileName(images::nth(images::aircraftMiss1, 2)), "aircraft_m2.bmp");
    // 100 lies in a gap between the pictures. An empty name is how callers that go through a range
    // of numbers know to pass one over.
    EXPECT_EQ(AssetCatalogue::pictureFileName(ImageId { 100 }), "");
    EXPECT_EQ(AssetCatalogue::soundFileName(sounds::torpedoLaunch), "TorpLnch.wav");
    EXPECT_EQ(AssetCatalogue::soundFileName(sounds::bombHit), "BombHit.wav");
    // One past the last sound, which is number 12.
    EXPECT_EQ(AssetCatalogue::soundFileName(SoundId { 13 }), "");
    EXPECT_EQ(AssetCatalogue::doublePictureFileName(images::nth(images::red1, 5)), "red5@2x.bmp");
    // A number without a picture must give an empty name here too, and not a bare "@2x.bmp".
    EXPECT_EQ(AssetCatalogue::doublePictureFileName(ImageId { 100 }), "");
}

} // namespace
} // namespace keldra
