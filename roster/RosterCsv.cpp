// SPDX-License-Identifier: MIT
#include "roster/RosterCsv.h"

#include "roster/NameText.h"
#include "roster/Roster.h"
#include "roster/RosterError.h"
#include "roster/RosterFile.h"
#include "toolkit/CsvCell.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace keldra {

namespace {

// Reads a roster from CSV text and writes one as CSV. On reading, the text is checked as UTF-8,
// the header line settles the separator, and CsvReader splits everything into records. The first
// record is mapped to columns, and each later one becomes a unit that is added to the roster.
// Problems found on the way are thrown as RosterError with a line number, so a partly read roster
// is never returned. Writing uses commas and a column for every rating in the catalogue, under the
// names the reader looks up.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view separators = ",;\t";

struct CsvRecord {
    // Where the record starts; a quoted cell with line breaks can make it run over several lines.
    int line = 0;
    std::vector<std::string> cells;
    // A separator other than the file's, seen outside quotes: a row saved with another one.
    std::optional<char> otherSeparator;
};

std::string shown(std::string_view text) { return shownInMessage(text); }

// Takes off spaces only. A tab may be the file's separator, so it isn't treated as a blank.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The separator the header line uses: the first comma, semicolon or tab outside quotes.
char separatorOf(std::string_view text)
{
    bool quoted = false;
    for (const char c : text) {
        // A doubled quote flips this twice and so leaves the state as it was, which is enough here
        // without parsing the cell.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && separators.find(c) != std::string_view::npos)
            return c;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
    }
    // A header of one column shows no separator; the comma then stands in.
    return ',';
}

// A row of nothing but separators counts as blank too, such as the ",,," a spreadsheet may write
// for an empty row.
bool isBlank(const CsvRecord& record)
{
    return std::ranges::all_of(record.cells, [](const std::string& cell) { return cell.empty(); });
}

// Far more than the columns a roster has (a name, a kind and each rating).
constexpr std::size_t maxCells = 1024;

// Splits the text into records of cells. Unquoted cells lose the blanks around them; a quoted cell
// keeps everything between its quotes, line breaks included, with "" standing for one quote.
class CsvReader {
public:
    // Keeps a view of the text, which has to outlive the reader. The position and line only move
    // forward, so one reader serves for one pass.
    CsvReader(std::string_view text, char separator)
        : m_text(text)
        , m_separator(separator)
    {
    }

