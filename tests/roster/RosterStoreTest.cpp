// SPDX-License-Identifier: MIT
#include "roster/RosterStore.h"

#include "RosterTestSupport.h"
#include "roster/RosterFile.h"
#include "roster/RosterJson.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/UserDataFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keldra {
namespace {

const Ratings hoodAsTarget { { rating("gunnery.defense"), 6 }, { rating("gunnery.armor"), 3 } };

class RosterStoreTest : public TemporaryFolderTest {
protected:
    std::filesystem::path rosterFile() const { return path("data/keldra/roster.json"); }

    // What the file holds now, read as the program reads it.
    Roster onDisk() const
    {
        const RosterRead read = readRosterFile(rosterFile());
        EXPECT_EQ(read.error, "");
        return read.roster;
    }

    void writeRoster(const Roster& roster) const { writeText(rosterFile(), rosterToJson(roster)); }

    static Roster twoShips()
    {
        return rosterOf({
            unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 8 } }),
            unit("Bismarck", UnitKind::Ship, { { "gunnery.defense", 7 } }),
        });
    }
};

TEST_F(RosterStoreTest, AFileNotThereYetIsAnEmptyRosterAndIsNotMade)
{
    RosterStore store(rosterFile());
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.roster(), Roster {});
    EXPECT_FALSE(std::filesystem::exists(rosterFile().parent_path()));
}

TEST_F(RosterStoreTest, EveryChangeReachesTheFileAtOnceAndTheFirstMakesItsFolder)
{
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_EQ(onDisk(),
        rosterOf({ unit("Hood", UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 3 } }) }));
    EXPECT_EQ(store.saveSide(
                  "Walker", Rule::AntiSubmarine, Side::Attacker, { { rating("anti-submarine.asw"), 6 } }),
        std::nullopt);
    EXPECT_EQ(store.rename(0, "HMS Hood"), std::nullopt);
    EXPECT_EQ(onDisk(), store.roster());
    EXPECT_EQ(store.remove(1), std::nullopt);
    EXPECT_EQ(onDisk(), store.roster());
    EXPECT_EQ(onDisk().units().size(), 1u);
    EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
}

TEST_F(RosterStoreTest, ARefusedChangeWritesNothing)
{
    writeRoster(twoShips());
    const std::string before = readText(rosterFile());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.rename(0, "bismarck"), "there is already a unit named \"Bismarck\"");
    EXPECT_EQ(store.saveSide("Hood", Rule::AirToAir, Side::Target, { { rating("air-to-air.defense"), 2 } }),
        "\"Hood\" is of kind ship, not aircraft");
    EXPECT_EQ(readText(rosterFile()), before);
    EXPECT_EQ(store.roster(), twoShips());
}

TEST_F(RosterStoreTest, UndoPutsBackTheUnitsRemovedLastFirst)
{
    writeRoster(twoShips());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    EXPECT_FALSE(store.canUndoRemove());
    EXPECT_EQ(store.remove(0), std::nullopt);
    EXPECT_EQ(store.remove(0), std::nullopt);
    EXPECT_EQ(onDisk(), Roster {});
    EXPECT_TRUE(store.canUndoRemove());
    EXPECT_EQ(store.undoRemove(), std::nullopt);
    EXPECT_EQ(store.undoRemove(), std::nullopt);
    EXPECT_FALSE(store.canUndoRemove());
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(onDisk(), twoShips());
    EXPECT_EQ(store.undoRemove(), "no removed unit to put back");
}

TEST_F(RosterStoreTest, ARefusedFileLeavesTheRosterInUseAndIsNotWrittenOverUntilMended)
{
    writeRoster(twoShips());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);

    // The player edits the file by hand and gets a rating wrong.
    const std::string broken = R"({ "keldra-roster": 1, "units": [
      { "name": "Hood", "kind": "ship", "gunnery": { "firepower": 25 } } ] })";
    writeText(rosterFile(), broken);
    const std::string refusal
        = rosterFile().string() + ": unit \"Hood\": gunnery.firepower=25 is not offered; valid: 0..20";
    EXPECT_EQ(store.load(), refusal);
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget),
        "the roster can't be changed until its file is mended: " + refusal);
    EXPECT_EQ(store.remove(0), "the roster can't be changed until its file is mended: " + refusal);
    EXPECT_EQ(readText(rosterFile()), broken);
    EXPECT_EQ(store.roster(), twoShips());

    writeText(rosterFile(), R"({ "keldra-roster": 1, "units": [
      { "name": "Hood", "kind": "ship", "gunnery": { "firepower": 9 } } ] })");
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_EQ(onDisk().units().size(), 2u);
}

