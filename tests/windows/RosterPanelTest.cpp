// SPDX-License-Identifier: MIT
#include "app/RosterPanel.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/OddsPanel.h"
#include "app/RosterSides.h"
#include "roster/RosterFile.h"
#include "roster/RosterStore.h"
#include "tests/roster/RosterTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace keldra {
namespace {

// Plays a user's actions on fake windows and checks what the Roster lists, sets, saves and logs. A
// test puts a roster file on disk, or leaves it out, then acts step by step: the fixture's act
// queues an event and hands it to handleEvent with the odds panel, log and roster that live for
// the whole test. Checks read the toolkit's recorded calls, the log's records and the file itself.
// Rows are picked by their place in the current list, so the Roster must be open in the right mode
// first. The last test instead queues a whole session for runEventLoop.
ControlId id(int number) { return ControlId { static_cast<std::int16_t>(number) }; }

// One of each kind, and a ship that is only ever a gunnery target.
Roster anOrderOfBattle()
{
    // The tests count on this order and on these gaps. Hood is units()[0] and Bismarck units()[1];
    // gunnery lists those two, torpedo mode Hood alone through its torpedo.defense, and Spitfire
    // appears in both air-to-air and anti-aircraft. No unit has an air-to-surface rating, so a
    // unit saved in that mode is the single one listed there.
    return rosterOf({
        unit("Hood", UnitKind::Ship,
            { { "gunnery.firepower", 8 }, { "gunnery.crew", 2 }, { "gunnery.defense", 7 },
                { "gunnery.armor", 3 }, { "torpedo.defense", 4 } }),
        unit("Bismarck", UnitKind::Ship,
            { { "gunnery.defense", 9 }, { "gunnery.armor", 5 }, { "gunnery.size", 1 } }),
        unit("Spitfire", UnitKind::Aircraft,
            { { "air-to-air.attacker", 6 }, { "air-to-air.defense", 3 }, { "anti-aircraft.defense", 2 } }),
        unit("Bofors", UnitKind::AntiAircraftBattery, { { "anti-aircraft.battery", 5 } }),
        unit("U-47", UnitKind::Submarine, { { "anti-submarine.defense", 4 } }),
        unit("Walker", UnitKind::AntiSubmarineAttacker, { { "anti-submarine.asw", 9 } }),
    });
}

// The three windows with the loop's tool windows, and the roster kept in a folder of the test's own.
class RosterPanelTest : public TemporaryFolderTest {
protected:
    // The order matters: the base class sets up first because path() is used right after it, and
    // the windows must exist before m_fake() can be called. The toolkit's data folder and
    // rosterFile() both start from path("keldra"), so a loop that finds the roster through the
    // toolkit and a test that writes the file directly meet at the same place.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        m_windows = std::make_unique<BuiltWindows>();
        m_fake().setUserDataFolder(path("keldra"));
        // The panel gets a path to a file that need not exist yet. Tests call keep or writeText
        // after this and still see their file, because it is read when the Roster first opens.
        m_roster = std::make_unique<RosterPanel>(rosterFile());
    }

    std::filesystem::path rosterFile() const { return rosterFilePath(path("keldra")); }
    // Writes the roster behind the panel's back, as an edit from outside the program would be. The
    // folder is created first because nothing has made it at the start of a test. A failed ASSERT
    // leaves this function but not the calling test.
    void keep(const Roster& roster) const
    {
        std::filesystem::create_directories(rosterFile().parent_path());
        ASSERT_EQ(writeRosterFile(rosterFile(), roster, RosterFileUse::Kept), std::nullopt);
    }
    // Reads the disk afresh instead of asking m_roster, so a change that stayed in memory shows up
    // as a failure. The result is a new Roster at each call: copy a unit out of it, since a
    // reference into the temporary would dangle.
    Roster kept() const
    {
        const RosterRead read = readRosterFile(rosterFile());
        EXPECT_EQ(read.error, "");
        return read.roster;
    }

