// SPDX-License-Identifier: MIT
#include "app/LogPanel.h"

#include "app/DispatchTable.h"
#include "app/WindowSwitching.h"
#include "rolllog/LogFile.h"
#include "rolllog/LogText.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/EscapedText.h"
#include "toolkit/Utf8Path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace keldra {

namespace {

// Records rolls and keeps the Log's table, summary and details in step with them. A change goes
// into m_log first, and the views are then drawn from its records; while the Log is hidden the
// drawing is skipped, and toggle rebuilds everything on opening. Row numbers in events and in
// m_selected are indexes into those records, so they are checked against the record count before
// use.
constexpr std::string_view messageTitle = "Log";

// Cells, sentence and voided mark come from the one record, so a row replaced by changeRow looks
// as showRows would draw it.
LogRowView rowView(const RollRecord& record)
{
    const LogRowText cells = rowText(record);
    return { std::vector<std::string>(cells.begin(), cells.end()), rowSentence(record), record.voided };
}

// The toolkit gives file names in UTF-8, which Windows would read in its code page.
std::string fileName(const std::string& path) { return utf8Text(utf8Path(path).filename()); }

std::string rollCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " roll" : " rolls"); }

// A journal of a normal close is kept a week, so that "Last evening's log" can still be opened.
void removeIfOlderThanAWeek(const std::filesystem::path& journal)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(journal, error);
    if (!error
        && std::filesystem::file_time_type::clock::now() - written > std::chrono::days(keptJournalDays))
        std::filesystem::remove(journal, error);
}

// For scripts and the system's log, which see no window: one line, as start-up failures are said.
void reportJournal(const std::string& what)
{
    std::fprintf(stderr, "keldra: %s\n", escapedText(what).c_str());
}

} // namespace

LogPanel::LogPanel(std::function<verifiable::Seed()> newSeed)
    : m_newSeed(std::move(newSeed))
{
}

RandomSource* LogPanel::drawsFor(ControlId control)
{
    m_sessionRoll.reset();
    if (!m_session || m_session->state() != verifiable::SessionState::Running || !isRollControl(control))
        return nullptr;
    // Taken before the roll, and a roll button's handler always rolls: the numbers have no gaps.
    m_sessionRoll = m_session->beginRoll();
    return &*m_session;
}

std::optional<SessionHeader> LogPanel::sessionHeader() const
{
    if (!m_session)
        return m_openedSession;
    const verifiable::SessionRecord record = m_session->record();
    return SessionHeader { record.commitment, record.salt, record.seed };
}

void LogPanel::follow(UiToolkit& toolkit, ControlId control, const std::optional<RolledAttack>& rolled,
    ClockTime pressed, RollUnits units, DiceSource source)
{
    if (const std::optional<WindowId> shown = windowShownBy(control))
        m_visibleWindow = *shown;
    const std::optional<std::uint64_t> sessionRoll = std::exchange(m_sessionRoll, std::nullopt);
    if (!rolled)
        return;
    const RollRecord& record = m_log.add(*rolled, pressed, std::move(units), sessionRoll, source);
    m_journal.roll(record, sessionHeader());
    m_unsaved = true;
    keepJournalShort();
    // While the Log is closed it is brought up to date when it opens, so a roll costs it nothing.
    if (m_visibility == Visibility::Hidden)
        return;
    toolkit.appendLogRow(rowView(record));
    showSummary(toolkit);
}

bool LogPanel::sessionTakesTheDice() const
{
    return m_session
        && (m_session->state() == verifiable::SessionState::Started
            || m_session->state() == verifiable::SessionState::Running);
}

