// SPDX-License-Identifier: MIT
#include "toolkit/fake/FakeToolkit.h"

#include "toolkit/Media.h"
#include "toolkit/RegularFile.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace keldra {

namespace {

// Plays the platform in memory: the program's calls change recorded windows, controls, pictures
// and sounds, while a script supplies what would come from the player and the dice. The queue and
// user methods fill the queues of events and draws that waitForEvent() and uniform() take from the
// front. Window, control, asset, random and sound calls leave a line in one log, whereas the odds
// panel, the Log and the Roster each have a log of their own. Misuse, such as an unknown control
// or a missing draw, throws std::logic_error.
std::string quoted(std::string_view text)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on literal + std::string in Release.
    std::string result;
    result.reserve(text.size() + 2);
    result.push_back('"');
    result.append(text);
    result.push_back('"');
    return result;
}

// Joins the parts with single spaces; "{}" in the first part is never special.
template <typename... Parts> std::string line(const Parts&... parts)
{
    std::ostringstream out;
    // Cleared after the first part, so that spaces go between the parts and not in front:
    // line("pause", 250) gives "pause 250".
    bool first = true;
    ((out << (first ? "" : " ") << parts, first = false), ...);
    return out.str();
}

int flag(bool value) { return value ? 1 : 0; }

} // namespace

void FakeToolkit::queueControlEvent(ControlId id)
{
    // An id without a control still queues an event, with a default WindowId; control() would
    // throw for it, hence the test first.
    queueEvent({ Event::Kind::Control, id, hasControl(id) ? control(id).window : WindowId {} });
}

void FakeToolkit::queueClose(WindowId window) { queueEvent({ Event::Kind::Close, ControlId {}, window }); }

// The draws are queued as they stand; whether one fits is found out only when uniform() is called
// with its bound.
void FakeToolkit::queueDraws(std::initializer_list<int> draws)
{
    m_draws.insert(m_draws.end(), draws.begin(), draws.end());
}

// Each face is stored one lower because uniform() counts from zero: faces 1 and 6 become the draws
// 0 and 5. They share one queue with queueDraws().
void FakeToolkit::queueDice(std::initializer_list<int> faces)
{
    for (int face : faces)
        m_draws.push_back(face - 1);
}

// Marks pictures 0 to 216 and sounds 0 to 12 as loaded, without files and without openAudio(), so
// that showPicture() and playSound() take effect for them. pictureFile() gives no path for a
// picture marked this way.
void FakeToolkit::loadEveryAsset()
{
    for (int id = 0; id <= 216; ++id)
        m_pictures.insert(ImageId { static_cast<std::int16_t>(id) });
    for (int id = 0; id < 13; ++id)
        m_sounds.insert(SoundId { static_cast<std::int16_t>(id) });
}

// The selection changes at once, not when the program takes the event. If two choices are scripted
// before the program runs, it sees the later one while handling the first event.
void FakeToolkit::userSelect(ControlId id, int index)
{
    auto& state = mutableControl(id);
    if (state.kind != ControlKind::ComboBox || index < 0 || index >= static_cast<int>(state.items.size()))
        throw std::logic_error(line("userSelect", toInt(id), index, ": not a valid choice"));
    state.selection = index;
    queueControlEvent(id);
}

void FakeToolkit::userToggle(ControlId id)
{
    auto& state = mutableControl(id);
    if (state.kind != ControlKind::CheckBox)
        throw std::logic_error(line("userToggle", toInt(id), ": not a check box"));
    // Flipped before the event is queued, so that checkState() gives the new state when the
    // program handles it.
    state.check = state.check == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
    queueControlEvent(id);
}

void FakeToolkit::userChooseOption(ControlId id)
{
    auto& state = mutableControl(id);
    if (state.kind != ControlKind::OptionButton)
        throw std::logic_error(line("userChooseOption", toInt(id), ": not an option button"));
    // The whole group is cleared, the chosen button included, before the choice is set; in the
    // other order the loop would clear the choice again.
    for (auto& [otherId, other] : m_controls) {
        if (other.kind == ControlKind::OptionButton && other.optionGroup == state.optionGroup)
            other.check = CheckState::Unchecked;
    }
    state.check = CheckState::Checked;
    queueControlEvent(id);
}