    // Dereferences m_windows, so it can't be used before SetUp has built the windows.
    FakeToolkit& m_fake() const { return m_windows->fake; }

    // The user's action, then its one event handled as the program's loop handles it.
    void act(const std::function<void(FakeToolkit&)>& action)
    {
        // The action has to queue an event, as waitForEvent is called straight after it. Handling
        // it before returning also lets callers pass lambdas that capture their arguments by
        // reference.
        action(m_fake());
        EXPECT_TRUE(handleEvent(m_fake(), m_fake().waitForEvent(), m_odds, m_log, *m_roster));
    }
    void toggle(WindowId window = WindowId::Surface)
    {
        act([window](FakeToolkit& fake) { fake.userToggleRoster(window); });
    }
    // The row is a place in the filtered list on show, not an index into the roster's units. Kinds
    // that need no row or text, such as UndoRosterDelete, leave the defaults.
    void roster(Event::Kind kind, std::size_t row = 0, std::string text = {})
    {
        act([&](FakeToolkit& fake) { fake.userRoster(kind, row, text); });
    }
    void press(int control)
    {
        act([control](FakeToolkit& fake) { fake.userPress(id(control)); });
    }
    void select(int control, int index)
    {
        act([control, index](FakeToolkit& fake) { fake.userSelect(id(control), index); });
    }
    void option(int control)
    {
        act([control](FakeToolkit& fake) { fake.userChooseOption(id(control)); });
    }
    // Finds the row anew from the current view, as a row number goes stale once the mode, filter
    // or roster changes. A missing name throws, so that no event is sent for a wrong row.
    std::size_t rowOf(std::string_view name) const
    {
        const auto& rows = m_fake().rosterView().rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].name == name)
                return row;
        }
        throw std::logic_error("no row " + std::string(name));
    }
    std::vector<std::string> listed() const
    {
        std::vector<std::string> names;
        for (const RosterRowView& row : m_fake().rosterView().rows)
            names.push_back(row.name);
        return names;
    }

    // A pointer, so that the windows are built in SetUp, after the base class is ready, and not
    // when the fixture is constructed. The same holds for m_roster.
    std::unique_ptr<BuiltWindows> m_windows;
    OddsPanel m_odds;
    LogPanel m_log;
    std::unique_ptr<RosterPanel> m_roster;
};

