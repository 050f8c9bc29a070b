// SPDX-License-Identifier: MIT
#include "rolllog/Journal.h"

#include "rolllog/LogText.h"
#include "toolkit/RegularFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <system_error>
#include <utility>

namespace keldra {

namespace {

// Keeps an evening's roll log as text lines that carry their own check, and rebuilds the evening
// from them. JournalWriter turns a change into a kind and a payload, which journalLine frames and
// the writer appends. Reading goes the other way: readJournal cuts the text into lines,
// checkedBody tests the frame, and Replay applies the records in order to one JournalEvening,
// throwing a Refusal that readJournal turns into a result. Order carries meaning, because rows and
// session rolls are judged against the state left by earlier records.
constexpr std::string_view journalVersion = "1";
// A line's length field: enough digits for the largest journal, and no more.
constexpr std::size_t maxLengthDigits = 9;

// Entry n is what eight shifts make of the byte n, worked out at compile time. For n = 128, seven
// shifts bring the bit down to 1 and the eighth leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// The CRC-32 of zip and PNG: a torn or flipped byte shows, which is all a line's check is for. The
// journal is the player's own file on the player's own machine, so it guards against accidents only.
std::uint32_t crc32(std::string_view bytes)
{
    // Starting from all ones makes leading zero bytes count. With the inversion at the end, an
    // empty text gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string hex8(std::uint32_t value)
{
    // Padded to a fixed width, as checkedBody takes exactly eight characters: 0x1a becomes
    // "0000001a".
    std::string text(8, '0');
    for (int at = 7; at >= 0; --at, value >>= 4)
        text[static_cast<std::size_t>(at)] = "0123456789abcdef"[value & 0xF];
    return text;
}

// The log's JSON on one line: its line breaks are all between tokens (a string holds them escaped),
// and so is the indentation after each.
std::string oneLine(const std::string& json)
{
    std::string line;
    line.reserve(json.size());
    for (std::size_t at = 0; at < json.size(); ++at) {
        if (json[at] != '\n') {
            line += json[at];
            continue;
        }
        // Skipping blanks only after a line break leaves those inside strings, such as a void
        // reason, untouched.
        while (at + 1 < json.size() && json[at + 1] == ' ')
            ++at;
    }
    return line;
}

// The body of a line whose length and check hold, or none.
std::optional<std::string_view> checkedBody(std::string_view line)
{
    const std::size_t lengthEnd = line.find(' ');
    // The 10 is a blank, eight check digits and another blank. In "6 <check> reveal" lengthEnd is
    // 1, the check fills positions 2 to 9, the second blank is at 10 and the body starts at 11.
    // The size is tested first, so that the index stays inside the line.
    if (lengthEnd == std::string_view::npos || lengthEnd == 0 || lengthEnd > maxLengthDigits
        || line.size() < lengthEnd + 10 || line[lengthEnd + 9] != ' ')
        return std::nullopt;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + lengthEnd, length);
    // from_chars stops quietly at the first character that is no digit, so the end must be
    // compared too: "12x" would otherwise pass as 12.
    if (error != std::errc() || end != line.data() + lengthEnd)
        return std::nullopt;
    const std::string_view check = line.substr(lengthEnd + 1, 8);
    const std::string_view body = line.substr(lengthEnd + 10);
    // The check is compared as text, so one written in capital digits fails.
    if (body.size() != length || check != hex8(crc32(body)))
        return std::nullopt;
    return body;
}

bool isLowerHex64(std::string_view text)
{
    return text.size() == 64
        && std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isOneLineText(std::string_view text)
{
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as
    // control characters.
    return std::ranges::none_of(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::optional<std::size_t> rowNumber(std::string_view text)
{
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    // Signs and blanks fail in from_chars, and anything over seven digits is turned away, so a row
    // is at most 9999999. Whether the Log has that row is for Replay::row to say.
    if (text.empty() || text.size() > 7 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return row;
}

// A journal that can't be taken, with the sentence that says why.
struct Refusal {
    // Worded to follow the journal as its subject, such as "it is empty"; Replay puts the line
    // number in front.
    std::string reason;
};

// Replays the journal's records one by one, as the Log made its changes.
class Replay {
public:
    void apply(std::size_t lineNumber, std::string_view kind, std::string_view payload)
    {
        m_line = lineNumber;
        if (m_evening.endedNormally)
            refuse("it has records after the evening's end");
        if (lineNumber == 1) {
            if (kind != "journal" || payload != journalVersion)
                refuse("it is not a Keldra journal");
            return;
        }
        if (kind == "roll")
            addRoll(payload);
        else if (kind == "open")
            openLog(payload);
        else if (kind == "void")
            voidRow(payload);
        else if (kind == "restore")
            restoreRow(payload);
        else if (kind == "dice")
            setDice(payload);
        else if (kind == "session")
            startSession(payload);
        else if (kind == "salt")
            enterSalt(payload);
        else if (kind == "reveal")
            reveal(payload);
        else if (kind == "saved" && payload.empty())
            m_evening.unsaved = false;
        else if (kind == "end" && payload.empty())
            m_evening.endedNormally = true;
        else
            refuse("it has a record Keldra doesn't know");
    }

    // Moves the evening out, so it is called once, after the last record.
    JournalEvening take() { return std::move(m_evening); }

private:
    [[noreturn]] void refuse(const std::string& reason) const
    {
        throw Refusal { "line " + std::to_string(m_line) + ": " + reason };
    }

    OpenedLog parsed(std::string_view payload) const
    {
        OpenedLog log = parseLogJson(payload);
        if (!log.refusal.empty())
            refuse(log.refusal);
        // Counts the rolls already replayed as well, since parseLogJson can only limit the one log
        // it is given.
        if (m_evening.records.size() + log.records.size() > maxLogRolls)
            refuse("it has more rolls than Keldra keeps (" + std::to_string(maxLogRolls) + ")");
        return log;
    }

    void addRoll(std::string_view payload)
    {
        OpenedLog log = parsed(payload);
        if (log.records.size() != 1)
            refuse("it has a roll record that is not one roll");
        RollRecord& record = log.records.front();
        if (record.sessionRoll) {
            // The session's rolls come in the order of their numbers, with no gap: as rolled.
            const std::optional<JournalSession>& session = m_evening.session;
            // A session roll needs a session that is started, salted and not yet revealed, and its
            // own header must name the same commitment. With two session rolls taken, only number
            // 3 is accepted; a repeated 2 or a 4 refuses the journal.
            if (!session || !session->salt || session->revealed || !log.session
                || log.session->commitment != session->commitment
                || *record.sessionRoll != m_sessionRolls + 1)
                refuse("it has a roll of a verifiable session that is not the session's next");
            ++m_sessionRolls;
        }
        // Each one-roll log is parsed with its roll as number 1, so the number is set from the
        // position: with four rows present, the new one is 5.
        record.number = static_cast<int>(m_evening.records.size()) + 1;
        m_evening.records.push_back(std::move(record));
        m_evening.unsaved = true;
    }

    // Puts the opened rolls after those opened before and ahead of the evening's own. With two own
    // rolls present, opening three makes the own ones rows 3 and 4, numbered 4 and 5. Later "void"
    // and "restore" records count rows in this new order.
    void openLog(std::string_view payload)
    {
        OpenedLog log = parsed(payload);
        if (log.session) {
            if (m_evening.openedSession || m_evening.session)
                refuse("it opens a second verifiable session");
            m_evening.openedSession = std::move(log.session);
        }
        std::vector<RollRecord>& records = m_evening.records;
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(m_evening.openedCount),
            std::make_move_iterator(log.records.begin()), std::make_move_iterator(log.records.end()));
        m_evening.openedCount += log.records.size();
        for (std::size_t index = 0; index < records.size(); ++index)
            records[index].number = static_cast<int>(index) + 1;
    }

    // The row counts from 0 over the opened and own rolls together, as the list stands at this
    // record. The reference holds only until the list next grows.
    RollRecord& row(std::string_view text)
    {
        const std::optional<std::size_t> row = rowNumber(text);
        if (!row || *row >= m_evening.records.size())
            refuse("it names a row the Log doesn't have");
        return m_evening.records[*row];
    }

    void voidRow(std::string_view payload)
    {
        // Only the first blank separates: "12 wrong die" is row 12 with the reason "wrong die".
        // Without a blank the whole payload is the row and the reason is empty.
        const std::size_t blank = payload.find(' ');
        RollRecord& record = row(payload.substr(0, blank));
        const std::string_view reason
            = blank == std::string_view::npos ? std::string_view() : payload.substr(blank + 1);
        // Compares the reason with its kept form instead of correcting it, so a reason the Log
        // would have changed refuses the journal.
        if (voidReasonAsKept(reason) != reason)
            refuse("it has a void reason that is not one line of text");
        record.voided = true;
        record.voidReason = std::string(reason);
        m_evening.unsaved = true;
    }

    void restoreRow(std::string_view payload)
    {
        RollRecord& record = row(payload);
        record.voided = false;
        record.voidReason.clear();
        m_evening.unsaved = true;
    }

    // Leaves the unsaved flag alone: the choice of dice changes no row.
    void setDice(std::string_view payload)
    {
        if (payload == diceSourceCell(DiceSource::Own))
            m_evening.diceSource = DiceSource::Own;
        else if (payload == diceSourceCell(DiceSource::Keldra))
            m_evening.diceSource = DiceSource::Keldra;
        else
            refuse("it has dice that are neither Keldra's nor the player's own");
    }

    void startSession(std::string_view payload)
    {
        if (m_evening.session || m_evening.openedSession)
            refuse("it starts a second verifiable session");
        // 64 digits, a blank and 64 digits make 129. The size test comes first so that position 64
        // exists when it is read.
        if (payload.size() != 129 || payload[64] != ' ' || !isLowerHex64(payload.substr(0, 64))
            || !isLowerHex64(payload.substr(65)))
            refuse("it has a verifiable session whose seed or commitment can't be read");
        m_evening.session
            = JournalSession { std::string(payload.substr(0, 64)), std::string(payload.substr(65)) };
    }

    void enterSalt(std::string_view salt)
    {
        std::optional<JournalSession>& session = m_evening.session;
        // A session takes one salt, and none after its reveal.
        if (!session || session->salt || session->revealed)
            refuse("it has a salt for no session that waits for one");
        if (salt.empty() || salt.size() > 1000 || !isOneLineText(salt))
            refuse("it has a salt that can't be read");
        session->salt = std::string(salt);
    }

    void reveal(std::string_view payload)
    {
        // A session may be revealed without a salt. From here on, addRoll refuses its rolls and
        // enterSalt a salt.
        if (!payload.empty() || !m_evening.session || m_evening.session->revealed)
            refuse("it reveals no session that runs");
        m_evening.session->revealed = true;
    }

    JournalEvening m_evening;
    std::size_t m_line = 0;
    // The session number of the last roll taken, 0 before the first. Rolls from an opened log are
    // not counted, as their numbers belong to that log's session.
    std::uint64_t m_sessionRolls = 0;
};

} // namespace

// The length counts the body alone, without the frame or the line break: "void 3" has length 6.
// The kind must hold no blank, since reading splits at the first one, and the payload no line
// break, since that ends the line.
std::string journalLine(std::string_view kind, std::string_view payload)
{
    std::string body(kind);
    if (!payload.empty()) {
        body += ' ';
        body += payload;
    }
    return std::to_string(body.size()) + ' ' + hex8(crc32(body)) + ' ' + body + '\n';
}

// Returns either a whole evening or a refusal alone. A last line that fails its check is dropped,
// but one that passes and holds a record Replay can't take still refuses the journal.
JournalEvening readJournal(std::string_view text)
{
    if (text.size() > maxJournalBytes)
        return { .refusal = "it is larger than Keldra's journals grow" };
    Replay replay;
    bool lastLineDropped = false;
    try {
        std::size_t lineNumber = 0;
        for (std::size_t at = 0; at < text.size();) {
            ++lineNumber;
            const std::size_t end = text.find('\n', at);
            // A line without its line break, or damaged, at the end is one a crash cut short: only its
            // record is lost. Damage anywhere else is no crash's.
            const bool last = end == std::string_view::npos || end + 1 == text.size();
            // Without its line break a line isn't even checked, so it is dropped although its text
            // may be complete.
            const std::optional<std::string_view> body
                = end == std::string_view::npos ? std::nullopt : checkedBody(text.substr(at, end - at));
            if (!body) {
                if (!last)
                    throw Refusal { "it is damaged at line " + std::to_string(lineNumber) };
                lastLineDropped = true;
                break;
            }
            const std::size_t blank = body->find(' ');
            replay.apply(lineNumber, body->substr(0, blank),
                blank == std::string_view::npos ? std::string_view() : body->substr(blank + 1));
            at = end + 1;
        }
        // If the first line itself was cut short, nothing was replayed, so this counts as empty
        // too.
        if (lineNumber == 0 || (lineNumber == 1 && lastLineDropped))
            throw Refusal { "it is empty" };
    } catch (const Refusal& refusal) {
        return { .refusal = refusal.reason };
    }
    JournalEvening evening = replay.take();
    evening.lastLineDropped = lastLineDropped;
    return evening;
}

std::string journalText(const JournalEvening& evening)
{
    std::string text = journalLine("journal", journalVersion);
    const std::span<const RollRecord> records(evening.records);
    if (evening.openedCount > 0)
        text += journalLine(
            "open", oneLine(logJson(records.first(evening.openedCount), evening.openedSession)));
    // The session goes in before its first roll, whose number belongs to it.
    bool sessionWritten = false;
    // Writes the session once, however often it is called. The salt follows at once because Replay
    // takes no session roll before it.
    const auto writeSession = [&] {
        if (!evening.session || std::exchange(sessionWritten, true))
            return;
        text += journalLine("session", evening.session->seed + ' ' + evening.session->commitment);
        if (evening.session->salt)
            text += journalLine("salt", *evening.session->salt);
    };
    for (const RollRecord& record : records.subspan(evening.openedCount)) {
        std::optional<SessionHeader> header;
        if (record.sessionRoll && evening.session) {
            writeSession();
            header = SessionHeader { evening.session->commitment, std::nullopt, std::nullopt };
        }
        text += journalLine("roll", oneLine(logJson(std::span(&record, 1), header)));
    }
    // For a session without rolls so far, which the loop never wrote.
    writeSession();
    // After the rolls, as Replay refuses a session roll once the session is revealed.
    if (evening.session && evening.session->revealed)
        text += journalLine("reveal");
    // Comes last because each "roll" record replayed sets the unsaved flag again.
    if (!evening.unsaved)
        text += journalLine("saved");
    return text;
}

JournalEvening readJournalFile(const std::filesystem::path& path)
{
    const FileRead file = readRegularFile(path, maxJournalBytes);
    if (file.refusal)
        return { .refusal = "it "
                + std::string(
                    *file.refusal == FileRefusal::CannotOpen || *file.refusal == FileRefusal::CannotRead
                        ? ""
                        : "is ")
                + file.reason };
    return readJournal(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

std::optional<std::string> JournalWriter::open(const std::filesystem::path& path, JournalWriter& into)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::error_code sizeError;
    // Looked up before the file is opened, as opening may create it. A file with content is
    // appended to without being read, so it must already end in a whole line: readJournal forgives
    // damage only in the last one.
    const bool fresh
        = !std::filesystem::exists(path, sizeError) || std::filesystem::file_size(path, sizeError) == 0;
    into.m_failure.reset();
    into.m_lines = 0;
    if (std::optional<std::string> failure = AppendFile::open(path, into.m_file))
        return failure;
    if (fresh)
        into.write("journal", journalVersion);
    return into.m_failure;
}

// The one way to the file for every kind of record. After a failed append the file is closed, so
// later calls return at once and m_failure keeps the first reason.
void JournalWriter::write(std::string_view kind, std::string_view payload)
{
    if (!m_file.isOpen())
        return;
    if (std::optional<std::string> failure = m_file.append(journalLine(kind, payload))) {
        m_failure = std::move(failure);
        m_file.close();
        return;
    }
    ++m_lines;
}

void JournalWriter::roll(const RollRecord& record, const std::optional<SessionHeader>& session)
{
    // Only the commitment: the roll's session number belongs to it, and the seed is kept apart.
    std::optional<SessionHeader> header;
    // parseLogJson refuses a session number in a log without a session, so such a roll needs a
    // header of its own.
    if (record.sessionRoll && session)
        header = SessionHeader { session->commitment, std::nullopt, std::nullopt };
    write("roll", oneLine(logJson(std::span(&record, 1), header)));
}

// Unlike roll, passes the session on whole, with the salt and seed if the opened log had them.
void JournalWriter::opened(std::span<const RollRecord> records, const std::optional<SessionHeader>& session)
{
    write("open", oneLine(logJson(records, session)));
}

// The row is the one the Log has at this moment, counted from 0. The reason must already be in the
// form voidReasonAsKept gives, or reading refuses the journal.
void JournalWriter::voided(std::size_t row, std::string_view reason)
{
    std::string payload = std::to_string(row);
    if (!reason.empty())
        payload += ' ' + std::string(reason);
    write("void", payload);
}

void JournalWriter::restored(std::size_t row) { write("restore", std::to_string(row)); }

void JournalWriter::diceSource(DiceSource source) { write("dice", diceSourceCell(source)); }

// Both must be 64 lowercase hex digits, which is checked only on reading.
void JournalWriter::sessionStarted(std::string_view seedHex, std::string_view commitment)
{
    write("session", std::string(seedHex) + ' ' + std::string(commitment));
}

void JournalWriter::saltEntered(std::string_view salt) { write("salt", salt); }

void JournalWriter::revealed() { write("reveal"); }

void JournalWriter::saved() { write("saved"); }

void JournalWriter::endedNormally()
{
    write("end");
    // Closed because Replay refuses any record after "end"; a later call then writes nothing.
    m_file.close();
}

std::filesystem::path runningJournalPath(const std::filesystem::path& stateFolder)
{
    return stateFolder / "journal.log";
}

std::filesystem::path lastEveningJournalPath(const std::filesystem::path& stateFolder)
{
    return stateFolder / "journal-last-evening.log";
}

std::filesystem::path setJournalAside(const std::filesystem::path& path)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Within one second the names run "journal-refused-1000.log", "journal-refused-1000-1.log" and
    // so on, up to 100 tries. Taken names are skipped because a rename can replace an existing
    // file. A failed rename ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "journal-refused-" + std::to_string(seconds);
        if (attempt > 0)
            name += "-" + std::to_string(attempt);
        const std::filesystem::path aside = path.parent_path() / (name + ".log");
        std::error_code error;
        if (std::filesystem::exists(aside, error))
            continue;
        std::filesystem::rename(path, aside, error);
        return error ? std::filesystem::path() : aside;
    }
    return {};
}

} // namespace keldra