TEST_F(RosterStoreTest, FilesThatAreNoRosterAreRefusedNamingTheFile)
{
    writeText(path("bad.json"), "{\n  \"keldra-roster\": 1,\n  \"units\": [ }\n");
    writeText(path("bad.csv"), "name,kind,gunnery.firepower\nHood,ship,8\nRenown,ship,x\n");
    std::filesystem::create_directories(path("folder.json"));
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(path("fifo.json").c_str(), 0600), 0);
#endif
    {
        std::ofstream large(path("large.json"));
        large << "{";
    }
    std::filesystem::resize_file(path("large.json"), maxRosterFileBytes + 1);

    struct Case {
        const char* file;
        std::string message;
    };
    for (const Case& c : {
             Case { "bad.json",
                 ":3: not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', "
                 "or a literal" },
             Case { "bad.csv", ":3: unit \"Renown\": gunnery.firepower=x is not offered; valid: 0..20" },
             Case { "folder.json", ": not a regular file" },
#ifndef _WIN32
             Case { "fifo.json", ": not a regular file" },
#endif
             Case { "large.json", ": larger than 4 MiB, which no roster is" },
             Case { "missing.json", ": there is no such file" },
         }) {
        SCOPED_TRACE(c.file);
        std::string expected = path(c.file).string() + c.message;
        // A line is named as " line N".
        if (c.message.starts_with(":3:"))
            expected = path(c.file).string() + " line 3" + c.message.substr(2);
        const RosterRead read = readRosterFile(path(c.file));
        EXPECT_EQ(read.error, expected);
        EXPECT_EQ(read.roster, Roster {});
    }
}

// A roster.json left as a link to a file moved or deleted since is named as what it is, not as a file
// that isn't there (which would start an empty roster).
TEST_F(RosterStoreTest, StartingWithARosterLinkedToNothingSaysSo)
{
    std::filesystem::create_directories(rosterFile().parent_path());
    std::error_code error;
    std::filesystem::create_symlink("roster-1942.json", rosterFile(), error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    const std::string expected = rosterFile().string() + ": a link to nothing (roster-1942.json)";
    EXPECT_EQ(readRosterFile(rosterFile()).error, expected);
    RosterStore store(rosterFile());
    EXPECT_EQ(store.load(), expected);
    EXPECT_NE(store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(rosterFile()));
    EXPECT_FALSE(std::filesystem::exists(path("data/keldra/roster-1942.json")));
}

TEST_F(RosterStoreTest, ExportedRostersImportIntoAnotherAsJsonAndCsv)
{
    writeRoster(twoShips());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    std::filesystem::create_directories(path("shared"));
    ASSERT_EQ(store.exportTo(path("shared/order of battle.CSV")), std::nullopt);
    ASSERT_EQ(store.exportTo(path("shared/order of battle.json")), std::nullopt);
    EXPECT_TRUE(readText(path("shared/order of battle.CSV")).starts_with("name,kind,"));
    EXPECT_TRUE(readText(path("shared/order of battle.json")).starts_with("{\n  \"keldra-roster\": 1,"));

    for (const char* shared : { "shared/order of battle.CSV", "shared/order of battle.json" }) {
        SCOPED_TRACE(shared);
        const std::filesystem::path otherFile = path("other/roster.json");
        std::filesystem::remove_all(otherFile.parent_path());
        writeText(otherFile,
            rosterToJson(rosterOf(
                { unit("HOOD", UnitKind::Ship, {}), unit("Walker", UnitKind::AntiSubmarineAttacker, {}) })));
        RosterStore other(otherFile);
        ASSERT_EQ(other.load(), std::nullopt);
        const RosterStore::Import imported = other.importFrom(path(shared));
        EXPECT_EQ(imported.error, "");
        EXPECT_EQ(imported.count, (MergeCount { 1, 1 }));
        const Roster expected = rosterOf({ twoShips().units()[0],
            unit("Walker", UnitKind::AntiSubmarineAttacker, {}), twoShips().units()[1] });
        EXPECT_EQ(other.roster(), expected);
        EXPECT_EQ(readRosterFile(otherFile).roster, expected);
    }
}

TEST_F(RosterStoreTest, ARefusedImportChangesNothing)
{
    writeRoster(twoShips());
    const std::string before = readText(rosterFile());
    writeText(path("scenario.csv"), "name,kind\nPrince of Wales,ship\nRepulse,battlecruiser\n");
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    const RosterStore::Import imported = store.importFrom(path("scenario.csv"));
    EXPECT_EQ(imported.error,
        path("scenario.csv").string()
            + " line 3: unit \"Repulse\": unknown kind \"battlecruiser\"; valid: ship, aircraft, aa-battery, "
              "submarine, asw-attacker");
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(readText(rosterFile()), before);
}

// A limit on the size of files a process writes, and permission bits, are POSIX systems' own.
#ifndef _WIN32
// Writing fails part way, as on a full disk: the limit on the size of the files this process writes
// stops the new roster short. The old one must be whole, the roster in use unchanged, and no
// temporary file left beside it.
TEST_F(RosterStoreTest, AFailedWriteLeavesTheOldFileWhole)
{
    writeRoster(twoShips());
    const std::string before = readText(rosterFile());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);

    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit shortLimit { before.size() + 16, limit.rlim_max };
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &shortLimit), 0);
    const auto failure = store.saveSide("Prince of Wales", Rule::Gunnery, Side::Target, hoodAsTarget);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(failure, "can't write " + rosterFile().string() + ": File too large");
    EXPECT_EQ(readText(rosterFile()), before);
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
}

