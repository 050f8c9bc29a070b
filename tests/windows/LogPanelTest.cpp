// SPDX-License-Identifier: MIT
#include "app/LogPanel.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/OddsPanel.h"
#include "assets/AssetIds.h"
#include "combat/ResultPanel.h"
#include "rolllog/LogFile.h"
#include "tests/SystemWords.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace keldra {
namespace {

// The tests play the user on a fake toolkit and check the Log beside the combat windows: its rows,
// summary, details, clipboard text and saved files. In the fixtures, dice are queued first, then
// one user action is raised and handled by the same handleEvent the program uses, with the odds
// and log panels passed in. The roll thus reaches both the window and the log, and the tests
// compare the two. File tests write to a temporary folder and read back what was saved. The last
// test instead queues a whole session and lets the event loop run it with the Log open or closed.
void press(FakeToolkit& fake, int control)
{
    fake.userPress(ControlId { static_cast<std::int16_t>(control) });
}

// 21:14:03 on 3 May 2024, two hours ahead of UTC.
constexpr ClockTime anEvening { 1714763643, 7200 };

// Windows, odds and log live as long as one test, so rolls and inputs add up across the steps of a
// test but never reach the next one.
class LogPanelTest : public WindowsTest {
protected:
    // The clock stands still, so each roll made through this fixture carries the same time and the
    // tests can compare 21:14:03 and the full timestamp literally.
    LogPanelTest() { m_fake.setClockTime(anEvening); }

    // The user's action, then its one event handled as the program's loop handles it.
    void act(const std::function<void(FakeToolkit&)>& action)
    {
        // The action has to come first: it leaves the event that waitForEvent then takes. An
        // action raising several events would leave the others waiting for later calls, so one
        // call stands for one event.
        action(m_fake);
        EXPECT_TRUE(handleEvent(m_fake, m_fake.waitForEvent(), m_odds, m_log));
    }
    void toggle(WindowId window = WindowId::Surface)
    {
        act([window](FakeToolkit& fake) { fake.userToggleLog(window); });
    }
    // A roll in the visible window on these dice (and the rule's draws after them).
    void roll(int button, std::initializer_list<int> faces)
    {
        // The faces must be waiting before the press is handled, because the roll draws them while
        // it runs. Faces left over would go to the next roll.
        m_fake.queueDice(faces);
        act([button](FakeToolkit& fake) { press(fake, button); });
    }

    // What the window shows of a roll, as the log's row shows it: the dice faces and the level.
    std::vector<std::string> shownByWindow(const ResultPanel& panel) const
    {
        // The picture ids of a die follow one another, so the distance from the picture of face 1
        // gives the face: two ids past red1 is 2 + 1 = 3.
        return { std::to_string(toInt(*m_fake.picture(panel.redDie)) - toInt(images::red1) + 1),
            std::to_string(toInt(*m_fake.picture(panel.blueDie)) - toInt(images::blue1) + 1),
            m_fake.text(panel.levelField) };
    }
    std::vector<std::string> shownByRow(std::size_t row) const
    {
        // at() throws for a row that is not there, which fails the test instead of reading past
        // the table.
        const std::vector<std::string>& cells = m_fake.logRows().at(row).cells;
        // The result cell begins with "Level ", and one character is taken after it: "Level 4,
        // detected" gives "4". This works for levels of a single digit only.
        const std::string level = cells[5].substr(std::string("Level ").size(), 1);
        return { cells[3], cells[4], level };
    }

