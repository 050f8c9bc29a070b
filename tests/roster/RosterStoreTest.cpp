// SPDX-License-Identifier: MIT
#include "roster/RosterStore.h"

#include "RosterTestSupport.h"
#include "roster/RosterCsv.h"
#include "roster/RosterFile.h"
#include "roster/RosterJson.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/ChangeLock.h"
#include "toolkit/UserDataFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keldra {
namespace {

// Tests the store that keeps a roster in memory and in its file in step. Most tests write a file
// or leave it out, load a RosterStore from it, change the roster, and compare both the store's
// roster and the file with what is expected. Success is an empty optional or an empty error, and a
// refusal is a message compared word for word. A refused or failed change must leave memory and
// file as they were. A few tests go straight to the functions that read and replace files.
const Ratings hoodAsTarget { { rating("gunnery.defense"), 6 }, { rating("gunnery.armor"), 3 } };

// Gives the tests one roster file below a temporary folder and ways to fill and read it without
// going through the store under test.
class RosterStoreTest : public TemporaryFolderTest {
protected:
    // Two folders deep, and not made here, so that tests can see whether the store makes the
    // folders itself and when.
    std::filesystem::path rosterFile() const { return path("data/keldra/roster.json"); }

    // What the file holds now, read as the program reads it.
    Roster onDisk() const
    {
        // A file that can't be read fails the test here and comes back as an empty roster, so a
        // comparison after it may fail as well.
        const RosterRead read = readRosterFile(rosterFile());
        EXPECT_EQ(read.error, "");
        return read.roster;
    }

    void writeRoster(const Roster& roster) const { writeText(rosterFile(), rosterToJson(roster)); }

    // Hood is at position 0 and Bismarck at 1, which the calls taking a position rely on.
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
    // Loading must not make the folder either; the first change does that.
    EXPECT_FALSE(std::filesystem::exists(rosterFile().parent_path()));
}

TEST_F(RosterStoreTest, EveryChangeReachesTheFileAtOnceAndTheFirstMakesItsFolder)
{
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    // No unit is called Hood yet, so saving a side makes one, a ship, because that is the kind of
    // a gunnery target.
    EXPECT_EQ(store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_EQ(onDisk(),
        rosterOf({ unit("Hood", UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 3 } }) }));
    // Walker becomes the second unit, at position 1, which is the one removed below.
    EXPECT_EQ(store.saveSide(
                  "Walker", Rule::AntiSubmarine, Side::Attacker, { { rating("anti-submarine.asw"), 6 } }),
        std::nullopt);
    EXPECT_EQ(store.rename(0, "HMS Hood"), std::nullopt);
    EXPECT_EQ(onDisk(), store.roster());
    EXPECT_EQ(store.remove(1), std::nullopt);
    EXPECT_EQ(onDisk(), store.roster());
    EXPECT_EQ(onDisk().units().size(), 1u);
    // The roster's file is the only one in the folder, so replacing it several times left no
    // temporary file behind.
    EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
}

TEST_F(RosterStoreTest, ARefusedChangeWritesNothing)
{
    writeRoster(twoShips());
    const std::string before = readText(rosterFile());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    // Names are compared without regard to case, so "bismarck" is taken by Bismarck.
    EXPECT_EQ(store.rename(0, "bismarck"), "there is already a unit named \"Bismarck\"");
    EXPECT_EQ(store.saveSide("Hood", Rule::AirToAir, Side::Target, { { rating("air-to-air.defense"), 2 } }),
        "\"Hood\" is of kind ship, not aircraft");
    // Compares the text and not only the roster, so that writing the same units in another layout
    // would be noticed too.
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
    // Position 0 again, but now it is Bismarck, which moved up when Hood went. Undoing puts
    // Bismarck back at 0 and then Hood at 0 before it, which gives the first order again.
    EXPECT_EQ(store.remove(0), std::nullopt);
    EXPECT_EQ(onDisk(), Roster {});
    EXPECT_TRUE(store.canUndoRemove());
    EXPECT_EQ(store.undoRemove(), std::nullopt);
    EXPECT_EQ(store.undoRemove(), std::nullopt);
    EXPECT_FALSE(store.canUndoRemove());
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(onDisk(), twoShips());
    // With nothing left to put back, the call answers with a message and not with success.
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
    // The store keeps the roster it had, and keeps the refusal as well: each change tried after
    // this is answered with it.
    EXPECT_EQ(store.load(), refusal);
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget),
        "the roster can't be changed until its file is mended: " + refusal);
    EXPECT_EQ(store.remove(0), "the roster can't be changed until its file is mended: " + refusal);
    // Writing now would replace what the player typed with the older roster, so the broken text
    // has to be there still, unchanged.
    EXPECT_EQ(readText(rosterFile()), broken);
    EXPECT_EQ(store.roster(), twoShips());

    writeText(rosterFile(), R"({ "keldra-roster": 1, "units": [
      { "name": "Hood", "kind": "ship", "gunnery": { "firepower": 9 } } ] })");
    // Loading the mended file lifts the block. Its Hood and the new Renown make the two units
    // counted below.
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
             Case { "large.json", ": larger than 10 MiB, which no roster is" },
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
    // The second line is a good unit and the third is not, so the test would catch an import that
    // takes units in one by one before all are read.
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