// A button has no state to change, so only its existence and kind are checked before the event is
// queued.
void FakeToolkit::userPress(ControlId id)
{
    if (mutableControl(id).kind != ControlKind::PushButton)
        throw std::logic_error(line("userPress", toInt(id), ": not a push button"));
    queueControlEvent(id);
}

// Only asks: whether the panel shows changes when the program answers with
// setOddsPanelVisibility().
void FakeToolkit::userToggleOdds(WindowId window)
{
    queueEvent({ Event::Kind::ToggleOdds, ControlId {}, window });
}

void FakeToolkit::userToggleLog(WindowId window)
{
    queueEvent({ Event::Kind::ToggleLog, ControlId {}, window });
}

void FakeToolkit::userToggleOwnDice(WindowId window)
{
    queueEvent({ Event::Kind::ToggleOwnDice, ControlId {}, window });
}

// The row is not compared with m_logRows, so a row the table doesn't have can be scripted too.
void FakeToolkit::userSelectLogRow(std::size_t row)
{
    Event event;
    event.kind = Event::Kind::SelectLogRow;
    event.row = row;
    queueEvent(std::move(event));
}

// The table stays as it is until the program answers, for instance with replaceLogRow().
void FakeToolkit::userVoidLogRow(std::size_t row, std::string reason)
{
    Event event;
    event.kind = Event::Kind::VoidLogRow;
    event.row = row;
    event.text = std::move(reason);
    queueEvent(std::move(event));
}

void FakeToolkit::userRestoreLogRow(std::size_t row)
{
    Event event;
    event.kind = Event::Kind::RestoreLogRow;
    event.row = row;
    queueEvent(std::move(event));
}

void FakeToolkit::userCopyLogRows(std::vector<std::size_t> rows)
{
    Event event;
    event.kind = Event::Kind::CopyLogRows;
    event.rows = std::move(rows);
    queueEvent(std::move(event));
}

void FakeToolkit::userSaveLog(std::string path)
{
    Event event;
    event.kind = Event::Kind::SaveLog;
    event.text = std::move(path);
    queueEvent(std::move(event));
}

void FakeToolkit::userOpenLog(std::string path)
{
    Event event;
    event.kind = Event::Kind::OpenLog;
    event.text = std::move(path);
    queueEvent(std::move(event));
}

void FakeToolkit::userStartVerifiableSession()
{
    Event event;
    event.kind = Event::Kind::StartVerifiableSession;
    queueEvent(std::move(event));
}

// The answer to askForSalt(), which itself only records the request. The salt arrives as a later
// event, and no request need have come before it.
void FakeToolkit::userEnterSalt(std::string salt)
{
    Event event;
    event.kind = Event::Kind::EnterSalt;
    event.text = std::move(salt);
    queueEvent(std::move(event));
}

void FakeToolkit::userRevealSession()
{
    Event event;
    event.kind = Event::Kind::RevealSession;
    queueEvent(std::move(event));
}

void FakeToolkit::userAnswerLogNotice(std::size_t button, std::string path)
{
    Event event;
    event.kind = Event::Kind::AnswerLogNotice;
    event.row = button;
    event.text = std::move(path);
    queueEvent(std::move(event));
}

void FakeToolkit::userToggleRoster(WindowId window)
{
    queueEvent({ Event::Kind::ToggleRoster, ControlId {}, window });
}

// Serves the Roster's own events, told apart by `kind`, which is not checked. No window is set, so
// the event carries the default one.
void FakeToolkit::userRoster(Event::Kind kind, std::size_t row, std::string text)
{
    Event event;
    event.kind = kind;
    event.row = row;
    event.text = std::move(text);
    queueEvent(std::move(event));
}

const FakeToolkit::ControlState& FakeToolkit::control(ControlId id) const
{
    auto it = m_controls.find(id);
    if (it == m_controls.end())
        throw std::logic_error(line("no control", toInt(id)));
    return it->second;
}

FakeToolkit::ControlState& FakeToolkit::mutableControl(ControlId id)
{
    // The const cast away is only the one std::as_const() added, so that control() does the lookup
    // and the throwing for both.
    return const_cast<ControlState&>(std::as_const(*this).control(id));
}

const FakeToolkit::WindowState& FakeToolkit::window(WindowId id) const
{
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        throw std::logic_error(line("no window", toInt(id)));
    return it->second;
}