void LogPanel::toggleDiceSource(UiToolkit& toolkit)
{
    // A roll of the player's own dice, or one they cancel, would leave a gap in the session's
    // numbered rolls: the two never run together.
    if (m_dice.source() == DiceSource::Keldra && sessionTakesTheDice()) {
        toolkit.messageBox(messageTitle,
            "Your own dice can't be rolled during a verifiable session: every die of its rolls comes from "
            "its stream. End and reveal it first.");
        return;
    }
    m_dice.toggle(toolkit);
    m_journal.diceSource(m_dice.source());
    keepJournalShort();
}

void LogPanel::toggle(UiToolkit& toolkit)
{
    switch (m_visibility) {
    case Visibility::Hidden:
        m_visibility = Visibility::Shown;
        // Filled before it shows, so it never opens on rolls it no longer has.
        showRows(toolkit);
        toolkit.setLogVisibility(Visibility::Shown, m_visibleWindow);
        return;
    case Visibility::Shown:
        // The selection is kept, so opening the Log again shows the same row's details.
        m_visibility = Visibility::Hidden;
        toolkit.setLogVisibility(Visibility::Hidden, m_visibleWindow);
        return;
    }
}

void LogPanel::handle(UiToolkit& toolkit, const Event& event)
{
    const std::size_t rowCount = m_log.records().size();
    // A row the table had when the player chose it, which an opened log may since have moved.
    const bool rowExists = event.row < rowCount;
    switch (event.kind) {
    case Event::Kind::SelectLogRow:
        m_selected = rowExists ? std::optional(event.row) : std::nullopt;
        showDetails(toolkit);
        return;
    case Event::Kind::VoidLogRow:
        if (!rowExists)
            return;
        // Voided, a roll of the session could be rolled again and the better result kept; the
        // opponent checks every one of them, so none is voided while the Log holds the session.
        if (const std::optional<std::uint64_t> sessionRoll = m_log.records()[event.row].sessionRoll;
            sessionRoll && m_session) {
            toolkit.messageBox(messageTitle,
                "Can't void roll " + std::to_string(*sessionRoll)
                    + " of the verifiable session: the opponent checks every roll of the session, and one "
                      "voided would be a re-roll.");
            return;
        }
        m_log.setVoid(event.row, true, event.text);
        m_journal.voided(event.row, m_log.records()[event.row].voidReason);
        m_unsaved = true;
        keepJournalShort();
        changeRow(toolkit, event.row);
        return;
    case Event::Kind::RestoreLogRow:
        if (!rowExists)
            return;
        m_log.setVoid(event.row, false);
        m_journal.restored(event.row);
        m_unsaved = true;
        keepJournalShort();
        changeRow(toolkit, event.row);
        return;
    case Event::Kind::CopyLogRows:
        copyRows(toolkit, event.rows);
        return;
    case Event::Kind::SaveLog:
        save(toolkit, event.text);
        return;
    case Event::Kind::OpenLog:
        open(toolkit, event.text);
        return;
    case Event::Kind::StartVerifiableSession:
        startSession(toolkit);
        return;
    case Event::Kind::EnterSalt:
        enterSalt(toolkit, event.text);
        return;
    case Event::Kind::RevealSession:
        reveal(toolkit);
        return;
    case Event::Kind::AnswerLogNotice:
        answerNotice(toolkit, event);
        return;
    case Event::Kind::Control:
    case Event::Kind::Close:
    case Event::Kind::Other:
    case Event::Kind::ToggleOdds:
    case Event::Kind::ToggleLog:
    case Event::Kind::ToggleOwnDice:
    case Event::Kind::ToggleRoster:
    case Event::Kind::FilterRoster:
    case Event::Kind::SetRosterAttacker:
    case Event::Kind::SetRosterTarget:
    case Event::Kind::SaveRosterAttacker:
    case Event::Kind::SaveRosterTarget:
    case Event::Kind::RenameRosterUnit:
    case Event::Kind::DeleteRosterUnit:
    case Event::Kind::UndoRosterDelete:
    case Event::Kind::ImportRoster:
    case Event::Kind::ExportRoster:
        return;
    }
}