TEST_F(RosterPanelTest, HiddenAtStartThenCtrlROpensItWithTheUnitsOfTheWindowAndMode)
{
    keep(anOrderOfBattle());
    select(8, 4);
    EXPECT_FALSE(m_fake().isRosterShown());
    EXPECT_TRUE(m_fake().rosterWindowLog().empty()) << "a closed roster costs the windows nothing";

    toggle();
    EXPECT_TRUE(m_fake().isRosterShown());
    EXPECT_EQ(m_fake().rosterBeside(), WindowId::Surface);
    // The list is filled before the window is shown. Both ships have gunnery ratings, which gives
    // the 2.
    EXPECT_EQ(m_fake().rosterWindowLog(), (std::vector<std::string> { "units 2", "show 1" }));
    EXPECT_EQ(m_fake().rosterView().heading, "Gunnery: 2 units");
    // The two flags say whether the unit can be set as attacker and as target. Hood has firepower
    // and crew as well as defence and armour, so both are true; Bismarck has target ratings alone,
    // so its first flag is false. It is still among the attacker names below.
    EXPECT_EQ(m_fake().rosterView().rows,
        (std::vector<RosterRowView> { { "Hood", "Ship", true, true }, { "Bismarck", "Ship", false, true } }));
    EXPECT_EQ(m_fake().rosterView().attackerNames, (std::vector<std::string> { "Hood", "Bismarck" }));

    // The list follows the mode and the window; a click that changes neither sends nothing.
    struct Step {
        const char* name;
        int control;
        std::vector<std::string> listed;
        const char* heading;
    };
    // The steps build on one another: each starts in the window and mode the one before left.
    // Torpedo mode drops Bismarck, which has gunnery ratings alone, and anti-aircraft mode lists
    // Spitfire by its defence and Bofors by its battery.
    for (const Step& step : {
             Step { "torpedo mode", 53, { "Hood" }, "Torpedo: 1 unit" },
             Step { "the air window", 50, { "Spitfire" }, "Air-to-air: 1 unit" },
             Step { "anti-aircraft mode", 125, { "Spitfire", "Bofors" }, "Anti-aircraft: 2 units" },
             Step { "air-to-surface mode", 126, { "Hood", "Bismarck" }, "Air-to-surface: 0 units" },
             Step { "the third window", 123, { "U-47", "Walker" }, "Anti-submarine: 2 units" },
         }) {
        SCOPED_TRACE(step.name);
        // Controls 50 and 123 are buttons that change the window; the others are options that
        // change the mode within it, and go through a different event.
        if (step.control == 50 || step.control == 123)
            press(step.control);
        else
            option(step.control);
        if (std::string_view(step.heading).ends_with(": 0 units")) {
            EXPECT_TRUE(listed().empty()) << "no unit holds an air-to-surface rating";
            continue;
        }
        EXPECT_EQ(listed(), step.listed);
        EXPECT_EQ(m_fake().rosterView().heading, step.heading);
    }
    const std::size_t calls = m_fake().rosterWindowLog().size();
    select(152, 3);
    EXPECT_EQ(m_fake().rosterWindowLog().size(), calls);

    // The filter ignores case, so "wAL" finds Walker and leaves out U-47. The heading counts
    // against the 2 units of this mode, not the 6 in the roster.
    roster(Event::Kind::FilterRoster, 0, "wAL");
    EXPECT_EQ(listed(), (std::vector<std::string> { "Walker" }));
    EXPECT_EQ(m_fake().rosterView().heading, "Anti-submarine: 1 of 2 units");
    // The Roster was opened from the first window and is closed here from the third: the windows
    // share one Roster, and a toggle from either works on it.
    toggle(WindowId::Misc);
    EXPECT_FALSE(m_fake().isRosterShown());
    EXPECT_EQ(m_fake().rosterWindowLog().back(), "hide");
}

// Set from the Roster, a unit makes exactly the calls and handler runs of setting it by hand (which
// RosterSides is tested to be), the odds panel follows, and a roll with it is logged by its names.
TEST_F(RosterPanelTest, SetUnitsNameTheRollUntilARatingChanges)
{
    keep(anOrderOfBattle());
    BuiltWindows twin;
    const Roster order = anOrderOfBattle();
    // Drops the calls made while building the windows, so that the log holds just those of the two
    // setSide calls. The other windows' log is cleared below for the same reason, once the Roster
    // and the odds panel are open.
    twin.fake.clearCallLog();
    setSide(twin.fake, WindowId::Surface, Side::Attacker, order.units()[0]);
    setSide(twin.fake, WindowId::Surface, Side::Target, order.units()[1]);

    toggle();
    act([](FakeToolkit& fake) { fake.userToggleOdds(WindowId::Surface); });
    m_fake().clearCallLog();
    const std::size_t oddsCalls = m_fake().oddsPanelLog().size();
    roster(Event::Kind::SetRosterAttacker, rowOf("Hood"));
    roster(Event::Kind::SetRosterTarget, rowOf("Bismarck"));
    // Two empty logs would compare equal, so the twin must have recorded something for the next
    // check to mean anything.
    ASSERT_FALSE(twin.fake.callLog().empty());
    EXPECT_EQ(m_fake().callLog(), twin.fake.callLog());
    EXPECT_EQ(valuesOf(m_fake(), WindowId::Surface), valuesOf(twin.fake, WindowId::Surface));
    EXPECT_GT(m_fake().oddsPanelLog().size(), oddsCalls) << "the odds follow the new ratings";
    EXPECT_TRUE(m_fake().messageBoxes().empty());

    // Bismarck fits no attacker: nothing is set.
    m_fake().clearCallLog();
    roster(Event::Kind::SetRosterAttacker, rowOf("Bismarck"));
    // Two rows are listed, so row 99 is past the end; it is ignored like a side the unit doesn't
    // fit.
    roster(Event::Kind::SetRosterAttacker, 99);
    EXPECT_TRUE(m_fake().callLog().empty());

    act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    // The range is the shot's, no rating: the units stay named.
    select(3, 4);
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    select(10, 0);
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    // Names are fixed in a record when the roll is made. The crew change before the third roll
    // takes Hood's name off that roll alone, and the target, whose ratings weren't touched, stays
    // named. The first row still reads Hood against Bismarck.
    const auto& rows = m_log.log().records();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(m_fake().logRows().at(0).cells[2], "Gunnery: Hood \u2192 Bismarck");
    EXPECT_EQ(rows[1].attackerUnit, "Hood");
    EXPECT_EQ(rows[1].targetUnit, "Bismarck");
    EXPECT_EQ(rows[2].attackerUnit, "") << "Hood's crew was changed by hand";
    EXPECT_EQ(m_fake().logRows().at(2).cells[2], "Gunnery: target Bismarck");
}

