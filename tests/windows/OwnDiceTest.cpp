// SPDX-License-Identifier: MIT
#include "app/OwnDice.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "odds/InputNames.h"
#include "rolllog/LogFile.h"
#include "tests/cli/CliRun.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace keldra {
namespace {

using Json = nlohmann::ordered_json;

// The three windows with the program's loop state, the player's actions handled one event each.
struct Table {
    BuiltWindows windows;
    FakeToolkit& fake = windows.fake;
    OddsPanel odds;
    LogPanel log;

    void handleNext() { EXPECT_TRUE(handleEvent(fake, fake.waitForEvent(), odds, log)); }
    void choose(int option)
    {
        fake.userChooseOption(id(option));
        handleNext();
    }
    void toggleOwnDice(WindowId window = WindowId::Surface)
    {
        fake.userToggleOwnDice(window);
        handleNext();
    }
    void press(int button)
    {
        fake.userPress(id(button));
        handleNext();
    }
    std::vector<std::string> callsWithoutDraws() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : fake.callLog()) {
            if (!call.starts_with("uniform "))
                calls.push_back(call);
        }
        return calls;
    }
};

struct OwnDiceRow {
    const char* name;
    WindowId window;
    int rollButton;
    std::vector<int> optionsChosen;
    // What Keldra would draw: the window's dice, then the rule's own draws, as faces; more than any
    // roll draws, each one that a miss picture's 1..4 can take too.
    std::vector<int> faces;
    // How many of them are the dice the player enters.
    std::size_t entered;
    std::vector<std::string> labels;
};

const std::vector<std::string> redAndBlue { "Red (attack)", "Blue (defence)" };
const std::vector<std::string> allFour { "Red (attack)", "Blue (defence)", "Red damage (attack)",
    "Blue damage (defence)" };

const std::vector<OwnDiceRow> rows {
    // Gunnery reads no damage dice: the window still draws them, Keldra's, then the chance die.
    { "gunnery hit", WindowId::Surface, 54, {}, { 4, 1, 4, 2, 4, 3, 1, 2 }, 2, redAndBlue },
    { "torpedo", WindowId::Surface, 54, { 53 }, { 4, 1, 4, 1, 2, 3, 1, 2 }, 4, allFour },
    { "air-to-air", WindowId::Air, 127, {}, { 4, 3, 2, 2, 3, 1, 4, 4 }, 2, redAndBlue },
    { "air-to-surface", WindowId::Air, 127, { 126 }, { 4, 1, 3, 2, 3, 2, 1, 1 }, 4, allFour },
    { "anti-submarine", WindowId::Misc, 171, {}, { 4, 1, 3, 2, 1, 1, 2, 3 }, 2, redAndBlue },
};

void showWindow(Table& table, WindowId window)
{
    switch (window) {
    case WindowId::Surface:
        return;
    case WindowId::Air:
        table.fake.userPress(id(50));
        break;
    case WindowId::Misc:
        table.fake.userPress(id(51));
        break;
    }
    table.handleNext();
}

// With own dice a press asks for the dice before anything of the roll happens, beside its window, for
// the dice its rule reads; then the windows show, play and log exactly what the same faces drawn by
// Keldra give, Keldra drawing only what the player did not enter.
TEST(OwnDiceTest, ARollOnTheEnteredDiceIsARolledRollOnTheSameFaces)
{
    for (const OwnDiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        Table rolled;
        Table own;
        own.toggleOwnDice();
        for (Table* table : { &rolled, &own }) {
            showWindow(*table, row.window);
            for (const int option : row.optionsChosen)
                table->choose(option);
            table->fake.clearCallLog();
        }
        for (const int face : row.faces)
            rolled.fake.queueDice({ face });
        rolled.press(row.rollButton);

        own.fake.answerDice(std::vector<int>(row.faces.begin(), row.faces.begin() + row.entered));
        for (std::size_t index = row.entered; index < row.faces.size(); ++index)
            own.fake.queueDice({ row.faces[index] });
        own.press(row.rollButton);

        ASSERT_EQ(own.fake.diceAsked().size(), 1u);
        const FakeToolkit::DiceAsked& asked = own.fake.diceAsked().front();
        EXPECT_EQ(asked.beside, row.window);
        EXPECT_EQ(asked.request.labels, row.labels);
        EXPECT_EQ(asked.callsBefore, 0u) << "asked before anything is shown or played";
        EXPECT_EQ(asked.drawsBefore, 0u) << "asked before anything is drawn";
        EXPECT_EQ(own.fake.drawsLeft(), rolled.fake.drawsLeft());
        EXPECT_EQ(static_cast<std::size_t>(own.fake.drawsMade()),
            static_cast<std::size_t>(rolled.fake.drawsMade()) - row.entered);

        EXPECT_EQ(own.callsWithoutDraws(), rolled.callsWithoutDraws());
        EXPECT_EQ(own.fake.soundsPlayed(), rolled.fake.soundsPlayed());
        EXPECT_EQ(own.fake.pauses(), rolled.fake.pauses());
        EXPECT_EQ(own.fake.oddsPanelLog(), rolled.fake.oddsPanelLog());

        ASSERT_EQ(own.log.log().records().size(), 1u);
        ASSERT_EQ(rolled.log.log().records().size(), 1u);
        RollRecord ownRecord = own.log.log().records().front();
        EXPECT_EQ(ownRecord.diceSource, DiceSource::Own);
        EXPECT_EQ(rolled.log.log().records().front().diceSource, DiceSource::Keldra);
        ownRecord.diceSource = DiceSource::Keldra;
        EXPECT_EQ(ownRecord, rolled.log.log().records().front());
    }
}