void LogPanel::showRows(UiToolkit& toolkit)
{
    std::vector<LogRowView> rows;
    rows.reserve(m_log.records().size());
    for (const RollRecord& record : m_log.records())
        rows.push_back(rowView(record));
    toolkit.setLogRows(logColumns, rows);
    showSummary(toolkit);
    showDetails(toolkit);
    if (sessionHeader())
        showSession(toolkit);
}

void LogPanel::showSummary(UiToolkit& toolkit)
{
    LogSummaryView summary { summaryLines(m_log.session(), m_log.voidedCount()) };
    for (std::string& line : diceLines(m_log.dice()))
        summary.lines.push_back(std::move(line));
    toolkit.showLogSummary(summary);
}

void LogPanel::showDetails(UiToolkit& toolkit)
{
    // The index may outlive the records it was taken from, so it is checked again. Empty details
    // clear what was shown before.
    if (!m_selected || *m_selected >= m_log.records().size()) {
        toolkit.showLogDetails({});
        return;
    }
    toolkit.showLogDetails(rowDetails(m_log.records()[*m_selected]));
}

void LogPanel::changeRow(UiToolkit& toolkit, std::size_t row)
{
    if (m_visibility == Visibility::Hidden)
        return;
    toolkit.replaceLogRow(row, rowView(m_log.records()[row]));
    showSummary(toolkit);
    // An empty selection compares unequal to every row, so no separate test is needed.
    if (m_selected == row)
        showDetails(toolkit);
}

void LogPanel::copyRows(UiToolkit& toolkit, const std::vector<std::size_t>& rows)
{
    const std::vector<RollRecord>& records = m_log.records();
    // No chosen rows means the whole log.
    if (rows.empty()) {
        toolkit.setClipboardText(copyText(records));
        return;
    }
    // The rows may come in any order and more than once, and the text should follow the log. With
    // 3 records, rows 2, 0, 2 and 7 copy records 0 and 2.
    std::vector<std::size_t> chosen = rows;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::vector<RollRecord> selected;
    for (const std::size_t row : chosen) {
        if (row < records.size())
            selected.push_back(records[row]);
    }
    toolkit.setClipboardText(copyText(selected));
}

void LogPanel::save(UiToolkit& toolkit, const std::string& path)
{
    if (const std::optional<std::string> failure
        = saveLogFile(utf8Path(path), m_log.records(), sessionHeader())) {
        toolkit.messageBox(
            messageTitle, "Can't save the log as \"" + fileName(path) + "\": " + *failure + ".");
        return;
    }
    m_journal.saved();
    m_unsaved = false;
}

void LogPanel::open(UiToolkit& toolkit, const std::string& path)
{
    // Opened rows go first and renumber the Log's own: kept out of a running session, whose rolls
    // the opponent checks by the numbers they were rolled with.
    if (m_session && m_session->state() != verifiable::SessionState::Revealed) {
        toolkit.messageBox(messageTitle,
            "Can't open \"" + fileName(path)
                + "\" during a verifiable session: end and reveal the session first.");
        return;
    }
    OpenedLog opened = openLogFile(utf8Path(path));
    if (!opened.refusal.empty()) {
        toolkit.messageBox(messageTitle, "Can't open \"" + fileName(path) + "\": " + opened.refusal + ".");
        return;
    }
    openRows(toolkit, "\"" + fileName(path) + "\"", std::move(opened));
}