// Each combat of a window keeps the units set for it: a torpedo attacker set in between leaves the
// gunnery sides as they were, and the gunnery roll after it is still Hood's, though torpedo mode was
// the last to have an attacker set.
TEST_F(RosterPanelTest, ATorpedoAttackerSetBetweenTwoGunneryRollsLeavesTheGunneryUnitsNamed)
{
    keep(rosterOf({
        unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 8 }, { "gunnery.crew", 2 } }),
        unit("Bismarck", UnitKind::Ship, { { "gunnery.defense", 9 }, { "gunnery.armor", 5 } }),
        unit("Fletcher", UnitKind::Ship, { { "torpedo.fired", 4 }, { "torpedo.damage", 6 } }),
    }));
    toggle();
    act([](FakeToolkit& fake) { fake.userToggleLog(WindowId::Surface); });
    roster(Event::Kind::SetRosterAttacker, rowOf("Hood"));
    roster(Event::Kind::SetRosterTarget, rowOf("Bismarck"));
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);

    // The mode has to change before Fletcher is looked up: it has torpedo ratings alone and is not
    // in the gunnery list.
    option(53);
    roster(Event::Kind::SetRosterAttacker, rowOf("Fletcher"));
    m_fake().queueDice({ 1, 6, 1, 1 });
    press(54);
    option(52);
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    // The three rolls use up the 6 + 4 + 6 faces queued. A face left over or missing would shift
    // the dice of the rolls after it.
    EXPECT_EQ(m_fake().drawsLeft(), 0u);

    const auto& rows = m_log.log().records();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].attackerUnit, "Fletcher");
    // Bismarck is still the gunnery target at this point; the name must not leak into a torpedo
    // roll.
    EXPECT_EQ(rows[1].targetUnit, "") << "no torpedo target was set";
    EXPECT_EQ(rows[2].attackerUnit, "Hood");
    EXPECT_EQ(rows[2].targetUnit, "Bismarck");
    ASSERT_EQ(m_fake().logRows().size(), 3u);
    EXPECT_EQ(m_fake().logRows()[0].cells[2], "Gunnery: Hood \u2192 Bismarck");
    EXPECT_EQ(m_fake().logRows()[1].cells[2], "Torpedo: Fletcher");
    EXPECT_EQ(m_fake().logRows()[2].cells[2], "Gunnery: Hood \u2192 Bismarck");
}

