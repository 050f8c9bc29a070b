// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/ClockTime.h"
#include "toolkit/DiceEntry.h"
#include "toolkit/Ids.h"
#include "toolkit/LogView.h"
#include "toolkit/OddsFigures.h"
#include "toolkit/RandomSource.h"
#include "toolkit/RosterView.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

struct PcmSound;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

enum class Visibility { Hidden, Shown };
enum class Enablement { Disabled, Enabled };
enum class CheckState { Unchecked, Checked };
// A picture drawn at its control's size, or the same picture drawn at twice that size for screens
// of about twice the density, where it is shown in the single one's place.
enum class PictureScale { Single, Double };

enum class ControlKind { Label, ComboBox, CheckBox, OptionButton, PushButton, ResultField, Picture };

// A face name and a size in points. An empty face asks for the toolkit's default control font.
struct FontSpec {
    std::string_view face;
    int points = 0;
    bool operator==(const FontSpec&) const = default;
};

// Everything a control is created with. For a combo box the height is that with its list open.
struct ControlSpec {
    ControlId id {};
    ControlKind kind = ControlKind::Label;
    Rect rect;
    std::string_view caption;
    std::span<const std::string_view> items;
    FontSpec font;
    std::string_view tooltip;
};

// What went wrong when the platform could not do what was asked, in words for a message (the
// platform's own, where it gives any); empty when it could. There is no conversion to bool on
// purpose: a caller says which of the two it asks about.
struct Failure {
    std::string reason;
    bool happened() const { return !reason.empty(); }
    bool operator==(const Failure&) const = default;
};

struct Event {
    // ToggleOdds: the user asked to show or hide the odds panel (Ctrl+D, the windows' context menu,
    // or the panel's close box); `window` is where they asked. ToggleLog: the same for the Log
    // (Ctrl+L, the context menu, or the Log's close box or its own Ctrl+L).
    // The Log's own: SelectLogRow (`row` selected), VoidLogRow (`row` with the reason in `text`),
    // RestoreLogRow (`row`), CopyLogRows (`rows`, all of them when empty), SaveLog and OpenLog (the
    // file the player chose in `text`). StartVerifiableSession: "Start a verifiable session…";
    // EnterSalt: the opponent's salt entered in the dialog that asks for it, in `text`;
    // RevealSession: "End and reveal". AnswerLogNotice: one of the buttons of the Log's line about
    // the last evening, `row` 0 for the first and 1 for the second, with the file chosen in `text`
    // when it saves.
    // ToggleOwnDice: the player switched between Keldra's dice and their own ("Roll my own dice" in
    // the windows' context menu or in the Log); `window` is where they asked.
    // ToggleRoster: the same for the Roster (Ctrl+R, the context menu, its close box). The Roster's
    // own, whose `row` is a row of the list as it was shown last: FilterRoster (the filter's text in
    // `text`), SetRosterAttacker and SetRosterTarget (`row`), SaveRosterAttacker and
    // SaveRosterTarget (the unit's name in `text`, a new one or one listed), RenameRosterUnit (`row`,
    // the new name in `text`), DeleteRosterUnit (`row`), UndoRosterDelete, ImportRoster and
    // ExportRoster (the file the player chose in `text`).
    enum class Kind {
        Control,
        Close,
        Other,
        ToggleOdds,
        ToggleLog,
        SelectLogRow,
        VoidLogRow,
        RestoreLogRow,
        CopyLogRows,
        SaveLog,
        OpenLog,
        StartVerifiableSession,
        EnterSalt,
        RevealSession,
        AnswerLogNotice,
        ToggleOwnDice,
        ToggleRoster,
        FilterRoster,
        SetRosterAttacker,
        SetRosterTarget,
        SaveRosterAttacker,
        SaveRosterTarget,
        RenameRosterUnit,
        DeleteRosterUnit,
        UndoRosterDelete,
        ImportRoster,
        ExportRoster
    };
    Kind kind = Kind::Other;
    ControlId control {};
    WindowId window {};
    std::size_t row = 0;
    std::vector<std::size_t> rows {};
    std::string text {};
    bool operator==(const Event&) const = default;
};

