// SPDX-License-Identifier: MIT
#include "toolkit/qt/QtToolkit.h"

#include "toolkit/AppendFile.h"
#include "toolkit/Media.h"
#include "toolkit/ToolWindowMemory.h"
#include "toolkit/UserDataFolder.h"
#include "toolkit/qt/AudioOutput.h"
#include "toolkit/qt/BitmapImage.h"
#include "toolkit/qt/ComboBoxAccessible.h"
#include "toolkit/qt/ControlSet.h"
#include "toolkit/qt/DiceDialog.h"
#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/FontChoice.h"
#include "toolkit/qt/LogWindow.h"
#include "toolkit/qt/OddsPanelWindow.h"
#include "toolkit/qt/RosterWindow.h"
#include "toolkit/qt/ToolWindowFrame.h"
#include "toolkit/qt/ToolkitStyle.h"
#include "toolkit/qt/ToolkitWindow.h"
#include "toolkit/qt/WindowCommands.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace keldra {

namespace {

// The program's own folder. Qt finds the real file's folder, where the assets are, through a
// symbolic link to the program too. Windows's names are UTF-16, which a path takes whole; elsewhere
// they are the bytes Qt encodes them as.
std::filesystem::path programFolderPath()
{
#ifdef _WIN32
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
#endif
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every shortcut of the windows, each with its entry in their context menu.
constexpr std::array windowCommands {
    WindowCommand { Event::Kind::ToggleOdds, Qt::CTRL | Qt::Key_D, "Show odds", "Hide odds" },
    WindowCommand { Event::Kind::ToggleLog, Qt::CTRL | Qt::Key_L, "Show log", "Hide log" },
    WindowCommand { Event::Kind::ToggleRoster, Qt::CTRL | Qt::Key_R, "Show roster", "Hide roster" },
    WindowCommand { Event::Kind::ToggleOwnDice, {}, "Roll my own dice", "Roll my own dice", true },
};

} // namespace

struct QtToolkit::Private {
    Private(int argc, char** argv)
    {
        // The audio device opens while Qt starts, each on a core of its own; openAudio() waits.
        audio.beginOpening();
        // The program takes no arguments, so Qt's own (-style, -reverse, -platform and the rest)
        // must not act either: Qt sees the program's name alone. Its environment variables
        // (DISPLAY, QT_QPA_PLATFORM, QT_SCALE_FACTOR) still count, as for every Qt program.
        if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
            qtArguments[0] = argv[0];
            qtArgumentCount = 1;
        }
        if (QApplication::instance() == nullptr)
            ownedApplication = std::make_unique<QApplication>(qtArgumentCount, qtArguments.data());
        // The program ends through shutdown(), never because Qt saw its last window (the start-up
        // message box, say) close.
        QApplication::setQuitOnLastWindowClosed(false);
        // Before any widget: an accessible interface, once made, stays with its widget.
        QAccessible::installFactory(comboBoxAccessibleFactory);
        // Before any widget too, so that none is polished twice. The application owns the style.
        QApplication::setStyle(new ToolkitStyle);
        QApplication::setFont(defaultControlFont());
        commands = std::make_unique<WindowCommands>(
            events, windowCommands, [this](Event::Kind kind) { return isToolWindowShown(kind); });
        readRememberedPlaces();
        // While the program waits for the user, the audio device is paused as soon as the last
        // sound has ended; the check runs only then, never during a handler, whose pauses fall
        // between the sounds of one roll.
        silenceCheck.setInterval(silenceCheckMs);
        QObject::connect(&silenceCheck, &QTimer::timeout, [this] {
            if (audio.pauseWhenSilent())
                silenceCheck.stop();
        });
    }

    // Whether the tool window that a command of this kind shows or hides is shown.
    bool isToolWindowShown(Event::Kind kind) const
    {
        switch (kind) {
        case Event::Kind::ToggleOdds:
            return oddsPanel && oddsPanel->isVisible();
        case Event::Kind::ToggleLog:
            return logWindow && logWindow->isVisible();
        case Event::Kind::ToggleOwnDice:
            return diceSource == DiceSource::Own;
        case Event::Kind::ToggleRoster:
            return rosterWindow && rosterWindow->isVisible();
        case Event::Kind::Control:
        case Event::Kind::Close:
        case Event::Kind::Other:
        case Event::Kind::SelectLogRow:
        case Event::Kind::VoidLogRow:
        case Event::Kind::RestoreLogRow:
        case Event::Kind::CopyLogRows:
        case Event::Kind::SaveLog:
        case Event::Kind::OpenLog:
        case Event::Kind::StartVerifiableSession:
        case Event::Kind::EnterSalt:
        case Event::Kind::RevealSession:
        case Event::Kind::AnswerLogNotice:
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
            break;
        }
        return false;
    }