    OddsPanel m_odds;
    LogPanel m_log;
};

TEST_F(LogPanelTest, HiddenAtStartThenCtrlLOpensItWithEveryRollSoFar)
{
    // Rolled while the Log is closed, to show that rolls are recorded without it and appear once
    // it opens.
    roll(54, { 5, 2, 3, 3, 2, 3 });
    EXPECT_FALSE(m_fake.isLogShown());
    EXPECT_TRUE(m_fake.logWindowLog().empty()) << "a closed log costs the windows nothing";

    toggle();
    EXPECT_TRUE(m_fake.isLogShown());
    EXPECT_EQ(m_fake.logBeside(), WindowId::Surface);
    // The rows, summary and details are filled before the window is shown, so it never appears
    // empty.
    EXPECT_EQ(
        m_fake.logWindowLog(), (std::vector<std::string> { "rows 1", "summary", "details 0", "show 1" }));
    EXPECT_EQ(m_fake.logColumns(),
        (std::vector<std::string> {
            "#", "Time", "Attack", "Red", "Blue", "Result", "Chance", "Luck", "Dice" }));
    ASSERT_EQ(m_fake.logRows().size(), 1u);
    EXPECT_EQ(m_fake.logRows()[0].cells[0], "1");
    EXPECT_EQ(m_fake.logRows()[0].cells[1], "21:14:03");
    EXPECT_EQ(m_fake.logRows()[0].cells[2], "Gunnery");
    EXPECT_EQ(shownByRow(0), shownByWindow(surfaceResultPanel));

    toggle();
    EXPECT_FALSE(m_fake.isLogShown());
    // Its close box asks the same; it ends nothing.
    toggle();
    act([](FakeToolkit& fake) { fake.userToggleLog(WindowId {}); });
    EXPECT_FALSE(m_fake.isLogShown());
    EXPECT_FALSE(m_fake.isShutDown());
}

TEST_F(LogPanelTest, EachRollOfEachWindowIsARowThatReadsAsTheWindowShowedIt)
{
    toggle();
    struct Roll {
        const char* name;
        std::function<void(FakeToolkit&)> setUp;
        int button;
        std::initializer_list<int> faces;
        const ResultPanel* panel;
        const char* attack;
        bool hasHits = false;
    };
    // The order of the cases matters, because the windows are not reset between them. Option 53
    // turns the first window to torpedoes, control 50 leaves it for the window with button 127,
    // options 125 and 126 change the attack there, and control 123 leads on to button 171.
    const Roll rolls[] {
        { "gunnery", nullptr, 54, { 6, 1, 2, 2, 1, 1 }, &surfaceResultPanel, "Gunnery" },
        { "torpedo", [](FakeToolkit& f) { f.userChooseOption(ControlId { 53 }); }, 54, { 4, 2, 5, 1, 3 },
            &surfaceResultPanel, "Torpedo", true },
        { "air-to-air", [](FakeToolkit& f) { f.userPress(ControlId { 50 }); }, 127, { 2, 5, 1, 1, 6, 2 },
            &airResultPanel, "Air-to-air" },
        { "anti-aircraft", [](FakeToolkit& f) { f.userChooseOption(ControlId { 125 }); }, 127,
            { 3, 3, 4, 4, 4, 3 }, &airResultPanel, "Anti-aircraft" },
        { "air-to-surface", [](FakeToolkit& f) { f.userChooseOption(ControlId { 126 }); }, 127,
            { 6, 1, 5, 2, 1, 1, 2 }, &airResultPanel, "Air-to-surface", true },
        { "anti-submarine", [](FakeToolkit& f) { f.userPress(ControlId { 123 }); }, 171, { 6, 2, 4 },
            &miscResultPanel, "Anti-submarine" },
    };
    std::size_t row = 0;
    for (const Roll& each : rolls) {
        SCOPED_TRACE(each.name);
        if (each.setUp)
            act(each.setUp);
        roll(each.button, each.faces);
        // A face left over would mean the rule drew less than the case lists, and the next case
        // would start on the wrong dice.
        EXPECT_EQ(m_fake.drawsLeft(), 0u) << "the case scripts every draw of the rule";
        ASSERT_EQ(m_fake.logRows().size(), row + 1);
        EXPECT_EQ(m_fake.logRows()[row].cells[2], each.attack);
        EXPECT_EQ(shownByRow(row), shownByWindow(*each.panel));
        if (each.hasHits) {
            // The comma and the number together pin the count: with one hit the cell must contain
            // ", 1 hit", with two ", 2 hits".
            const std::string hits = m_fake.text(*each.panel->hitsField);
            EXPECT_NE(m_fake.logRows()[row].cells[5].find(", " + hits + (hits == "1" ? " hit" : " hits")),
                std::string::npos);
        }
        ++row;
    }
    EXPECT_EQ(m_fake.logRows().back().cells[5], "Level 4, detected");
    EXPECT_EQ(m_fake.logSummary().lines.front().substr(0, 8), "6 rolls:");
}

TEST_F(LogPanelTest, AVoidedRowStaysStruckThroughAndCountsNoMore)
{
    toggle();
    roll(54, { 6, 1, 2, 2, 1, 1 });
    roll(54, { 1, 6, 2, 2, 1, 1 });
    // Kept so that restoring the row can be checked against the summary as it was with both rolls
    // counted.
    const LogSummaryView before = m_fake.logSummary();

    act([](FakeToolkit& fake) { fake.userSelectLogRow(0); });
    // Rows are addressed from 0 but numbered from 1 for the user, so selecting row 0 shows the
    // details of roll 1.
    EXPECT_EQ(m_fake.logDetails().front(), "Roll 1, 2024-05-03T21:14:03+02:00, Gunnery (gunnery)");
    act([](FakeToolkit& fake) { fake.userVoidLogRow(0, "wrong target"); });
    ASSERT_EQ(m_fake.logRows().size(), 2u);
    EXPECT_TRUE(m_fake.logRows()[0].voided);
    EXPECT_EQ(m_fake.logRows()[0].cells[5], "Level 4 (void: wrong target)");
    EXPECT_NE(m_fake.logRows()[0].sentence.find(", void: wrong target"), std::string::npos);
    // The void roll leaves the count, so two rolls become "1 roll", yet it is still mentioned.
    // Only the first 40 characters are compared, which stops just after the "d" following
    // "expected".
    EXPECT_EQ(m_fake.logSummary().lines.front().substr(0, 40), "1 roll (1 void, not counted): expected d");
    EXPECT_NE(m_fake.logSummary(), before);
    EXPECT_EQ(m_fake.logDetails()[5], "Void: wrong target") << "the selected row's details follow";

    act([](FakeToolkit& fake) { fake.userRestoreLogRow(0); });
    EXPECT_FALSE(m_fake.logRows()[0].voided);
    // The summary must come back exactly, so a void may leave no trace in the figures once it is
    // taken back.
    EXPECT_EQ(m_fake.logSummary(), before);
    // A row the table no longer has changes nothing.
    const std::vector<std::string> calls = m_fake.logWindowLog();
    act([](FakeToolkit& fake) { fake.userVoidLogRow(7, "gone"); });
    EXPECT_EQ(m_fake.logWindowLog(), calls);
}

TEST_F(LogPanelTest, CopyTakesTheSelectedRowsOrAllWithTheHeader)
{
    roll(54, { 6, 1, 2, 2, 1, 1 });
    roll(54, { 1, 6, 2, 2, 1, 1 });
    roll(54, { 3, 3, 2, 2, 1, 1 });
    const auto lines = [&] {
        std::vector<std::string> result;
        std::string text = m_fake.clipboardText();
        // Only text ended by a line break becomes a line here, so the counts below also require a
        // break after the last copied row.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            result.push_back(text.substr(start, end - start));
        return result;
    };
    // The rows are asked for as 2, 0 but must be copied in table order: the header, then roll 1,
    // then roll 3.
    act([](FakeToolkit& fake) { fake.userCopyLogRows({ 2, 0 }); });
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[0], "#\tTime\tAttack\tRed\tBlue\tResult\tChance\tLuck\tDice");
    EXPECT_EQ(lines()[1].substr(0, 2), "1\t");
    EXPECT_EQ(lines()[2].substr(0, 2), "3\t");
    // An empty selection stands for all rows: one header and three rolls make 4 lines.
    act([](FakeToolkit& fake) { fake.userCopyLogRows({}); });
    EXPECT_EQ(lines().size(), 4u);
}

