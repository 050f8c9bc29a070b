// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace keldra {

// A UiToolkit for tests. It keeps every control's state, records every call in order, hands out a
// scripted list of events and random draws, and keeps a virtual clock that only pauses advance.
class FakeToolkit final : public UiToolkit {
public:
    struct ControlState {
        WindowId window {};
        ControlKind kind = ControlKind::Label;
        Rect rect;
        std::string caption;
        std::vector<std::string> items;
        FontSpec font;
        std::string fontFace;
        std::string tooltip;
        Enablement enablement = Enablement::Enabled;
        std::string text;
        int selection = -1;
        CheckState check = CheckState::Unchecked;
        std::optional<ImageId> picture;
        int optionGroup = -1;
        // Set by setAccessibleName and setAccessibleDescription, and for a picture control by
        // showing a described picture.
        std::string accessibleName;
        std::string accessibleDescription;
    };

    struct WindowState {
        Point framePosition;
        Size clientSize;
        std::string title;
        Visibility visibility = Visibility::Hidden;
    };

    // One showOddsFigures, and where it fell among the windows' calls: after the first
    // `callsBefore` entries of the call log.
    struct OddsFiguresShown {
        OddsFigures figures;
        std::size_t callsBefore = 0;
    };

    struct SoundPlay {
        SoundId sound {};
        std::int64_t atMs = 0;
        bool operator==(const SoundPlay&) const = default;
    };

    // --- Scripting ---
    void setProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    void setUserDataFolder(std::filesystem::path folder) { m_userDataFolder = std::move(folder); }
    // None unless a test gives one: then the program keeps its journal there.
    void setStateFolder(std::filesystem::path folder) { m_stateFolder = std::move(folder); }
    // As a screen of about twice the ordinary density: Double pictures are shown.
    void setShowsDoublePictures(bool shows) { m_showsDoublePictures = shows; }
    void setScreenSize(Size size) { m_screenSize = size; }
    // The player's clock when the virtual clock reads 0; it runs on with the virtual clock.
    void setClockTime(ClockTime time) { m_clockStart = time; }
    // As on a machine without a sound card: openAudio() fails, giving this reason.
    void failOpeningAudio(std::string reason) { m_audioFailure = std::move(reason); }
    void failOpeningWindow(WindowId window) { m_failingWindow = window; }
    // Events handed out by waitForEvent, in order. When none are left it hands out a close of
    // window 1, so a loop under test always ends.
    void queueEvent(Event event) { m_events.push_back(event); }
    void queueControlEvent(ControlId id);
    void queueClose(WindowId window);
    // Values returned by uniform(), in order. A draw outside 0..n, or one with nothing scripted,
    // is a test failure (std::logic_error).
    void queueDraws(std::initializer_list<int> draws);
    // Dice values 1..6 (and missPick 1..4 etc.) as the draws that produce them: value minus 1.
    void queueDice(std::initializer_list<int> faces);
    // Marks every ImageId and SoundId as loaded, as if the Files folder were complete.
    void loadEveryAsset();
    // Marks one picture as loaded, without a file.
    void markPictureLoaded(ImageId id) { m_pictures.insert(id); }

