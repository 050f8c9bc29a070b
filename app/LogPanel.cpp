// SPDX-License-Identifier: MIT
#include "app/LogPanel.h"

#include "app/DispatchTable.h"
#include "app/WindowSwitching.h"
#include "rolllog/LogFile.h"
#include "rolllog/LogText.h"
#include "toolkit/Utf8Path.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace keldra {

namespace {

constexpr std::string_view messageTitle = "Log";

LogRowView rowView(const RollRecord& record)
{
    const LogRowText cells = rowText(record);
    return { std::vector<std::string>(cells.begin(), cells.end()), rowSentence(record), record.voided };
}

// The toolkit gives file names in UTF-8, which Windows would read in its code page.
std::string fileName(const std::string& path) { return utf8Text(utf8Path(path).filename()); }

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
        changeRow(toolkit, event.row);
        return;
    case Event::Kind::RestoreLogRow:
        if (!rowExists)
            return;
        m_log.setVoid(event.row, false);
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
    if (m_selected == row)
        showDetails(toolkit);
}

void LogPanel::copyRows(UiToolkit& toolkit, const std::vector<std::size_t>& rows)
{
    const std::vector<RollRecord>& records = m_log.records();
    if (rows.empty()) {
        toolkit.setClipboardText(copyText(records));
        return;
    }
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
        = saveLogFile(utf8Path(path), m_log.records(), sessionHeader()))
        toolkit.messageBox(
            messageTitle, "Can't save the log as \"" + fileName(path) + "\": " + *failure + ".");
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
    // A saved log has one session part, which verify checks every session number against: two
    // sessions' rolls under one would read as rolls of the wrong dice, and the same session's twice
    // as rolls logged twice.
    if (opened.session && sessionHeader()) {
        toolkit.messageBox(messageTitle,
            "Can't open \"" + fileName(path)
                + "\": it holds a verifiable session, and this Log holds one already. A log keeps one "
                  "session: save this one, then start Keldra again to open it.");
        return;
    }
    // Else it would save a log that no Keldra opens again.
    if (m_log.records().size() + opened.records.size() > maxLogRolls) {
        toolkit.messageBox(messageTitle,
            "Can't open \"" + fileName(path) + "\": the Log would hold more rolls than Keldra keeps ("
                + std::to_string(maxLogRolls) + ").");
        return;
    }
    m_log.open(std::move(opened.records));
    if (opened.session)
        m_openedSession = std::move(opened.session);
    m_selected.reset();
    if (m_visibility == Visibility::Shown)
        showRows(toolkit);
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
        m_session.emplace(m_newSeed());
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
    showSession(toolkit);
}

void LogPanel::reveal(UiToolkit& toolkit)
{
    if (!m_session || m_session->state() == verifiable::SessionState::Revealed)
        return;
    m_session->reveal();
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

} // namespace keldra
