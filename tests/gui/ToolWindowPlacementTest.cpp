// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "rolllog/LogText.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Bare Xvfb has no window manager, so every frame here is its client area: the frames' own arithmetic
// is the placer's table test, over screens and frames of every kind.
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

OddsFigures someFigures()
{
    OddsSection damage { "Damage level", "", {}, { { "Any damage: 81.5 %", "Any damage: 81.5 %", false } } };
    for (int level = 0; level <= 4; ++level)
        damage.bars.push_back({ "Damage level " + std::to_string(level), "20.0 %", "20.0 %", 200, false });
    return { "Gunnery combat", "Chance of each damage level as set now; 0 is no damage", { damage } };
}

LogRowView someRoll(int number)
{
    const std::string text = std::to_string(number);
    return { { text, "21:14:03", "Gunnery: Hood → Bismarck", "5", "2", "Level 2, 3 hits", "27.8 %", "86.1 %",
                 "Keldra" },
        "Roll " + text, false };
}

const DiceRequest gunneryDice { "Gunnery combat: your dice", { "Red (attack)", "Blue (defence)" } };

// The program's own layout on the tests' 1280x1024 screen: the window centred.
class ToolWindowPlacementTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 320, 272 });
        ASSERT_TRUE(
            toolkit->openWindow(WindowId::Air, { 320, 272 }, clientSize, windowTitle, Visibility::Hidden));
    }

    // Ctrl+L, Ctrl+D and Ctrl+R as the program answers them.
    void openAllThree()
    {
        std::vector<LogRowView> rows;
        for (int number = 1; number <= 5; ++number)
            rows.push_back(someRoll(number));
        toolkit->setLogRows(logColumns, rows);
        toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
        toolkit->showOddsFigures(someFigures());
        toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Surface);
        toolkit->showRoster(
            { "Gunnery: 1 unit", { { "Hood", "Ship", true, true } }, { "Hood" }, { "Hood" }, "" });
        toolkit->setRosterVisibility(Visibility::Shown, WindowId::Surface);
        ASSERT_TRUE(processEventsUntil([] {
            for (const QString& name : toolNames) {
                if (topLevel(name) == nullptr || !topLevel(name)->isVisible())
                    return false;
            }
            return true;
        }));
        settle();
    }

    std::map<QString, QRect> toolFrames() const
    {
        std::map<QString, QRect> frames;
        for (const QString& name : toolNames)
            frames[name] = topLevel(name)->frameGeometry();
        return frames;
    }

    // Each whole on the screen, clear of the window and of one another.
    enum class WindowClear { Yes, WhereTheScreenHasRoom };

    static void expectWholeAndApart(
        const std::vector<std::pair<QString, QRect>>& frames, WindowClear windowClear = WindowClear::Yes)
    {
        const QRect screen = windowWidget(WindowId::Surface)->screen()->availableGeometry();
        const QRect window = windowWidget(WindowId::Surface)->frameGeometry();
        for (std::size_t one = 0; one < frames.size(); ++one) {
            const auto& [name, frame] = frames[one];
            EXPECT_TRUE(screen.contains(frame)) << name.toStdString() << " at " << describe(frame);
            if (windowClear == WindowClear::Yes) {
                EXPECT_FALSE(frame.intersects(window)) << name.toStdString() << " at " << describe(frame);
            }
            for (std::size_t other = one + 1; other < frames.size(); ++other) {
                EXPECT_FALSE(frame.intersects(frames[other].second))
                    << name.toStdString() << " at " << describe(frame) << " over "
                    << frames[other].first.toStdString() << " at " << describe(frames[other].second);
            }
        }
    }

    static inline const std::array<QString, 3> toolNames { QStringLiteral("oddsPanel"),
        QStringLiteral("logWindow"), QStringLiteral("rosterWindow") };
};

// Ctrl+L, Ctrl+D, Ctrl+R with the window centred on 1280x1024: the three stand whole on the screen,
// clear of the window and of one another; the Roster shows every button, and the Log every column.
TEST_F(ToolWindowPlacementTest, CtrlLCtrlDCtrlROpenEachWholeBesideTheWindowAndOverNoOther)
{
    openAllThree();
    const std::map<QString, QRect> frames = toolFrames();
    expectWholeAndApart({ frames.begin(), frames.end() });

    QWidget* roster = topLevel(QStringLiteral("rosterWindow"));
    EXPECT_GE(roster->height(), roster->minimumSizeHint().height()) << "Import… and Export… on it";
    for (QWidget* button : roster->findChildren<QWidget*>()) {
        if (button->isVisible()) {
            EXPECT_TRUE(roster->rect().contains(QRect(button->mapTo(roster, QPoint(0, 0)), button->size())))
                << button->objectName().toStdString();
        }
    }
    QTableView* table = topLevel(QStringLiteral("logWindow"))->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "every column in view";
}