// Two Keldras on one roster, each with the file read when its Roster opened: every change is made to
// what the file holds at that moment, so neither loses what the other saved.
TEST_F(RosterStoreTest, TwoKeldrasSavingUnitsKeepEachOthers)
{
    RosterStore first(rosterFile());
    RosterStore second(rosterFile());
    ASSERT_EQ(first.load(), std::nullopt);
    ASSERT_EQ(second.load(), std::nullopt);

    EXPECT_EQ(first.saveSide("Alpha", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_EQ(second.saveSide("Bravo", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    const Roster both
        = rosterOf({ unit("Alpha", UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 3 } }),
            unit("Bravo", UnitKind::Ship, { { "gunnery.defense", 6 }, { "gunnery.armor", 3 } }) });
    EXPECT_EQ(onDisk(), both);
    EXPECT_EQ(second.roster(), both) << "the roster in use is what the file held, changed";

    // The first imports; the second's Bravo stays, and the first now shows it too.
    writeText(path("scenario.csv"), "name,kind,gunnery.firepower\nCharlie,ship,5\n");
    EXPECT_EQ(first.importFrom(path("scenario.csv")).error, "");
    EXPECT_EQ(second.saveSide("Delta", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    std::vector<std::string> names;
    const Roster four = onDisk();
    for (const Unit& each : four.units())
        names.push_back(each.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Alpha", "Bravo", "Charlie", "Delta" }));
    EXPECT_EQ(first.remove(*first.roster().find("Alpha")), std::nullopt);
    EXPECT_EQ(first.roster(), onDisk());
    EXPECT_EQ(onDisk().units().size(), 3u);
    EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
}

// The player edits roster.json in an editor while Keldra runs; the next change in Keldra keeps the
// edit, even one that leaves the file's size and time as they were.
TEST_F(RosterStoreTest, AHandEditWhileKeldraRunsIsKeptByTheNextChange)
{
    writeRoster(twoShips());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);

    writeRoster(rosterOf({ unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 9 } }),
        unit("Bismarck", UnitKind::Ship, { { "gunnery.defense", 7 } }),
        unit("Tirpitz", UnitKind::Ship, { { "gunnery.defense", 7 } }) }));
    EXPECT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    ASSERT_EQ(onDisk().units().size(), 4u);
    EXPECT_EQ(onDisk().units()[0], unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 9 } }));
    EXPECT_EQ(onDisk().units()[2].name, "Tirpitz");
    EXPECT_EQ(store.roster(), onDisk());

    // One digit changed, the time put back: only the content tells.
    const std::string text = readText(rosterFile());
    const auto time = std::filesystem::last_write_time(rosterFile());
    std::string edited = text;
    const std::size_t firepower = edited.find("\"firepower\": 9");
    ASSERT_NE(firepower, std::string::npos);
    edited[firepower + 13] = '4';
    writeText(rosterFile(), edited);
    std::filesystem::last_write_time(rosterFile(), time);
    EXPECT_EQ(store.rename(*store.roster().find("Tirpitz"), "KMS Tirpitz"), std::nullopt);
    EXPECT_EQ(onDisk().units()[0], unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 4 } }));
    EXPECT_EQ(onDisk().units()[2].name, "KMS Tirpitz");

    // The file removed by hand: the change is made to an empty roster.
    std::filesystem::remove(rosterFile());
    EXPECT_EQ(store.saveSide("Repulse", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_EQ(onDisk().units().size(), 1u);
    EXPECT_EQ(store.roster(), onDisk());
}

// The file is damaged or swapped for something else after it was read: every change is refused with
// the reason, nothing is written, and the roster in use stays as it was.
TEST_F(RosterStoreTest, AChangeToAFileThatCanNoLongerBeReadIsRefused)
{
    writeText(path("scenario.csv"), "name,kind\nCharlie,ship\n");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        std::string reason;
    };
    const Case cases[] = {
        { "damaged", [](const std::filesystem::path& file) { writeText(file, "{ \"keldra-roster\": 1, "); },
            " line 1: not valid JSON: " },
        { "a folder in its place",
            [](const std::filesystem::path& file) {
                std::filesystem::remove(file);
                std::filesystem::create_directory(file);
            },
            ": not a regular file" },
    };
    using Change = std::function<std::optional<std::string>(RosterStore&)>;
    const std::pair<const char*, Change> changes[] = {
        { "save",
            [](RosterStore& store) {
                return store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget);
            } },
        { "rename", [](RosterStore& store) { return store.rename(0, "HMS Hood"); } },
        { "delete", [](RosterStore& store) { return store.remove(1); } },
        { "import",
            [this](RosterStore& store) {
                const RosterStore::Import imported = store.importFrom(path("scenario.csv"));
                return imported.error.empty() ? std::nullopt : std::optional(imported.error);
            } },
    };
    for (const Case& c : cases) {
        for (const auto& [changeName, change] : changes) {
            SCOPED_TRACE(std::string(c.name) + ", " + changeName);
            std::filesystem::remove_all(rosterFile());
            writeRoster(twoShips());
            RosterStore store(rosterFile());
            ASSERT_EQ(store.load(), std::nullopt);
            c.spoil(rosterFile());
            const std::string spoilt
                = std::filesystem::is_regular_file(rosterFile()) ? readText(rosterFile()) : "";

            const std::optional<std::string> refusal = change(store);
            ASSERT_TRUE(refusal.has_value());
            const std::string expected
                = "the roster can't be changed until its file is mended: " + rosterFile().string() + c.reason;
            EXPECT_NE(refusal->find(expected), std::string::npos) << *refusal;
            EXPECT_EQ(store.roster(), twoShips());
            EXPECT_TRUE(store.refused());
            if (!spoilt.empty()) {
                EXPECT_EQ(readText(rosterFile()), spoilt);
            }
            EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
        }
    }
}

