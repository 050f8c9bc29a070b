// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "rolllog/LogText.h"
#include "toolkit/UserDataFolder.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Bare Xvfb has no window manager: a frame is its client area, and the player's drag of a title bar is
// the move and resize the window manager would make of it.
namespace keldra::test {
namespace {

QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

std::string describe(const QRect& frame)
{
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width())
        + "x" + std::to_string(frame.height());
}

// run-with-display.sh gives each test a state folder of its own.
std::filesystem::path stateFile() { return findStateFolder() / "windows.txt"; }

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class ToolWindowMemoryTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_FALSE(findStateFolder().empty());
        std::filesystem::remove_all(findStateFolder());
        openGameWindow();
    }

    void openGameWindow() { openShownWindow(WindowId::Surface, { 320, 272 }); }

    // The program closed normally and started again.
    void restart()
    {
        toolkit->shutdown();
        toolkit.reset();
        settle(20);
        int argc = 0;
        toolkit = std::make_unique<QtToolkit>(argc, nullptr);
        openGameWindow();
    }

    QWidget& showLog()
    {
        toolkit->setLogRows(logColumns, {});
        toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
        return shown(QStringLiteral("logWindow"));
    }

    QWidget& showRoster()
    {
        toolkit->showRoster(
            { "Gunnery: 1 unit", { { "Hood", "Ship", true, true } }, { "Hood" }, { "Hood" }, "" });
        toolkit->setRosterVisibility(Visibility::Shown, WindowId::Surface);
        return shown(QStringLiteral("rosterWindow"));
    }

    static QWidget& shown(const QString& name)
    {
        EXPECT_TRUE(
            processEventsUntil([&name] { return topLevel(name) != nullptr && topLevel(name)->isVisible(); }));
        // Past the toolkit's own second look once the window is framed.
        settle(400);
        return *topLevel(name);
    }

    // Where the player drags and stretches it; the frame it then has.
    static QRect dragTo(QWidget& window, const QRect& frame)
    {
        window.move(frame.topLeft());
        window.resize(frame.size());
        settle(100);
        return window.frameGeometry();
    }
};

TEST_F(ToolWindowMemoryTest, TheLogAndTheRosterThePlayerMovedOpenThereAgainAndInTheNextRun)
{
    QWidget& log = showLog();
    QWidget& roster = showRoster();
    const QRect placedLog = log.frameGeometry();
    // Below the window, wider than placed; the Roster at the screen's top right.
    const QRect movedLog = dragTo(log, { 40, 770, placedLog.width() + 60, 240 });
    const QRect movedRoster = dragTo(roster, { 980, 0, 290, 300 });
    ASSERT_EQ(movedLog, QRect(40, 770, placedLog.width() + 60, 240));
    ASSERT_TRUE(processEventsUntil([] { return contentOf(stateFile()).find("roster") != std::string::npos; }))
        << contentOf(stateFile());

    // Hidden and shown again: where the player left it, not where the placer would put it.
    toolkit->setLogVisibility(Visibility::Hidden, WindowId::Surface);
    settle();
    EXPECT_EQ(showLog().frameGeometry(), movedLog) << describe(showLog().frameGeometry());

    restart();
    EXPECT_EQ(showLog().frameGeometry(), movedLog) << describe(topLevel("logWindow")->frameGeometry());
    EXPECT_EQ(showRoster().frameGeometry(), movedRoster)
        << describe(topLevel("rosterWindow")->frameGeometry());
}

TEST_F(ToolWindowMemoryTest, ADragNotYetAtRestWhenTheProgramClosesOrTheLogIsHiddenIsKept)
{
    QWidget& log = showLog();
    // Along the screen's bottom edge, below the window, as it was placed.
    log.move(40, log.y());
    settle(50);
    const QRect moved = log.frameGeometry();
    restart();
    EXPECT_EQ(showLog().frameGeometry(), moved) << describe(topLevel("logWindow")->frameGeometry());

    // Or hidden (Ctrl+L) at once.
    showLog().move(20, moved.y());
    settle(50);
    toolkit->setLogVisibility(Visibility::Hidden, WindowId::Surface);
    EXPECT_NE(contentOf(stateFile()).find("log -300 "), std::string::npos) << contentOf(stateFile());
}

// A place no screen shows now, or a file that can't be read: the Log opens where the placer puts it,
// and a bad file is set aside, as it was, for the start-up to go on.
TEST_F(ToolWindowMemoryTest, ARememberedPlaceOffTheScreensOrAnUnreadableFileLeavesThePlacerToIt)
{
    const QRect placed = showLog().frameGeometry();
    struct Case {
        const char* name;
        std::string file;
        bool setAside;
    };
    const std::vector<Case> cases {
        { "right of the only screen", "keldra tool windows 1\nlog 1300 0 700 300\n", false },
        { "across its bottom edge", "keldra tool windows 1\nlog -300 700 700 300\n", false },
        { "over the window", "keldra tool windows 1\nlog 10 10 700 300\n", false },
        { "a log given twice", "keldra tool windows 1\nlog -300 500 700 300\nlog -300 500 700 300\n", true },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        toolkit->shutdown();
        std::filesystem::remove_all(findStateFolder());
        std::filesystem::create_directories(findStateFolder());
        std::ofstream(stateFile(), std::ios::binary) << row.file;
        restart();
        EXPECT_EQ(showLog().frameGeometry(), placed) << describe(topLevel("logWindow")->frameGeometry());
        EXPECT_EQ(std::filesystem::exists(stateFile()), !row.setAside);
        if (row.setAside) {
            EXPECT_EQ(contentOf(findStateFolder() / "windows.txt.unreadable"), row.file);
        }
    }
}

} // namespace
} // namespace keldra::test