// What the program needs of its window, sound and timing platform. Nothing else in the program
// talks to the platform, so the rules and window logic run against a fake.
class UiToolkit : public RandomSource {
public:
    // Program and screen.
    virtual std::filesystem::path programFolder() const = 0;
    // The program's folder of this user's own data (on Linux $XDG_DATA_HOME/keldra), where players
    // put their own pictures and sounds; empty when the user has none.
    virtual std::filesystem::path userDataFolder() const = 0;
    // The program's folder of this user's state, where the journal of the evening is kept; none on
    // a platform that keeps no journal.
    virtual std::filesystem::path stateFolder() const { return {}; }
    virtual Size primaryScreenSize() const = 0;
    virtual std::uint32_t tickCountMs() const = 0;
    // The time of day as the player's clock shows it, for the log. A platform without a clock may
    // leave it at 1970.
    virtual ClockTime clockTime() const { return {}; }
    virtual void seedRandom(std::uint32_t seed) = 0;

    // Windows and events. `framePosition` is the outer top-left corner of the window.
    virtual bool openWindow(
        WindowId, Point framePosition, Size clientSize, std::string_view title, Visibility)
        = 0;
    // Showing a window makes it the active one, with the focus on the window itself.
    virtual void setWindowVisibility(WindowId, Visibility) = 0;
    // Has the shown windows painted now rather than when the program next waits for an event, so
    // that one is seen complete while the program goes on starting. Input given meanwhile waits,
    // as during a pause.
    virtual void paintShownWindows() = 0;
    // Blocks until the user does something.
    virtual Event waitForEvent() = 0;
    virtual void messageBox(std::string_view title, std::string_view text) = 0;

    // Controls. Option buttons created one right after another in the same window form one group.
    virtual void createControl(WindowId, const ControlSpec&) = 0;
    virtual void setEnabled(ControlId, Enablement) = 0;
    virtual void setText(ControlId, std::string_view) = 0;
    virtual int comboSelection(ControlId) const = 0;
    virtual void setComboSelection(ControlId, int index) = 0;
    virtual void clearComboItems(ControlId) = 0;
    virtual void insertComboItem(ControlId, int index, std::string_view text) = 0;
    virtual CheckState checkState(ControlId) const = 0;
    virtual void setCheckState(ControlId, CheckState) = 0;
    // Showing an ImageId that holds no picture leaves the current picture.
    virtual void showPicture(ControlId, ImageId) = 0;

    // Accessibility: what a screen reader says of a control. A platform without assistive
    // technology may ignore all three, so they do nothing unless a toolkit overrides them.
    // The name of an input is the caption of its label, that of a result field the caption beside
    // or above it. A label needs none: it is named by the text it shows.
    virtual void setAccessibleName(ControlId, std::string_view) { }
    // Said after the name: where the control sits, which tells apart controls of equal caption.
    virtual void setAccessibleDescription(ControlId, std::string_view) { }
    // Words for what a loaded picture shows. Showing the picture gives them to the picture control
    // as its accessible name and description; showing an ImageId that holds no picture keeps the
    // words of the picture still shown.
    virtual void describePicture(ImageId, std::string_view) { }

    // The odds panel: a small tool window beside the windows that never takes the keyboard focus
    // and whose closing ends nothing. Shown, it stands beside `beside` (right of it where the screen
    // has room, else left of it, else below); the windows stay where they are. A platform without
    // one may ignore both.
    virtual void setOddsPanelVisibility(Visibility, WindowId /*beside*/) { }
    virtual void showOddsFigures(const OddsFigures&) { }