    ToolkitWindow* window(WindowId id) const
    {
        const auto found = windows.find(id);
        return found != windows.end() ? found->second.get() : nullptr;
    }

    // Generated beside the program with the other files; a missing or unreadable one means no
    // icon. Read as any picture is, never through QIcon's own file loading, which would load every
    // image plugin to find one for it.
    const QIcon& programIcon()
    {
        if (!iconLoaded) {
            iconLoaded = true;
            QImage image
                = readImageFile(programFolderPath() / "Files" / "keldra.png", ImageFormat::Png).image;
            if (!image.isNull())
                icon = QIcon(toPixmap(std::move(image)));
        }
        return icon;
    }

    // Qt keeps the count by reference and the list for the application's lifetime.
    int qtArgumentCount = 0;
    std::array<char*, 2> qtArguments {};
    // Declared before all but the arguments so that it goes last, after every widget and pixmap.
    std::unique_ptr<QApplication> ownedApplication;
    EventQueue events;
    ControlSet controls { events };
    std::map<WindowId, std::unique_ptr<ToolkitWindow>> windows;
    std::map<ImageId, QPixmap> pictures;
    // The same pictures at twice the size, loaded only where they are shown.
    std::map<ImageId, QPixmap> doublePictures;
    std::map<ImageId, QString> pictureDescriptions;
    AudioOutput audio;
    // Short against a sound, long against a timer's cost: the device stops at most this long
    // after the last sound.
    static constexpr int silenceCheckMs = 100;
    QTimer silenceCheck;
    std::mt19937 random;
    QIcon icon;
    bool iconLoaded = false;
    // Made when first asked for, and gone before the application.
    std::unique_ptr<OddsPanelWindow> oddsPanel;
    std::unique_ptr<LogWindow> logWindow;
    WindowId logBeside = WindowId::Surface;
    DiceSource diceSource = DiceSource::Keldra;
    std::unique_ptr<RosterWindow> rosterWindow;
    WindowId rosterBeside = WindowId::Surface;
    // Where the player put the Log and the Roster, this run or before, kept in the state folder.
    std::filesystem::path stateFolder = findStateFolder();
    RememberedPlaces remembered;
    bool stateWritable = true;
    bool stateWriteFailureSaid = false;
    // Made once the application exists: it holds the context menu, a widget.
    std::unique_ptr<WindowCommands> commands;

    OddsPanelWindow& panel()
    {
        if (!oddsPanel) {
            oddsPanel = std::make_unique<OddsPanelWindow>(events);
            // Moved with its window or grown with its figures: the Log and the Roster move off it.
            oddsPanel->setOnPlaced([this] {
                if (logWindow && logWindow->isVisible())
                    placeLog();
                keepRosterClear();
            });
            keepPlaced(*oddsPanel, [this] { oddsPanel->placeAgain(); });
        }
        return *oddsPanel;
    }

    LogWindow& log()
    {
        if (!logWindow) {
            logWindow = std::make_unique<LogWindow>(events);
            keepPlaced(*logWindow, [this] {
                placeLog();
                keepRosterClear();
            });
            watchPlayerPlacement(*logWindow, [this](const QWidget& moved) {
                remember(&RememberedPlaces::log, moved, logBeside);
                keepRosterClear();
            });
        }
        return *logWindow;
    }

    // Beside its window, clear of the odds panel where that is shown.
    void placeLog()
    {
        const ToolkitWindow* beside = window(logBeside);
        if (beside == nullptr)
            return;
        // A move of the player's that has not come to rest yet is where the Log goes now.
        settlePlayerPlacement(log());
        log().showBeside(*beside, shownFrames({ oddsPanel.get() }), remembered.log);
    }

    RosterWindow& roster()
    {
        if (!rosterWindow) {
            rosterWindow = std::make_unique<RosterWindow>(events);
            keepPlaced(*rosterWindow, [this] { placeRoster(); });
            watchPlayerPlacement(*rosterWindow,
                [this](const QWidget& moved) { remember(&RememberedPlaces::roster, moved, rosterBeside); });
        }
        return *rosterWindow;
    }