TEST_F(RosterPanelTest, SavedSidesRenamedAndDeletedUnitsReachTheFileAtOnce)
{
    toggle();
    EXPECT_TRUE(listed().empty());
    // A roster file that doesn't exist is an empty roster, not an error: the Roster opens without
    // a message.
    EXPECT_FALSE(std::filesystem::exists(rosterFile())) << "opening writes nothing";

    // Two inputs are moved before saving, so that the saved ratings have to come from what the
    // window holds now.
    select(8, 11);
    select(16, 4);
    roster(Event::Kind::SaveRosterAttacker, 0, "Renown");
    roster(Event::Kind::SaveRosterTarget, 0, "renown");
    EXPECT_TRUE(m_fake().messageBoxes().empty());
    // The second save differs from the first in case alone, so it adds target ratings to the
    // existing unit instead of making a second one. The name keeps the spelling of the first save.
    ASSERT_EQ(kept().units().size(), 1u);
    const Unit renown = kept().units()[0];
    EXPECT_EQ(renown.name, "Renown") << "saved into the unit of that name, whatever its case";
    EXPECT_EQ(sideRatings(renown, Rule::Gunnery, Side::Attacker),
        readSide(m_fake(), WindowId::Surface, Side::Attacker));
    EXPECT_EQ(sideRatings(renown, Rule::Gunnery, Side::Target),
        readSide(m_fake(), WindowId::Surface, Side::Target));
    EXPECT_EQ(listed(), (std::vector<std::string> { "Renown" }));

    // A roll right after saving is the saved unit's.
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    EXPECT_EQ(m_log.log().records().back().attackerUnit, "Renown");

    // Neither side is set again after the rename, yet the next roll carries the new name: the
    // sides set in the window follow the unit through it.
    roster(Event::Kind::RenameRosterUnit, 0, "HMS Renown");
    EXPECT_EQ(kept().units()[0].name, "HMS Renown");
    m_fake().queueDice({ 5, 2, 3, 3, 2, 3 });
    press(54);
    EXPECT_EQ(m_log.log().records().back().targetUnit, "HMS Renown") << "the roll names it by its new name";

    roster(Event::Kind::SaveRosterTarget, 0, "Repulse");
    roster(Event::Kind::DeleteRosterUnit, rowOf("HMS Renown"));
    EXPECT_EQ(listed(), (std::vector<std::string> { "Repulse" }));
    EXPECT_EQ(kept().units().size(), 1u);
    EXPECT_EQ(m_fake().rosterView().undoCaption, "Undo delete");
    // HMS Renown was first in the roster before the delete. Undo puts it back there, ahead of
    // Repulse, and not at the end; the caption then empties because nothing is left to undo.
    roster(Event::Kind::UndoRosterDelete);
    EXPECT_EQ(listed(), (std::vector<std::string> { "HMS Renown", "Repulse" })) << "back in its place";
    EXPECT_EQ(kept().units().size(), 2u);
    EXPECT_EQ(m_fake().rosterView().undoCaption, "");
    EXPECT_TRUE(m_fake().messageBoxes().empty());

    // Refused changes say why and leave the file as it was.
    const std::string before = readText(rosterFile());
    struct Refused {
        Event::Kind kind;
        std::size_t row;
        const char* text;
        const char* message;
    };
    // Row 1 is Repulse, and "hms renown" clashes with the unit in row 0 because names are compared
    // without regard to case. The second name begins with an equals sign, as a spreadsheet formula
    // does. Its expected message stops after the colon, since the check is for the start of the
    // text.
    for (const Refused& c : {
             Refused { Event::Kind::RenameRosterUnit, 1, "hms renown",
                 "Can't rename \"Repulse\": there is already a unit named \"HMS Renown\"." },
             Refused { Event::Kind::SaveRosterAttacker, 0, "=SUM(A1)", "Can't save \"=SUM(A1)\": " },
         }) {
        roster(c.kind, c.row, c.text);
        ASSERT_FALSE(m_fake().messageBoxes().empty());
        EXPECT_EQ(m_fake().messageBoxes().back().first, "Roster");
        EXPECT_TRUE(m_fake().messageBoxes().back().second.starts_with(c.message))
            << m_fake().messageBoxes().back().second;
        EXPECT_EQ(readText(rosterFile()), before);
    }
}