class LogPanelFileTest : public LogPanelTest {
protected:
    // The process id in the name keeps test programs running side by side out of each other's
    // files. The folder is emptied first, since an earlier process with the same id may have left
    // one behind.
    LogPanelFileTest()
        : m_folder(
            std::filesystem::temp_directory_path() / ("keldra-log-panel-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~LogPanelFileTest() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(LogPanelFileTest, ASavedEveningOpensBeforeTheNextOnesRolls)
{
    roll(54, { 6, 1, 2, 2, 1, 1 });
    roll(54, { 1, 6, 2, 2, 1, 1 });
    const std::string path = (m_folder / "monday.json").string();
    act([&](FakeToolkit& fake) { fake.userSaveLog(path); });
    EXPECT_TRUE(m_fake.messageBoxes().empty());

    // The next evening: the windows start fresh, the log takes Monday's rolls first.
    BuiltWindows tuesday;
    // One day is 86400 seconds, so Tuesday's roll gets a later date at the same time of day.
    tuesday.fake.setClockTime({ anEvening.unixSeconds + 86400, anEvening.utcOffsetSeconds });
    OddsPanel odds;
    LogPanel log;
    const auto handle = [&](const std::function<void(FakeToolkit&)>& action) {
        action(tuesday.fake);
        EXPECT_TRUE(handleEvent(tuesday.fake, tuesday.fake.waitForEvent(), odds, log));
    };
    // Tuesday rolls before opening Monday's file, so the test shows that opened rolls go in front
    // of rows already there and that the existing row is renumbered from 1 to 3.
    tuesday.fake.queueDice({ 3, 3, 2, 2, 1, 1 });
    handle([](FakeToolkit& fake) { press(fake, 54); });
    handle([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    // The roll itself has filled the call log, so it is cleared to leave only what opening the
    // file does to the windows.
    tuesday.fake.clearCallLog();
    handle([&](FakeToolkit& fake) { fake.userOpenLog(path); });

    EXPECT_TRUE(tuesday.fake.callLog().empty()) << "opening a log changes nothing of the windows";
    ASSERT_EQ(tuesday.fake.logRows().size(), 3u);
    EXPECT_EQ(tuesday.fake.logRows()[0].cells[3], "6");
    EXPECT_EQ(tuesday.fake.logRows()[1].cells[3], "1");
    EXPECT_EQ(tuesday.fake.logRows()[2].cells[0], "3") << "the evening's own roll is numbered on";
    EXPECT_EQ(tuesday.fake.logRows()[2].cells[3], "3");
    EXPECT_EQ(tuesday.fake.logSummary().lines.front().substr(0, 8), "3 rolls:");
}

// A reason pasted with its tabs and line breaks, or past the length a log keeps, is kept as one line
// of it: the report keeps its rows, and the log saved opens again.
TEST_F(LogPanelFileTest, VoidingWithAPastedReasonSavesALogThatOpensAgain)
{
    toggle();
    roll(54, { 6, 1, 2, 2, 1, 1 });
    roll(54, { 1, 6, 2, 2, 1, 1 });
    // Each control character turns into one space: the tab gives one, the carriage return and line
    // feed two. U+0085 is a single character of two bytes in UTF-8, so together with \x01 it also
    // gives two.
    act([](FakeToolkit& fake) { fake.userVoidLogRow(0, "wrong\ttarget\r\nreally\x01\xc2\x85!"); });
    EXPECT_EQ(m_fake.logRows()[0].cells[5], "Level 4 (void: wrong target  really  !)");
    // In UTF-8 each é takes two bytes, so this reason has 990 + 7 * 2 = 1004 bytes. Five of them
    // are kept, which makes 990 + 5 * 2 = 1000 bytes with no character split.
    act([](FakeToolkit& fake) { fake.userVoidLogRow(1, std::string(990, 'x') + "ééééééé"); });
    EXPECT_EQ(m_log.log().records()[1].voidReason, std::string(990, 'x') + "ééééé")
        << "cut where a character ends";

    const std::string path = (m_folder / "voided.json").string();
    act([&](FakeToolkit& fake) { fake.userSaveLog(path); });
    const OpenedLog opened = openLogFile(path);
    EXPECT_EQ(opened.refusal, "");
    EXPECT_EQ(opened.records, m_log.log().records());
    // The same records with a plain one-letter reason give the line count to expect. A line break
    // surviving in a real reason would make its report longer than this one.
    std::vector<RollRecord> plain = m_log.log().records();
    for (RollRecord& record : plain)
        record.voidReason = "x";
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(lines(reportText(m_log.log().records())), lines(reportText(plain)));
}

// Monday's four rolls and Tuesday's one, opened one after the other on Wednesday: each file's rolls
// follow the ones opened before them, Wednesday's own are numbered on after both, and a save keeps
// every row.
TEST_F(LogPanelFileTest, OpeningASecondLogKeepsTheFirstOnesRowsAndAddsItsOwnAfterThem)
{
    // Plays one evening on windows and a log of its own, one roll for each red die, and returns
    // the path of the saved file. Nothing but that file reaches the test's own Log.
    const auto savedEvening = [&](const std::string& name, const std::vector<int>& redDice) {
        BuiltWindows evening;
        evening.fake.setClockTime(anEvening);
        OddsPanel odds;
        LogPanel log;
        const auto handle = [&](const std::function<void(FakeToolkit&)>& action) {
            action(evening.fake);
            EXPECT_TRUE(handleEvent(evening.fake, evening.fake.waitForEvent(), odds, log));
        };
        for (const int red : redDice) {
            // Only the red die differs between rolls, so its face tells later which evening a row
            // came from and where it stood there.
            evening.fake.queueDice({ red, 1, 2, 2, 1, 1 });
            handle([](FakeToolkit& fake) { press(fake, 54); });
        }
        const std::string path = (m_folder / name).string();
        handle([&](FakeToolkit& fake) { fake.userSaveLog(path); });
        EXPECT_TRUE(evening.fake.messageBoxes().empty());
        return path;
    };
    const std::string monday = savedEvening("monday.json", { 6, 5, 4, 3 });
    const std::string tuesday = savedEvening("tuesday.json", { 2 });

    // This roll is made before either file is opened. It starts as row 1 and must move behind both
    // files to row 6, which is why its red die of 1 comes last below.
    roll(54, { 1, 6, 2, 2, 1, 1 });
    toggle();
    act([&](FakeToolkit& fake) { fake.userOpenLog(monday); });
    act([&](FakeToolkit& fake) { fake.userOpenLog(tuesday); });
    EXPECT_TRUE(m_fake.messageBoxes().empty());

    const std::vector<std::pair<std::string, std::string>> numberedRed { { "1", "6" }, { "2", "5" },
        { "3", "4" }, { "4", "3" }, { "5", "2" }, { "6", "1" } };
    const auto shown = [](const std::vector<LogRowView>& rows) {
        std::vector<std::pair<std::string, std::string>> cells;
        for (const LogRowView& row : rows)
            cells.emplace_back(row.cells[0], row.cells[3]);
        return cells;
    };
    EXPECT_EQ(shown(m_fake.logRows()), numberedRed);
    EXPECT_EQ(m_fake.logSummary().lines.front().substr(0, 8), "6 rolls:");
    roll(54, { 3, 3, 2, 2, 1, 1 });
    EXPECT_EQ(m_fake.logRows().back().cells[0], "7") << "the evening's next roll is numbered on";

    const std::filesystem::path saved = m_folder / "wednesday.json";
    act([&](FakeToolkit& fake) { fake.userSaveLog(saved.string()); });
    // Reading the file back checks order as well as number: Monday's 4, Tuesday's 1 and
    // Wednesday's 2 make 7 records.
    const OpenedLog reopened = openLogFile(saved);
    EXPECT_EQ(reopened.refusal, "");
    EXPECT_EQ(reopened.records, m_log.log().records());
    EXPECT_EQ(reopened.records.size(), 7u);
}

// A log that would overflow the reader's stack or hold a number no double holds: one message each,
// the Log's rows and the file as they were.
TEST_F(LogPanelFileTest, OpenLogWithDeepNestingOrAHugeNumberIsRefusedAndChangesNothing)
{
    toggle();
    roll(54, { 6, 1, 2, 2, 1, 1 });
    // The cases start from a log the program would write itself, so the inserted text is the only
    // thing wrong with each.
    const std::string saved = logJson(m_log.log().records());
    // Works on a copy of the saved text, so the cases don't add up. The insertion goes directly
    // behind the first place the marker is found.
    const auto inserted = [&saved](std::string_view after, const std::string& insertion) {
        std::string text = saved;
        const std::size_t at = text.find(after);
        EXPECT_NE(at, std::string::npos) << after;
        return text.insert(at + after.size(), insertion);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Each insertion ends in a comma to keep the original content behind it well formed. The
    // second case also repeats "level", but the number must be reported first: 1e400 is beyond the
    // largest double, about 1.8e308.
    const Case cases[] {
        { "20,000 nested lists in an explanation",
            inserted("\"explanation\": [", std::string(20000, '[') + std::string(20000, ']') + ","),
            "Can't open \"evening.json\": it is nested more than 5 levels deep, which Keldra never writes." },
        { "a level of 1e400", inserted("\"rolls\": [\n    {", "\"level\": 1e400,"),
            "Can't open \"evening.json\": it has a number too large to read." },
        { "a level given twice", inserted("\"rolls\": [\n    {", "\"level\": 4,"),
            "Can't open \"evening.json\": roll 1 has \"level\" given twice." },
    };
    // Taken once before the loop, because no refused file may change the Log: after the last case
    // it must still equal the state before the first.
    const std::vector<LogRowView> rows = m_fake.logRows();
    const std::vector<std::string> calls = m_fake.logWindowLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (m_folder / "evening.json").string();
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the Log opens it. It also replaces the previous case's file.
        std::ofstream(path, std::ios::binary) << c.text;
        act([&](FakeToolkit& fake) { fake.userOpenLog(path); });
        ASSERT_FALSE(m_fake.messageBoxes().empty());
        EXPECT_EQ(m_fake.messageBoxes().back(), (std::pair<std::string, std::string> { "Log", c.message }));
        EXPECT_EQ(m_fake.logRows(), rows);
        EXPECT_EQ(m_fake.logWindowLog(), calls);
        EXPECT_EQ(m_log.log().records().size(), 1u);
    }
    // One message for each case in total, so a refusal that showed a second box would be noticed
    // here.
    EXPECT_EQ(m_fake.messageBoxes().size(), std::size(cases));
}

TEST_F(LogPanelFileTest, AFileThatIsNotALogIsRefusedWithOneMessageAndChangesNothing)
{
    toggle();
    roll(54, { 6, 1, 2, 2, 1, 1 });
    const std::string path = (m_folder / "notes.json").string();
    // Well-formed JSON with a foreign format name, so the refusal must come from the content
    // rather than from a parse error.
    std::ofstream(path) << "{\"format\": \"spreadsheet\"}";
    const std::vector<LogRowView> rows = m_fake.logRows();
    const std::vector<std::string> calls = m_fake.logWindowLog();

    act([&](FakeToolkit& fake) { fake.userOpenLog(path); });
    EXPECT_EQ(m_fake.messageBoxes(),
        (std::vector<std::pair<std::string, std::string>> {
            { "Log", "Can't open \"notes.json\": it is not a Keldra roll log." } }));
    EXPECT_EQ(m_fake.logRows(), rows);
    EXPECT_EQ(m_fake.logWindowLog(), calls);
    EXPECT_EQ(m_log.log().records().size(), 1u);

    // The folder "missing" is never created, so the save has to fail. The expected reason comes
    // from a helper, because the system words it.
    act([&](FakeToolkit& fake) { fake.userSaveLog((m_folder / "missing" / "log.json").string()); });
    EXPECT_EQ(m_fake.messageBoxes().back().second,
        "Can't save the log as \"log.json\": " + test::noSuchFolder() + ".");
}

// A session through all three windows with rolls, switches and inputs, the Log asked for in the
// middle of it and used.
void playSession(FakeToolkit& fake, bool withLog)
{
    // The actions here only queue events, and the event loop handles them later in this order. The
    // faces form one queue too, 6 + 7 + 3 = 16 of them, so each roll must use exactly its own
    // share or the later rolls shift.
    if (withLog)
        fake.userToggleLog(WindowId::Surface);
    fake.userSelect(ControlId { 8 }, 9);
    fake.queueDice({ 5, 2, 4, 3, 2, 2 });
    press(fake, 54);
    // By the time these events are handled the press before them has been played, so row 0 exists
    // and is the gunnery roll.
    if (withLog) {
        fake.userSelectLogRow(0);
        fake.userCopyLogRows({});
        fake.userVoidLogRow(0, "mis-click");
    }
    press(fake, 50);
    fake.userChooseOption(ControlId { 126 });
    fake.queueDice({ 3, 3, 2, 2, 2, 2, 2 });
    press(fake, 127);
    // This second toggle closes the Log before the last roll, so the table it was shown stops at
    // two rows although three rolls are made.
    if (withLog)
        fake.userToggleLog(WindowId::Air);
    press(fake, 123);
    fake.queueDice({ 4, 4, 3 });
    press(fake, 171);
}

TEST(LogPanelIsolationTest, TheWindowsDoExactlyTheSameWithTheLogOpenOrClosed)
{
    // Each run has a toolkit of its own, so the calls, sounds, pauses and draw bounds recorded for
    // one can be compared with the other's from the very start.
    BuiltWindows closedWindows;
    FakeToolkit& closed = closedWindows.fake;
    playSession(closed, false);
    runEventLoop(closed);

    BuiltWindows openWindows;
    FakeToolkit& open = openWindows.fake;
    playSession(open, true);
    runEventLoop(open);

    EXPECT_TRUE(closed.logWindowLog().empty());
    EXPECT_FALSE(open.isLogShown()) << "closed again in window 2";
    EXPECT_EQ(open.logRows().size(), 2u) << "the rows it was shown before it closed";
    EXPECT_EQ(open.callLog(), closed.callLog());
    EXPECT_EQ(open.soundsPlayed(), closed.soundsPlayed());
    EXPECT_EQ(open.pauses(), closed.pauses());
    // Equal bounds in the same order show that the Log makes no draw of its own, which would shift
    // the dice of the rolls after it.
    EXPECT_EQ(open.drawBounds(), closed.drawBounds());
    EXPECT_EQ(open.drawsLeft(), 0u);
}

} // namespace
} // namespace keldra