    // The records that hold anything, up to one past `maxRecords`, which is enough to refuse the file:
    // blank lines are left out as they come and a line of more cells than any roster has is refused,
    // so that no file takes much more memory than its text.
    std::vector<CsvRecord> records(std::size_t maxRecords)
    {
        std::vector<CsvRecord> records;
        while (m_at < m_text.size() && records.size() <= maxRecords) {
            // The line is noted before any cell is read, because a quoted cell may move m_line on.
            CsvRecord record { m_line, {}, {} };
            // A cell is read before looking for a separator, so "a," gives two cells, the second
            // empty. A line break at the very end of the text starts no further record.
            do {
                record.cells.push_back(cell(record));
                if (record.cells.size() > maxCells)
                    throw RosterError("more cells on one line than a roster has columns", record.line);
            } while (nextCellFollows());
            // Left-out lines have still been counted in m_line, so later errors name the line as
            // an editor shows it.
            if (!isBlank(record))
                records.push_back(std::move(record));
        }
        return records;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    // Needs a character to be left: callers ask atEnd first.
    char peek() const { return m_text[m_at]; }
    bool endsCell(char c) const { return c == m_separator || c == '\n' || c == '\r'; }

    void skipBlanks()
    {
        while (!atEnd() && peek() == ' ')
            ++m_at;
    }

    std::string cell(CsvRecord& record)
    {
        skipBlanks();
        // A quote opens a quoted cell only as its first character after blanks; further on in an
        // unquoted cell it is ordinary text.
        if (!atEnd() && peek() == '"')
            return quotedCell();
        const std::size_t start = m_at;
        while (!atEnd() && !endsCell(peek())) {
            // endsCell has already ruled out the file's own separator, so one found here is
            // another. Only the first is kept, for checkSeparatorOf.
            if (!record.otherSeparator && separators.find(peek()) != std::string_view::npos)
                record.otherSeparator = peek();
            ++m_at;
        }
        return std::string(trimmed(m_text.substr(start, m_at - start)));
    }

    std::string quotedCell()
    {
        // An unclosed quote runs to the end of the text, so the error names the line it opened on
        // rather than the last one.
        const int openedOn = m_line;
        std::string text;
        ++m_at;
        while (true) {
            if (atEnd())
                throw RosterError("a quoted cell is not closed", openedOn);
            const char c = m_text[m_at++];
            if (c == '"') {
                // A quote followed by another is text: the second is skipped and the first falls
                // through to be added, so "a""b" in quotes reads as a"b. A quote on its own closes
                // the cell.
                if (atEnd() || peek() != '"')
                    break;
                ++m_at;
            } else if (c == '\n') {
                // Counts the LF only, so a CR LF inside quotes is one line.
                ++m_line;
            }
            text += c;
        }
        skipBlanks();
        // Only blanks may stand between the closing quote and the cell's end; m_line is by now the
        // line of that quote.
        if (!atEnd() && !endsCell(peek()))
            throw RosterError("text after the closing quote of a cell", m_line);
        return text;
    }

    // Steps over what ended the cell: true after a separator, false at the end of a record.
    bool nextCellFollows()
    {
        if (atEnd())
            return false;
        const char c = m_text[m_at++];
        if (c == m_separator)
            return true;
        // CR LF is taken as one line end, so that it neither counts twice nor leaves an empty
        // record behind.
        if (c == '\r' && !atEnd() && peek() == '\n')
            ++m_at;
        ++m_line;
        return false;
    }

    std::string_view m_text;
    char m_separator = ',';
    std::size_t m_at = 0;
    int m_line = 1;
};

std::string_view separatorsName(char separator)
{
    switch (separator) {
    case ',':
        return "commas";
    case ';':
        return "semicolons";
    default:
        return "tabs";
    }
}

// A row of one cell that holds another separator was saved with that one: say so, rather than take
// the whole row for a unit's name.
void checkSeparatorOf(const CsvRecord& row, char separator)
{
    // Text in quotes never sets otherSeparator, so a quoted name may hold any separator. A row
    // with several cells was split by the header's separator and passes.
    if (row.cells.size() == 1 && row.otherSeparator) {
        throw RosterError("the cells of this line are separated by "
                + std::string(separatorsName(*row.otherSeparator)) + ", those of the header by "
                + std::string(separatorsName(separator)),
            row.line);
    }
}

// What each column of the header stands for.
struct Columns {
    // Optional only while the header is being read: columnsOf throws if this or `kind` is still
    // unset, so unitFrom may dereference both.
    std::optional<std::size_t> name;
    std::optional<std::size_t> kind;
    // By column; nothing for "name", "kind" and columns without a heading.
    std::vector<std::optional<RatingId>> ratings;
};

Columns columnsOf(const CsvRecord& header)
{
    Columns columns;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        // Makes headings match whatever their case, as the comparisons below and in findRating are
        // exact.
        const std::string heading = lowerCase(header.cells[i]);
        // Added before the empty heading is skipped, so that an index into `ratings` remains the
        // column's number.
        columns.ratings.emplace_back();
        if (heading.empty())
            continue;
        if (std::ranges::find(seen, heading) != seen.end())
            throw RosterError("the column " + inQuotes(shown(heading)) + " is given twice", header.line);
        seen.push_back(heading);
        if (heading == "name") {
            columns.name = i;
        } else if (heading == "kind") {
            columns.kind = i;
        } else if (const std::optional<RatingId> id = findQualifiedRating(heading)) {
            columns.ratings.back() = id;
        } else {
            throw RosterError("unknown column " + inQuotes(shown(header.cells[i]))
                    + "; a column is name, kind or a rating named rule.input as keldra-cli names them, such "
                      "as gunnery.firepower",
                header.line);
        }
    }
    if (!columns.name)
        throw RosterError("the header has no column \"name\"", header.line);
    if (!columns.kind)
        throw RosterError("the header has no column \"kind\"", header.line);
    return columns;
}

// Builds the unit in a set order: stray cells, name, kind, then ratings. Later messages quote the
// name, and the ratings can't be checked before the kind is known, wherever its column stands.
Unit unitFrom(const CsvRecord& row, const Columns& columns)
{
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const bool headed
            = i < columns.ratings.size() && (columns.ratings[i] || i == columns.name || i == columns.kind);
        // Empty cells beyond the header pass, so trailing separators do no harm; a filled one
        // would otherwise be dropped silently. The message counts cells from 1.
        if (!headed && !row.cells[i].empty())
            throw RosterError(
                "cell " + std::to_string(i + 1) + " is under no column of the header", row.line);
    }
    // A row shorter than the header reads as if its missing cells were empty. The view points into
    // the row and is good only as long as that is.
    const auto cellAt = [&row](std::size_t column) {
        return column < row.cells.size() ? std::string_view(row.cells[column]) : std::string_view {};
    };