TEST_F(RosterPanelTest, ARefusedFileIsNamedOnceAndNeverWrittenOver)
{
    // Well-formed JSON whose first unit has a number for a name, so it is the roster reader that
    // refuses it. The message counts units from 1.
    writeText(rosterFile(), "{\"keldra-roster\": 1, \"units\": [\n  {\"name\": 7}\n]}\n");
    const std::string before = readText(rosterFile());
    toggle();
    ASSERT_EQ(m_fake().messageBoxes().size(), 1u);
    EXPECT_EQ(m_fake().messageBoxes()[0].first, "Roster");
    const std::string& message = m_fake().messageBoxes()[0].second;
    EXPECT_TRUE(message.starts_with("The roster can't be read: " + rosterFile().string() + ": unit 1: "))
        << message;
    EXPECT_TRUE(listed().empty());

    roster(Event::Kind::SaveRosterAttacker, 0, "Hood");
    ASSERT_EQ(m_fake().messageBoxes().size(), 2u);
    EXPECT_TRUE(m_fake().messageBoxes()[1].second.starts_with(
        "Can't save \"Hood\": the roster can't be changed until its file is mended"))
        << m_fake().messageBoxes()[1].second;
    // The save failed before touching the file: the player's broken text is still there to be
    // mended, byte for byte.
    EXPECT_EQ(readText(rosterFile()), before);
    // Closing and reopening on a file that is still broken doesn't repeat the message. Reopening
    // does pick up a file that has been mended, as a later test checks.
    toggle();
    toggle();
    EXPECT_EQ(m_fake().messageBoxes().size(), 2u) << "read once, when first opened";
}

// The player is told to mend the file and does so while the program runs: the mended file is read at
// the next change, or when the Roster opens again, without a restart.
TEST_F(RosterPanelTest, AFileMendedWhileRunningIsReadAtTheNextSave)
{
    writeText(rosterFile(), "{\"keldra-roster\": 1, \"units\": [\n  {\"name\": 7}\n]}\n");
    toggle();
    ASSERT_EQ(m_fake().messageBoxes().size(), 1u);

    // An import into a roster that can't be changed names the file it was asked for.
    writeText(path("oob.csv"), "name,kind,gunnery.firepower\nPrinz Eugen,ship,5\n");
    // The message must name both files: the one the player asked to import, and the roster file
    // that stands in the way.
    roster(Event::Kind::ImportRoster, 0, path("oob.csv").string());
    ASSERT_EQ(m_fake().messageBoxes().size(), 2u);
    EXPECT_TRUE(m_fake().messageBoxes()[1].second.starts_with("Can't import " + path("oob.csv").string()
        + ": the roster can't be changed until its file is mended: " + rosterFile().string()))
        << m_fake().messageBoxes()[1].second;

    // Mends the file with six units while the panel still holds the failed read and the Roster
    // stays open.
    keep(anOrderOfBattle());
    select(8, 11);
    roster(Event::Kind::SaveRosterAttacker, 0, "Renown");
    EXPECT_EQ(m_fake().messageBoxes().size(), 2u) << m_fake().messageBoxes().back().second;
    // Six units from the mended file and the new one make 7. Had the save written out the empty
    // roster held since the failed read, Renown would be alone in the file.
    ASSERT_EQ(kept().units().size(), 7u);
    EXPECT_EQ(kept().units().back().name, "Renown");
    EXPECT_EQ(listed(), (std::vector<std::string> { "Hood", "Bismarck", "Renown" }));
}

TEST_F(RosterPanelTest, AFileMendedWhileRunningIsReadWhenTheRosterOpensAgain)
{
    writeText(rosterFile(), "{\"keldra-roster\": 1, \"units\": [\n  {\"name\": 7}\n]}\n");
    toggle();
    toggle();
    keep(anOrderOfBattle());
    toggle();
    EXPECT_EQ(m_fake().messageBoxes().size(), 1u);
    EXPECT_EQ(listed(), (std::vector<std::string> { "Hood", "Bismarck" }));
    // Reading the mended file also lifts the block on changes: the delete reaches the file and
    // leaves 5 of the 6 units.
    roster(Event::Kind::DeleteRosterUnit, rowOf("Bismarck"));
    EXPECT_EQ(kept().units().size(), 5u);
}