    // The frames of those of the tool windows that are shown, for a window placed clear of them.
    static std::vector<QRect> shownFrames(std::initializer_list<const QWidget*> windows)
    {
        std::vector<QRect> frames;
        for (const QWidget* shown : windows) {
            if (shown != nullptr && shown->isVisible())
                frames.push_back(shown->frameGeometry());
        }
        return frames;
    }

    // Beside its window, clear of the odds panel and the Log where they are shown.
    void placeRoster()
    {
        const ToolkitWindow* beside = window(rosterBeside);
        if (beside == nullptr)
            return;
        settlePlayerPlacement(roster());
        roster().showBeside(*beside, shownFrames({ oddsPanel.get(), logWindow.get() }), remembered.roster);
    }

    // Read once, as the program starts; a file that can't be read costs the places, never the start.
    void readRememberedPlaces()
    {
        if (stateFolder.empty())
            return;
        WindowStateRead read = readWindowState(stateFolder);
        if (!read.warning.empty())
            std::cerr << read.warning << '\n';
        remembered = read.places;
        stateWritable = read.writable;
    }

    // The player moved or resized a tool window: that is where it opens from now on, in this run and
    // the next, while that place is whole on a screen.
    void remember(
        std::optional<RememberedFrame> RememberedPlaces::*field, const QWidget& tool, WindowId besideId)
    {
        const ToolkitWindow* beside = window(besideId);
        if (beside == nullptr)
            return;
        remembered.*field = frameBeside(tool, *beside);
        if (stateFolder.empty() || !stateWritable)
            return;
        const std::optional<AtomicWriteFailure> failure = writeWindowState(stateFolder, remembered);
        // Said once: the places are a convenience, and a full disk would say so at every move.
        if (failure && !std::exchange(stateWriteFailureSaid, true))
            std::cerr << "keldra: " << failure->message() << '\n';
    }

    // The Roster gives way to a tool window placed after it.
    void keepRosterClear()
    {
        if (rosterWindow && rosterWindow->isVisible())
            placeRoster();
    }
};

QtToolkit::QtToolkit(int argc, char** argv)
    : m_private(std::make_unique<Private>(argc, argv))
{
}

QtToolkit::~QtToolkit() { shutdown(); }

int QtToolkit::uniform(int n) { return std::uniform_int_distribution<int>(0, n)(m_private->random); }

std::filesystem::path QtToolkit::programFolder() const { return programFolderPath(); }

std::filesystem::path QtToolkit::userDataFolder() const { return findUserDataFolder(); }

std::filesystem::path QtToolkit::stateFolder() const { return findStateFolder(); }

Size QtToolkit::primaryScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect geometry = screen->geometry();
    return Size { geometry.width(), geometry.height() };
}

std::uint32_t QtToolkit::tickCountMs() const
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps after 49 days, like the tick count it stands for.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

ClockTime QtToolkit::clockTime() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return { now.toSecsSinceEpoch(), now.offsetFromUtc() };
}

void QtToolkit::seedRandom(std::uint32_t seed) { m_private->random.seed(seed); }

bool QtToolkit::openWindow(
    WindowId id, Point framePosition, Size clientSize, std::string_view title, Visibility visibility)
{
    if (clientSize.width <= 0 || clientSize.height <= 0)
        return false;
    if (m_private->window(id) != nullptr) {
        m_private->controls.forgetWindow(id);
        m_private->windows.erase(id);
    }
    auto window = std::make_unique<ToolkitWindow>(id, m_private->events);
    window->setWindowTitle(toQString(title));
    window->setWindowIcon(m_private->programIcon());
    window->setFixedSize(clientSize.width, clientSize.height);
    // move() places the frame's corner, as the position asks; negative positions stand as given.
    window->move(framePosition.x, framePosition.y);
    m_private->commands->watch(*window);
    ToolkitWindow& opened = *window;
    m_private->windows[id] = std::move(window);
    switch (visibility) {
    case Visibility::Shown:
        opened.showActive();
        break;
    case Visibility::Hidden:
        break;
    }
    return true;
}

void QtToolkit::setWindowVisibility(WindowId id, Visibility visibility)
{
    ToolkitWindow* window = m_private->window(id);
    if (window == nullptr)
        return;
    switch (visibility) {
    case Visibility::Shown:
        window->showActive();
        return;
    case Visibility::Hidden:
        window->hide();
        return;
    }
}