// Hands out the next scripted draw, a number from 0 to `n` inclusive. A six-sided die is
// uniform(5), and after queueDice({ 4 }) it returns 3.
int FakeToolkit::uniform(int n)
{
    if (m_draws.empty())
        throw std::logic_error(line("uniform(", n, ") with no draw scripted"));
    int value = m_draws.front();
    // With `n` 5, draws 0 and 5 pass and 6 throws. The test comes before the pop, so a rejected
    // draw stays queued and is not counted.
    if (value < 0 || value > n)
        throw std::logic_error(line("uniform(", n, ") scripted with", value));
    m_draws.pop_front();
    m_drawBounds.push_back(n);
    ++m_drawsMade;
    log(line("uniform", n, "->", value));
    return value;
}

// The seed is only noted; uniform() takes its values from the script alone.
void FakeToolkit::seedRandom(std::uint32_t seed)
{
    m_seed = seed;
    log(line("seedRandom", seed));
}

bool FakeToolkit::openWindow(
    WindowId id, Point framePosition, Size clientSize, std::string_view title, Visibility visibility)
{
    log(line("openWindow", toInt(id), framePosition.x, framePosition.y, clientSize.width, clientSize.height,
        quoted(title), flag(visibility == Visibility::Shown)));
    // The failed attempt is logged but no window is stored, so createControl() for it throws
    // unless the window had been opened earlier.
    if (m_failingWindow == id)
        return false;
    m_windows[id] = { framePosition, clientSize, std::string(title), visibility };
    return true;
}

void FakeToolkit::setWindowVisibility(WindowId id, Visibility visibility)
{
    log(line("setWindowVisibility", toInt(id), flag(visibility == Visibility::Shown)));
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        throw std::logic_error(line("setWindowVisibility on unopened window", toInt(id)));
    it->second.visibility = visibility;
}

// Nothing is drawn; the entry shows where among the calls painting was asked for.
void FakeToolkit::paintShownWindows() { log("paintShownWindows"); }

Event FakeToolkit::waitForEvent()
{
    // An exhausted script acts as the player closing the Surface window, on this call and each
    // further one until something is queued. A loop that ends on that event therefore ends instead
    // of waiting.
    if (m_events.empty())
        return { Event::Kind::Close, ControlId {}, WindowId::Surface };
    Event event = m_events.front();
    m_events.pop_front();
    return event;
}

void FakeToolkit::messageBox(std::string_view title, std::string_view text)
{
    log(line("messageBox", quoted(title), quoted(text)));
    // Returns at once, as if the player had dismissed the box.
    m_messageBoxes.emplace_back(title, text);
}

void FakeToolkit::createControl(WindowId window, const ControlSpec& controlSpec)
{
    // Logged before the checks, so the entry for a refused control is there when they throw.
    log(line("createControl", toInt(controlSpec.id)));
    if (!m_windows.contains(window))
        throw std::logic_error(
            line("control", toInt(controlSpec.id), "created in unopened window", toInt(window)));
    // Controls are keyed by id alone, so an id must be unique across all windows.
    if (m_controls.contains(controlSpec.id))
        throw std::logic_error(line("control", toInt(controlSpec.id), "created twice"));
    ControlState state;
    state.window = window;
    state.kind = controlSpec.kind;
    state.rect = controlSpec.rect;
    state.caption = controlSpec.caption;
    // Starts equal to the caption; setText() later changes this one and leaves the caption as
    // created.
    state.text = controlSpec.caption;
    for (auto item : controlSpec.items)
        state.items.emplace_back(item);
    // A list with items starts on its first; -1 stands for no selection, as after
    // clearComboItems().
    state.selection = state.items.empty() ? -1 : 0;
    state.fontFace = controlSpec.font.face;
    state.font = { state.fontFace, controlSpec.font.points };
    state.tooltip = controlSpec.tooltip;
    if (controlSpec.kind == ControlKind::OptionButton) {
        // Option buttons created one right after another in one window share a group.
        bool continuesGroup = m_lastCreated && m_controls.at(*m_lastCreated).kind == ControlKind::OptionButton
            && m_controls.at(*m_lastCreated).window == window;
        // Two option buttons, a label and a third option button give two groups, the third button
        // being alone in the second: the label has become m_lastCreated and breaks the run. A
        // change of window breaks it too.
        state.optionGroup = continuesGroup ? m_controls.at(*m_lastCreated).optionGroup : m_nextOptionGroup++;
    }
    m_controls.emplace(controlSpec.id, std::move(state));
    // The font view must point at the stored string, not the caller's.
    auto& stored = m_controls.at(controlSpec.id);
    // A short string may keep its characters inside the object itself, so moving the state can
    // give them a new address and leave the view made above dangling.
    stored.font.face = stored.fontFace;
    m_creationOrder.push_back(controlSpec.id);
    // Set only now, because the group test above needs the control created before this one.
    m_lastCreated = controlSpec.id;
}

