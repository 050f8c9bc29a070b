// SPDX-License-Identifier: MIT
#include "roster/RosterCsv.h"

#include "RosterTestSupport.h"
#include "roster/RosterError.h"
#include "roster/RosterFile.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks the CSV form of a roster in both directions: what rosterToCsv writes, what rosterFromCsv
// accepts and how it refuses the rest. Export tests split the text with lines and look at single
// rows, while import tests compare the whole Roster read with one built by hand. A round trip over
// the kinds and their ratings ties the two directions together. Refusals are a table of texts,
// each with the exact message and the line a RosterError must carry, so rewording a message means
// changing the table too.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // At the last line without a line break, end is npos and the count is huge, but substr
        // cuts it off at the end of the text. A break that ends the text adds no empty line after
        // it, so "a\nb\n" gives two lines.
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

std::size_t cellCount(const std::string& line)
{
    // Commas inside quotes count too, so this holds just for lines without a quoted comma. The
    // header and the Hood row qualify; the row of Zero, with a comma in its name, would come out
    // one too high.
    return 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
}

TEST(RosterCsvTest, ExportsOneRowPerUnitUnderEveryRatingsColumn)
{
    const Roster roster = rosterOf({
        unit("Hood", UnitKind::Ship,
            { { "gunnery.unit-class", 0 }, { "gunnery.firepower", 8 }, { "gunnery.crew", 2 } }),
        unit("Zero, \"Reisen\"", UnitKind::Aircraft, { { "air-to-surface.weapon", 2 } }),
    });
    const std::vector<std::string> rows = lines(rosterToCsv(roster));
    // An assertion that ends the test, since the checks below index rows 0 to 2.
    ASSERT_EQ(rows.size(), 3u);
    // name, kind and the 36 ratings.
    EXPECT_EQ(cellCount(rows[0]), 38u);
    EXPECT_TRUE(rows[0].starts_with(
        "name,kind,gunnery.unit-class,gunnery.firepower,gunnery.penetration,gunnery.crew,"))
        << rows[0];
    EXPECT_TRUE(rows[0].ends_with(",anti-submarine.asw,anti-submarine.defense")) << rows[0];
    // A rating of 0 is written as 0 and one the unit doesn't hold as an empty cell: unit-class 0,
    // firepower 8, no penetration. Crew is written by its word, so 2 becomes crack.
    EXPECT_TRUE(rows[1].starts_with("Hood,ship,0,8,,crack,,")) << rows[1];
    EXPECT_EQ(cellCount(rows[1]), 38u);
    // The name's comma and quotes are quoted; the weapon's blank is not.
    EXPECT_TRUE(rows[2].starts_with("\"Zero, \"\"Reisen\"\"\",aircraft,,")) << rows[2];
    EXPECT_NE(rows[2].find(",hvy guns,"), std::string::npos) << rows[2];
}

TEST(RosterCsvTest, AnEmptyRosterExportsTheHeaderAlone)
{
    const std::vector<std::string> rows = lines(rosterToCsv(Roster {}));
    ASSERT_EQ(rows.size(), 1u);
    // The header alone is a valid roster without units, even with its line break cut off by lines;
    // a text with nothing in it is refused instead.
    EXPECT_EQ(rosterFromCsv(rows[0]), Roster {});
}

TEST(RosterCsvTest, EveryRatingOfEveryKindRoundTrips)
{
    Roster roster;
    // Kinds are walked by their numbers from 0, so a kind declared after AntiSubmarineAttacker
    // would go untested until this bound is moved.
    for (int kind = 0; kind <= static_cast<int>(UnitKind::AntiSubmarineAttacker); ++kind) {
        for (const bool top : { true, false }) {
            Unit made { "Unit " + std::to_string(kind) + (top ? " top" : " bottom"),
                static_cast<UnitKind>(kind), {} };
            for (std::size_t i = 0; i < ratingCatalogue().size(); ++i) {
                // A rating's id is its index in the catalogue, which lets the loop reach each
                // entry without naming it.
                const RatingId id { static_cast<std::uint8_t>(i) };
                if (kindHoldsRating(made.kind, id))
                    made.ratings.emplace(
                        id, top ? ratingEntry(id).values().high : ratingEntry(id).values().low);
            }
            // add gives nullopt when it takes the unit and otherwise the reason it doesn't. Names
            // must differ within a roster, hence the kind's number and top or bottom in each.
            ASSERT_EQ(roster.add(made), std::nullopt);
        }
    }
    // A comma, quotes and a semicolon in one name test the quoting, and having no ratings leaves
    // the rest of the row empty.
    ASSERT_EQ(roster.add(unit("Hood, \"the Mighty\"; 1920", UnitKind::Ship, {})), std::nullopt);
    EXPECT_EQ(rosterFromCsv(rosterToCsv(roster)), roster);
}