// Widening the Log gives the width to the Attack column, where the units' names are; the Dice column
// keeps its own.
TEST_F(ToolWindowPlacementTest, WideningTheLogWidensItsAttackColumn)
{
    openAllThree();
    QWidget* log = topLevel(QStringLiteral("logWindow"));
    QTableView* table = log->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    const int attack = table->columnWidth(2);
    const int dice = table->columnWidth(8);
    log->resize(log->width() + 120, log->height());
    ASSERT_TRUE(processEventsUntil([&] { return table->columnWidth(2) == attack + 120; }))
        << table->columnWidth(2) << " after " << attack;
    EXPECT_EQ(table->columnWidth(8), dice);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
}

// The player switches windows back and forth with the three open: each keeps its place.
TEST_F(ToolWindowPlacementTest, WindowSwitchesLeaveTheToolWindowsWhereTheyStand)
{
    openAllThree();
    const std::map<QString, QRect> before = toolFrames();
    for (const WindowId shown : { WindowId::Air, WindowId::Surface, WindowId::Air, WindowId::Surface }) {
        SCOPED_TRACE(static_cast<int>(shown));
        const WindowId hidden = shown == WindowId::Air ? WindowId::Surface : WindowId::Air;
        toolkit->setWindowVisibility(shown, Visibility::Shown);
        toolkit->setWindowVisibility(hidden, Visibility::Hidden);
        toolkit->setOddsPanelVisibility(Visibility::Shown, shown);
        settle();
        for (const auto& [name, frame] : toolFrames()) {
            EXPECT_EQ(frame, before.at(name))
                << name.toStdString() << " at " << describe(frame) << ", was " << describe(before.at(name));
        }
    }
}

// After the rolls the Log's summary and the Roster's heading grow by lines: each is placed again rather
// than grow off the screen or over another tool window. Seven lines of summary leave the Log no room
// above or below the window: it covers the window's lower edge rather than leave the screen.
TEST_F(ToolWindowPlacementTest, TheLogsSummaryAndTheRostersHeadingGrowingKeepThemWholeAndApart)
{
    openAllThree();
    toolkit->showLogSummary({ { "42 rolls, expected damage 125.6, actual 131", "Luck this evening: 62 %",
        "p = 0.38: nothing unusual", "Red dice: nothing unusual (42 dice)",
        "Blue dice: nothing unusual (42 dice)", "Your own red die: 12 rolls, nothing unusual",
        "Your own blue die: 12 rolls, nothing unusual" } });
    toolkit->showRoster(
        { "Gunnery: 1 unit fits the attacker and the target of the window as it is set now, and "
          "more would fit another mode of the window",
            { { "Hood", "Ship", true, true } }, { "Hood" }, { "Hood" }, "Undo delete of \"Bismarck\"" });
    settle(300);
    const std::map<QString, QRect> frames = toolFrames();
    expectWholeAndApart({ frames.begin(), frames.end() }, WindowClear::WhereTheScreenHasRoom);
    for (const QString& name : { QStringLiteral("logWindow"), QStringLiteral("rosterWindow") }) {
        QWidget* window = topLevel(name);
        EXPECT_GE(window->height(), window->minimumSizeHint().height()) << name.toStdString();
    }
    const QRect window = windowWidget(WindowId::Surface)->frameGeometry();
    EXPECT_GT(frames.at(QStringLiteral("logWindow")).top(), window.top()) << "the window's title bar free";
}

// A roll with the player's own dice and the three open: the dialog opens whole on the screen over none
// of them, wide enough for its title, and a refused key's line neither widens it nor moves it off.
TEST_F(ToolWindowPlacementTest, TheOwnDiceDialogStaysWholeWhenAKeyIsRefused)
{
    openAllThree();
    std::vector<std::pair<QString, QRect>> seen;
    QRect refused;
    QString problem;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        look.stop();
        seen.emplace_back(QStringLiteral("dice dialog"), dialog->frameGeometry());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_X);
        QApplication::processEvents();
        refused = dialog->frameGeometry();
        if (auto* line = dialog->findChild<QLabel*>(QStringLiteral("diceProblem")))
            problem = line->text();
        EXPECT_GE(dialog->width(), dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()))
            << "its title whole";
        dialog->reject();
    });
    look.start(50);
    EXPECT_FALSE(toolkit->askForDice(WindowId::Surface, gunneryDice).has_value());
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_FALSE(problem.isEmpty()) << "the refusal shown";
    EXPECT_EQ(refused, seen.front().second)
        << "at " << describe(refused) << ", was " << describe(seen.front().second);
    for (const auto& [name, frame] : toolFrames())
        seen.emplace_back(name, frame);
    expectWholeAndApart(seen);
}

} // namespace
} // namespace keldra::test