// Escape or Cancel, and an entry that is not a face per die, leave the roll unmade: no control, sound,
// draw, odds mark or log row changes; a wrong entry says why. The next press asks again.
TEST(OwnDiceTest, ACancelOrABadEntryChangesNothing)
{
    struct Case {
        const char* name;
        std::optional<std::vector<int>> answer;
        std::vector<std::string> calls;
    };
    const Case cases[] {
        { "cancelled", std::nullopt, {} },
        { "a seven", std::vector<int> { 5, 7 },
            { "messageBox \"Your dice\" \"The roll was not made: Blue (defence): 7 is not a face of a "
              "die.\"" } },
        { "a die short", std::vector<int> { 5 },
            { "messageBox \"Your dice\" \"The roll was not made: 1 dice entered where the roll takes "
              "2.\"" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        table.toggleOwnDice();
        showWindow(table, WindowId::Misc);
        // A roll first, so that there are dice, a level and odds marks to keep.
        table.fake.answerDice(std::vector<int> { 4, 1 });
        table.fake.queueDice({ 3, 2, 1, 1 });
        table.press(171);
        const WindowValues before = valuesOf(table.fake, WindowId::Misc);
        const std::set<int> enabledBefore = enabledControls(table.fake, WindowId::Misc);
        const std::size_t oddsCalls = table.fake.oddsPanelLog().size();
        const int draws = table.fake.drawsMade();
        const std::size_t sounds = table.fake.soundsPlayed().size();
        table.fake.clearCallLog();

        table.fake.answerDice(c.answer);
        table.press(171);

        EXPECT_EQ(table.fake.callLog(), c.calls);
        EXPECT_EQ(valuesOf(table.fake, WindowId::Misc), before);
        EXPECT_EQ(enabledControls(table.fake, WindowId::Misc), enabledBefore);
        EXPECT_EQ(table.fake.drawsMade(), draws);
        EXPECT_EQ(table.fake.soundsPlayed().size(), sounds);
        EXPECT_EQ(table.fake.oddsPanelLog().size(), oddsCalls);
        EXPECT_EQ(table.log.log().records().size(), 1u);

        table.fake.answerDice(std::vector<int> { 2, 2 });
        table.fake.queueDice({ 1, 1, 1, 1 });
        table.press(171);
        EXPECT_EQ(table.fake.diceAsked().size(), 3u);
        EXPECT_EQ(table.log.log().records().size(), 2u);
    }
}

// The dice source is the run's, switched from any window or the Log and shown each time; Keldra's
// dice ask nothing, and an own-dice row says what Keldra still drew.
TEST(OwnDiceTest, TheSourceSwitchesBackAndForthAndTheLogTellsTheRowsApart)
{
    Table table;
    EXPECT_EQ(table.log.diceSource(), DiceSource::Keldra);
    table.toggleOwnDice(WindowId::Air);
    EXPECT_EQ(table.log.diceSource(), DiceSource::Own);
    table.fake.answerDice(std::vector<int> { 4, 1 });
    table.fake.queueDice({ 4, 2, 4, 3, 1, 2 });
    table.press(54);
    table.toggleOwnDice(WindowId {});
    EXPECT_EQ(table.fake.diceSourcesShown(), (std::vector { DiceSource::Own, DiceSource::Keldra }));
    // Keldra's dice again: nothing is asked (an ask would find no answer scripted and throw).
    table.fake.queueDice({ 4, 1, 4, 2, 4, 3, 1, 2 });
    table.press(54);
    EXPECT_EQ(table.fake.diceAsked().size(), 1u);

    const std::vector<RollRecord>& records = table.log.log().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].diceSource, DiceSource::Own);
    EXPECT_EQ(records[1].diceSource, DiceSource::Keldra);
    table.fake.userToggleLog(WindowId::Surface);
    table.handleNext();
    ASSERT_EQ(table.fake.logRows().size(), 2u);
    EXPECT_EQ(table.fake.logRows()[0].cells.back(), "own");
    EXPECT_EQ(table.fake.logRows()[1].cells.back(), "Keldra");
    table.fake.userSelectLogRow(0);
    table.handleNext();
    const std::vector<std::string>& details = table.fake.logDetails();
    EXPECT_NE(std::find(details.begin(), details.end(), "Your own dice: red, blue"), details.end());
    EXPECT_NE(std::find(details.begin(), details.end(),
                  "Drawn by Keldra: the damage dice, which this rule doesn't read, chance die, miss picture"),
        details.end());
}