// As a spreadsheet of another locale saves what a player typed: a byte order mark, semicolons, CRLF,
// headings capitalised and in an order of the player's, blanks around cells, empty rows and cells.
TEST(RosterCsvTest, ReadsASpreadsheetAsThePlayerTypedIt)
{
    // The semicolon at the end of the header makes a seventh column without a heading, which is
    // accepted as its cells are empty. The semicolon in Swordfish's name is quoted and must not
    // split the cell. Renown's row stops after five cells, and the columns it doesn't reach count
    // as not held.
    const std::string text
        = "\xEF\xBB\xBF"
          "Kind;Name;Gunnery.Firepower;gunnery.crew;torpedo.fired;air-to-surface.weapon;\r\n"
          "ship; Hood ;8;Crack;;;\r\n"
          ";;;;;;\r\n"
          "\r\n"
          "Aircraft;\"Swordfish; Mk I\";;;;Hvy Guns\r\n"
          "ship;\"Renown\"; 7 ;average;4\r\n";
    EXPECT_EQ(rosterFromCsv(text),
        rosterOf({
            unit("Hood", UnitKind::Ship, { { "gunnery.firepower", 8 }, { "gunnery.crew", 2 } }),
            unit("Swordfish; Mk I", UnitKind::Aircraft, { { "air-to-surface.weapon", 2 } }),
            unit("Renown", UnitKind::Ship,
                { { "gunnery.firepower", 7 }, { "gunnery.crew", 1 }, { "torpedo.fired", 4 } }),
        }));
}

// A spreadsheet that saved a million empty lines after its units: they are skipped as they are read.
TEST(RosterCsvTest, ImportOfACsvWithAMillionBlankLinesReadsItsUnits)
{
    // The blank lines far outnumber the units a roster may hold, so they must not count towards
    // that limit.
    EXPECT_EQ(rosterFromCsv("name,kind\nHood,ship\n" + std::string(1000000, '\n') + "Renown,ship\n"),
        rosterOf({ unit("Hood", UnitKind::Ship, {}), unit("Renown", UnitKind::Ship, {}) }));
}

TEST(RosterCsvTest, ReadsTabsAsAPasteFromASpreadsheetHasThem)
{
    EXPECT_EQ(rosterFromCsv("name\tkind\tanti-submarine.asw\nFletcher\tasw-attacker\t5\n"),
        rosterOf({ unit("Fletcher", UnitKind::AntiSubmarineAttacker, { { "anti-submarine.asw", 5 } }) }));
}