void FakeToolkit::setEnabled(ControlId id, Enablement enablement)
{
    log(line("setEnabled", toInt(id), flag(enablement == Enablement::Enabled)));
    mutableControl(id).enablement = enablement;
}

void FakeToolkit::setText(ControlId id, std::string_view text)
{
    log(line("setText", toInt(id), quoted(text)));
    mutableControl(id).text = text;
}

int FakeToolkit::comboSelection(ControlId id) const { return control(id).selection; }

// Unlike userSelect(), this queues no event. The index must name an existing item, so -1 can't be
// used to clear the selection.
void FakeToolkit::setComboSelection(ControlId id, int index)
{
    log(line("setComboSelection", toInt(id), index));
    auto& state = mutableControl(id);
    if (index < 0 || index >= static_cast<int>(state.items.size()))
        throw std::logic_error(line("setComboSelection", toInt(id), index, ": out of range"));
    state.selection = index;
}

void FakeToolkit::clearComboItems(ControlId id)
{
    log(line("clearComboItems", toInt(id)));
    auto& state = mutableControl(id);
    state.items.clear();
    state.selection = -1;
}

void FakeToolkit::insertComboItem(ControlId id, int index, std::string_view text)
{
    log(line("insertComboItem", toInt(id), index, quoted(text)));
    auto& state = mutableControl(id);
    // One past the last item is allowed and appends: with three items, 3 is taken and 4 throws.
    // The selection is not touched, so after clearComboItems() it stays -1 until an item is
    // chosen.
    if (index < 0 || index > static_cast<int>(state.items.size()))
        throw std::logic_error(line("insertComboItem", toInt(id), index, ": out of range"));
    state.items.insert(state.items.begin() + index, std::string(text));
}

CheckState FakeToolkit::checkState(ControlId id) const { return control(id).check; }

void FakeToolkit::setCheckState(ControlId id, CheckState check)
{
    log(line("setCheckState", toInt(id), flag(check == CheckState::Checked)));
    auto& state = mutableControl(id);
    // Checking an option button clears the rest of its group, as userChooseOption() does, but
    // queues no event. Unchecking one touches that button alone.
    if (state.kind == ControlKind::OptionButton && check == CheckState::Checked) {
        for (auto& [otherId, other] : m_controls) {
            if (other.kind == ControlKind::OptionButton && other.optionGroup == state.optionGroup)
                other.check = CheckState::Unchecked;
        }
    }
    state.check = check;
}

void FakeToolkit::showPicture(ControlId id, ImageId image)
{
    log(line("showPicture", toInt(id), toInt(image)));
    auto& state = mutableControl(id);
    // The call is logged by now, but both the picture and its words stay as they were.
    if (!m_pictures.contains(image))
        return;
    state.picture = image;
    // A picture given no words leaves none: the words of the previous picture would be wrong.
    state.accessibleName = pictureDescription(image);
    // Both take the picture's words, replacing any name or description the control was given
    // before.
    state.accessibleDescription = state.accessibleName;
}

void FakeToolkit::setAccessibleName(ControlId id, std::string_view name)
{
    log(line("setAccessibleName", toInt(id), quoted(name)));
    mutableControl(id).accessibleName = name;
}

void FakeToolkit::setAccessibleDescription(ControlId id, std::string_view description)
{
    log(line("setAccessibleDescription", toInt(id), quoted(description)));
    mutableControl(id).accessibleDescription = description;
}

// The words reach a control when showPicture() runs; one that already shows the image is not
// updated here.
void FakeToolkit::describePicture(ImageId id, std::string_view description)
{
    log(line("describePicture", toInt(id), quoted(description)));
    m_pictureDescriptions.insert_or_assign(id, std::string(description));
}

