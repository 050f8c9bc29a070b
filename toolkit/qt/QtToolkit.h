// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <memory>

namespace keldra {

// The UiToolkit on Qt 6 Widgets and OpenAL Soft. It creates the QApplication (or uses the one that
// already exists, as the toolkit's own tests do), so the program needs no Qt header of its own.
class QtToolkit final : public UiToolkit {
public:
    // Of the arguments only the program's name in argv[0] is used.
    QtToolkit(int argc, char** argv);
    // Declared here and defined in the source file, because the unique_ptr can delete Private only
    // where that type is complete, and here it is only named.
    ~QtToolkit() override;
    // With copying deleted and no move declared, a QtToolkit can't be moved either, so it stays at
    // one address for its whole life.
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    int uniform(int n) override;
    std::filesystem::path programFolder() const override;
    std::filesystem::path userDataFolder() const override;
    std::filesystem::path stateFolder() const override;
    Size primaryScreenSize() const override;
    // A 32-bit count of milliseconds wraps after 4294967296 ms, about 49.7 days. Compare two
    // readings by unsigned subtraction, which holds across the wrap: 5 - 4294967290 gives 11.
    std::uint32_t tickCountMs() const override;
    ClockTime clockTime() const override;
    void seedRandom(std::uint32_t seed) override;
    bool openWindow(
        WindowId, Point framePosition, Size clientSize, std::string_view title, Visibility) override;
    void setWindowVisibility(WindowId, Visibility) override;
    void paintShownWindows() override;
    Event waitForEvent() override;
    void messageBox(std::string_view title, std::string_view text) override;
    void createControl(WindowId, const ControlSpec&) override;
    void setEnabled(ControlId, Enablement) override;
    // A string_view need not end in a null character, so its length has to go along with its
    // pointer wherever the text is converted.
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
    Failure loadPicture(ImageId, const std::filesystem::path& bmpFile, PictureScale) override;
    bool showsDoublePictures() const override;
    Failure openAudio() override;
    void loadSound(SoundId, const PcmSound&) override;
    void playSound(SoundId) override;
    void setOddsPanelVisibility(Visibility, WindowId beside) override;
    void showOddsFigures(const OddsFigures&) override;
    void setLogVisibility(Visibility, WindowId beside) override;
    // Spans own nothing: the caller keeps both arrays, and the text the columns point to, alive at
    // least until the call returns.
    void setLogRows(std::span<const std::string_view> columns, std::span<const LogRowView>) override;
    void appendLogRow(const LogRowView&) override;
    void replaceLogRow(std::size_t row, const LogRowView&) override;
    void showLogSummary(const LogSummaryView&) override;
    void showLogDetails(std::span<const std::string>) override;
    void showLogSession(const LogSessionView&) override;
    void showLogNotice(const LogNoticeView&) override;
    void askForSalt(const SaltRequest&) override;
    void setRosterVisibility(Visibility, WindowId beside) override;
    void showRoster(const RosterView&) override;
    void setClipboardText(std::string_view) override;
    // The result can be empty, so test it before reading any dice from it.
    std::optional<EnteredDice> askForDice(WindowId beside, const DiceRequest&) override;
    void showDiceSource(DiceSource) override;
    void pause(int ms) override;
    void shutdown() override;

private:
    struct Private;
    // Sole owner of the state. A unique_ptr doesn't pass its constness on, so const methods such
    // as checkState can still reach a Private they may change.
    std::unique_ptr<Private> m_private;
};

} // namespace keldra
