// SPDX-License-Identifier: MIT
// Units of the player's roster on the command line: the roster file the windows keep, found in the
// players' folder as the windows find it.
#include "CliRun.h"
#include "cli/InputParser.h"
#include "cli/UsageError.h"
#include "roster/RatingCatalogue.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace keldra::cli {
namespace {

// The variable that names the players' folder's parent, and the one that stands in when it's unset.
#ifdef _WIN32
constexpr const char* dataHomeVariable = "APPDATA";
// Windows has no second variable to fall back on, so both names are the same and unsetting either
// one clears the only source of the folder.
constexpr const char* homeVariable = "APPDATA";

void setVariable(const char* name, const std::string& value) { ::_putenv_s(name, value.c_str()); }
// _putenv_s() removes a variable when given an empty value, so on Windows setting a variable to ""
// and unsetting it are the same thing.
void unsetVariable(const char* name) { ::_putenv_s(name, ""); }
#else
constexpr const char* dataHomeVariable = "XDG_DATA_HOME";
constexpr const char* homeVariable = "HOME";

// The last argument makes setenv() replace a value that is already there; with 0 it would keep the
// old one.
void setVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
void unsetVariable(const char* name) { ::unsetenv(name); }
#endif

// The tests count on the gaps as much as on the ratings: Hood has no torpedo ratings, Jervis has
// no long lance, and Swordfish is the one aircraft. Filling one of these in changes which error a
// case below gets.
constexpr std::string_view roster = R"({
  "keldra-roster": 1,
  "units": [
    { "name": "Hood", "kind": "ship",
      "gunnery": { "unit-class": 0, "firepower": 8, "penetration": 4, "crew": "crack", "fc-radar": 1 } },
    { "name": "Bismarck", "kind": "ship",
      "gunnery": { "defense": 7, "armor": 4, "size": 0, "speed": 4 },
      "torpedo": { "defense": 7, "tps": 2, "speed": 4, "size": 0 },
      "air-to-surface": { "speed": 4, "defense": 7, "size": 4, "armor": 4 } },
    { "name": "Jervis", "kind": "ship",
      "torpedo": { "long-lance": 0, "fired": 5, "damage": 6, "crew": "average" } },
    { "name": "Swordfish", "kind": "aircraft",
      "air-to-surface": { "weapon": "hvy guns", "count": 3, "pilot": "crack", "weapon-damage": 4 } }
  ]
}
)";