std::string FakeToolkit::pictureDescription(ImageId id) const
{
    const auto found = m_pictureDescriptions.find(id);
    return found != m_pictureDescriptions.end() ? found->second : std::string {};
}

// The two scales are separate entries; the path is empty when no file was loaded for the id at
// that scale.
std::filesystem::path FakeToolkit::pictureFile(ImageId id, PictureScale scale) const
{
    const auto found = m_pictureFiles.find({ id, scale });
    return found != m_pictureFiles.end() ? found->second : std::filesystem::path {};
}

Failure FakeToolkit::loadPicture(ImageId id, const std::filesystem::path& bmpFile, PictureScale scale)
{
    const FileRead file = readRegularFile(bmpFile, 1024 * 1024);
    const std::vector<std::uint8_t>& bytes = file.bytes;
    // Reads the header's file size from bytes 2 to 5, lowest byte first, by walking down from byte
    // 5: 36 10 00 00 in hexadecimal gives 0x1036, or 4150. It needs at least six bytes, which the
    // condition below tests before calling it.
    const auto storedSize = [&bytes] {
        std::size_t size = 0;
        for (std::size_t at = 5; at >= 2; --at)
            size = size << 8 | bytes[at];
        return size;
    };
    Failure failure { file.reason };
    // If reading was refused, that reason stands and the contents are not looked at. Otherwise the
    // signature is tested before the size, so a file failing both is reported for the missing
    // "BM".
    if (!file.refusal && (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M'))
        failure.reason = "not a BMP picture of a kind Keldra reads: it does not begin with \"BM\"";
    else if (!file.refusal && (bytes.size() < 6 || storedSize() != bytes.size()))
        failure.reason = "not a BMP picture of a kind Keldra reads: its header's file size is not the file's";
    const bool taken = !failure.happened();
    std::string entry = line("loadPicture", toInt(id));
    switch (scale) {
    case PictureScale::Single:
        break;
    case PictureScale::Double:
        entry += " @2x";
        break;
    }
    // Refused attempts are logged too: picture 12 at double scale gives "loadPicture 12 @2x", with
    // " refused" added on failure.
    log(taken ? entry : entry + " refused");
    // Leaves before anything is stored, so a picture loaded earlier for the id remains.
    if (!taken)
        return failure;
    m_pictureFiles.insert_or_assign({ id, scale }, bmpFile);
    // Either scale is enough for showPicture() to accept the id.
    m_pictures.insert(id);
    return {};
}

Failure FakeToolkit::openAudio()
{
    log("openAudio");
    // An empty m_audioFailure means success; any other text is returned as the reason and leaves
    // the audio closed.
    m_audioOpen = m_audioFailure.empty();
    return { m_audioFailure };
}

// The samples are ignored; what counts is that openAudio() has succeeded and shutdown() has not
// been called since.
void FakeToolkit::loadSound(SoundId id, const PcmSound&)
{
    log(line("loadSound", toInt(id)));
    if (!m_audioOpen)
        throw std::logic_error("loadSound before openAudio");
    m_sounds.insert(id);
}

void FakeToolkit::playSound(SoundId id)
{
    log(line("playSound", toInt(id)));
    // A sound never loaded appears in the call log but not among those played. The time is the
    // fake clock's, so two sounds with pause(250) between them are 250 apart.
    if (m_sounds.contains(id))
        m_soundsPlayed.push_back({ id, m_nowMs });
}

void FakeToolkit::setOddsPanelVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        m_oddsPanelShown = true;
        m_oddsPanelBeside = beside;
        m_oddsPanelLog.push_back(line("show", toInt(beside)));
        return;
    case Visibility::Hidden:
        // m_oddsPanelBeside keeps the window the panel last stood beside.
        m_oddsPanelShown = false;
        m_oddsPanelLog.emplace_back("hide");
        return;
    }
}

void FakeToolkit::showOddsFigures(const OddsFigures& figures)
{
    m_oddsFigures = figures;
    m_oddsPanelLog.emplace_back("figures");
    // The length of the call log is kept with the figures, which places them among the logged
    // calls. They are taken whether or not the panel is shown.
    m_oddsFiguresShown.push_back({ figures, m_callLog.size() });
}

void FakeToolkit::setLogVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        m_logShown = true;
        m_logBeside = beside;
        m_logWindowLog.push_back(line("show", toInt(beside)));
        return;
    case Visibility::Hidden:
        m_logShown = false;
        m_logWindowLog.emplace_back("hide");
        return;
    }
}