// A roll of the player's own dice, or one they cancel, would leave a gap in a verifiable session's
// numbered rolls: own dice can't be chosen while a session is started or runs, nor a session started
// while own dice are in force; each refusal says why and changes nothing.
TEST(OwnDiceTest, OwnDiceAndAVerifiableSessionNeverRunTogether)
{
    Table session;
    session.fake.userStartVerifiableSession();
    session.handleNext();
    for (const char* state : { "started", "running" }) {
        SCOPED_TRACE(state);
        session.toggleOwnDice();
        EXPECT_EQ(session.log.diceSource(), DiceSource::Keldra);
        EXPECT_TRUE(session.fake.diceSourcesShown().empty());
        ASSERT_FALSE(session.fake.messageBoxes().empty());
        EXPECT_NE(
            session.fake.messageBoxes().back().second.find("can't be rolled during a verifiable session"),
            std::string::npos);
        session.fake.userEnterSalt("Bruno, 26 December");
        session.handleNext();
    }
    session.fake.userRevealSession();
    session.handleNext();
    session.toggleOwnDice();
    EXPECT_EQ(session.log.diceSource(), DiceSource::Own) << "once the session is revealed";

    Table own;
    own.toggleOwnDice();
    own.fake.userStartVerifiableSession();
    own.handleNext();
    EXPECT_TRUE(own.fake.saltDialogs().empty());
    EXPECT_FALSE(own.log.sessionHeader().has_value());
    ASSERT_EQ(own.fake.messageBoxes().size(), 1u);
    EXPECT_EQ(own.fake.messageBoxes().back().second,
        "A verifiable session draws every die itself: untick \"Roll my own dice\" to start one.");
}

// keldra-cli resolve and the windows agree on the same inputs, dice and draws: the result, its
// explanation and its steps, field for field.
TEST(OwnDiceTest, KeldraCliResolvesTheEnteredDiceAsTheWindowsDid)
{
    for (const OwnDiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        Table table;
        table.toggleOwnDice();
        showWindow(table, row.window);
        for (const int option : row.optionsChosen)
            table.choose(option);
        // A few inputs away from their start values, so that they count.
        if (row.window == WindowId::Surface) {
            table.fake.userSelect(id(8), 6);
            table.handleNext();
        }
        const std::vector<int> entered(row.faces.begin(), row.faces.begin() + row.entered);
        table.fake.answerDice(entered);
        for (std::size_t index = row.entered; index < row.faces.size(); ++index)
            table.fake.queueDice({ row.faces[index] });
        table.press(row.rollButton);
        ASSERT_EQ(table.log.log().records().size(), 1u);
        const RollRecord& record = table.log.log().records().front();
        const Json logged = Json::parse(logJson(table.log.log().records()))["rolls"][0];

        std::vector<std::string> arguments { "resolve", std::string(ruleName(ruleOf(record.inputs))) };
        for (const NamedInput& input : namedInputs(record.inputs))
            arguments.push_back(std::string(input.name) + "=" + input.value);
        std::string dice;
        for (const int face : entered)
            dice += (dice.empty() ? "" : ",") + std::to_string(face);
        std::string draws;
        for (const int face : record.draws)
            draws += (draws.empty() ? "" : ",") + std::to_string(face);
        arguments.insert(arguments.end(), { "--dice", dice, "--json", "--explain" });
        if (!draws.empty())
            arguments.insert(arguments.end(), { "--draws", draws });
        const cli::CliRun run = cli::runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json resolved = Json::parse(run.out);
        for (const auto& [key, value] : resolved.items()) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(logged.contains(key));
            EXPECT_EQ(logged[key], value);
        }
    }
}

} // namespace
} // namespace keldra