// Another Keldra on the same roster deletes, adds and renames units while this one's Roster lists
// the units as they were: the player's delete and rename act on the unit the row shows, the other's
// changes stay, and the list follows the file, a refused change included.
TEST_F(RosterPanelTest, DeletingOrRenamingARowAfterAnotherKeldraChangedTheRoster)
{
    keep(anOrderOfBattle());
    toggle();
    ASSERT_EQ(listed(), (std::vector<std::string> { "Hood", "Bismarck" }));

    // A second store on the same file plays the other program. It removes Hood and adds Renown,
    // and no event tells this Roster, which still lists Hood and Bismarck.
    RosterStore other(rosterFile());
    ASSERT_EQ(other.load(), std::nullopt);
    ASSERT_EQ(other.remove(0), std::nullopt);
    ASSERT_EQ(other.saveSide("Renown", Rule::Gunnery, Side::Target, { { rating("gunnery.defense"), 6 } }),
        std::nullopt);

    // The row sent is 1, Bismarck's place in the outdated list. In the file Bismarck has moved up
    // to 0 and Spitfire is at 1, so deleting by position would remove the wrong unit. Five remain:
    // the original six, less two, plus Renown.
    roster(Event::Kind::DeleteRosterUnit, rowOf("Bismarck"));
    EXPECT_TRUE(m_fake().messageBoxes().empty());
    EXPECT_FALSE(kept().find("Bismarck"));
    EXPECT_FALSE(kept().find("Hood")) << "the other's delete stays";
    EXPECT_TRUE(kept().find("Renown"));
    EXPECT_EQ(kept().units().size(), 5u);
    EXPECT_EQ(listed(), (std::vector<std::string> { "Renown" }));

    ASSERT_EQ(other.rename(*other.roster().find("Renown"), "HMS Renown"), std::nullopt);
    const std::string before = readText(rosterFile());
    // The list still shows Renown, but the file has it as HMS Renown. The rename is refused
    // instead of falling on whichever unit has that place, and the list is refreshed, so the same
    // rename works on the row now shown.
    roster(Event::Kind::RenameRosterUnit, rowOf("Renown"), "Repulse");
    ASSERT_EQ(m_fake().messageBoxes().size(), 1u);
    EXPECT_EQ(
        m_fake().messageBoxes()[0].second, "Can't rename \"Renown\": \"Renown\" is no longer in the roster.");
    EXPECT_EQ(readText(rosterFile()), before);
    EXPECT_EQ(listed(), (std::vector<std::string> { "HMS Renown" }));
    roster(Event::Kind::RenameRosterUnit, rowOf("HMS Renown"), "Repulse");
    EXPECT_EQ(m_fake().messageBoxes().size(), 1u);
    EXPECT_TRUE(kept().find("Repulse"));
}

TEST_F(RosterPanelTest, ImportsAndExportsOnTheFilesThePlayerChose)
{
    toggle();
    writeText(path("oob.csv"),
        "name,kind,gunnery.firepower,gunnery.defense\nHood,ship,8,7\nPrinz Eugen,ship,5,6\n");
    roster(Event::Kind::ImportRoster, 0, path("oob.csv").string());
    EXPECT_TRUE(m_fake().messageBoxes().empty())
        << (m_fake().messageBoxes().empty() ? "" : m_fake().messageBoxes()[0].second);
    EXPECT_EQ(listed(), (std::vector<std::string> { "Hood", "Prinz Eugen" }));
    // The import is written to the roster file at once, with no separate save.
    EXPECT_EQ(kept(), m_roster->roster());

    writeText(path("bad.csv"), "name,kind,gunnery.firepower\nHood,ship,99\n");
    roster(Event::Kind::ImportRoster, 0, path("bad.csv").string());
    ASSERT_EQ(m_fake().messageBoxes().size(), 1u);
    EXPECT_TRUE(m_fake().messageBoxes()[0].second.starts_with(
        "Can't import " + path("bad.csv").string() + " line 2: unit \"Hood\""))
        << m_fake().messageBoxes()[0].second;
    EXPECT_EQ(kept().units().size(), 2u);

    // The export is read back with the roster's own reader and has to give an equal roster, so
    // nothing was lost on the way out.
    roster(Event::Kind::ExportRoster, 0, path("out.json").string());
    EXPECT_EQ(readRosterFile(path("out.json")).roster, m_roster->roster());
}