    // What the user does: change the control's state as the platform would, then queue its event.
    void userSelect(ControlId, int index);
    void userToggle(ControlId); // check box
    void userChooseOption(ControlId); // option button: selects it and clears its group
    void userPress(ControlId); // push button
    // Ctrl+D or the context menu in a window, or the odds panel's close box.
    void userToggleOdds(WindowId);
    // Ctrl+L or the context menu in a window, or the Log's close box.
    void userToggleLog(WindowId);
    // What the player does in the Log: each queues its event.
    void userSelectLogRow(std::size_t row);
    void userVoidLogRow(std::size_t row, std::string reason);
    void userRestoreLogRow(std::size_t row);
    // Ctrl+C with these rows selected, or none.
    void userCopyLogRows(std::vector<std::size_t> rows);
    // "Roll my own dice" in a window's context menu or in the Log.
    void userToggleOwnDice(WindowId);
    // How the player answers the coming askForDice calls, in order: the faces typed, or none for
    // Escape or Cancel. An ask with no answer scripted is a test failure (std::logic_error).
    void answerDice(std::optional<std::vector<int>> faces) { m_diceAnswers.push_back(std::move(faces)); }
    // "Save log…" or "Open log…", and the file chosen in the dialog.
    void userSaveLog(std::string path);
    void userOpenLog(std::string path);
    // "Start a verifiable session…", the salt entered in its dialog, and "End and reveal".
    void userStartVerifiableSession();
    void userEnterSalt(std::string salt);
    void userRevealSession();
    // A button of the Log's line about the last evening (0 the first, 1 the second), with the file
    // chosen when it saves.
    void userAnswerLogNotice(std::size_t button, std::string path = {});
    // Ctrl+R or the context menu in a window, or the Roster's close box.
    void userToggleRoster(WindowId);
    // What the player does in the Roster (filter, set, save, rename, delete, undo, import, export):
    // queues its event, `row` being a row of the list last shown.
    void userRoster(Event::Kind, std::size_t row = 0, std::string text = {});

    // --- Inspection ---
    std::int64_t nowMs() const { return m_nowMs; }
    int drawsMade() const { return m_drawsMade; }
    std::size_t drawsLeft() const { return m_draws.size(); }
    // The n of each uniform(n) call, in order.
    const std::vector<int>& drawBounds() const { return m_drawBounds; }
    const std::vector<std::string>& callLog() const { return m_callLog; }
    void clearCallLog() { m_callLog.clear(); }
    // Sounds that were actually heard (loaded), with the virtual time they started.
    const std::vector<SoundPlay>& soundsPlayed() const { return m_soundsPlayed; }
    const std::vector<int>& pauses() const { return m_pauses; }

    bool hasControl(ControlId id) const { return m_controls.contains(id); }
    const ControlState& control(ControlId) const;
    const std::vector<ControlId>& creationOrder() const { return m_creationOrder; }
    std::string text(ControlId id) const { return control(id).text; }
    bool isEnabled(ControlId id) const { return control(id).enablement == Enablement::Enabled; }
    std::optional<ImageId> picture(ControlId id) const { return control(id).picture; }
    const std::vector<std::string>& comboItems(ControlId id) const { return control(id).items; }
    bool isChecked(ControlId id) const { return control(id).check == CheckState::Checked; }
    std::string accessibleName(ControlId id) const { return control(id).accessibleName; }
    std::string accessibleDescription(ControlId id) const { return control(id).accessibleDescription; }
    // The words given to a picture, empty when none were.
    std::string pictureDescription(ImageId) const;