void FakeToolkit::setLogRows(std::span<const std::string_view> columns, std::span<const LogRowView> rows)
{
    m_logColumns.assign(columns.begin(), columns.end());
    m_logRows.assign(rows.begin(), rows.end());
    // The entry holds only the count, as in "rows 3"; the contents are in m_logRows.
    m_logWindowLog.push_back(line("rows", rows.size()));
}

void FakeToolkit::appendLogRow(const LogRowView& row)
{
    m_logRows.push_back(row);
    m_logWindowLog.emplace_back("append");
}

void FakeToolkit::replaceLogRow(std::size_t row, const LogRowView& view)
{
    // Replacing never adds a row: with three rows, only 0 to 2 are accepted.
    if (row >= m_logRows.size())
        throw std::logic_error(line("replaceLogRow", row, ": no such row"));
    m_logRows[row] = view;
    m_logWindowLog.push_back(line("replace", row));
}

void FakeToolkit::showLogSummary(const LogSummaryView& summary)
{
    m_logSummary = summary;
    m_logWindowLog.emplace_back("summary");
}

void FakeToolkit::showLogDetails(std::span<const std::string> lines)
{
    m_logDetails.assign(lines.begin(), lines.end());
    m_logWindowLog.push_back(line("details", lines.size()));
}

void FakeToolkit::setClipboardText(std::string_view text)
{
    m_clipboardText = text;
    m_logWindowLog.emplace_back("clipboard");
}

std::optional<EnteredDice> FakeToolkit::askForDice(WindowId beside, const DiceRequest& request)
{
    // Recorded before an answer is looked for, with the number of calls logged and draws made so
    // far, so the request can be placed among both.
    m_diceAsked.push_back({ beside, request, m_callLog.size(), static_cast<std::size_t>(m_drawsMade) });
    if (m_diceAnswers.empty())
        throw std::logic_error("askForDice with no answer scripted");
    std::optional<std::vector<int>> answer = std::move(m_diceAnswers.front());
    m_diceAnswers.pop_front();
    // An empty answer is the player cancelling, unlike an empty queue, which is an error in the
    // script. Faces are returned as scripted, without comparing them with the request.
    if (!answer)
        return std::nullopt;
    return EnteredDice { std::move(*answer) };
}

// Each call adds an entry, even when the source is the same as before.
void FakeToolkit::showDiceSource(DiceSource source) { m_diceSourcesShown.push_back(source); }
void FakeToolkit::showLogNotice(const LogNoticeView& notice)
{
    m_logNotice = notice;
    m_logWindowLog.emplace_back("notice");
}

void FakeToolkit::showLogSession(const LogSessionView& session)
{
    m_logSession = session;
    m_logWindowLog.emplace_back("session");
}

void FakeToolkit::askForSalt(const SaltRequest& request)
{
    // The commitments of all requests are kept in order, while m_saltRequest holds the latest
    // request only.
    m_saltDialogs.push_back(request.commitment);
    m_saltRequest = request;
    m_logWindowLog.emplace_back("salt dialog");
}

void FakeToolkit::setRosterVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        m_rosterShown = true;
        m_rosterBeside = beside;
        m_rosterWindowLog.push_back(line("show", toInt(beside)));
        return;
    case Visibility::Hidden:
        m_rosterShown = false;
        m_rosterWindowLog.emplace_back("hide");
        return;
    }
}

void FakeToolkit::showRoster(const RosterView& view)
{
    m_rosterView = view;
    // Counts the rows of this view, so a view that lists nothing gives "units 0".
    m_rosterWindowLog.push_back(line("units", view.rows.size()));
}

void FakeToolkit::pause(int ms)
{
    log(line("pause", ms));
    if (ms < 0)
        throw std::logic_error("negative pause");
    m_pauses.push_back(ms);
    // No real time passes; the clock moves on by `ms` and dates the sounds played afterwards.
    // Negative values have thrown above, so it can't run backwards here.
    m_nowMs += ms;
}

void FakeToolkit::shutdown()
{
    log("shutdown");
    m_shutDown = true;
    // A later loadSound() throws until openAudio() succeeds again. Windows, controls and records
    // are left in place and can still be read.
    m_audioOpen = false;
}

} // namespace keldra
