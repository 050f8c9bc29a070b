// SPDX-License-Identifier: MIT
// The journal of an evening on the fake toolkit: an evening dropped without its normal close (as a
// crash or a kill leaves it) comes back in the Log at the next start, equal to what a save would
// have written, a running verifiable session with it; a normal close with rows not saved is offered
// the next time; a journal that can't be read is set aside and the start goes on.
#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "rolllog/Journal.h"
#include "tests/cli/CliRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace keldra {
namespace {

verifiable::Seed knownSeed()
{
    verifiable::Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(0x30 + i);
    return seed;
}

// 21:14:03 on 3 May 2024, two hours ahead of UTC.
constexpr ClockTime anEvening { 1714763643, 7200 };

// One start of the program: the windows fresh, the Log with the journal of the state folder.
struct Start {
    explicit Start(const std::filesystem::path& stateFolder)
    {
        windows.fake.setClockTime(anEvening);
        windows.fake.setStateFolder(stateFolder);
        log.startJournal(windows.fake, stateFolder);
    }

    void act(const std::function<void(FakeToolkit&)>& action)
    {
        action(windows.fake);
        EXPECT_TRUE(handleEvent(windows.fake, windows.fake.waitForEvent(), odds, log));
    }
    void roll(int button, std::initializer_list<int> faces)
    {
        windows.fake.queueDice(faces);
        act([button](FakeToolkit& fake) { fake.userPress(id(button)); });
    }
    // "Save log…" as it would write the Log now, without saving it.
    std::string wouldSave() const { return logJson(log.log().records(), log.sessionHeader()); }