TEST(RosterCsvTest, RefusesWhatIsNoRosterNamingTheLine)
{
    // The line counts from 1 in the text as given. The message is a std::string so that EXPECT_EQ
    // compares characters and not pointers.
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string message;
    };
    // Four columns, with ratings of two rules: a ship's row may fill the third, an aircraft's may
    // not, and a fifth cell falls outside the header.
    const std::string header = "name,kind,gunnery.firepower,air-to-air.attacker\n";
    const std::vector<Case> cases {
        { "empty file", "", 1,
            "not a roster: the file is empty; its first line names the columns: name, kind and ratings such "
            "as "
            "gunnery.firepower" },
        { "blank lines only", "\n , \n", 1,
            "not a roster: the file is empty; its first line names the columns: name, kind and ratings such "
            "as "
            "gunnery.firepower" },
        { "unknown column", "name,kind,gunnery.firepowr\n", 1,
            "unknown column \"gunnery.firepowr\"; a column is name, kind or a rating named rule.input as "
            "keldra-cli "
            "names them, such as gunnery.firepower" },
        { "a rating without its rule", "name,kind,firepower\n", 1,
            "unknown column \"firepower\"; a column is name, kind or a rating named rule.input as keldra-cli "
            "names "
            "them, such as gunnery.firepower" },
        { "a circumstance as a column", "name,kind,gunnery.night\n", 1,
            "unknown column \"gunnery.night\"; a column is name, kind or a rating named rule.input as "
            "keldra-cli "
            "names them, such as gunnery.firepower" },
        { "column given twice", "name,kind,gunnery.crew,Gunnery.Crew\n", 1,
            "the column \"gunnery.crew\" is given twice" },
        { "no name column", "kind,gunnery.crew\n", 1, "the header has no column \"name\"" },
        { "no kind column", "name,gunnery.crew\n", 1, "the header has no column \"kind\"" },
        { "a quote left open", header + "Hood,ship,8,\n\"Renown,ship,7\n\n", 3,
            "a quoted cell is not closed" },
        { "text after a closing quote", header + "\"Hood\" HMS,ship,8\n", 2,
            "text after the closing quote of a cell" },
        { "a cell beyond the header", header + "Hood,ship,8,,9\n", 2,
            "cell 5 is under no column of the header" },
        { "not UTF-8", header + "Hood,ship,8\r\nK\xF6ln,ship,5\r\n", 3,
            "not UTF-8 text; save the spreadsheet as CSV in UTF-8" },
        { "no name", header + "Hood,ship,8\n,ship,5\n", 3, "a unit needs a name" },
        { "a name like a formula", header + "@SUM(A1),ship,5\n", 2,
            "a unit's name can't start with = + - or @, which a spreadsheet would take for a formula" },
        { "unknown kind", header + "Hood,cruiser,8\n", 2,
            "unit \"Hood\": unknown kind \"cruiser\"; valid: ship, aircraft, aa-battery, submarine, "
            "asw-attacker" },
        { "another kind's rating", header + "Zero,aircraft,8,\n", 2,
            "unit \"Zero\": kind aircraft has no rating gunnery.firepower" },
        { "a rating out of range", header + "Hood,ship,21\n", 2,
            "unit \"Hood\": gunnery.firepower=21 is not offered; valid: 0..20" },
        { "a rating not a number", header + "Hood,ship,8a\n", 2,
            "unit \"Hood\": gunnery.firepower=8a is not offered; valid: 0..20" },
        { "a signed rating", header + "Hood,ship,+8\n", 2,
            "unit \"Hood\": gunnery.firepower=+8 is not offered; valid: 0..20" },
        { "rows separated by commas under a header of semicolons",
            "name;kind;gunnery.firepower\nHood;ship;8\nRenown,ship,7\n", 3,
            "the cells of this line are separated by commas, those of the header by semicolons" },
        { "rows separated by tabs under a header of commas", header + "Hood\tship\t8\n", 2,
            "the cells of this line are separated by tabs, those of the header by commas" },
        { "rows separated by semicolons under a header of tabs", "name\tkind\nHood;ship\n", 2,
            "the cells of this line are separated by semicolons, those of the header by tabs" },
        { "two units of one name, after blank lines", header + "Hood,ship,8\r\n\r\n\r\nhood,ship,7\r\n", 5,
            "unit \"hood\": there is already a unit named \"Hood\"" },
        // Refused as they are read, before they take the memory of a row each.
        { "a line of a million cells", header + "Hood,ship,8" + std::string(1000000, ',') + "\n", 2,
            "more cells on one line than a roster has columns" },
        { "a unit more than a roster holds",
            header +
                [] {
                    std::string rows;
                    for (std::size_t i = 0; i <= maxRosterUnits; ++i)
                        rows += "S" + std::to_string(i) + ",ship\n";
                    return rows;
                }(),
            10002, "more units than a roster holds (10000)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rosterFromCsv(c.text);
            // Reached just when the text was read without an exception. The failure is recorded
            // and the loop goes on to the next case.
            ADD_FAILURE() << "read";
        } catch (const RosterError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

} // namespace
} // namespace keldra
