// SPDX-License-Identifier: MIT
#include "rolllog/LogText.h"

#include "combat/RuleTrace.h"
#include "odds/InputNames.h"
#include "odds/PercentText.h"
#include "rolllog/DiceFairness.h"
#include "rolllog/Luck.h"
#include "rolllog/RollRecord.h"
#include "rolllog/RollThreads.h"
#include "toolkit/CsvCell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace keldra {

namespace {

// Below this many rolls the session's luck is told with a word of caution.
constexpr int rollsToMeanSomething = 10;

constexpr std::int64_t secondsPerDay = 86400;

// The result counts seconds on the local clock, not a moment in time any more: divided by a day's
// seconds it gives the local calendar day and, as what is left over, the local time of day.
std::int64_t localSeconds(const ClockTime& time) { return time.unixSeconds + time.utcOffsetSeconds; }

// Rounded toward minus infinity, so that times before 1970 read right too.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    // C++ division drops the fraction and the remainder takes the sign of the value, so a negative
    // remainder means the quotient came out one too high: -1 / 86400 is 0 with remainder -1, which
    // gives -1. This holds for a positive divisor.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) of a literal put in front of a temporary string.
std::string twoDigits(std::int64_t value)
{
    // Pads a single digit and is meant for 0 to 99: a negative value would get its zero in front
    // of the minus sign.
    std::string text = value < 10 ? "0" : "";
    return text += std::to_string(value);
}

std::string hitsText(int hits) { return std::to_string(hits) + (hits == 1 ? " hit" : " hits"); }

// The sign is written apart from the digits because -5 / 10 is 0 in whole numbers and would lose
// it: -5 gives "-0.5".
std::string tenthsText(std::int64_t tenths)
{
    std::string text = tenths < 0 ? "-" : "";
    return text += std::to_string(std::llabs(tenths) / 10) + "." + std::to_string(std::llabs(tenths) % 10);
}

// Half up, exactly: the numerator and denominator are both positive here.
std::int64_t roundedTenths(const Fraction& fraction, std::int64_t scale)
{
    // Adding one half before dividing is done in whole numbers by doubling both sides: 7/4 at
    // scale 10 is (140 + 4) / 8 = 18, that is 17.5 rounded up, with no floating point on the way.
    return (fraction.numerator() * scale * 2 + fraction.denominator()) / (2 * fraction.denominator());
}

// The leading space belongs to the suffix, so a caller can append it to a result without asking
// whether the roll was voided; for a roll that counts it is empty.
std::string voidSuffix(const RollRecord& record)
{
    if (!record.voided)
        return {};
    return record.voidReason.empty() ? " (void)" : " (void: " + record.voidReason + ")";
}

// Tabs and line breaks would break a row apart in the copied text.
std::string oneCell(std::string text)
{
    // Each such character becomes one space, so a "\r\n" leaves two. The text is the function's
    // own copy, and the record keeps its line breaks.
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

std::string inputsText(const RollRecord& record)
{
    std::string text;
    for (const NamedInput& input : namedInputs(record.inputs)) {
        if (!text.empty())
            text += ' ';
        text += std::string(input.name) + "=" + input.value;
    }
    return text;
}

// The draws have no list of their own here: they are picked out of the explanation by the kind of
// term, in the order the explanation has them. A roll without draws gives "none", so the cell or
// line is not left blank.
std::string drawsText(const RollRecord& record)
{
    std::string text;
    for (const TraceTerm& term : record.explanation) {
        if (term.kind != TermKind::Draw)
            continue;
        if (!text.empty())
            text += ", ";
        text += std::string(term.name) + " " + std::to_string(term.value);
    }
    return text.empty() ? "none" : text;
}

// A damage die of 0 stands for no damage dice. The attacker's die answers for both, so the two
// must be set or left at 0 together.
bool hasDamageDice(const RollRecord& record) { return record.roll.damageAttackDie != 0; }

// Characters rather than bytes, so that a unit's name or an arrow keeps the report's columns straight.
std::size_t shownWidth(std::string_view text)
{
    // In UTF-8 the bytes after a character's first have 10 as their top two bits; counting the
    // others gives one for each code point. The arrow "→" takes three bytes and counts as 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A text wider than the column is left whole rather than cut, so the columns after it shift to the
// right in that row.
std::string padded(std::string text, std::size_t width)
{
    const std::size_t shown = shownWidth(text);
    if (shown < width)
        text.append(width - shown, ' ');
    return text;
}

// "Gunnery", or with the roster's units "Gunnery: Hood → Bismarck".
std::string attackText(const RollRecord& record)
{
    std::string text(attackTitle(ruleOf(record.inputs)));
    const std::string units = unitsText(record);
    if (!units.empty())
        text += ": " + units;
    return text;
}

std::string diceLine(std::string_view colour, const FaceCounts& counts)
{
    const int dice = counts.total();
    return std::string(colour) + " dice: " + fairnessText(testFairness(counts)) + " (" + std::to_string(dice)
        + (dice == 1 ? " die" : " dice") + ")";
}

// The player rolls one die of each colour, so its count is a count of rolls; the damage dice come two
// to a roll and are counted as dice.
enum class OwnCount { Rolls, Dice };

// The singular and plural words carry their own comma, so the fairness text follows directly, as
// in "your own red die: 12 rolls, " and then the verdict.
std::string ownDiceLine(std::string_view die, const FaceCounts& counts, OwnCount counted)
{
    const int total = counts.total();
    const std::string_view one = counted == OwnCount::Rolls ? " roll, " : " die, ";
    const std::string_view many = counted == OwnCount::Rolls ? " rolls, " : " dice, ";
    return "your own " + std::string(die) + ": " + std::to_string(total)
        + std::string(total == 1 ? one : many) + fairnessText(testFairness(counts));
}

bool isOwn(const RollRecord& record) { return record.diceSource == DiceSource::Own; }

// Which dice of an own-dice roll the player entered, and what Keldra drew all the same.
std::vector<std::string> ownDiceLines(const RollRecord& record)
{
    // Whether the player entered the damage dice is told from the rule, not from the record: a
    // rule that uses them had them entered, and for another rule they count as drawn by Keldra.
    const bool damageRead = damageDice(ruleOf(record.inputs)) == DamageDice::Used;
    std::string drawn;
    if (hasDamageDice(record) && !damageRead)
        drawn = "the damage dice, which this rule doesn't read";
    for (const TraceTerm& term : record.explanation) {
        // The separator depends on what is already in the text, so the draws join on properly
        // whether or not the unread damage dice were named first.
        if (term.kind == TermKind::Draw)
            drawn += (drawn.empty() ? "" : ", ") + std::string(term.name);
    }
    return { std::string("Your own dice: red, blue") + (damageRead ? " and the two damage dice" : ""),
        "Drawn by Keldra: " + (drawn.empty() ? std::string("nothing") : drawn) };
}

} // namespace

std::string_view attackTitle(Rule rule)
{
    // With no default case, a compiler that checks switches over enums can point out a Rule added
    // without a title. The empty text after the switch is reached by a value that matches none of
    // the cases.
    switch (rule) {
    case Rule::Gunnery:
        return "Gunnery";
    case Rule::Torpedo:
        return "Torpedo";
    case Rule::AirToAir:
        return "Air-to-air";
    case Rule::AntiAircraft:
        return "Anti-aircraft";
    case Rule::AirToSurface:
        return "Air-to-surface";
    case Rule::AntiSubmarine:
        return "Anti-submarine";
    }
    return {};
}

std::string resultText(const RollRecord& record)
{
    // Hits and detection are optional, and what is tested is whether they are there, not their
    // value: a roll that scored nothing still reads "0 hits", while a rule without hits says
    // nothing of them.
    const CombatOutcome& outcome = record.outcome;
    std::string text = "Level " + std::to_string(outcome.level);
    if (outcome.hits)
        text += ", " + hitsText(*outcome.hits);
    if (outcome.detected)
        text += *outcome.detected == Detection::Detected ? ", detected" : ", not detected";
    return text;
}

std::string clockText(const ClockTime& time)
{
    // Taking away the whole days, rounded down, leaves 0 to 86399 before 1970 too: a local time of
    // -1 lies in day -1, and -1 + 86400 = 86399 reads 23:59:59.
    const std::int64_t seconds
        = localSeconds(time) - floorDivide(localSeconds(time), secondsPerDay) * secondsPerDay;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string isoTimeText(const ClockTime& time)
{
    // The offset is already in the day count, so the date is the local one and agrees with
    // clockText, which starts from the same local seconds. sys_days serves here just to turn a
    // count of days since 1970 into year, month and day.
    const std::int64_t days = floorDivide(localSeconds(time), secondsPerDay);
    const std::chrono::year_month_day date { std::chrono::sys_days { std::chrono::days { days } } };
    // The sign is printed by itself below, so hours and minutes come from the absolute offset:
    // -12600 seconds are 210 minutes and read "-03:30". Dividing the signed value would put a
    // second minus sign in the text.
    const int offsetMinutes = std::abs(time.utcOffsetSeconds) / 60;
    char text[40];
    // The string from clockText is a temporary that lives until the end of this statement, long
    // enough for the pointer from c_str(). snprintf cuts a text that is too long instead of
    // writing past the buffer; a four-digit year needs 25 characters.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%s%c%02d:%02d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clockText(time).c_str(),
        time.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::string_view diceSourceCell(DiceSource source) { return source == DiceSource::Own ? "own" : "Keldra"; }

// Empty when neither unit is named; attackText, rowDetails and the table rows built on them then
// leave the units out altogether.
std::string unitsText(const RollRecord& record)
{
    if (record.attackerUnit.empty() && record.targetUnit.empty())
        return {};
    // A side alone has no arrow to point along: the attacker reads as the one acting, the target is
    // named as such.
    if (record.targetUnit.empty())
        return record.attackerUnit;
    if (record.attackerUnit.empty())
        return "target " + record.targetUnit;
    return record.attackerUnit + " → " + record.targetUnit;
}

// The cells must stay in the order of logColumns: copyText and reportText set headings and cells
// side by side by index, and reportText also widens certain columns by their number. The void note
// has no column and goes into the result cell.
LogRowText rowText(const RollRecord& record)
{
    return { std::to_string(record.number), clockText(record.time), attackText(record),
        std::to_string(record.roll.attackDie), std::to_string(record.roll.defenseDie),
        resultText(record) + voidSuffix(record), percentText(levelChance(record)),
        percentText(rollLuck(record)), std::string(diceSourceCell(record.diceSource)) };
}

// Holds the values of rowText as one running sentence, with percentages in their spoken form.
// Whose dice they were is mentioned just for the player's own, and a void note comes last since
// its reason is free text.
std::string rowSentence(const RollRecord& record)
{
    std::string sentence = "Roll " + std::to_string(record.number) + " at " + clockText(record.time) + ": "
        + attackText(record) + ", red " + std::to_string(record.roll.attackDie) + ", blue "
        + std::to_string(record.roll.defenseDie) + ", " + resultText(record) + ", chance "
        + spokenPercentText(levelChance(record)) + ", luck " + spokenPercentText(rollLuck(record));
    if (isOwn(record))
        sentence += ", your own dice";
    if (record.voided)
        sentence += record.voidReason.empty() ? ", void" : ", void: " + record.voidReason;
    return sentence;
}

// The lines come in the order they are shown. Units, session roll, damage dice, own dice and the
// void note are left out when the record has none, so a caller can't find a line by its position.
std::vector<std::string> rowDetails(const RollRecord& record)
{
    std::vector<std::string> lines;
    lines.push_back("Roll " + std::to_string(record.number) + ", " + isoTimeText(record.time) + ", "
        + std::string(attackTitle(ruleOf(record.inputs))) + " ("
        + std::string(ruleName(ruleOf(record.inputs))) + ")");
    if (const std::string units = unitsText(record); !units.empty())
        lines.push_back("Units: " + units);
    if (record.sessionRoll)
        lines.push_back("Verifiable session: roll " + std::to_string(*record.sessionRoll));
    lines.push_back("Inputs: " + inputsText(record));
    std::string dice = "Dice: red " + std::to_string(record.roll.attackDie) + ", blue "
        + std::to_string(record.roll.defenseDie);
    if (hasDamageDice(record)) {
        dice += ", damage " + std::to_string(record.roll.damageAttackDie) + " and "
            + std::to_string(record.roll.damageDefenseDie);
    }
    lines.push_back(dice);
    if (isOwn(record)) {
        // The loop keeps the returned vector alive until it ends, so its strings can be moved out
        // instead of copied.
        for (std::string& line : ownDiceLines(record))
            lines.push_back(std::move(line));
    }
    lines.push_back("Draws: " + drawsText(record));
    lines.push_back("Result: " + resultText(record) + ", chance " + percentText(levelChance(record))
        + ", luck " + percentText(rollLuck(record)));
    if (record.voided)
        lines.push_back("Void" + (record.voidReason.empty() ? std::string() : ": " + record.voidReason));
    lines.push_back("Explanation:");
    for (const TraceTerm& term : record.explanation)
        lines.push_back("  " + termText(term));
    return lines;
}

// The voided rolls are passed in as a separate number, and appear in brackets after the rolls that
// count, as in "3 rolls (1 void, not counted)".
std::vector<std::string> summaryLines(const SessionLuck& session, int voidedRolls)
{
    const int rolls = session.rolls();
    std::string counted = std::to_string(rolls) + (rolls == 1 ? " roll" : " rolls");
    if (voidedRolls > 0)
        counted += " (" + std::to_string(voidedRolls) + " void, not counted)";
    // Returns before any luck is worked out, also when all rolls were voided: "0 rolls (2 void,
    // not counted): no luck to tell yet."
    if (rolls == 0)
        return { counted + ": no luck to tell yet." };
    std::vector<std::string> lines;
    // The scale of 10 makes roundedTenths return tenths, which tenthsText then splits at the
    // decimal point: an expected 7/4 becomes 18 and reads "1.8". The actual damage is a whole
    // number and needs neither.
    lines.push_back(counted + ": expected damage " + tenthsText(roundedTenths(session.expectedDamage(), 10))
        + ", actual " + std::to_string(session.actualDamage()) + ".");
    // Luck is never 0 nor 1 (half the chance of the damage done counts), so rounding never claims a
    // certainty the evening didn't have; where it had nothing else, that is said instead.
    if (!session.couldHaveGoneOtherwise()) {
        lines.push_back("No other damage could have come of these attacks: there is no luck to tell.");
        return lines;
    }
    std::string luck = percentText(session.luck(), sentencePercent)
        + " of evenings with these attacks would have gone worse for the attacker";
    // The caution goes inside the sentence, before its full stop: nine rolls still get it, ten
    // don't.
    if (rolls < rollsToMeanSomething)
        luck += " (after so few rolls, that says little)";
    lines.push_back(luck + ".");
    return lines;
}

std::vector<std::string> diceLines(const DiceCounts& dice)
{
    // With Keldra's dice alone all three colours are listed, even one with no dice yet, which
    // reads "(0 dice)".
    if (!dice.hasOwnDice())
        return { diceLine("Red", dice.red), diceLine("Blue", dice.blue), diceLine("Damage", dice.damage) };
    // Beside the player's own dice, a colour Keldra has not rolled this evening has nothing to say.
    std::vector<std::string> lines;
    const auto keldras = [&lines](std::string_view colour, const FaceCounts& counts) {
        if (counts.total() > 0)
            lines.push_back(diceLine(colour, counts));
    };
    keldras("Keldra's red", dice.red);
    keldras("Keldra's blue", dice.blue);
    keldras("Keldra's damage", dice.damage);
    lines.push_back(ownDiceLine("red die", dice.ownRed, OwnCount::Rolls));
    lines.push_back(ownDiceLine("blue die", dice.ownBlue, OwnCount::Rolls));
    // The player's red and blue lines above are written whatever their count, but the damage line
    // needs at least one die, since a rule that doesn't read damage dice doesn't ask the player
    // for them.
    if (dice.ownDamage.total() > 0)
        lines.push_back(ownDiceLine("damage dice", dice.ownDamage, OwnCount::Dice));
    return lines;
}

std::vector<std::string> sessionLines(const SessionHeader& session)
{
    std::vector<std::string> lines;
    // The seed must be tested before the salt: a revealed session that has both would otherwise be
    // told as still running.
    if (session.seed)
        lines.push_back("Session: verifiable, ended and revealed");
    else if (session.salt)
        lines.push_back("Session: verifiable");
    else
        lines.push_back("Session: verifiable, waiting for the opponent's salt");
    lines.push_back("Commitment: " + session.commitment);
    if (session.salt)
        lines.push_back("Salt: " + *session.salt);
    // What the header holds is printed as it is, so the seed stays out of the text just as long as
    // the header has none.
    if (session.seed)
        lines.push_back("Seed: " + *session.seed);
    return lines;
}

// Tabs between cells and a line break after each row let the text be pasted into a spreadsheet.
// The headings are written even when there are no records.
std::string copyText(std::span<const RollRecord> records)
{
    std::string text;
    for (std::size_t column = 0; column < logColumns.size(); ++column) {
        if (column > 0)
            text += '\t';
        text += logColumns[column];
    }
    text += '\n';
    for (const RollRecord& record : records) {
        const LogRowText row = rowText(record);
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                text += '\t';
            // Unit names and void reasons are free text and reach the attack and result cells, so
            // each cell is cleaned of the characters that separate cells and rows here.
            text += oneCell(row[column]);
        }
        text += '\n';
    }
    return text;
}

namespace {

// One row of the CSV, with its line break.
void appendCsvRow(std::string& text, const RollRecord& record, const std::optional<SessionHeader>& session)
{
    const CombatOutcome& outcome = record.outcome;
    // These 23 fields must keep the number and order of the headings in csvText, which nothing
    // checks. A value the roll doesn't have is an empty cell, not a 0: no hits scored gives "0", a
    // rule without hits gives "".
    std::vector<std::string> fields {
        std::to_string(record.number),
        isoTimeText(record.time),
        std::to_string(toInt(record.window)),
        std::string(attackTitle(ruleOf(record.inputs))),
        std::string(ruleName(ruleOf(record.inputs))),
        std::to_string(record.roll.attackDie),
        std::to_string(record.roll.defenseDie),
        hasDamageDice(record) ? std::to_string(record.roll.damageAttackDie) : "",
        hasDamageDice(record) ? std::to_string(record.roll.damageDefenseDie) : "",
        drawsText(record),
        std::to_string(record.total),
        std::to_string(outcome.level),
        outcome.hits ? std::to_string(*outcome.hits) : "",
        outcome.detected ? (*outcome.detected == Detection::Detected ? "yes" : "no") : "",
        resultText(record),
        percentText(levelChance(record), csvPercent),
        percentText(rollLuck(record), csvPercent),
        record.voided ? "yes" : "no",
        record.voidReason,
        inputsText(record),
        std::string(diceSourceCell(record.diceSource)),
        record.attackerUnit,
        record.targetUnit,
    };
    if (session) {
        // Rolls before the session or after its reveal are not of it.
        const bool ofTheSession = record.sessionRoll.has_value();
        // All four cells are added even when they are empty, or a roll outside the session would
        // have fewer columns than the heading row.
        fields.push_back(ofTheSession ? std::to_string(*record.sessionRoll) : "");
        fields.push_back(ofTheSession ? session->commitment : "");
        fields.push_back(ofTheSession ? session->salt.value_or("") : "");
        fields.push_back(ofTheSession ? session->seed.value_or("") : "");
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            text += ',';
        // The separators are added outside csvCell, so that a comma within a field, such as the
        // one drawsText puts between two draws, is the cell's affair and not a new column.
        text += csvCell(fields[index]);
    }
    text += "\r\n";
}

} // namespace

std::string csvText(std::span<const RollRecord> records, const std::optional<SessionHeader>& session)
{
    // A heading added or moved here needs the same change in the field list of appendCsvRow; the
    // session's four come last in both.
    std::string text = "#,Time,Window,Attack,Rule,Red,Blue,Damage red,Damage blue,Draws,Total,Level,Hits,"
                       "Detected,Result,Chance %,Luck %,Void,Void reason,Inputs,Dice source,Attacker unit,"
                       "Target unit";
    // Only a log with a session has its columns, so that every other keeps the columns it had.
    text += session ? ",Session roll,Commitment,Salt,Seed\r\n" : "\r\n";
    // Rows in blocks on every core: each row is its record's alone.
    const std::vector<std::string> blocks = blockTexts(
        records.size(), 256, rollThreads(), [&](std::size_t first, std::size_t end, std::string& rows) {
            // The range runs from first up to but not including end. Blocks may be built at the
            // same time, so this function just reads the records and the session and writes to the
            // block's own string; anything shared that it changed would need a lock.
            for (std::size_t index = first; index < end; ++index)
                appendCsvRow(rows, records[index], session);
        });
    // The sizes are added up first so that the joined text is allocated once instead of growing
    // block by block. The blocks are then joined in the order of the vector, which has to be the
    // order of the records.
    std::size_t size = text.size();
    for (const std::string& block : blocks)
        size += block.size();
    text.reserve(size);
    for (const std::string& block : blocks)
        text += block;
    return text;
}

std::string reportText(std::span<const RollRecord> records, const std::optional<SessionHeader>& header)
{
    // One least width for each column of logColumns. The result column can start at 0 because it
    // is among those widened below; number, time, red, blue and dice source keep the widths given
    // here. A missing number would silently become 0.
    constexpr std::array<std::size_t, logColumns.size()> widths { 5, 10, 16, 5, 5, 0, 8, 8, 6 };
    SessionLuck session;
    int voided = 0;
    for (const RollRecord& record : records) {
        // Voided rolls are handed to the session too, and counted here besides, because
        // summaryLines needs their number for its note.
        session.add(record);
        voided += record.voided ? 1 : 0;
    }
    std::string text = "Keldra roll log\n\n";
    if (header) {
        for (const std::string& line : sessionLines(*header))
            text += line + '\n';
        text += '\n';
    }
    // The first row starts blank and takes the headings, so that they are measured, padded and
    // trimmed like any other row.
    std::vector<LogRowText> rows { LogRowText {} };
    for (std::size_t column = 0; column < logColumns.size(); ++column)
        rows.front()[column] = logColumns[column];
    for (const RollRecord& record : records)
        rows.push_back(rowText(record));
    // The attack, result, chance and luck columns are as wide as their longest text, units' names,
    // void reasons and "> 99.9 %" included.
    std::array<std::size_t, logColumns.size()> columnWidths = widths;
    for (const LogRowText& row : rows) {
        // The 2 added is the gap to the next column: "Level 3, 2 hits" is 15 characters and asks
        // for a column of 17. The numbers are positions in logColumns and must follow if its order
        // changes.
        for (const std::size_t column : { 2, 5, 6, 7 })
            columnWidths[column] = std::max(columnWidths[column], shownWidth(row[column]) + 2);
    }
    for (const LogRowText& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column)
            line += padded(row[column], columnWidths[column]);
        // The last column is padded like the others; trimming keeps blanks off the ends of the
        // lines.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    text += '\n';
    for (const std::string& line : summaryLines(session, voided))
        text += line + '\n';
    for (const std::string& line : diceLines(countDice(records)))
        text += line + '\n';
    return text;
}

} // namespace keldra
