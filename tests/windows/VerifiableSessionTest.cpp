// SPDX-License-Identifier: MIT
// A verifiable session run from the Log: its rolls draw every die and draw from the session's stream
// and none from the toolkit, the windows do exactly what the same faces drawn by the toolkit make
// them do, the header follows the session, and saves hold the seed only after the reveal.
#include "WindowTestSupport.h"
#include "app/DispatchTable.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "tests/cli/CliRun.h"
#include "verifiable/LogCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace keldra {
namespace {

using Json = nlohmann::json;

verifiable::Seed knownSeed()
{
    verifiable::Seed seed {};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(0xa0 + i);
    return seed;
}

const std::string salt = "Bismarck chase, turn 14";

std::vector<std::string> withoutDraws(const std::vector<std::string>& calls)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        if (!call.starts_with("uniform "))
            kept.push_back(call);
    }
    return kept;
}

// The faces a record shows, in the order the roll drew them: its dice, then the rule's draws.
std::vector<int> drawnFaces(const RollRecord& record)
{
    std::vector<int> faces { record.roll.attackDie, record.roll.defenseDie };
    if (record.window != WindowId::Misc) {
        faces.push_back(record.roll.damageAttackDie);
        faces.push_back(record.roll.damageDefenseDie);
    }
    faces.insert(faces.end(), record.draws.begin(), record.draws.end());
    return faces;
}

// The Log's rows of a session as verify reads them.
verifiable::RevealedLog revealedLog(const std::vector<RollRecord>& records)
{
    verifiable::RevealedLog log { verifiable::commitmentOf(knownSeed()), salt, knownSeed(), {} };
    for (const RollRecord& record : records) {
        if (!record.sessionRoll)
            continue;
        std::vector<int> dice = drawnFaces(record);
        dice.resize(dice.size() - record.draws.size());
        log.rolls.push_back({ *record.sessionRoll, record.inputs, dice, record.draws, record.outcome.level,
            record.outcome.hits,
            record.outcome.detected ? std::optional(*record.outcome.detected == Detection::Detected)
                                    : std::nullopt });
    }
    return log;
}