// What the player renames or deletes is the unit the list shows, found by its name in the roster as
// the file now holds it.
TEST_F(RosterStoreTest, RenamingOrDeletingAUnitAnotherKeldraChanged)
{
    writeRoster(twoShips());
    RosterStore first(rosterFile());
    RosterStore second(rosterFile());
    ASSERT_EQ(first.load(), std::nullopt);
    ASSERT_EQ(second.load(), std::nullopt);
    ASSERT_EQ(second.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    ASSERT_EQ(second.rename(1, "KMS Bismarck"), std::nullopt);

    // The first still lists Bismarck under the name it had.
    const std::string before = readText(rosterFile());
    EXPECT_EQ(first.remove(1), "\"Bismarck\" is no longer in the roster");
    EXPECT_EQ(first.rename(1, "Tirpitz"), std::nullopt) << "the list now shows the file's units";
    EXPECT_EQ(readText(rosterFile()).find("KMS Bismarck"), std::string::npos);
    ASSERT_EQ(first.rename(1, "KMS Bismarck"), std::nullopt);
    EXPECT_EQ(readText(rosterFile()), before);
    EXPECT_FALSE(first.canUndoRemove());

    // Renamed as the first lists it, Hood keeps the ratings the second gave it.
    EXPECT_EQ(first.rename(0, "HMS Hood"), std::nullopt);
    const Unit changedHood = unit("HMS Hood", UnitKind::Ship,
        { { "gunnery.firepower", 8 }, { "gunnery.defense", 6 }, { "gunnery.armor", 3 } });
    EXPECT_EQ(onDisk(),
        rosterOf({ changedHood, unit("KMS Bismarck", UnitKind::Ship, { { "gunnery.defense", 7 } }) }));

    // The second, which still lists Hood, deletes it under its old name: refused.
    EXPECT_EQ(second.remove(0), "\"Hood\" is no longer in the roster");
    EXPECT_EQ(second.roster(), onDisk());

    // The second deletes HMS Hood and gives Bismarck new ratings; the first deletes Bismarck, second in
    // its list and first in the file: Bismarck goes, and undo puts back the Bismarck the file held.
    ASSERT_EQ(second.remove(0), std::nullopt);
    ASSERT_EQ(
        second.saveSide("KMS Bismarck", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 9 } }),
        std::nullopt);
    EXPECT_EQ(first.remove(1), std::nullopt);
    EXPECT_EQ(onDisk(), Roster {});
    EXPECT_EQ(first.undoRemove(), std::nullopt);
    EXPECT_EQ(onDisk(), rosterOf({ unit("KMS Bismarck", UnitKind::Ship, { { "gunnery.defense", 9 } }) }));

    // A unit of that name saved meanwhile keeps its place; the undo is refused.
    ASSERT_EQ(first.remove(0), std::nullopt);
    ASSERT_EQ(second.saveSide("kms bismarck", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    const std::string saved = readText(rosterFile());
    EXPECT_EQ(first.undoRemove(), "there is already a unit named \"kms bismarck\"");
    EXPECT_EQ(readText(rosterFile()), saved);
    EXPECT_EQ(first.roster(), onDisk());
}

// Another Keldra's change in progress is waited for; one that keeps the roster's lock for longer than
// any change takes is said rather than waited on for good.
TEST_F(RosterStoreTest, AChangeWaitsForAnotherKeldrasChangeToEnd)
{
    std::filesystem::create_directories(rosterFile().parent_path());
    {
        const ChangeLock held(rosterFile(), 0);
        ASSERT_EQ(held.failure(), std::nullopt);
        const ChangeLock other(rosterFile(), 0);
        EXPECT_EQ(other.failure(), "another Keldra is changing " + rosterFile().string());
    }
    const ChangeLock afterwards(rosterFile(), 0);
    EXPECT_EQ(afterwards.failure(), std::nullopt);
}

// Ctrl+R loads roster.json and Import… reads the file chosen: neither takes a file a reader would choke
// on, and neither changes anything for it.
TEST_F(RosterStoreTest, CtrlROrImportOfAFileWithAHugeNumberOrDeepNestingIsRefused)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    std::string manyValues = R"({ "keldra-roster": 1, "units": [ [)";
    for (int i = 0; i < 1000000; ++i)
        manyValues += "0,";
    manyValues += "0] ] }";
    const Case cases[] {
        { "a firepower of 1e400",
            "{ \"keldra-roster\": 1, \"units\": [\n  { \"name\": \"Hood\", \"kind\": \"ship\",\n"
            "    \"gunnery\": { \"firepower\": 1e400 } } ] }",
            " line 3: a number too large to read" },
        { "20,000 nested lists",
            R"({ "keldra-roster": 1, "units": [ { "name": "Hood", "notes": )" + std::string(20000, '[')
                + std::string(20000, ']') + " } ] }",
            ": nested more than 4 levels deep, which Keldra never writes" },
        { "a list in a rating", R"({ "keldra-roster": 1, "units": [ { "gunnery": { "armor": [] } } ] })",
            ": nested more than 4 levels deep, which Keldra never writes" },
        { "a kind given twice",
            R"({ "keldra-roster": 1, "units": [ { "name": "Hood" }, { "kind": "ship", "kind": "ship" } ] })",
            ": unit 2: \"kind\" is given twice" },
        { "the version given twice", R"({ "keldra-roster": 1, "units": [], "keldra-roster": 1 })",
            ": \"keldra-roster\" is given twice" },
        { "a million numbers", manyValues, ": more values than Keldra ever writes in one file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(rosterFile(), c.text);
        RosterStore store(rosterFile());
        EXPECT_EQ(store.load(), rosterFile().string() + c.message);
        EXPECT_TRUE(store.refused());
        EXPECT_EQ(store.roster(), Roster {});

        writeRoster(twoShips());
        const std::string before = readText(rosterFile());
        writeText(path("import.json"), c.text);
        RosterStore importing(rosterFile());
        ASSERT_EQ(importing.load(), std::nullopt);
        EXPECT_EQ(importing.importFrom(path("import.json")).error, path("import.json").string() + c.message);
        EXPECT_EQ(importing.roster(), twoShips());
        EXPECT_EQ(readText(rosterFile()), before);
    }
}

// `count` ships holding every ship rating at the top of its range, under the longest names there are:
// the largest units a roster file holds.
Roster largestShips(std::size_t count)
{
    Roster roster;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::to_string(i) + " ";
        // Four bytes each in UTF-8, as JSON and CSV keep them: longer than any escape.
        while (name.size() < 4 * 54)
            name += "\U0001F6A2";
        Unit ship { name, UnitKind::Ship, {} };
        for (std::size_t r = 0; r < ratingCatalogue().size(); ++r) {
            const RatingId id { static_cast<std::uint8_t>(r) };
            if (kindHoldsRating(ship.kind, id))
                ship.ratings.emplace(id, ratingEntry(id).values().high);
        }
        if (const auto problem = roster.add(std::move(ship)))
            throw std::logic_error(*problem);
    }
    return roster;
}