// Runs with $XDG_DATA_HOME set to a folder of the test's own.
class RosterUnitsTest : public testing::Test {
protected:
    // Points the data home at a folder named after the process and the test, so tests running side
    // by side don't share a roster. The folder is not created here: until writeRoster() is called
    // there is no roster file.
    void SetUp() override
    {
        m_dataHome = std::filesystem::temp_directory_path()
            / ("keldra-cli-roster-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process number may have left behind.
        std::filesystem::remove_all(m_dataHome);
        // The old value is copied before the variable is overwritten, because the pointer from
        // getenv() may not outlive the change.
        if (const char* previous = std::getenv(dataHomeVariable))
            m_previous = previous;
        setVariable(dataHomeVariable, m_dataHome.string());
    }
    // Puts the variable back as SetUp() found it, whatever the test did to it in between.
    // GoogleTest calls this after a failed test as well.
    void TearDown() override
    {
        if (m_previous)
            setVariable(dataHomeVariable, *m_previous);
        else
            unsetVariable(dataHomeVariable);
        std::filesystem::remove_all(m_dataHome);
    }

    // The path the program is expected to build from the data home. Error messages quote it, so
    // the expected texts depend on it too.
    std::filesystem::path rosterFile() const { return m_dataHome / "keldra" / "roster.json"; }

    void writeRoster(std::string_view text) const
    {
        std::filesystem::create_directories(rosterFile().parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any run reads the file. Opening it drops the former text, which lets a test write
        // several rosters in turn.
        std::ofstream(rosterFile(), std::ios::binary) << text;
    }

    std::filesystem::path m_dataHome;
    // Empty when the variable was not set before the test, which tells TearDown() to unset it
    // rather than restore a value.
    std::optional<std::string> m_previous;
};

TEST_F(RosterUnitsTest, TheUnitsGiveTheRatingsOfTheirSides)
{
    writeRoster(roster);
    // "hood" finds the unit saved as "Hood", so names match in any case. Dice and draws are both
    // given, and this form of runCli() fails the test on any draw from the random source.
    const CliRun run = runCli({ "resolve", "gunnery", "--attacker", "hood", "--target", "Bismarck", "range=8",
        "--dice", "5,2", "--draws", "1,3" });
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // 5 - 2, firepower 8 - defense 7, range 8 for a battleship -2, armor 4 - penetration 4 nothing,
    // a crack crew +1, fire-control radar +1, size 0 and speed 4 nothing: 4.
    EXPECT_EQ(run.out,
        "rule: gunnery\n"
        "dice: 5,2\n"
        "total: 4\n"
        "level: 4\n"
        "steps:\n"
        "  sound Guns, pause 1300 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  sound GunHit, pause 800 ms\n"
        "  show target ship_h4\n"
        "  show level 4\n"
        "draws used: 2 (chanceDie 1, missPick 3)\n");
}

// Each run with units prints exactly what the same run prints with the units' ratings typed in.
TEST_F(RosterUnitsTest, UnitsAreTheirRatingsTypedInAndInputsGivenOverrideThem)
{
    writeRoster(roster);
    struct Case {
        std::vector<std::string> withUnits;
        std::vector<std::string> typedIn;
    };
    // In the first case the typed firepower=2 replaces Hood's 8, so the second list holds only the
    // 2. In the second, speed=1 replaces Bismarck's 4 while its defense, tps and size stay, and
    // the target is named before the attacker. The third overrides nothing and takes ratings from
    // both units.
    const std::vector<Case> cases {
        { { "resolve", "gunnery", "--attacker", "Hood", "firepower=2", "night=1", "--dice", "3,4", "--draws",
              "6,1", "--json" },
            { "resolve", "gunnery", "unit-class=0", "penetration=4", "crew=crack", "fc-radar=1",
                "firepower=2", "night=1", "--dice", "3,4", "--draws", "6,1", "--json" } },
        { { "odds", "torpedo", "--target", "BISMARCK", "--attacker", "Jervis", "range=2", "speed=1" },
            { "odds", "torpedo", "long-lance=0", "fired=5", "damage=6", "crew=average", "defense=7", "tps=2",
                "size=0", "range=2", "speed=1" } },
        { { "odds", "air-to-surface", "--attacker", "Swordfish", "--target", "Bismarck", "--json" },
            { "odds", "air-to-surface", "weapon=hvy guns", "count=3", "pilot=crack", "weapon-damage=4",
                "speed=4", "defense=7", "size=4", "armor=4", "--json" } },
    };
    for (const Case& c : cases) {
        // Index 1 is the rule's name, so each case needs a command and a rule in front.
        SCOPED_TRACE(c.withUnits[1]);
        // An empty script turns any draw into a test failure. Both outputs must follow from the
        // arguments alone, or comparing them would prove nothing.
        ScriptedSource none({});
        const CliRun withUnits = runCli(c.withUnits, none);
        const CliRun typedIn = runCli(c.typedIn, none);
        EXPECT_EQ(withUnits.err, "");
        EXPECT_EQ(withUnits.status, 0);
        EXPECT_EQ(withUnits.out, typedIn.out);
    }
}

TEST_F(RosterUnitsTest, UnitsThatCantBeUsedAreOneLineAndStatusTwo)
{
    struct Case {
        const char* name;
        // Without a value no file is written at all, which is a different case from a file with
        // bad text in it.
        std::optional<std::string> rosterText;
        std::vector<std::string> arguments;
        std::string error;
    };
    // Spells out the folder SetUp() makes for this test, with the test's name written in. Renaming
    // the test or changing the pattern in SetUp() means changing this as well.
    const std::string file = (std::filesystem::temp_directory_path()
        / ("keldra-cli-roster-" + std::to_string(::getpid()) + "-UnitsThatCantBeUsedAreOneLineAndStatusTwo")
        / "keldra" / "roster.json")
                                 .string();
    const std::vector<Case> cases {
        { "no roster file", std::nullopt, { "odds", "gunnery", "--target", "Bismarck" },
            "keldra-cli: gunnery: --target: there is no roster file " + file + "\n" },
        { "no such unit", std::string(roster), { "odds", "gunnery", "--attacker", "Hod" },
            "keldra-cli: gunnery: --attacker: no unit 'Hod' in " + file + "\n" },
        { "a unit of another kind", std::string(roster),
            { "odds", "gunnery", "--attacker", "Hood", "--target", "swordfish" },
            "keldra-cli: gunnery: --target: 'Swordfish' is of kind aircraft; the target of gunnery is of "
            "kind ship\n" },
        { "a unit without ratings of its side", std::string(roster),
            { "odds", "torpedo", "--attacker", "Hood" },
            "keldra-cli: torpedo: --attacker: 'Hood' holds no ratings of the attacker of torpedo\n" },
        { "a unit's ratings with an input given that they don't allow", std::string(roster),
            { "odds", "torpedo", "--attacker", "Jervis", "range=5" },
            "keldra-cli: torpedo: range=5 needs long-lance=1; valid: 0..3, or 0..7 with long-lance=1\n" },
        { "a roster file that is not JSON", std::string("{\n  \"keldra-roster\": 1,\n  \"units\": [\n"),
            { "resolve", "gunnery", "--attacker", "Hood", "--dice", "1,1" },
            "keldra-cli: " + file
                + " line 4: not valid JSON: syntax error while parsing value - unexpected end of input; "
                  "expected '[', '{', or a literal\n" },
        { "a rating out of range", std::string(R"({ "keldra-roster": 1, "units": [
            { "name": "Hood", "kind": "ship", "gunnery": { "firepower": 30 } } ] })"),
            { "odds", "gunnery", "--attacker", "Hood" },
            "keldra-cli: " + file + ": unit \"Hood\": gunnery.firepower=30 is not offered; valid: 0..20\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the roster of the case before, so that a case without one really runs without
        // a file.
        std::filesystem::remove_all(m_dataHome);
        if (c.rosterText)
            writeRoster(*c.rosterText);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, badInputStatus);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.error);
    }
}