bool LogPanel::openRows(UiToolkit& toolkit, const std::string& name, OpenedLog opened)
{
    // A saved log has one session part, which verify checks every session number against: two
    // sessions' rolls under one would read as rolls of the wrong dice, and the same session's twice
    // as rolls logged twice.
    if (opened.session && sessionHeader()) {
        toolkit.messageBox(messageTitle,
            "Can't open " + name
                + ": it holds a verifiable session, and this Log holds one already. A log keeps one "
                  "session: save this one, then start Keldra again to open it.");
        return false;
    }
    // Else it would save a log that no Keldra opens again.
    if (m_log.records().size() + opened.records.size() > maxLogRolls) {
        toolkit.messageBox(messageTitle,
            "Can't open " + name + ": the Log would hold more rolls than Keldra keeps ("
                + std::to_string(maxLogRolls) + ").");
        return false;
    }
    m_journal.opened(opened.records, opened.session);
    m_log.open(std::move(opened.records));
    if (opened.session)
        m_openedSession = std::move(opened.session);
    m_selected.reset();
    if (m_visibility == Visibility::Shown)
        showRows(toolkit);
    return true;
}

void LogPanel::startSession(UiToolkit& toolkit)
{
    if (!m_session && m_openedSession) {
        // One session per Log, as after a reveal.
        toolkit.messageBox(messageTitle,
            "This Log holds the verifiable session of an opened log: save the log, then start Keldra "
            "again for another session.");
        return;
    }
    if (m_dice.source() == DiceSource::Own) {
        toolkit.messageBox(messageTitle,
            "A verifiable session draws every die itself: untick \"Roll my own dice\" to start one.");
        return;
    }
    if (!m_session) {
        // Journaled before it shows: a session whose commitment the opponent has can always be revealed.
        const verifiable::Seed seed = m_newSeed();
        m_session.emplace(seed);
        m_seedHex = verifiable::hexOf(seed);
        m_journal.sessionStarted(m_seedHex, m_session->commitment());
        showSession(toolkit);
    }
    switch (m_session->state()) {
    case verifiable::SessionState::Started:
        // Asked again until a salt is in, always with the commitment the opponent may have been sent.
        toolkit.askForSalt(saltRequest());
        return;
    case verifiable::SessionState::Running:
        toolkit.messageBox(messageTitle, "A verifiable session is running: end and reveal it first.");
        return;
    case verifiable::SessionState::Revealed:
        // One session per Log: a second one's rolls would share roll numbers with the first's.
        toolkit.messageBox(messageTitle,
            "This Log holds a revealed verifiable session: save the log, then start Keldra again for "
            "another session.");
        return;
    }
}

SaltRequest LogPanel::saltRequest() const
{
    // The dialog refuses what the session would, before it closes.
    return { m_session->commitment(), verifiable::inGroupsOfFour(m_session->commitment()),
        verifiable::saltRefusal };
}

void LogPanel::enterSalt(UiToolkit& toolkit, std::string salt)
{
    // A salt entered twice, or after the reveal, changes nothing.
    if (!m_session || m_session->state() != verifiable::SessionState::Started)
        return;
    if (const std::optional<std::string> refusal = m_session->enterSalt(std::move(salt))) {
        toolkit.messageBox(messageTitle, "Can't take that salt. " + *refusal);
        toolkit.askForSalt(saltRequest());
        return;
    }
    m_journal.saltEntered(*m_session->record().salt);
    showSession(toolkit);
}

void LogPanel::reveal(UiToolkit& toolkit)
{
    if (!m_session || m_session->state() == verifiable::SessionState::Revealed)
        return;
    m_session->reveal();
    m_journal.revealed();
    showSession(toolkit);
}

void LogPanel::showSession(UiToolkit& toolkit)
{
    LogSessionView view;
    // The commitment in groups of four, to be read aloud; the dialog's "Copy" and the saved log
    // have it whole.
    SessionHeader shown = *sessionHeader();
    shown.commitment = verifiable::inGroupsOfFour(shown.commitment);
    view.lines = sessionLines(shown);
    // An opened log's session is over: nothing here can take it on.
    view.canStart = m_session && m_session->state() == verifiable::SessionState::Started;
    view.canReveal = m_session && m_session->state() != verifiable::SessionState::Revealed;
    toolkit.showLogSession(view);
}

