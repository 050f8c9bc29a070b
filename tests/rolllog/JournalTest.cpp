// SPDX-License-Identifier: MIT
#include "rolllog/Journal.h"

#include "rolllog/LogText.h"
#include "tests/rolllog/RollLogTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra {
namespace {

// Checks that an evening appended to a journal line by line reads back after the program stops
// early or closes normally. The on-disk tests write through JournalWriter, mirror the changes in a
// plain list of rows and compare that list with what readJournalFile returns. The in-memory tests
// build lines with journalLine and give readJournal damage and impossible records. Two outcomes
// are kept apart: a spoilt last line costs its own record, while a fault before it refuses the
// journal and gives no rows.
const std::string seed(64, '7');
const std::string commitment(64, 'c');

// Gives a test its own folder, named by process and test so that tests running side by side don't
// meet. The journal's path lies under a "state" folder that SetUp doesn't make:
// JournalWriter::open is expected to make it.
class JournalOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("keldra-journal-test-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        m_path = runningJournalPath(m_folder / "state");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string contents() const
    {
        std::ifstream file(m_path, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    // An evening of the Log's every kind of change: rolls, an opened log, a void and a restore, own
    // dice, and a verifiable session with its rolls up to the reveal. Returns the rows it leaves.
    std::vector<RollRecord> writeAnEvening(JournalWriter& journal)
    {
        std::vector<RollRecord> rows;
        RollRecord gunnery = recorded(GunneryInputs {}, { 2, 6, 1, 1 }, { 6, 3 }, 1);
        gunnery.attackerUnit = "HMS Hood";
        journal.roll(gunnery, std::nullopt);
        rows.push_back(gunnery);

        // Opened rows go first, as the Log puts them.
        RollRecord opened = recorded(AntiSubmarineInputs { .aswRating = 10 }, { 3, 4 }, { 2 }, 1);
        // Opened already void, so that the restore further down has something to undo.
        opened.voided = true;
        opened.voidReason = "from last week";
        journal.opened(std::span(&opened, 1), std::nullopt);
        rows.insert(rows.begin(), opened);

        // Rows are named by index from 0. The opened row took index 0, so 1 is the gunnery roll;
        // the quotes and semicolon in the reason must survive the trip through one line.
        journal.voided(1, "wrong range; \"sorry\"");
        journal.restored(0);
        journal.diceSource(DiceSource::Own);
        RollRecord own = recorded(AntiSubmarineInputs {}, { 1, 6 }, {}, 3);
        own.diceSource = DiceSource::Own;
        journal.roll(own, std::nullopt);
        rows.push_back(own);
        journal.diceSource(DiceSource::Keldra);

        journal.sessionStarted(seed, commitment);
        journal.saltEntered("Bruno, rough seas");
        // What goes with a roll while the session runs: the commitment and the salt, but no seed
        // before the reveal.
        const SessionHeader running { commitment, "Bruno, rough seas", std::nullopt };
        for (std::uint64_t number = 1; number <= 2; ++number) {
            RollRecord rolled = recorded(
                AirToAirInputs { .night = 1 }, { 3, 3, 6, 6 }, { 4, 4 }, 3 + static_cast<int>(number));
            rolled.sessionRoll = number;
            journal.roll(rolled, running);
            rows.push_back(rolled);
        }
        // The rows were copied before the void and the restore, so both are applied to the copies
        // by hand.
        rows[0].voided = false;
        rows[0].voidReason.clear();
        rows[1].voided = true;
        rows[1].voidReason = "wrong range; \"sorry\"";
        // Numbers follow the final positions, 1 to 5; the opened row and the gunnery roll were
        // both made as number 1.
        for (std::size_t index = 0; index < rows.size(); ++index)
            rows[index].number = static_cast<int>(index) + 1;
        return rows;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

TEST_F(JournalOnDisk, AnEveningCutShortReadsBackAsTheLogHadIt)
{
    JournalWriter journal;
    ASSERT_EQ(JournalWriter::open(m_path, journal), std::nullopt);
    const std::vector<RollRecord> rows = writeAnEvening(journal);
    // Dropped without the normal close, as a kill leaves it.
    journal = JournalWriter();

    const JournalEvening evening = readJournalFile(m_path);
    EXPECT_EQ(evening.refusal, "");
    EXPECT_EQ(evening.records, rows);
    EXPECT_EQ(evening.openedCount, 1u);
    EXPECT_EQ(evening.diceSource, DiceSource::Keldra);
    // The seed comes first here, unlike in SessionHeader, which has it last.
    EXPECT_EQ(evening.session, (JournalSession { seed, commitment, "Bruno, rough seas", false }));
    EXPECT_FALSE(evening.endedNormally);
    EXPECT_TRUE(evening.unsaved);
    EXPECT_FALSE(evening.lastLineDropped);
#ifndef _WIN32
    // The seed is in it: the player's alone.
    struct stat status { };
    ASSERT_EQ(::stat(m_path.c_str(), &status), 0);
    // The mask leaves the permission bits and drops the file type: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
#endif
}

TEST_F(JournalOnDisk, ANormalCloseAfterASaveEndsTheEveningSaved)
{
    JournalWriter journal;
    ASSERT_EQ(JournalWriter::open(m_path, journal), std::nullopt);
    writeAnEvening(journal);
    // The reveal is a change too, so it comes before saved(); endedNormally() comes last, since it
    // closes the journal, as the isOpen check below shows.
    journal.revealed();
    journal.saved();
    journal.endedNormally();
    const JournalEvening evening = readJournalFile(m_path);
    EXPECT_EQ(evening.refusal, "");
    EXPECT_TRUE(evening.endedNormally);
    EXPECT_FALSE(evening.unsaved);
    EXPECT_TRUE(evening.session && evening.session->revealed);
    EXPECT_FALSE(journal.isOpen());
}

// A crash in the middle of an append leaves part of its line: every cut of the last line loses that
// record alone.
TEST_F(JournalOnDisk, ATornLastLineLosesOnlyItsRecord)
{
    JournalWriter journal;
    ASSERT_EQ(JournalWriter::open(m_path, journal), std::nullopt);
    std::vector<RollRecord> rows = writeAnEvening(journal);
    journal = JournalWriter();
    const std::string whole = contents();
    // The search starts one byte before the final newline, so it finds the one that ends the line
    // above; the byte after that begins the last line.
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    // The last line is the second session roll, so one row fewer is expected.
    rows.pop_back();
    // The last cut, size - 1, takes off nothing but the newline: a line without it counts as torn
    // even when its text is complete.
    for (const std::size_t cut :
        { lastLine + 1, lastLine + 5, lastLine + 40, whole.size() - 2, whole.size() - 1 }) {
        SCOPED_TRACE(cut);
        const JournalEvening evening = readJournal(std::string_view(whole).substr(0, cut));
        EXPECT_EQ(evening.refusal, "");
        EXPECT_EQ(evening.records, rows);
        EXPECT_TRUE(evening.lastLineDropped);
    }
    std::string flipped = whole;
    // Here the line keeps its length and its newline and one bit differs, so its contents alone
    // must give it away.
    flipped[whole.size() - 3] ^= 0x01;
    const JournalEvening evening = readJournal(flipped);
    EXPECT_EQ(evening.records, rows);
    EXPECT_TRUE(evening.lastLineDropped);
}

// What no crash leaves: the journal is refused whole with its reason.
TEST(Journal, DamageBeforeTheLastLineOrRecordsKeldraNeverWritesAreRefused)
{
    const std::string header = journalLine("journal", "1");
    const RollRecord roll = recorded(AntiSubmarineInputs {}, { 1, 6 }, {}, 1);
    std::string json = logJson(std::span(&roll, 1));
    // logJson spreads over several lines, and a journal record is one line.
    std::erase(json, '\n');
    const std::string rollLine = journalLine("roll", json);
    std::string damaged = header + rollLine + rollLine;
    // Byte 20 of the first roll line. Another roll line follows it, so this can't pass for a torn
    // last line.
    damaged[header.size() + 20] ^= 0x20;
    const std::string sessionLine = journalLine("session", seed + " " + commitment);
    // Each text but the empty one ends with a sound roll line, so the faulty line isn't the last
    // and can't simply be dropped.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        { "", "it is empty" },
        { journalLine("journal", "2") + rollLine, "line 1: it is not a Keldra journal" },
        { rollLine + rollLine, "line 1: it is not a Keldra journal" },
        { damaged, "it is damaged at line 2" },
        { header + journalLine("end") + rollLine, "line 3: it has records after the evening's end" },
        { header + journalLine("shuffle") + rollLine, "line 2: it has a record Keldra doesn't know" },
        { header + journalLine("void", "0 x") + rollLine, "line 2: it names a row the Log doesn't have" },
        { header + rollLine + journalLine("void", "0 two\tlines") + rollLine,
            "line 3: it has a void reason that is not one line of text" },
        { header + journalLine("roll", "{\"format\": \"keldra roll log\", \"version\": 1, \"rolls\": []}")
                + rollLine,
            "line 2: it has a roll record that is not one roll" },
        { header
                + journalLine(
                    "roll", "{\"format\": \"keldra roll log\", \"version\": 1, \"rolls\": [{\"rule\": 3}]}")
                + rollLine,
            "line 2: roll 1 names no rule Keldra knows" },
        { header + sessionLine + sessionLine + rollLine, "line 3: it starts a second verifiable session" },
        { header + journalLine("session", seed + " XYZ") + rollLine,
            "line 2: it has a verifiable session whose seed or commitment can't be read" },
        { header + journalLine("salt", "pepper") + rollLine,
            "line 2: it has a salt for no session that waits for one" },
        { header + journalLine("reveal") + rollLine, "line 2: it reveals no session that runs" },
        { header + journalLine("dice", "loaded") + rollLine,
            "line 2: it has dice that are neither Keldra's nor the player's own" },
        { header + "12 00000000 roll\n" + rollLine, "it is damaged at line 2" },
        { header + "0000000000012 " + rollLine + rollLine, "it is damaged at line 2" },
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text.substr(0, 120));
        const JournalEvening evening = readJournal(text);
        EXPECT_EQ(evening.refusal, reason);
        EXPECT_TRUE(evening.records.empty());
    }
}

// A roll of the session must be its next: a journal that skips or repeats one is no evening Keldra had.
TEST(Journal, ASessionsRollsComeInTheirOrder)
{
    std::string text = journalLine("journal", "1") + journalLine("session", seed + " " + commitment)
        + journalLine("salt", "pepper");
    RollRecord roll = recorded(AntiSubmarineInputs {}, { 1, 6 }, {}, 1);
    // No roll came before it, so the session's next is 1 and this one skips ahead.
    roll.sessionRoll = 2;
    // The roll's own log needs the session's commitment: a session_roll in a log without a
    // verifiable session is refused for that instead.
    std::string json = logJson(std::span(&roll, 1), SessionHeader { commitment, std::nullopt, std::nullopt });
    std::erase(json, '\n');
    text += journalLine("roll", json) + journalLine("saved");
    EXPECT_EQ(readJournal(text).refusal,
        "line 4: it has a roll of a verifiable session that is not the session's next");
}

TEST_F(JournalOnDisk, AJournalSetAsideKeepsItsBytesUnderANewName)
{
    std::filesystem::create_directories(m_path.parent_path());
    std::ofstream(m_path, std::ios::binary) << "not a journal\n";
    const std::filesystem::path aside = setJournalAside(m_path);
    ASSERT_FALSE(aside.empty());
    // Moved, not copied: nothing is left at the old path.
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_TRUE(aside.filename().string().starts_with("journal-refused-"));
    std::ifstream file(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
        "not a journal\n");
}

} // namespace
} // namespace keldra