TEST_F(RosterUnitsTest, WithoutAHomeThereIsNoRosterFile)
{
    const char* home = std::getenv(homeVariable);
    // Copied into a string for the same reason as in SetUp(): the pointer may not survive the
    // unsetting below.
    const std::optional<std::string> previousHome = home ? std::optional<std::string>(home) : std::nullopt;
    unsetVariable(homeVariable);
    unsetVariable(dataHomeVariable);
    const CliRun run = runCli({ "odds", "gunnery", "--attacker", "Hood" });
    // Only the home variable is restored here, as TearDown() sees to the data home. On Windows the
    // two are one, so this brings back the test's folder and TearDown() then the original value.
    if (previousHome)
        setVariable(homeVariable, *previousHome);
    EXPECT_EQ(run.status, badInputStatus);
#ifdef _WIN32
    EXPECT_EQ(run.err, "keldra-cli: gunnery: --attacker: there is no roster file: APPDATA is not set\n");
#else
    EXPECT_EQ(run.err,
        "keldra-cli: gunnery: --attacker: there is no roster file: neither XDG_DATA_HOME nor HOME is set\n");
#endif
}

TEST_F(RosterUnitsTest, TheRosterFileIsReadOnlyWhenAUnitIsNamed)
{
    // This text would be refused if it were read, so status 0 and an empty error output show that
    // a run naming no unit leaves the file alone.
    writeRoster("not a roster");
    const CliRun run = runCli({ "odds", "anti-submarine", "asw=3" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// A rating of a roster file takes exactly the values keldra-cli takes for its input, so that every
// unit the windows save can be named on the command line.
TEST(RosterRatingsTest, EveryRatingTakesTheValuesOfItsInput)
{
    for (std::size_t i = 0; i < ratingCatalogue().size(); ++i) {
        // The cast keeps eight bits, so the loop reaches each entry only while the catalogue holds
        // at most 256; past that it would come round to the first ones again.
        const RatingId id { static_cast<std::uint8_t>(i) };
        const RatingEntry& rating = ratingEntry(id);
        SCOPED_TRACE(qualifiedName(id));
        // Each value is parsed as the only input given, with the others at their start values, so
        // a refusal can only come from this rating.
        const auto assignment = [&rating](const std::string& value) {
            return std::vector<std::string> { std::string(rating.name) + "=" + value };
        };
        // Both ends belong to the range, and valueText() supplies the spelling that the parser has
        // to accept.
        for (int value = rating.values().low; value <= rating.values().high; ++value)
            EXPECT_NO_THROW(cli::parseRuleInputs(rating.rule, assignment(valueText(id, value))));
        // For a choice just the number past the last value is tried: with values 0..2 that is the
        // text "3".
        if (rating.values().form == InputForm::Choice) {
            EXPECT_THROW(
                cli::parseRuleInputs(rating.rule, assignment(std::to_string(rating.values().high + 1))),
                UsageError);
        } else {
            // A rating that is a range of numbers is tried one step outside each end: firepower,
            // valid from 0 to 20, must refuse -1 and 21.
            EXPECT_THROW(
                cli::parseRuleInputs(rating.rule, assignment(std::to_string(rating.values().low - 1))),
                UsageError);
            EXPECT_THROW(
                cli::parseRuleInputs(rating.rule, assignment(std::to_string(rating.values().high + 1))),
                UsageError);
        }
    }
}

// A roster.json the reader would choke on is refused with its reason and status 2, whatever the
// command.
TEST_F(RosterUnitsTest, OddsWithAUnitOfARosterWithAHugeNumberOrDeepNestingExitsWith2)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] {
        { "a firepower of 1e400",
            "{ \"keldra-roster\": 1,\n  \"units\": [ { \"name\": \"Hood\", \"kind\": \"ship\", "
            "\"gunnery\": { \"firepower\": 1e400 } } ] }",
            " line 2: a number too large to read" },
        { "20,000 nested lists",
            R"({ "keldra-roster": 1, "units": [ { "name": "Hood", "kind": )" + std::string(20000, '[')
                + std::string(20000, ']') + " } ] }",
            ": nested more than 4 levels deep, which Keldra never writes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRoster(c.text);
        // Hood is named once as attacker and once as target, under both commands, and the refusal
        // must read the same. The first list spells out its type so that the compiler can work out
        // what the braces hold.
        for (const std::vector<std::string>& arguments :
            { std::vector<std::string> { "odds", "gunnery", "--attacker", "Hood" },
                { "resolve", "gunnery", "--target", "Hood", "--dice", "5,2", "--draws", "1,3" } }) {
            const CliRun run = runCli(arguments);
            EXPECT_EQ(run.status, badInputStatus);
            EXPECT_EQ(run.out, "");
            // The message names the file but no rule or option, unlike the one for an unknown
            // unit: the file is refused as a whole before Hood is looked up in it.
            EXPECT_EQ(run.err, "keldra-cli: " + rosterFile().string() + c.message + "\n");
        }
    }
}

} // namespace
} // namespace keldra::cli