void LogPanel::startJournal(UiToolkit& toolkit, const std::filesystem::path& stateFolder)
{
    if (stateFolder.empty())
        return;
    m_stateFolder = stateFolder;
    const std::filesystem::path running = runningJournalPath(stateFolder);
    const std::filesystem::path lastEvening = lastEveningJournalPath(stateFolder);
    removeIfOlderThanAWeek(lastEvening);
    std::error_code error;
    if (std::filesystem::symlink_status(running, error).type() != std::filesystem::file_type::not_found) {
        JournalEvening evening = readJournalFile(running);
        if (evening.refusal.empty() && !evening.endedNormally && !recover(evening))
            evening.refusal = "its verifiable session is not the one of its commitment";
        if (!evening.refusal.empty()) {
            // Never deleted: it is the player's evening, which someone may yet want to read.
            const std::filesystem::path aside = setJournalAside(running);
            reportJournal("the journal " + utf8Text(running) + " can't be read: " + evening.refusal
                + (aside.empty() ? "; it is left where it is" : "; it is set aside as " + utf8Text(aside)));
            if (aside.empty())
                return;
        } else if (evening.endedNormally) {
            std::filesystem::rename(running, lastEvening, error);
            if (evening.unsaved && !evening.records.empty()) {
                showNotice(toolkit,
                    { "Last evening's log, " + rollCount(evening.records.size()) + ", not saved:", "Open",
                        "Save as…", true });
                m_notice = Notice::NotSaved;
                m_lastEvening = std::move(evening);
            }
        } else {
            // Written anew, so that a torn last line is not left in the middle of what follows; one
            // that can't be is left as it is, and this evening goes without.
            if (const auto failure = writeFileAtomically(
                    running, journalText(evening), NewFileAccess::OwnerOnly, MissingFolder::Make)) {
                reportJournal("the journal can't be written: " + failure->message());
                m_stateFolder.clear();
            }
            // An evening cut short before anything happened in it has nothing to offer.
            if (!m_log.records().empty() || m_session) {
                showNotice(toolkit,
                    { "The last evening ended unexpectedly: " + rollCount(m_log.records().size())
                            + (m_log.records().size() == 1 ? " is" : " are") + " back in the Log.",
                        "Keep them", "Start afresh", false });
                m_notice = Notice::Recovered;
            }
        }
    }
    if (!m_stateFolder.empty())
        openJournal();
}

void LogPanel::openJournal()
{
    if (const std::optional<std::string> failure
        = JournalWriter::open(runningJournalPath(m_stateFolder), m_journal))
        reportJournal("the journal of the evening can't be written: " + *failure);
}

JournalEvening LogPanel::evening() const
{
    JournalEvening evening;
    evening.records = m_log.records();
    evening.openedCount = m_log.openedCount();
    evening.openedSession = m_session ? std::nullopt : m_openedSession;
    if (m_session) {
        const verifiable::SessionRecord record = m_session->record();
        evening.session = JournalSession { m_seedHex, record.commitment, record.salt,
            m_session->state() == verifiable::SessionState::Revealed };
    }
    evening.unsaved = m_unsaved;
    return evening;
}

void LogPanel::keepJournalShort()
{
    // Each roll is a line; a few more lines for each of them (a void and a restore) are the most an
    // evening needs, and a thousand lines take no time to read.
    constexpr std::size_t spareLines = 1000;
    // Said once: the evening goes on without its journal, the Log itself whole.
    if (m_journal.failure() && !std::exchange(m_journalFailureSaid, true))
        reportJournal("the journal of the evening can't be written: " + *m_journal.failure());
    if (!m_journal.isOpen() || m_journal.lines() <= 2 * m_log.records().size() + spareLines)
        return;
    // Closed first: on Windows an open file can't be replaced.
    m_journal = JournalWriter();
    if (const auto failure = writeFileAtomically(runningJournalPath(m_stateFolder), journalText(evening()),
            NewFileAccess::OwnerOnly, MissingFolder::Make))
        reportJournal("the journal can't be written: " + failure->message());
    openJournal();
}