    Unit unit;
    unit.name = cellAt(*columns.name);
    if (const auto problem = nameProblem(unit.name))
        throw RosterError(*problem, row.line);
    const std::string label = "unit " + inQuotes(unit.name) + ": ";
    const std::string_view kind = cellAt(*columns.kind);
    const std::optional<UnitKind> found = findKind(kind);
    if (!found)
        throw RosterError(
            label + "unknown kind " + inQuotes(shown(kind)) + "; valid: " + kindNameList(), row.line);
    unit.kind = *found;

    for (std::size_t column = 0; column < columns.ratings.size(); ++column) {
        const std::string_view cell = cellAt(column);
        const std::optional<RatingId> id = columns.ratings[column];
        // An empty cell leaves the rating out of the unit rather than giving it a default;
        // rosterToCsv writes such a rating as an empty cell again.
        if (!id || cell.empty())
            continue;
        if (!kindHoldsRating(unit.kind, *id)) {
            throw RosterError(
                label + "kind " + std::string(kindName(unit.kind)) + " has no rating " + qualifiedName(*id),
                row.line);
        }
        const std::optional<int> value = parseValue(*id, cell);
        if (!value) {
            throw RosterError(label + qualifiedName(*id) + "=" + shown(cell)
                    + " is not offered; valid: " + validValues(*id),
                row.line);
        }
        unit.ratings.emplace(*id, *value);
    }
    return unit;
}

} // namespace

Roster rosterFromCsv(std::string_view text)
{
    // Left in place, the mark would become part of the first heading, and "name" would be an
    // unknown column.
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    if (const std::optional<std::size_t> bad = firstNonUtf8(text)) {
        const auto before = text.substr(0, *bad);
        throw RosterError("not UTF-8 text; save the spreadsheet as CSV in UTF-8",
            1 + static_cast<int>(std::ranges::count(before, '\n')));
    }
    const char separator = separatorOf(text);
    // The header, then the units.
    const std::vector<CsvRecord> records = CsvReader(text, separator).records(maxRosterUnits + 1);
    // Also true of a text of blank lines only, since the reader leaves those out.
    if (records.empty()) {
        throw RosterError("not a roster: the file is empty; its first line names the columns: name, kind and "
                          "ratings such as gunnery.firepower",
            1);
    }
    // The header is one of the records, hence the 1. The reader stops right after the first record
    // too many, so the last one's line is where the limit was passed.
    if (records.size() > maxRosterUnits + 1)
        throw RosterError(moreUnitsThanARosterHolds(), records.back().line);
    const Columns columns = columnsOf(records.front());

    Roster roster;
    for (std::size_t i = 1; i < records.size(); ++i) {
        // Comes before unitFrom, which would otherwise complain about the name or the kind and
        // hide the real cause.
        checkSeparatorOf(records[i], separator);
        Unit unit = unitFrom(records[i], columns);
        // Made before the unit is moved into the roster, as its name may be gone afterwards.
        const std::string label = "unit " + inQuotes(unit.name) + ": ";
        if (const auto problem = roster.add(std::move(unit)))
            throw RosterError(label + *problem, records[i].line);
    }
    return roster;
}

std::string rosterToCsv(const Roster& roster)
{
    const std::span<const RatingEntry> catalogue = ratingCatalogue();
    std::string text = "name,kind";
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        text += ',';
        // The same names findQualifiedRating takes apart, so the header can be read back.
        text += qualifiedName(RatingId { static_cast<std::uint8_t>(i) });
    }
    text += '\n';
    for (const Unit& unit : roster.units()) {
        text += csvCell(unit.name);
        text += ',';
        text += csvCell(kindName(unit.kind));
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const RatingId id { static_cast<std::uint8_t>(i) };
            // Written whether or not the unit holds the rating, so every row has as many cells as
            // the header and values stay under their columns.
            text += ',';
            if (const auto held = unit.ratings.find(id); held != unit.ratings.end())
                text += csvCell(valueText(id, held->second));
        }
        text += '\n';
    }
    return text;
}

} // namespace keldra