void QtToolkit::paintShownWindows()
{
    // Qt paints a window when the display reports it exposed, and only the event loop reads that
    // report. Only the display's own events are taken here: user input stays queued, in order,
    // as during a pause. A display that never reports gives up after a while, as the next wait
    // then paints the window anyway.
    constexpr int exposeTimeoutMs = 2000;
    auto allExposed = [this] {
        for (const auto& [id, window] : m_private->windows) {
            if (window->isVisible()
                && (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()))
                return false;
        }
        return true;
    };
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(exposeTimeoutMs);
    while (!allExposed() && deadline.isActive())
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    // The input held back has already been read off the display connection; without a wake-up
    // the next wait would deliver it only on the next activity.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

Event QtToolkit::waitForEvent()
{
    if (m_private->events.isEmpty() && !m_private->audio.pauseWhenSilent())
        m_private->silenceCheck.start();
    const Event event = m_private->events.waitForEvent();
    m_private->silenceCheck.stop();
    return event;
}

void QtToolkit::messageBox(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok,
        QApplication::activeWindow());
    box.exec();
}

void QtToolkit::createControl(WindowId id, const ControlSpec& controlSpec)
{
    if (ToolkitWindow* window = m_private->window(id))
        m_private->controls.create(*window, controlSpec);
}

void QtToolkit::setEnabled(ControlId id, Enablement enablement)
{
    m_private->controls.setEnabled(id, enablement);
}

void QtToolkit::setText(ControlId id, std::string_view text) { m_private->controls.setText(id, text); }

int QtToolkit::comboSelection(ControlId id) const { return m_private->controls.comboSelection(id); }

void QtToolkit::setComboSelection(ControlId id, int index)
{
    m_private->controls.setComboSelection(id, index);
}

void QtToolkit::clearComboItems(ControlId id) { m_private->controls.clearComboItems(id); }

void QtToolkit::insertComboItem(ControlId id, int index, std::string_view text)
{
    m_private->controls.insertComboItem(id, index, text);
}

CheckState QtToolkit::checkState(ControlId id) const { return m_private->controls.checkState(id); }

void QtToolkit::setCheckState(ControlId id, CheckState state)
{
    m_private->controls.setCheckState(id, state);
}

void QtToolkit::showPicture(ControlId id, ImageId image)
{
    // A double picture takes the single one's place where double pictures are shown.
    auto found = m_private->doublePictures.find(image);
    if (found == m_private->doublePictures.end() || !showsDoublePictures()) {
        found = m_private->pictures.find(image);
        if (found == m_private->pictures.end())
            return;
    }
    // A picture given no words leaves none: the words of the previous picture would be wrong.
    const auto description = m_private->pictureDescriptions.find(image);
    m_private->controls.showPicture(id, found->second,
        description != m_private->pictureDescriptions.end() ? description->second : QString());
}

void QtToolkit::setAccessibleName(ControlId id, std::string_view name)
{
    m_private->controls.setAccessibleName(id, name);
}

void QtToolkit::setAccessibleDescription(ControlId id, std::string_view description)
{
    m_private->controls.setAccessibleDescription(id, description);
}

void QtToolkit::describePicture(ImageId id, std::string_view description)
{
    m_private->pictureDescriptions.insert_or_assign(id, toQString(description));
}

Failure QtToolkit::loadPicture(ImageId id, const std::filesystem::path& bmpFile, PictureScale scale)
{
    ImageDecoding decoded = readImageFile(bmpFile, ImageFormat::Bmp);
    if (decoded.image.isNull())
        return { std::move(decoded.problem) };
    QPixmap pixmap = toPixmap(std::move(decoded.image));
    if (pixmap.isNull())
        return { "its picture can't be shown" };
    switch (scale) {
    case PictureScale::Single:
        m_private->pictures.insert_or_assign(id, std::move(pixmap));
        return {};
    case PictureScale::Double:
        // Shown at half its pixel size: the single picture's size on a screen of twice the density.
        pixmap.setDevicePixelRatio(2.0);
        m_private->doublePictures.insert_or_assign(id, std::move(pixmap));
        return {};
    }
    return {};
}

bool QtToolkit::showsDoublePictures() const
{
    // From a scale of 1.5 a double picture scaled down looks sharper than a single one scaled up.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() >= 1.5;
}

Failure QtToolkit::openAudio()
{
    // Every window shows the icon; it is read here, while the audio output may still be opening
    // on its own thread, rather than on the way to the first window.
    m_private->programIcon();
    if (m_private->audio.open())
        return {};
    return { m_private->audio.failure() };
}