void LogPanel::endEvening()
{
    m_journal.endedNormally();
    if (const std::optional<std::string>& failure = m_journal.failure(); failure && !m_journalFailureSaid)
        reportJournal("the journal of the evening could not be written: " + *failure);
}

bool LogPanel::recover(JournalEvening& evening)
{
    std::optional<verifiable::VerifiableSession> session;
    if (evening.session) {
        // A session that can't be revealed as committed is no session to take back.
        const std::optional<verifiable::Seed> seed = verifiable::seedFromHex(evening.session->seed);
        if (!seed || verifiable::commitmentOf(*seed) != evening.session->commitment)
            return false;
        session.emplace(*seed);
        if (evening.session->salt && session->enterSalt(*evening.session->salt))
            return false;
        std::uint64_t rolls = 0;
        for (const RollRecord& record : std::span(evening.records).subspan(evening.openedCount))
            rolls = record.sessionRoll.value_or(rolls);
        if (rolls > 0 && session->state() != verifiable::SessionState::Running)
            return false;
        // The rolls it gave out, so that the next one takes the next number and its dice.
        for (std::uint64_t roll = 0; roll < rolls; ++roll)
            session->beginRoll();
        if (evening.session->revealed)
            session->reveal();
    }
    m_log.recover(evening.records, evening.openedCount);
    m_session = std::move(session);
    m_seedHex = evening.session ? evening.session->seed : std::string();
    m_openedSession = evening.openedSession;
    m_unsaved = evening.unsaved;
    return true;
}

void LogPanel::showNotice(UiToolkit& toolkit, LogNoticeView notice)
{
    toolkit.showLogNotice(notice);
    if (notice.text.empty())
        m_notice = Notice::None;
}

void LogPanel::answerNotice(UiToolkit& toolkit, const Event& event)
{
    const bool first = event.row == 0;
    switch (m_notice) {
    case Notice::None:
        return;
    case Notice::Recovered:
        if (!first) {
            // Afresh, but not lost: the evening is kept as last evening's, as after a normal close.
            const bool journaled = m_journal.isOpen();
            m_journal = JournalWriter();
            std::error_code error;
            if (journaled)
                std::filesystem::rename(
                    runningJournalPath(m_stateFolder), lastEveningJournalPath(m_stateFolder), error);
            m_log = RollLog();
            m_session.reset();
            m_seedHex.clear();
            m_unsaved = false;
            m_openedSession.reset();
            m_selected.reset();
            if (journaled)
                openJournal();
            toolkit.showLogSession({});
            if (m_visibility == Visibility::Shown)
                showRows(toolkit);
        }
        showNotice(toolkit, {});
        return;
    case Notice::NotSaved: {
        std::optional<SessionHeader> header = m_lastEvening.openedSession;
        if (const std::optional<JournalSession>& session = m_lastEvening.session)
            header = SessionHeader { session->commitment, session->salt,
                session->revealed ? std::optional(session->seed) : std::nullopt };
        if (first) {
            if (m_session && m_session->state() != verifiable::SessionState::Revealed) {
                toolkit.messageBox(messageTitle,
                    "Can't open last evening's log during a verifiable session: end and reveal the session "
                    "first.");
                return;
            }
            if (!openRows(toolkit, "last evening's log", { m_lastEvening.records, {}, header }))
                return;
        } else if (const std::optional<std::string> failure
            = saveLogFile(utf8Path(event.text), m_lastEvening.records, header)) {
            toolkit.messageBox(messageTitle,
                "Can't save last evening's log as \"" + fileName(event.text) + "\": " + *failure + ".");
            return;
        }
        m_lastEvening = {};
        showNotice(toolkit, {});
        return;
    }
    }
}

} // namespace keldra
