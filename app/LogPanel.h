// SPDX-License-Identifier: MIT
#pragma once

#include "app/OwnDice.h"
#include "odds/RolledAttack.h"
#include "rolllog/Journal.h"
#include "rolllog/LogFile.h"
#include "rolllog/RollLog.h"
#include "toolkit/UiToolkit.h"
#include "verifiable/VerifiableSession.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace keldra {

// The Log's side of the event loop: the session's rolls as the rules made them, whether the Log is
// open and beside which window, and the row selected in it. It records each roll a handler returns
// and never touches the windows' controls, so the windows behave the same whether it is open or not.
// It also holds the verifiable session, if one was started, whose stream every roll draws from while
// it runs, or else that of a log opened, which its saves keep.
class LogPanel {
public:
    // `newSeed` makes the secret of a verifiable session: the system's random source, or a known seed
    // in tests.
    explicit LogPanel(std::function<verifiable::Seed()> newSeed = verifiable::freshSeed);

    // Before a control's handler runs: where a roll button's dice and draws come from, the running
    // session's next roll, or none for the toolkit's own.
    RandomSource* drawsFor(ControlId);
    // After a control's handler ran: follows a window switch and records a roll made at `pressed`
    // with the roster's units it was made with and dice from `source`.
    void follow(UiToolkit&, ControlId, const std::optional<RolledAttack>&, ClockTime pressed, RollUnits = {},
        DiceSource source = DiceSource::Keldra);
    // Ctrl+L, the context menu or the Log's close box: opens it beside the visible window, or closes it.
    void toggle(UiToolkit&);
    // What the player did in the Log: select, void or restore a row, copy, save or open.
    void handle(UiToolkit&, const Event&);

    const RollLog& log() const { return m_log; }
    // The dice of this run's rolls, switched from the windows' context menu or the Log.
    DiceSource diceSource() const { return m_dice.source(); }
    // Refused while a verifiable session is started or running, whose stream gives every die.
    void toggleDiceSource(UiToolkit&);
    // Whether a verifiable session is started or running: then its stream gives every die.
    bool sessionTakesTheDice() const;
    // The session's part of a saved log: the one started here, else the one of an opened log, if any.
    std::optional<SessionHeader> sessionHeader() const;

    // At start: keeps the evening's journal in `stateFolder` from now on, after taking back the
    // evening of a journal that did not end with a normal close and saying so in the Log, or keeping
    // a normally ended one as last evening's, which the Log offers when it had rows not saved. A
    // journal that can't be read is set aside with one line on standard error. Empty: no journal.
    void startJournal(UiToolkit&, const std::filesystem::path& stateFolder);
    // A normal close: the journal says the evening ended so.
    void endEvening();

private:
    void showRows(UiToolkit&);
    void showSummary(UiToolkit&);
    void showDetails(UiToolkit&);
    void changeRow(UiToolkit&, std::size_t row);
    void copyRows(UiToolkit&, const std::vector<std::size_t>& rows);
    void save(UiToolkit&, const std::string& path);
    void open(UiToolkit&, const std::string& path);
    // Puts opened rows before the Log's own, unless they can't go there (`name` says which in the
    // message); false then.
    bool openRows(UiToolkit&, const std::string& name, OpenedLog);
    void startSession(UiToolkit&);
    SaltRequest saltRequest() const;
    void enterSalt(UiToolkit&, std::string salt);
    void reveal(UiToolkit&);
    void showSession(UiToolkit&);
    bool recover(JournalEvening&);
    void answerNotice(UiToolkit&, const Event&);
    void showNotice(UiToolkit&, LogNoticeView);
    void openJournal();
    // The evening as its journal would read back now.
    JournalEvening evening() const;
    // Writes the journal anew when voids, restores and switches of the dice have made it long:
    // it never holds much more than the evening does.
    void keepJournalShort();

    std::function<verifiable::Seed()> m_newSeed;
    std::optional<verifiable::VerifiableSession> m_session;
    // The session of an opened log, which its rows' session numbers belong to; only while none was
    // started here, since a Log holds one session.
    std::optional<SessionHeader> m_openedSession;
    // The session's number of the roll whose handler runs, from drawsFor() to follow().
    std::optional<std::uint64_t> m_sessionRoll;
    RollLog m_log;
    DiceChoice m_dice;
    Visibility m_visibility = Visibility::Hidden;
    WindowId m_visibleWindow = WindowId::Surface;
    std::optional<std::size_t> m_selected;
    std::filesystem::path m_stateFolder;
    JournalWriter m_journal;
    // The session's seed as the journal keeps it until the reveal, to write the journal anew.
    std::string m_seedHex;
    // Whether the Log changed since its last save.
    bool m_unsaved = false;
    bool m_journalFailureSaid = false;
    // What the Log's line about the last evening offers, if it shows one.
    enum class Notice { None, Recovered, NotSaved };
    Notice m_notice = Notice::None;
    // Last evening's rows not saved, while the line offers them.
    JournalEvening m_lastEvening;
};

} // namespace keldra