    // The Log: a tool window titled "Log" with a table of the session's rolls, the selected row's
    // details below it, and the summary at the bottom. Shown, it stands beside `beside` on a side
    // the odds panel doesn't take; it never takes the keyboard focus unless the player clicks into
    // it or activates it, and its closing ends nothing. A platform without one may ignore all.
    virtual void setLogVisibility(Visibility, WindowId /*beside*/) { }
    // The table's column captions, then its rows: all at once, one added at the bottom (which the
    // table follows unless the player has scrolled up), or one changed in place.
    virtual void setLogRows(std::span<const std::string_view> /*columns*/, std::span<const LogRowView>) { }
    virtual void appendLogRow(const LogRowView&) { }
    virtual void replaceLogRow(std::size_t /*row*/, const LogRowView&) { }
    virtual void showLogSummary(const LogSummaryView&) { }
    // The selected row's inputs and explanation, a line each; none when no row is selected.
    virtual void showLogDetails(std::span<const std::string>) { }
    virtual void setClipboardText(std::string_view) { }
    // The Log's header of a verifiable session, a line each (none without one), and which of
    // "Start a verifiable session…" and "End and reveal" can be chosen.
    virtual void showLogSession(const LogSessionView&) { }
    // The Log's line about the last evening; it shows when the Log does, and never opens it.
    virtual void showLogNotice(const LogNoticeView&) { }
    // A small dialog beside the Log that shows the commitment, selectable and copyable, and asks for
    // the opponent's salt: taken, it comes back as an EnterSalt event; cancelled, nothing comes.
    virtual void askForSalt(const SaltRequest&) { }

    // The player's own dice. Asks for the faces of one roll in a small dialog beside `beside`,
    // blocking as a message box does: input given meanwhile goes to the dialog, and the windows'
    // input after it waits as during a pause. None when the player cancels; a platform without a
    // dialog cancels every time.
    virtual std::optional<EnteredDice> askForDice(WindowId /*beside*/, const DiceRequest&)
    {
        return std::nullopt;
    }
    // Which source is in force, where the player looks: the windows' "Roll my own dice" entry, the
    // Log's header and the odds panel. The roll buttons keep their captions.
    virtual void showDiceSource(DiceSource) { }
    // The Roster: a tool window titled "Roster" that lists the player's units with a filter box and
    // the buttons that set, save, rename, delete, import and export them. Shown, it stands beside
    // `beside` on a side the odds panel and the Log don't take; like the Log it takes the keyboard
    // focus only when the player clicks into it or activates it, and its closing ends nothing. A
    // platform without one may ignore both.
    virtual void setRosterVisibility(Visibility, WindowId /*beside*/) { }
    virtual void showRoster(const RosterView&) { }

    // Assets. A failed load is simply never made: the entry stays empty.
    // Reads a BMP file as the picture of an ImageId, at the given scale. A file that can't be
    // opened, is not a regular file, is not a BMP, or is larger than 1024 x 1024 pixels leaves the
    // entry as it was, and the failure says which ("not a regular file", "not a BMP picture of a
    // kind Keldra reads: it does not begin with "BM"").
    virtual Failure loadPicture(ImageId, const std::filesystem::path& bmpFile, PictureScale) = 0;
    // Whether Double pictures are shown: loading them is wasted on a screen of ordinary density.
    virtual bool showsDoublePictures() const = 0;
    // On failure, the audio library's own reason.
    virtual Failure openAudio() = 0;
    virtual void loadSound(SoundId, const PcmSound&) = 0;
    // Starts the sound from its beginning, cutting off and restarting it if it is still sounding.
    // An empty SoundId plays nothing.
    virtual void playSound(SoundId) = 0;

    // Blocks for `ms` milliseconds; what was set before stays visible and input waits.
    virtual void pause(int ms) = 0;

    // Stops and releases every sound and the audio output, and closes the windows.
    virtual void shutdown() = 0;
};

} // namespace keldra