// A session through the three windows, the Roster opened, filtered, saved into and closed in the
// middle of it: the windows do exactly what they do without it.
void playSession(FakeToolkit& fake, bool withRoster)
{
    if (withRoster)
        fake.userToggleRoster(WindowId::Surface);
    // Nothing is handled yet: events and dice pile up in the toolkit until runEventLoop takes
    // them. That is why the roster events here use fixed row numbers and not rowOf, which would
    // need the list as it will be later.
    fake.userSelect(id(8), 9);
    if (withRoster) {
        fake.userRoster(Event::Kind::FilterRoster, 0, "o");
        fake.userRoster(Event::Kind::SaveRosterAttacker, 0, "Rodney");
    }
    fake.queueDice({ 5, 2, 4, 3, 2, 2 });
    fake.userPress(id(54));
    fake.userPress(id(50));
    fake.userChooseOption(id(126));
    if (withRoster) {
        // Saved in air-to-surface mode, where none of the kept units has a rating, so Rodney is
        // alone in the list and row 0 is sure to be it. Its name, before and after the rename,
        // also passes the filter "o" set earlier.
        fake.userRoster(Event::Kind::SaveRosterTarget, 0, "Rodney");
        fake.userRoster(Event::Kind::RenameRosterUnit, 0, "HMS Rodney");
        fake.userRoster(Event::Kind::DeleteRosterUnit, 0);
        fake.userRoster(Event::Kind::UndoRosterDelete);
    }
    fake.queueDice({ 3, 3, 2, 2, 2, 2, 2 });
    fake.userPress(id(127));
    if (withRoster)
        fake.userToggleRoster(WindowId::Air);
    fake.userPress(id(123));
    fake.queueDice({ 4, 4, 3 });
    fake.userPress(id(171));
}

TEST_F(RosterPanelTest, TheWindowsDoExactlyTheSameWithTheRosterOpenOrClosed)
{
    keep(anOrderOfBattle());
    // This test builds its own two sets of windows, and runEventLoop gets just the toolkit, so
    // each needs the data folder set for the roster to be found. Both use the same folder; the
    // closed session runs first, before the open one saves into the file.
    BuiltWindows closedWindows;
    FakeToolkit& closed = closedWindows.fake;
    closed.setUserDataFolder(path("keldra"));
    playSession(closed, false);
    runEventLoop(closed);

    BuiltWindows openWindows;
    FakeToolkit& open = openWindows.fake;
    open.setUserDataFolder(path("keldra"));
    playSession(open, true);
    runEventLoop(open);

    EXPECT_TRUE(closed.rosterWindowLog().empty());
    EXPECT_FALSE(open.isRosterShown()) << "closed again in window 2";
    EXPECT_TRUE(open.messageBoxes().empty());
    // Shows that the roster events took effect, the undo after the delete included. Without this,
    // a Roster that did nothing would pass the comparisons below.
    EXPECT_TRUE(kept().find("HMS Rodney").has_value());
    EXPECT_EQ(open.callLog(), closed.callLog());
    EXPECT_EQ(open.soundsPlayed(), closed.soundsPlayed());
    EXPECT_EQ(open.pauses(), closed.pauses());
    EXPECT_EQ(open.drawBounds(), closed.drawBounds());
    // Both sessions were given the same 6 + 7 + 3 faces; the open one has used them up, so the
    // Roster took no draw and left none over.
    EXPECT_EQ(open.drawsLeft(), 0u);
}

} // namespace
} // namespace keldra