// A CSV of a whole fleet, as a spreadsheet would keep it, imported: the roster.json written for it is
// read again at the next start.
TEST_F(RosterStoreTest, ImportOfThousandsOfShipsFromCsvOpensAgainAtTheNextStart)
{
    const Roster fleet = largestShips(7500);
    writeText(path("fleet.csv"), rosterToCsv(fleet));
    {
        RosterStore store(rosterFile());
        ASSERT_EQ(store.load(), std::nullopt);
        const RosterStore::Import imported = store.importFrom(path("fleet.csv"));
        EXPECT_EQ(imported.error, "");
        EXPECT_EQ(imported.count, (MergeCount { 7500, 0 }));
    }
    RosterStore nextStart(rosterFile());
    EXPECT_EQ(nextStart.load(), std::nullopt);
    EXPECT_EQ(nextStart.roster(), fleet);
    EXPECT_EQ(nextStart.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
}

// The most units a roster holds, each the largest there is, fit the file every reader takes; one
// more is refused before anything is written.
TEST_F(RosterStoreTest, ImportOrSaveBeyondTheUnitsARosterHoldsIsRefusedAndChangesNothing)
{
    const Roster full = largestShips(maxRosterUnits);
    for (const char* name : { "full.json", "full.csv" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writeRosterFile(path(name), full, RosterFileUse::Exported), std::nullopt);
        EXPECT_LE(std::filesystem::file_size(path(name)), maxRosterFileBytes);
    }
    writeRoster(twoShips());
    const std::string before = readText(rosterFile());
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.importFrom(path("full.csv")).error,
        path("full.csv").string() + ": the roster would have 10002 units, more than a roster holds (10000)");
    EXPECT_EQ(store.roster(), twoShips());
    EXPECT_EQ(readText(rosterFile()), before);

    RosterStore fullStore(path("full.json"));
    ASSERT_EQ(fullStore.load(), std::nullopt);
    EXPECT_EQ(fullStore.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget),
        "the roster would have 10001 units, more than a roster holds (10000)");
    EXPECT_EQ(fullStore.roster(), full);

    Roster tooMany = full;
    ASSERT_EQ(tooMany.add(unit("Hood", UnitKind::Ship, {})), std::nullopt);
    writeText(path("too-many.json"), rosterToJson(tooMany));
    writeText(path("too-many.csv"), rosterToCsv(tooMany));
    EXPECT_EQ(readRosterFile(path("too-many.json")).error,
        path("too-many.json").string() + ": more units than a roster holds (10000)");
    EXPECT_EQ(readRosterFile(path("too-many.csv")).error,
        path("too-many.csv").string() + " line 10002: more units than a roster holds (10000)");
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
    // A plain file named data stands where the first folder should be, so data/keldra can't be
    // made. Loading still takes this as a roster not there yet.
    writeText(path("data"), "a file where the folder should be");
    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    const auto failure = store.saveSide("Hood", Rule::Gunnery, Side::Target, hoodAsTarget);
    // Stops the test if there is no message, because the next line reads it.
    ASSERT_TRUE(failure);
    // Only the start is compared, as the rest is the reason the system gives.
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