void QtToolkit::loadSound(SoundId id, const PcmSound& sound) { m_private->audio.load(id, sound); }

void QtToolkit::playSound(SoundId id) { m_private->audio.play(id); }

void QtToolkit::setOddsPanelVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        if (ToolkitWindow* window = m_private->window(beside))
            m_private->panel().showBeside(*window);
        // The panel keeps its own place; the Log moves off it.
        if (m_private->logWindow && m_private->logWindow->isVisible())
            m_private->placeLog();
        m_private->keepRosterClear();
        return;
    case Visibility::Hidden:
        if (m_private->oddsPanel)
            m_private->oddsPanel->hide();
        return;
    }
}

void QtToolkit::showOddsFigures(const OddsFigures& figures) { m_private->panel().setFigures(figures); }

void QtToolkit::setLogVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        m_private->logBeside = beside;
        m_private->placeLog();
        m_private->keepRosterClear();
        return;
    case Visibility::Hidden:
        if (m_private->logWindow)
            m_private->logWindow->hide();
        return;
    }
}

void QtToolkit::setLogRows(std::span<const std::string_view> columns, std::span<const LogRowView> rows)
{
    m_private->log().setRows(columns, rows);
}

void QtToolkit::appendLogRow(const LogRowView& row) { m_private->log().appendRow(row); }

void QtToolkit::replaceLogRow(std::size_t row, const LogRowView& view)
{
    m_private->log().replaceRow(row, view);
}

void QtToolkit::showLogSummary(const LogSummaryView& summary) { m_private->log().setSummary(summary); }

void QtToolkit::showLogDetails(std::span<const std::string> lines) { m_private->log().setDetails(lines); }

void QtToolkit::showLogSession(const LogSessionView& session) { m_private->log().setSession(session); }
void QtToolkit::showLogNotice(const LogNoticeView& notice) { m_private->log().setNotice(notice); }

void QtToolkit::askForSalt(const SaltRequest& request)
{
    // It may wait a while for the opponent's answer: over neither the Log's window nor a tool window.
    std::vector<QRect> taken;
    if (const ToolkitWindow* beside = m_private->window(m_private->logBeside))
        taken.push_back(beside->frameGeometry());
    for (const QRect& shown :
        Private::shownFrames({ m_private->oddsPanel.get(), m_private->rosterWindow.get() }))
        taken.push_back(shown);
    m_private->log().askForSalt(request, taken);
}

void QtToolkit::setRosterVisibility(Visibility visibility, WindowId beside)
{
    switch (visibility) {
    case Visibility::Shown:
        m_private->rosterBeside = beside;
        m_private->placeRoster();
        return;
    case Visibility::Hidden:
        if (m_private->rosterWindow)
            m_private->rosterWindow->hide();
        return;
    }
}

void QtToolkit::showRoster(const RosterView& view) { m_private->roster().setView(view); }

void QtToolkit::setClipboardText(std::string_view text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(toQString(text));
}

std::optional<EnteredDice> QtToolkit::askForDice(WindowId beside, const DiceRequest& request)
{
    // Beside its window like the tool windows, and over none of those shown.
    const std::vector<QRect> taken = Private::shownFrames(
        { m_private->oddsPanel.get(), m_private->logWindow.get(), m_private->rosterWindow.get() });
    DiceDialog dialog(request, m_private->window(beside), taken);
    dialog.exec();
    return dialog.entered();
}

void QtToolkit::showDiceSource(DiceSource source)
{
    m_private->diceSource = source;
    const QString text = QString::fromUtf8(diceSourceText(source));
    m_private->log().setDiceSource(text, source == DiceSource::Own);
    m_private->panel().setDiceSource(text);
}

void QtToolkit::pause(int ms) { m_private->events.pause(ms); }

void QtToolkit::shutdown()
{
    // A move that has not come to rest when the program closes is kept all the same.
    if (m_private->logWindow)
        settlePlayerPlacement(*m_private->logWindow);
    if (m_private->rosterWindow)
        settlePlayerPlacement(*m_private->rosterWindow);
    m_private->audio.close();
    m_private->oddsPanel.reset();
    m_private->logWindow.reset();
    m_private->rosterWindow.reset();
    for (const auto& [id, window] : m_private->windows)
        m_private->controls.forgetWindow(id);
    m_private->windows.clear();
}

} // namespace keldra