#endif

TEST_F(RosterStoreTest, AFolderThatCantBeMadeIsSaid)
{
    writeText(path("data"), "a file where the folder should be");
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    const auto failure = store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->starts_with("can't make the folder " + rosterFile().parent_path().string() + ": "))
        << *failure;
    EXPECT_EQ(store.roster(), Roster {});
}

TEST_F(RosterStoreTest, WithoutAFolderForTheRosterNothingIsWrittenAnywhere)
{
    EXPECT_EQ(rosterFilePath({}), std::filesystem::path {});
    RosterStore store(rosterFilePath({}));
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget),
        "the roster has no folder to be kept in: " + std::string(noUserDataFolderReason()));
    EXPECT_EQ(store.roster(), Roster {});
}

#ifndef _WIN32
TEST_F(RosterStoreTest, AReplacedFileKeepsThePermissionsThePlayerGaveIt)
{
    writeRoster(twoShips());
    std::filesystem::permissions(rosterFile(), std::filesystem::perms(0644));
    ASSERT_EQ(
        writeFileAtomically(rosterFile(), "{}", NewFileAccess::OwnerOnly, MissingFolder::Make), std::nullopt);
    EXPECT_EQ(std::filesystem::status(rosterFile()).permissions(), std::filesystem::perms(0644));
    EXPECT_EQ(readText(rosterFile()), "{}");
}

// Exported for an opponent: readable as the player's umask allows, like a saved Log, while the
// roster kept for the player is theirs alone.
TEST_F(RosterStoreTest, AnExportIsADocumentToShareAndTheKeptRosterThePlayersOwn)
{
    const mode_t previous = ::umask(022);
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    ASSERT_EQ(store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    std::filesystem::create_directories(path("shared"));
    ASSERT_EQ(store.exportTo(path("shared/fleet.csv")), std::nullopt);
    ::umask(previous);
    EXPECT_EQ(std::filesystem::status(path("shared/fleet.csv")).permissions(), std::filesystem::perms(0644));
    EXPECT_EQ(std::filesystem::status(rosterFile()).permissions(), std::filesystem::perms(0600));
}

#endif

TEST_F(RosterStoreTest, AnExportIntoAFolderThatHasGoneMakesNoFolder)
{
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    const std::optional<std::string> failure = store.exportTo(path("gone/fleet.json"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(std::filesystem::exists(path("gone")));
}

} // namespace
} // namespace keldra