#ifndef _WIN32
// The player keeps the roster elsewhere and links roster.json to it: a change is written to the
// file the link names, as an editor does, and the link stays a link.
TEST_F(RosterStoreTest, ChangingALinkedRosterWritesTheFileTheLinkNames)
{
    writeText(path("sync/fleets/fleet.json"), rosterToJson(twoShips()));
    std::filesystem::permissions(path("sync/fleets/fleet.json"), std::filesystem::perms(0640));
    std::filesystem::create_directories(path("sync/current"));
    std::filesystem::create_symlink("../fleets/fleet.json", path("sync/current/fleet.json"));
    std::filesystem::create_directories(rosterFile().parent_path());
    std::filesystem::create_symlink(path("sync/current/fleet.json"), rosterFile());

    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(rosterFile()));
    EXPECT_TRUE(std::filesystem::is_symlink(path("sync/current/fleet.json")));
    EXPECT_EQ(readRosterFile(path("sync/fleets/fleet.json")).roster.units().size(), 3u);
    EXPECT_EQ(
        std::filesystem::status(path("sync/fleets/fleet.json")).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(folderNames(rosterFile().parent_path()), std::vector<std::string> { "roster.json" });
    EXPECT_EQ(folderNames(path("sync/fleets")), std::vector<std::string> { "fleet.json" });

    // A link to nothing is refused, and nothing is made where it points.
    std::filesystem::remove(rosterFile());
    std::filesystem::create_symlink(path("sync/gone/fleet.json"), rosterFile());
    const std::string before = readText(path("sync/fleets/fleet.json"));
    EXPECT_NE(store.saveSide("Repulse", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(rosterFile()));
    EXPECT_FALSE(std::filesystem::exists(path("sync/gone")));
    EXPECT_EQ(
        writeFileAtomically(rosterFile(), "{}", NewFileAccess::OwnerOnly, MissingFolder::Make)->message(),
        "can't write " + rosterFile().string() + ": a link to nothing");
    EXPECT_FALSE(std::filesystem::exists(path("sync/gone")));
    EXPECT_EQ(readText(path("sync/fleets/fleet.json")), before);
}
#endif

// Keldra was killed during a save, leaving its temporary file beside the roster. The next save
// removes it, but not another Keldra's that is being written now, nor any other file.
TEST_F(RosterStoreTest, ATemporaryFileLeftByAKilledSaveGoesAtTheNextSave)
{
    writeRoster(twoShips());
#ifdef _WIN32
    const std::vector<std::string> left { ".roster.json.48213", ".roster.json.7" };
    const std::string inProgress = ".roster.json.551026";
#else
    const std::vector<std::string> left { ".roster.json.x7Gq2Z", ".roster.json.AAAAAA" };
    const std::string inProgress = ".roster.json.b81ZzQ";
#endif
    const std::vector<std::string> others { ".roster.json.old", ".fleet.json.x7Gq2Z", "roster.json.x7Gq2Z",
        ".roster.json.x7Gq2Z.txt" };
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::vector<std::string>& names : { left, others }) {
        for (const std::string& name : names) {
            writeText(rosterFile().parent_path() / name, "{ \"keldra-roster\": 1, \"un");
            std::filesystem::last_write_time(rosterFile().parent_path() / name, longAgo);
        }
    }
    writeText(rosterFile().parent_path() / inProgress, "{ \"keldra-roster\": 1, \"un");

    RosterStore store(rosterFile());
    ASSERT_EQ(store.load(), std::nullopt);
    ASSERT_EQ(store.saveSide("Renown", Rule::Gunnery, Side::Target, hoodAsTarget), std::nullopt);
    std::vector<std::string> expected = others;
    expected.push_back(inProgress);
    expected.push_back("roster.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderNames(rosterFile().parent_path()), expected);
}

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