class VerifiableSessionTest : public WindowsTest {
protected:
    VerifiableSessionTest()
        : m_folder(std::filesystem::temp_directory_path()
            / ("keldra-verifiable-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~VerifiableSessionTest() override { std::filesystem::remove_all(m_folder); }

    void act(const std::function<void(FakeToolkit&)>& action)
    {
        action(m_fake);
        EXPECT_TRUE(handleEvent(m_fake, m_fake.waitForEvent(), m_odds, m_log));
    }
    void press(int control)
    {
        act([control](FakeToolkit& fake) { fake.userPress(id(control)); });
    }
    void startWithSalt()
    {
        act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
        act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
        act([](FakeToolkit& fake) { fake.userEnterSalt(salt); });
    }
    // Saves the log as JSON and reads the file's text back.
    std::string saved(const std::string& name)
    {
        const std::filesystem::path path = m_folder / name;
        act([&](FakeToolkit& fake) { fake.userSaveLog(path.string()); });
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
    OddsPanel m_odds;
    LogPanel m_log { knownSeed };
};

// Rolls in the three windows, with switches between them.
const std::vector<int> pressesOfAnEvening { 54, 54, 50, 127, 123, 171, 177, 54 };

TEST_F(VerifiableSessionTest, EveryRollOfTheThreeWindowsComesFromTheSessionsStream)
{
    startWithSalt();
    m_fake.clearCallLog();
    for (const int control : pressesOfAnEvening)
        press(control);

    EXPECT_EQ(m_fake.drawsMade(), 0) << "nothing drawn from the toolkit";
    const std::vector<RollRecord>& records = m_log.log().records();
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].sessionRoll, i + 1) << "numbered without gaps";
    const verifiable::LogCheck check = verifiable::checkLog(revealedLog(records));
    EXPECT_TRUE(check.verified()) << (check.findings.empty() ? "" : check.findings.front().problems);
    EXPECT_EQ(check.rolls, 5u);

    // The same presses with the same faces drawn by the toolkit, and no Log nor session at all.
    BuiltWindows plain;
    for (const RollRecord& record : records) {
        for (const int face : drawnFaces(record))
            plain.fake.queueDice({ face });
    }
    for (const int control : pressesOfAnEvening) {
        plain.fake.userPress(id(control));
        runHandler(plain.fake, id(control));
    }
    EXPECT_EQ(plain.fake.drawsLeft(), 0u);
    EXPECT_EQ(withoutDraws(m_fake.callLog()), withoutDraws(plain.fake.callLog()));
    EXPECT_EQ(m_fake.soundsPlayed(), plain.fake.soundsPlayed());
    EXPECT_EQ(m_fake.pauses(), plain.fake.pauses());
}

TEST_F(VerifiableSessionTest, TheHeaderFollowsTheSessionFromCommitmentToReveal)
{
    const std::string commitment = verifiable::commitmentOf(knownSeed());
    // Shown in groups of four, to be read aloud; copied whole.
    const std::string aloud = verifiable::inGroupsOfFour(commitment);
    ASSERT_EQ(aloud.size(), 64u + 15u);
    EXPECT_EQ(aloud.substr(0, 10), commitment.substr(0, 4) + " " + commitment.substr(4, 4) + " ");
    act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    EXPECT_EQ(m_fake.saltDialogs(), std::vector<std::string> { commitment });
    EXPECT_EQ(m_fake.saltRequest().commitmentAloud, aloud);
    EXPECT_EQ(m_fake.logSession(),
        (LogSessionView { { "Session: verifiable, waiting for the opponent's salt", "Commitment: " + aloud },
            true, true }));

    // Before the salt is in, a roll is an ordinary one.
    m_fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    press(54);
    EXPECT_GT(m_fake.drawsMade(), 0);
    EXPECT_EQ(m_log.log().records().back().sessionRoll, std::nullopt);

    // The dialog keeps a salt that can't be told apart from another from closing, with the reason;
    // should one come through all the same, it is refused, and asked for again with the same
    // commitment.
    struct Refused {
        std::string salt;
        std::string reason;
    };
    for (const Refused& refused :
        {
            Refused { "", "The salt is empty: enter the text your opponent sent." },
            Refused { "two\tcolumns", "U+0009, a control character, can't be told apart on the other side." },
            Refused { "Bismarck\u200b chase, turn 14",
                "U+200B, an invisible character, can't be told apart on the other side." },
        }) {
        SCOPED_TRACE(refused.salt);
        EXPECT_EQ(m_fake.saltRequest().refusal(refused.salt), refused.reason);
        act([&](FakeToolkit& fake) { fake.userEnterSalt(refused.salt); });
        EXPECT_EQ(m_fake.messageBoxes().back(),
            (std::pair<std::string, std::string> { "Log", "Can't take that salt. " + refused.reason }));
        EXPECT_EQ(m_fake.saltDialogs().back(), commitment);
    }
    EXPECT_EQ(m_fake.saltRequest().refusal(salt), std::nullopt);
    // Cancelled (no salt came back), the same entry asks again: the commitment may have been sent.
    act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    EXPECT_EQ(m_fake.saltDialogs(), std::vector<std::string>(5, commitment));

    act([](FakeToolkit& fake) { fake.userEnterSalt(salt); });
    EXPECT_EQ(m_fake.logSession(),
        (LogSessionView { { "Session: verifiable", "Commitment: " + aloud, "Salt: " + salt }, false, true }));
    const std::size_t messages = m_fake.messageBoxes().size();
    act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    EXPECT_EQ(m_fake.messageBoxes().size(), messages + 1);
    EXPECT_EQ(
        m_fake.messageBoxes().back().second, "A verifiable session is running: end and reveal it first.");

    press(54);
    act([](FakeToolkit& fake) { fake.userRevealSession(); });
    EXPECT_EQ(m_fake.logSession(),
        (LogSessionView { { "Session: verifiable, ended and revealed", "Commitment: " + aloud,
                              "Salt: " + salt, "Seed: " + verifiable::hexOf(knownSeed()) },
            false, false }));
    EXPECT_EQ(m_log.log().records().back().sessionRoll, 1u) << "the first roll after the salt";

    // After the reveal the toolkit draws again, and a late salt changes nothing.
    act([](FakeToolkit& fake) { fake.userEnterSalt("another"); });
    const int drawn = m_fake.drawsMade();
    m_fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    press(54);
    EXPECT_GT(m_fake.drawsMade(), drawn);
    EXPECT_EQ(m_log.log().records().back().sessionRoll, std::nullopt);
    EXPECT_EQ(m_log.sessionHeader()->salt, salt);
}

TEST_F(VerifiableSessionTest, ASaveHoldsTheSeedOnlyOnceTheSessionIsRevealed)
{
    const std::string seedHex = verifiable::hexOf(knownSeed());
    const std::string commitment = verifiable::commitmentOf(knownSeed());
    act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    const std::string started = saved("started.json");
    act([](FakeToolkit& fake) { fake.userEnterSalt(salt); });
    press(54);
    press(54);
    const std::string running = saved("running.json");
    act([](FakeToolkit& fake) { fake.userRevealSession(); });
    const std::string revealed = saved("revealed.json");

    struct Case {
        const char* name;
        const std::string& text;
        Json session;
        std::size_t rolls;
    };
    const Case cases[] {
        { "started", started, { { "commitment", commitment } }, 0 },
        { "running", running, { { "commitment", commitment }, { "salt", salt } }, 2 },
        { "revealed", revealed, { { "commitment", commitment }, { "salt", salt }, { "seed", seedHex } }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json log = Json::parse(c.text);
        EXPECT_EQ(log["verifiable"], c.session);
        ASSERT_EQ(log["rolls"].size(), c.rolls);
        for (std::size_t i = 0; i < c.rolls; ++i)
            EXPECT_EQ(log["rolls"][i]["session_roll"], i + 1);
        if (!c.session.contains("seed")) {
            EXPECT_EQ(c.text.find(seedHex), std::string::npos) << "the seed, in any form";
            const verifiable::Seed seed = knownSeed();
            EXPECT_EQ(c.text.find(verifiable::hexOf(std::span(seed).first(16))), std::string::npos);
        }
    }
    EXPECT_TRUE(m_fake.messageBoxes().empty());
}

// A forum post or a spreadsheet of a verifiable game says so: the .txt report and the .csv saved
// during the session carry its commitment and salt, and the seed only once it is revealed.
TEST_F(VerifiableSessionTest, TheForumReportAndTheCsvOfASessionCarryItsCommitmentAndSalt)
{
    const std::string seedHex = verifiable::hexOf(knownSeed());
    const std::string commitment = verifiable::commitmentOf(knownSeed());
    m_fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    press(54);
    startWithSalt();
    press(54);
    press(54);
    const std::string runningReport = saved("running.txt");
    const std::string runningCsv = saved("running.csv");
    act([](FakeToolkit& fake) { fake.userRevealSession(); });
    const std::string revealedReport = saved("revealed.txt");
    const std::string revealedCsv = saved("revealed.csv");

    // As the Log's header says it.
    EXPECT_NE(
        runningReport.find("\nSession: verifiable\nCommitment: " + commitment + "\nSalt: " + salt + "\n\n"),
        std::string::npos)
        << runningReport;
    EXPECT_NE(revealedReport.find("\nSession: verifiable, ended and revealed\nCommitment: " + commitment
                  + "\nSalt: " + salt + "\nSeed: " + seedHex + "\n\n"),
        std::string::npos)
        << revealedReport;

    // The roll before the session has none of it; the session's rolls have their numbers in it.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            split.push_back(line);
        return split;
    };
    for (const std::string* csv : { &runningCsv, &revealedCsv }) {
        const std::vector<std::string> rows = lines(*csv);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_TRUE(rows[0].ends_with(",Session roll,Commitment,Salt,Seed\r")) << rows[0];
        EXPECT_TRUE(rows[1].ends_with(",,,,\r")) << rows[1];
        const std::string seedCell = csv == &revealedCsv ? seedHex : "";
        EXPECT_TRUE(rows[2].ends_with(",1," + commitment + ",\"" + salt + "\"," + seedCell + "\r"))
            << rows[2];
        EXPECT_TRUE(rows[3].ends_with(",2," + commitment + ",\"" + salt + "\"," + seedCell + "\r"))
            << rows[3];
    }
    for (const std::string* before : { &runningReport, &runningCsv })
        EXPECT_EQ(before->find(seedHex), std::string::npos) << "no seed before the reveal";
    EXPECT_TRUE(m_fake.messageBoxes().empty());
}

// "Void roll…" on a roll of the session would let the player roll again and keep the better: it is
// refused with the reason while the Log holds the session, and a roll from before it is voided as
// ever.
TEST_F(VerifiableSessionTest, VoidRollOnASessionRollIsRefusedWithTheReason)
{
    m_fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    press(54);
    startWithSalt();
    press(54);
    press(54);
    const std::string refusal = "Can't void roll 2 of the verifiable session: the opponent checks every "
                                "roll of the session, and one voided would be a re-roll.";
    for (const bool revealed : { false, true }) {
        SCOPED_TRACE(revealed ? "revealed" : "running");
        if (revealed)
            act([](FakeToolkit& fake) { fake.userRevealSession(); });
        const std::vector<LogRowView> rows = m_fake.logRows();
        act([](FakeToolkit& fake) { fake.userVoidLogRow(2, "misclick"); });
        EXPECT_EQ(m_fake.messageBoxes().back(), (std::pair<std::string, std::string> { "Log", refusal }));
        EXPECT_FALSE(m_log.log().records()[2].voided);
        EXPECT_EQ(m_fake.logRows(), rows);
    }
    const std::size_t messages = m_fake.messageBoxes().size();
    act([](FakeToolkit& fake) { fake.userVoidLogRow(0, "misclick"); });
    EXPECT_TRUE(m_log.log().records()[0].voided);
    EXPECT_EQ(m_fake.messageBoxes().size(), messages);
}

// Opened rows go before the Log's own and renumber them, so a log is not opened into a running
// session; after the reveal it is, and the session's rolls keep their session numbers.
TEST_F(VerifiableSessionTest, ALogIsOpenedOnlyOnceTheSessionIsOver)
{
    m_fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    press(54);
    const std::string other = (m_folder / "other.json").string();
    act([&](FakeToolkit& fake) { fake.userSaveLog(other); });

    startWithSalt();
    press(54);
    const std::vector<LogRowView> rows = m_fake.logRows();
    const std::vector<std::string> calls = m_fake.logWindowLog();
    act([&](FakeToolkit& fake) { fake.userOpenLog(other); });
    EXPECT_EQ(m_fake.messageBoxes().back(),
        (std::pair<std::string, std::string> { "Log",
            "Can't open \"other.json\" during a verifiable session: end and reveal the session first." }));
    EXPECT_EQ(m_fake.logRows(), rows);
    EXPECT_EQ(m_fake.logWindowLog(), calls);

    act([](FakeToolkit& fake) { fake.userRevealSession(); });
    act([&](FakeToolkit& fake) { fake.userOpenLog(other); });
    const std::vector<RollRecord>& records = m_log.log().records();
    ASSERT_EQ(records.size(), 3u) << "the opened roll, the one before the session, the session's";
    EXPECT_EQ(records[0].sessionRoll, std::nullopt);
    EXPECT_EQ(records[1].sessionRoll, std::nullopt);
    EXPECT_EQ(records[2].number, 3);
    EXPECT_EQ(records[2].sessionRoll, 1u);
    EXPECT_EQ(m_fake.logDetails().size(), 0u);
    act([](FakeToolkit& fake) { fake.userSelectLogRow(2); });
    EXPECT_EQ(m_fake.logDetails().at(1), "Verifiable session: roll 1");

    // One session per Log: a second would number its rolls from 1 again.
    act([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    EXPECT_TRUE(
        m_fake.messageBoxes().back().second.starts_with("This Log holds a revealed verifiable session"));
    EXPECT_EQ(m_fake.saltDialogs().size(), 1u);
}

// Another evening of one roll saved at `path`: in a session of its own, on a seed of every byte
// `seedByte`, revealed; or outside any session.
enum class EveningSession { None, Revealed };

std::filesystem::path savedEvening(
    const std::filesystem::path& path, EveningSession session, std::uint8_t seedByte)
{
    BuiltWindows evening;
    OddsPanel odds;
    LogPanel log { [seedByte] {
        verifiable::Seed seed {};
        seed.fill(seedByte);
        return seed;
    } };
    const auto handle = [&](const std::function<void(FakeToolkit&)>& action) {
        action(evening.fake);
        EXPECT_TRUE(handleEvent(evening.fake, evening.fake.waitForEvent(), odds, log));
    };
    if (session == EveningSession::Revealed) {
        handle([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
        handle([](FakeToolkit& fake) { fake.userEnterSalt("another evening"); });
    } else {
        evening.fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    }
    handle([](FakeToolkit& fake) { fake.userPress(id(54)); });
    if (session == EveningSession::Revealed)
        handle([](FakeToolkit& fake) { fake.userRevealSession(); });
    handle([&](FakeToolkit& fake) { fake.userSaveLog(path.string()); });
    EXPECT_TRUE(evening.fake.messageBoxes().empty());
    return path;
}

// The revealed log of last week, opened to go on with the game and saved again: the saved file
// still holds the session and each roll's number in it, so verify checks it as it checked the first.
// A Log keeps one session, so a second one (another log's, or a new one of this evening) is refused.
TEST_F(VerifiableSessionTest, ARevealedLogOpenedAndSavedAgainStillVerifies)
{
    startWithSalt();
    for (int roll = 0; roll < 3; ++roll)
        press(54);
    act([](FakeToolkit& fake) { fake.userRevealSession(); });
    const std::string first = saved("last-week.json");
    const LogSessionView revealedHeader = m_fake.logSession();

    // This week: a roll of Keldra's own, then last week's log opened before it.
    BuiltWindows week;
    OddsPanel odds;
    LogPanel log;
    const auto handle = [&](const std::function<void(FakeToolkit&)>& action) {
        action(week.fake);
        EXPECT_TRUE(handleEvent(week.fake, week.fake.waitForEvent(), odds, log));
    };
    week.fake.queueDice({ 6, 1, 2, 2, 1, 1 });
    handle([](FakeToolkit& fake) { fake.userPress(id(54)); });
    handle([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    handle([&](FakeToolkit& fake) { fake.userOpenLog((m_folder / "last-week.json").string()); });
    EXPECT_TRUE(week.fake.messageBoxes().empty());
    ASSERT_EQ(log.log().records().size(), 4u);
    EXPECT_EQ(log.log().records()[2].sessionRoll, 3u);
    EXPECT_EQ(log.log().records()[3].sessionRoll, std::nullopt);
    EXPECT_EQ(week.fake.logSession(), (LogSessionView { revealedHeader.lines, false, false }))
        << "the header shows the opened session, which nothing here can start or reveal";

    const std::filesystem::path again = m_folder / "this-week.json";
    handle([&](FakeToolkit& fake) { fake.userSaveLog(again.string()); });
    std::ifstream againFile(again, std::ios::binary);
    EXPECT_EQ(Json::parse(againFile)["verifiable"], Json::parse(first)["verifiable"]);
    const cli::CliRun run = cli::runCli({ "verify", again.string() });
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("after the reveal, not checked:\n  row 4: "), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("verified: all 3 rolls check out\n")) << run.out;

    // Another session's log would mix two sessions' roll numbers under one commitment: refused, and
    // the Log stays as it was. A log without a session goes on after the rows as any log does.
    const std::vector<LogRowView> rows = week.fake.logRows();
    for (const std::string name : { "other-session.json", "last-week.json" }) {
        SCOPED_TRACE(name);
        if (name != "last-week.json")
            savedEvening(m_folder / name, EveningSession::Revealed, 0x42);
        handle([&](FakeToolkit& fake) { fake.userOpenLog((m_folder / name).string()); });
        ASSERT_FALSE(week.fake.messageBoxes().empty());
        EXPECT_EQ(week.fake.messageBoxes().back(),
            (std::pair<std::string, std::string> { "Log",
                "Can't open \"" + name
                    + "\": it holds a verifiable session, and this Log holds one already. A log keeps one "
                      "session: save this one, then start Keldra again to open it." }));
        EXPECT_EQ(week.fake.logRows(), rows);
    }
    savedEvening(m_folder / "plain.json", EveningSession::None, 0);
    handle([&](FakeToolkit& fake) { fake.userOpenLog((m_folder / "plain.json").string()); });
    EXPECT_EQ(week.fake.messageBoxes().size(), 2u);
    EXPECT_EQ(log.log().records().size(), 5u);
    EXPECT_EQ(log.log().records()[3].sessionRoll, std::nullopt) << "the plain log's roll";

    handle([](FakeToolkit& fake) { fake.userStartVerifiableSession(); });
    EXPECT_EQ(week.fake.messageBoxes().back().second,
        "This Log holds the verifiable session of an opened log: save the log, then start Keldra again "
        "for another session.");
    EXPECT_TRUE(week.fake.saltDialogs().empty());

    // This evening's own session, revealed, refuses another one's log the same way.
    const std::size_t messages = m_fake.messageBoxes().size();
    act([&](FakeToolkit& fake) { fake.userOpenLog((m_folder / "other-session.json").string()); });
    ASSERT_EQ(m_fake.messageBoxes().size(), messages + 1);
    EXPECT_TRUE(m_fake.messageBoxes().back().second.starts_with(
        "Can't open \"other-session.json\": it holds a verifiable session"));
    EXPECT_EQ(m_log.log().records().size(), 3u);
}

} // namespace
} // namespace keldra