    BuiltWindows windows;
    OddsPanel odds;
    LogPanel log { knownSeed };
};

class JournalRecoveryTest : public ::testing::Test {
protected:
    JournalRecoveryTest()
        : m_folder(std::filesystem::temp_directory_path()
            / ("keldra-journal-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~JournalRecoveryTest() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path stateFolder() const { return m_folder / "state"; }
    std::filesystem::path journal() const { return runningJournalPath(stateFolder()); }

    // An evening in two windows with a void: two rolls in window 1, a switch, one in window 3.
    static void rollAnEvening(Start& start)
    {
        start.roll(54, { 6, 1, 2, 2, 1, 1 });
        start.roll(54, { 1, 6, 2, 2, 1, 1 });
        start.act([](FakeToolkit& fake) { fake.userPress(id(50)); });
        start.roll(171, { 3, 4, 2 });
        start.act([](FakeToolkit& fake) { fake.userVoidLogRow(1, "wrong target"); });
    }

    std::filesystem::path m_folder;
};

const std::string keepThem = "Keep them";
const std::string startAfresh = "Start afresh";

TEST_F(JournalRecoveryTest, AnEveningEndedByACrashIsBackInTheLogAsASaveWouldHaveWrittenIt)
{
    auto first = std::make_unique<Start>(stateFolder());
    rollAnEvening(*first);
    const std::string saved = first->wouldSave();
    ASSERT_EQ(first->log.log().records().size(), 3u);
    first.reset(); // the crash: no normal close

    auto crashedAgain = std::make_unique<Start>(stateFolder());
    Start& next = *crashedAgain;
    EXPECT_EQ(next.wouldSave(), saved);
    EXPECT_EQ(next.windows.fake.logNotice(),
        (LogNoticeView { "The last evening ended unexpectedly: 3 rolls are back in the Log.", keepThem,
            startAfresh, false }));
    // The windows start fresh, and the Log neither opens nor takes the focus by itself.
    EXPECT_TRUE(next.windows.fake.callLog().empty());
    EXPECT_FALSE(next.windows.fake.isLogShown());
    next.act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    ASSERT_EQ(next.windows.fake.logRows().size(), 3u);
    EXPECT_TRUE(next.windows.fake.logRows()[1].voided);

    // The evening goes on in the same journal: a second crash brings back all of it.
    next.act([](FakeToolkit& fake) { fake.userAnswerLogNotice(0); });
    EXPECT_EQ(next.windows.fake.logNotice(), LogNoticeView {});
    next.roll(54, { 3, 3, 2, 2, 1, 1 });
    next.act([](FakeToolkit& fake) { fake.userRestoreLogRow(1); });
    const std::string savedAgain = next.wouldSave();
    crashedAgain.reset();
    {
        Start third(stateFolder());
        EXPECT_EQ(third.wouldSave(), savedAgain);
        EXPECT_EQ(third.log.log().records().size(), 4u);
        // "Start afresh": an empty Log, and the evening kept as last evening's rather than lost.
        third.act([](FakeToolkit& fake) { fake.userAnswerLogNotice(1); });
        EXPECT_TRUE(third.log.log().records().empty());
        EXPECT_EQ(third.windows.fake.logNotice(), LogNoticeView {});
        EXPECT_EQ(readJournalFile(lastEveningJournalPath(stateFolder())).records.size(), 4u);
    }
    Start fourth(stateFolder());
    EXPECT_TRUE(fourth.log.log().records().empty());
    EXPECT_EQ(fourth.windows.fake.logNotice(), LogNoticeView {});
}

// The journal is the Log's alone: the windows show, play and draw exactly the same with it or without.
TEST_F(JournalRecoveryTest, TheWindowsDoTheSameWithAJournalOrWithout)
{
    Start without { std::filesystem::path() };
    rollAnEvening(without);
    Start with(stateFolder());
    rollAnEvening(with);
    EXPECT_EQ(with.windows.fake.callLog(), without.windows.fake.callLog());
    EXPECT_EQ(with.windows.fake.pauses(), without.windows.fake.pauses());
    EXPECT_EQ(with.wouldSave(), without.wouldSave());
    EXPECT_EQ(readJournalFile(journal()).records, with.log.log().records());
}

// A row voided and restored over and over adds a line each time; the journal is written anew long
// before that outgrows the evening, and still reads back as the Log.
TEST_F(JournalRecoveryTest, AJournalNeverGrowsMuchPastWhatTheEveningHolds)
{
    std::string saved;
    {
        Start first(stateFolder());
        rollAnEvening(first);
        for (int turn = 0; turn < 1500; ++turn) {
            first.act([](FakeToolkit& fake) { fake.userVoidLogRow(0, "again"); });
            first.act([](FakeToolkit& fake) { fake.userRestoreLogRow(0); });
        }
        saved = first.wouldSave();
    }
    std::string text;
    {
        std::ifstream in(journal(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 2 * 1000 + 10);
    Start next(stateFolder());
    EXPECT_EQ(next.wouldSave(), saved);
}

// Killed in the middle of an append, the journal ends in part of a line: only that roll is lost.
TEST_F(JournalRecoveryTest, AJournalCutInItsLastRecordLosesOnlyThatRoll)
{
    std::string savedBeforeLast;
    {
        Start first(stateFolder());
        first.roll(54, { 6, 1, 2, 2, 1, 1 });
        first.roll(54, { 1, 6, 2, 2, 1, 1 });
        savedBeforeLast = first.wouldSave();
        first.roll(54, { 4, 4, 2, 2, 1, 1 });
    }
    const auto size = std::filesystem::file_size(journal());
    std::string text;
    {
        // Closed before the next start: Windows replaces no file that is open.
        std::ifstream in(journal(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    std::filesystem::resize_file(journal(), lastLine + (size - lastLine) / 2);

    auto crashedAgain = std::make_unique<Start>(stateFolder());
    Start& next = *crashedAgain;
    EXPECT_EQ(next.wouldSave(), savedBeforeLast);
    EXPECT_EQ(next.windows.fake.logNotice().text,
        "The last evening ended unexpectedly: 2 rolls are back in the Log.");
    // Written anew without the torn piece, so the evening's next rolls are not cut off by it.
    next.roll(54, { 5, 5, 2, 2, 1, 1 });
    const std::string saved = next.wouldSave();
    crashedAgain.reset();
    Start third(stateFolder());
    EXPECT_EQ(third.wouldSave(), saved);
}

TEST_F(JournalRecoveryTest, AJournalThatCantBeReadIsSetAsideAndTheStartGoesOn)
{
    const std::string hostile[] = {
        // Damage before the last line: no crash leaves that.
        journalLine("journal", "1") + "17 00000000 roll {\"rolls\":[]}\n" + journalLine("saved"),
        // A roll whose result its dice don't give.
        journalLine("journal", "1")
            + journalLine("roll",
                "{\"format\":\"keldra roll "
                "log\",\"version\":1,\"rolls\":[{\"rule\":\"anti-submarine\",\"window\":3,"
                "\"time\":\"2024-05-03T21:14:03+02:00\",\"inputs\":{},\"dice\":[1,6],\"draws\":[],\"total\":"
                "99,"
                "\"level\":0,\"hits\":null,\"detected\":false,\"void\":false,\"void_reason\":\"\"}]}"),
        // A session whose seed is not that of its commitment.
        journalLine("journal", "1")
            + journalLine("session", std::string(64, '1') + " " + std::string(64, '2')),
        "\x7f"
        "ELF not a journal at all\n",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text.substr(0, 80));
        std::filesystem::remove_all(stateFolder());
        std::filesystem::create_directories(stateFolder());
        std::ofstream(journal(), std::ios::binary) << text;
        testing::internal::CaptureStderr();
        Start next(stateFolder());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.starts_with("keldra: the journal ")) << said;
        EXPECT_NE(said.find("can't be read: "), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(next.log.log().records().empty());
        EXPECT_EQ(next.windows.fake.logNotice(), LogNoticeView {});
        EXPECT_TRUE(next.windows.fake.messageBoxes().empty());
        // Set aside whole under a name of its own, and a fresh journal begun.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(stateFolder())) {
            if (entry.path().filename().string().starts_with("journal-refused-"))
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside.front(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text);
        next.roll(54, { 6, 1, 2, 2, 1, 1 });
        EXPECT_EQ(readJournalFile(journal()).records.size(), 1u);
    }
}

// A state folder that can't be made (a file has its name): one line says so, and the evening goes
// on with its Log whole.
TEST_F(JournalRecoveryTest, AJournalThatCantBeWrittenIsSaidOnceAndTheEveningGoesOn)
{
    std::ofstream(stateFolder(), std::ios::binary) << "a file, not a folder";
    testing::internal::CaptureStderr();
    {
        Start start(stateFolder());
        rollAnEvening(start);
        EXPECT_EQ(start.log.log().records().size(), 3u);
        EXPECT_TRUE(start.windows.fake.messageBoxes().empty());
        start.log.endEvening();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("keldra: the journal of the evening can't be written: ")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(JournalRecoveryTest, ASessionCutShortByACrashComesBackRunningAndItsRevealVerifies)
{
    auto first = std::make_unique<Start>(stateFolder());
    first->act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    first->act([](FakeToolkit& fake) { fake.userEnterSalt("Denmark Strait, turn 3"); });
    for (const int control : { 54, 54, 50, 171 })
        first->act([control](FakeToolkit& fake) { fake.userPress(id(control)); });
    const std::string saved = first->wouldSave();
    const LogSessionView session = first->windows.fake.logSession();
    first.reset();

    // Its seed comes from the journal: this Log's own would make another one.
    Start next(stateFolder());
    EXPECT_EQ(next.wouldSave(), saved);
    next.act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    EXPECT_EQ(next.windows.fake.logSession(), session);
    EXPECT_TRUE(next.log.sessionTakesTheDice());
    // The session's next roll takes the next number, from the stream, and the reveal verifies.
    next.act([](FakeToolkit& fake) { fake.userPress(id(50)); });
    next.act([](FakeToolkit& fake) { fake.userPress(id(54)); });
    EXPECT_EQ(next.windows.fake.drawsMade(), 0);
    ASSERT_EQ(next.log.log().records().size(), 4u);
    EXPECT_EQ(next.log.log().records().back().sessionRoll, 4u);
    next.act([](FakeToolkit& fake) { fake.userRevealSession(); });
    const std::filesystem::path path = m_folder / "revealed.json";
    next.act([&](FakeToolkit& fake) { fake.userSaveLog(path.string()); });
    EXPECT_TRUE(next.windows.fake.messageBoxes().empty());
    const cli::CliRun run = cli::runCli({ "verify", path.string() });
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with("verified: all 4 rolls check out\n")) << run.out;
}

TEST_F(JournalRecoveryTest, ANormalCloseWithRowsNotSavedIsOfferedTheNextTime)
{
    std::string saved;
    {
        Start first(stateFolder());
        rollAnEvening(first);
        saved = first.wouldSave();
        first.log.endEvening();
    }
    {
        Start next(stateFolder());
        EXPECT_TRUE(next.log.log().records().empty()) << "a normal close starts afresh";
        EXPECT_TRUE(next.windows.fake.callLog().empty());
        EXPECT_EQ(next.windows.fake.logNotice(),
            (LogNoticeView { "Last evening's log, 3 rolls, not saved:", "Open", "Save as…", true }));
        const std::filesystem::path path = m_folder / "last-evening.json";
        next.act([&](FakeToolkit& fake) { fake.userAnswerLogNotice(1, path.string()); });
        EXPECT_TRUE(next.windows.fake.messageBoxes().empty());
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), saved);
        EXPECT_EQ(next.windows.fake.logNotice(), LogNoticeView {});
        next.log.endEvening();
    }
    // An evening with nothing to save says nothing; the last one with rows is still kept, as it was
    // not saved from the Log it was rolled in.
    {
        Start empty(stateFolder());
        EXPECT_EQ(empty.windows.fake.logNotice(), LogNoticeView {});
        empty.roll(54, { 6, 1, 2, 2, 1, 1 });
        empty.roll(54, { 1, 6, 2, 2, 1, 1 });
        empty.log.endEvening();
    }
    {
        Start again(stateFolder());
        ASSERT_EQ(again.windows.fake.logNotice().text, "Last evening's log, 2 rolls, not saved:");
        again.roll(54, { 3, 3, 2, 2, 1, 1 });
        again.act([](FakeToolkit& fake) { fake.userAnswerLogNotice(0); });
        ASSERT_EQ(again.log.log().records().size(), 3u);
        EXPECT_EQ(again.log.log().records()[0].roll.attackDie, 6) << "opened before the evening's own";
        EXPECT_EQ(again.log.log().records()[2].roll.attackDie, 3);
        const std::string path = (m_folder / "saved.json").string();
        again.act([&](FakeToolkit& fake) { fake.userSaveLog(path); });
        again.log.endEvening();
    }
    Start saturday(stateFolder());
    EXPECT_EQ(saturday.windows.fake.logNotice(), LogNoticeView {}) << "saved before the close";
    saturday.log.endEvening();

    // Kept a week, then removed at the next start, which keeps Saturday's in its place.
    const std::filesystem::path last = lastEveningJournalPath(stateFolder());
    ASSERT_EQ(readJournalFile(last).records.size(), 3u);
    std::filesystem::last_write_time(
        last, std::filesystem::file_time_type::clock::now() - std::chrono::days(8));
    Start later(stateFolder());
    const JournalEvening kept = readJournalFile(last);
    EXPECT_EQ(kept.refusal, "");
    EXPECT_TRUE(kept.records.empty());
}

} // namespace
} // namespace keldra