    bool hasWindow(WindowId id) const { return m_windows.contains(id); }
    const WindowState& window(WindowId) const;
    bool isPictureLoaded(ImageId id) const { return m_pictures.contains(id); }
    // The file each picture was last loaded from at that scale; empty when none was.
    std::filesystem::path pictureFile(ImageId, PictureScale) const;
    bool isSoundLoaded(SoundId id) const { return m_sounds.contains(id); }
    const std::set<ImageId>& loadedPictures() const { return m_pictures; }
    const std::set<SoundId>& loadedSounds() const { return m_sounds; }
    bool isShutDown() const { return m_shutDown; }
    std::optional<std::uint32_t> seed() const { return m_seed; }
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return m_messageBoxes; }

    // The odds panel. Its calls are kept apart from the call log, which stays that of the windows.
    bool isOddsPanelShown() const { return m_oddsPanelShown; }
    std::optional<WindowId> oddsPanelBeside() const { return m_oddsPanelBeside; }
    // Every setOddsPanelVisibility, as "show 1" or "hide", and every showOddsFigures, as "figures".
    const std::vector<std::string>& oddsPanelLog() const { return m_oddsPanelLog; }
    // The figures given last, empty before any.
    const OddsFigures& oddsFigures() const { return m_oddsFigures; }
    const std::vector<OddsFiguresShown>& oddsFiguresShown() const { return m_oddsFiguresShown; }

    // The Log, whose calls are kept apart from the call log too.
    bool isLogShown() const { return m_logShown; }
    std::optional<WindowId> logBeside() const { return m_logBeside; }
    // Every call: "show 1", "hide", "rows 3" (all at once), "append", "replace 2", "summary",
    // "details 5" (the lines given), "clipboard".
    const std::vector<std::string>& logWindowLog() const { return m_logWindowLog; }
    const std::vector<std::string>& logColumns() const { return m_logColumns; }
    const std::vector<LogRowView>& logRows() const { return m_logRows; }
    const LogSummaryView& logSummary() const { return m_logSummary; }
    const std::vector<std::string>& logDetails() const { return m_logDetails; }
    const LogSessionView& logSession() const { return m_logSession; }
    const LogNoticeView& logNotice() const { return m_logNotice; }
    // The commitment each salt dialog showed, in order.
    const std::vector<std::string>& saltDialogs() const { return m_saltDialogs; }
    // What the last salt dialog was asked to show and check.
    const SaltRequest& saltRequest() const { return m_saltRequest; }
    const std::string& clipboardText() const { return m_clipboardText; }

    // The player's own dice, kept apart from the call log too. Each askForDice, and where it fell
    // among the windows' calls: after the first `callsBefore` entries of the call log.
    struct DiceAsked {
        WindowId beside {};
        DiceRequest request;
        std::size_t callsBefore = 0;
        std::size_t drawsBefore = 0;
    };
    const std::vector<DiceAsked>& diceAsked() const { return m_diceAsked; }
    std::size_t diceAnswersLeft() const { return m_diceAnswers.size(); }
    // Every showDiceSource, in order.
    const std::vector<DiceSource>& diceSourcesShown() const { return m_diceSourcesShown; }
    // The Roster, whose calls are kept apart from the call log too.
    bool isRosterShown() const { return m_rosterShown; }
    std::optional<WindowId> rosterBeside() const { return m_rosterBeside; }
    // Every call: "show 1", "hide", "units 3" (the rows shown).
    const std::vector<std::string>& rosterWindowLog() const { return m_rosterWindowLog; }
    // What it was given last.
    const RosterView& rosterView() const { return m_rosterView; }

    // --- UiToolkit ---
    int uniform(int n) override;
    std::filesystem::path programFolder() const override { return m_programFolder; }
    std::filesystem::path userDataFolder() const override { return m_userDataFolder; }
    std::filesystem::path stateFolder() const override { return m_stateFolder; }
    Size primaryScreenSize() const override { return m_screenSize; }
    std::uint32_t tickCountMs() const override { return static_cast<std::uint32_t>(m_nowMs) + 12345u; }
    ClockTime clockTime() const override
    {
        return { m_clockStart.unixSeconds + m_nowMs / 1000, m_clockStart.utcOffsetSeconds };
    }
    void seedRandom(std::uint32_t seed) override;
    bool openWindow(
        WindowId, Point framePosition, Size clientSize, std::string_view title, Visibility) override;
    void setWindowVisibility(WindowId, Visibility) override;
    void paintShownWindows() override;
    Event waitForEvent() override;
    void messageBox(std::string_view title, std::string_view text) override;
    void createControl(WindowId, const ControlSpec&) override;
    void setEnabled(ControlId, Enablement) override;
    void setText(ControlId, std::string_view) override;
    int comboSelection(ControlId) const override;
    void setComboSelection(ControlId, int index) override;
    void clearComboItems(ControlId) override;
    void insertComboItem(ControlId, int index, std::string_view text) override;
    CheckState checkState(ControlId) const override;
    void setCheckState(ControlId, CheckState) override;
    void showPicture(ControlId, ImageId) override;
    void setAccessibleName(ControlId, std::string_view) override;
    void setAccessibleDescription(ControlId, std::string_view) override;
    void describePicture(ImageId, std::string_view) override;
    // Takes any regular file of at most 1 MiB that starts like a BMP file ("BM" and the file's
    // size), in place of decoding it.
    Failure loadPicture(ImageId, const std::filesystem::path& bmpFile, PictureScale) override;
    bool showsDoublePictures() const override { return m_showsDoublePictures; }
    Failure openAudio() override;
    void loadSound(SoundId, const PcmSound&) override;
    void playSound(SoundId) override;
    void setOddsPanelVisibility(Visibility, WindowId beside) override;
    void showOddsFigures(const OddsFigures&) override;
    void setLogVisibility(Visibility, WindowId beside) override;
    void setLogRows(std::span<const std::string_view> columns, std::span<const LogRowView>) override;
    void appendLogRow(const LogRowView&) override;
    void replaceLogRow(std::size_t row, const LogRowView&) override;
    void showLogSummary(const LogSummaryView&) override;
    void showLogDetails(std::span<const std::string>) override;
    void setRosterVisibility(Visibility, WindowId beside) override;
    void showRoster(const RosterView&) override;
    void setClipboardText(std::string_view) override;
    std::optional<EnteredDice> askForDice(WindowId beside, const DiceRequest&) override;
    void showDiceSource(DiceSource) override;
    void showLogSession(const LogSessionView&) override;
    void showLogNotice(const LogNoticeView&) override;
    void askForSalt(const SaltRequest&) override;
    void pause(int ms) override;
    void shutdown() override;

