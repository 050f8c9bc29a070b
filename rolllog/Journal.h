// SPDX-License-Identifier: MIT
#pragma once

#include "rolllog/LogFile.h"
#include "rolllog/RollRecord.h"
#include "toolkit/AppendFile.h"
#include "toolkit/DiceEntry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// The journal of an evening: every change to the Log as it happens, one record a line, each line
// its body's length and CRC-32 before it, so that a line torn by a crash is known for what it is.
// A roll's body holds the roll as "Save log…" writes it, so the journal read back is the log.
//
//   <length> <crc32, 8 hex digits> <kind>[ <payload>]\n
//
// Kinds: "roll" <log JSON of the one roll>, "open" <log JSON of the rolls opened>, "void" <row>
// <reason>, "restore" <row>, "dice" own|Keldra, "session" <seed> <commitment>, "salt" <salt>,
// "reveal", "saved", and "end" once the evening ended with a normal close.

// The most bytes a journal holds: the Log's most rolls (a roll's line takes about 2 KB), with room
// for their voids and restores. A longer file is no journal Keldra wrote.
inline constexpr std::uintmax_t maxJournalBytes = std::uintmax_t { 640 } << 20;

// One line of the journal, with its check.
std::string journalLine(std::string_view kind, std::string_view payload = {});

// A verifiable session as the journal keeps it: the seed stays here, readable by the player only,
// until the reveal, so that a session cut short by a crash can still be revealed.
struct JournalSession {
    std::string seed; // 64 lowercase hex digits
    std::string commitment;
    std::optional<std::string> salt = std::nullopt;
    bool revealed = false;
    bool operator==(const JournalSession&) const = default;
};

// An evening read back from its journal, or why it was refused.
struct JournalEvening {
    std::vector<RollRecord> records {};
    std::size_t openedCount = 0;
    // The session of an opened log, if the rows have one and none was started this evening.
    std::optional<SessionHeader> openedSession = std::nullopt;
    std::optional<JournalSession> session = std::nullopt;
    DiceSource diceSource = DiceSource::Keldra;
    bool endedNormally = false;
    // Whether a change came after the last "Save log…".
    bool unsaved = false;
    // Whether a torn or damaged last line was left out: only its record is lost.
    bool lastLineDropped = false;
    // Empty when read; else one sentence on why not, and nothing else set.
    std::string refusal {};
};

JournalEvening readJournal(std::string_view text);
// The journal of an evening as it stands, written anew: its opened rows, its own rolls with their
// session, whether it was saved. It reads back as the same evening, short of the dice in force.
std::string journalText(const JournalEvening&);
// Reads the file (a regular file of at most maxJournalBytes) and reads the journal in it.
JournalEvening readJournalFile(const std::filesystem::path&);

// Appends the evening's changes to its journal, each on the disk before the call returns. A journal
// that can't be written says so once and the evening goes on without it: the Log itself is whole.
class JournalWriter {
public:
    // Opens the journal at `path` to append to, made with its folder if missing.
    static std::optional<std::string> open(const std::filesystem::path&, JournalWriter& into);

    // `session`: the header the roll's session number belongs to, for a roll of a session.
    void roll(const RollRecord&, const std::optional<SessionHeader>& session);
    void opened(std::span<const RollRecord>, const std::optional<SessionHeader>&);
    void voided(std::size_t row, std::string_view reason);
    void restored(std::size_t row);
    void diceSource(DiceSource);
    void sessionStarted(std::string_view seedHex, std::string_view commitment);
    void saltEntered(std::string_view salt);
    void revealed();
    void saved();
    void endedNormally();

    bool isOpen() const { return m_file.isOpen(); }
    // The lines written since it was opened, the first included for a new journal.
    std::size_t lines() const { return m_lines; }
    // Why the last write failed, if one did; the journal is closed then.
    const std::optional<std::string>& failure() const { return m_failure; }

private:
    void write(std::string_view kind, std::string_view payload = {});

    AppendFile m_file;
    std::optional<std::string> m_failure;
    std::size_t m_lines = 0;
};

// Where the journals live in the state folder: the running evening's, and the last one that ended
// with a normal close, kept for a week.
std::filesystem::path runningJournalPath(const std::filesystem::path& stateFolder);
std::filesystem::path lastEveningJournalPath(const std::filesystem::path& stateFolder);
inline constexpr int keptJournalDays = 7;

// Moves a journal that can't be read out of the way, never deleting it: "journal.log" becomes
// "journal-refused-<seconds>.log" beside it. Returns the new name, or empty when it could not.
std::filesystem::path setJournalAside(const std::filesystem::path&);

} // namespace keldra