private:
    ControlState& mutableControl(ControlId);
    void log(std::string entry) { m_callLog.push_back(std::move(entry)); }

    std::filesystem::path m_programFolder { "/nonexistent-program-folder" };
    std::filesystem::path m_userDataFolder;
    std::filesystem::path m_stateFolder;
    bool m_showsDoublePictures = false;
    Size m_screenSize { 1280, 1024 };
    std::string m_audioFailure;
    std::optional<WindowId> m_failingWindow;
    std::deque<Event> m_events;
    std::deque<int> m_draws;
    std::vector<int> m_drawBounds;
    int m_drawsMade = 0;
    std::int64_t m_nowMs = 0;
    std::vector<std::string> m_callLog;
    std::vector<SoundPlay> m_soundsPlayed;
    std::vector<int> m_pauses;
    std::map<ControlId, ControlState> m_controls;
    std::vector<ControlId> m_creationOrder;
    std::map<WindowId, WindowState> m_windows;
    std::set<ImageId> m_pictures;
    std::map<std::pair<ImageId, PictureScale>, std::filesystem::path> m_pictureFiles;
    std::map<ImageId, std::string> m_pictureDescriptions;
    std::set<SoundId> m_sounds;
    bool m_audioOpen = false;
    bool m_shutDown = false;
    std::optional<std::uint32_t> m_seed;
    std::vector<std::pair<std::string, std::string>> m_messageBoxes;
    int m_nextOptionGroup = 0;
    std::optional<ControlId> m_lastCreated;
    bool m_oddsPanelShown = false;
    std::optional<WindowId> m_oddsPanelBeside;
    std::vector<std::string> m_oddsPanelLog;
    OddsFigures m_oddsFigures;
    std::vector<OddsFiguresShown> m_oddsFiguresShown;
    ClockTime m_clockStart;
    bool m_logShown = false;
    std::optional<WindowId> m_logBeside;
    std::vector<std::string> m_logWindowLog;
    std::vector<std::string> m_logColumns;
    std::vector<LogRowView> m_logRows;
    LogSummaryView m_logSummary;
    bool m_rosterShown = false;
    std::optional<WindowId> m_rosterBeside;
    std::vector<std::string> m_rosterWindowLog;
    RosterView m_rosterView;
    std::vector<std::string> m_logDetails;
    LogSessionView m_logSession;
    LogNoticeView m_logNotice;
    std::vector<std::string> m_saltDialogs;
    SaltRequest m_saltRequest;
    std::string m_clipboardText;
    std::deque<std::optional<std::vector<int>>> m_diceAnswers;
    std::vector<DiceAsked> m_diceAsked;
    std::vector<DiceSource> m_diceSourcesShown;
};

} // namespace keldra
