// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/qt/LogWindowPlacement.h"
#include "verifiable/SaltCheck.h"
#include "verifiable/Seed.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include <array>
#include <string_view>

namespace keldra::test {
namespace {

TEST(LogWindowPlacementTest, BesideTheWindowOnASideTheOddsPanelDoesNotTake)
{
    struct Case {
        const char* name;
        Rect window;
        std::optional<Rect> odds;
        Rect expected;
    };
    const Rect screen { 0, 0, 1920, 1080 };
    const Size log { 500, 600 };
    const Rect centred { 637, 286, 646, 508 };
    for (const Case& c : {
             Case { "alone: right, top edges level", centred, std::nullopt, { 1291, 286, 500, 600 } },
             Case { "the odds panel on the right: left", centred, Rect { 1291, 286, 300, 400 },
                 { 129, 286, 500, 600 } },
             Case { "the odds panel on the left: right", centred, Rect { 329, 286, 300, 400 },
                 { 1291, 286, 500, 600 } },
             // 312 pixels on the right, 292 on the left, 572 below: the most room is below.
             Case { "no side has room for all of it: the roomiest, made to fit", { 300, 100, 1300, 400 },
                 std::nullopt, { 300, 508, 500, 572 } },
             Case { "low on the screen: moved up to stay on it", { 100, 700, 646, 300 }, std::nullopt,
                 { 754, 480, 500, 600 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logWindowFrame(c.window, log, screen, c.odds), c.expected);
    }
    // A screen of 1280 pixels leaves 312 on either side of a centred window: the Log is made
    // narrower rather than laid over the window, on the side the odds panel leaves free.
    const Rect narrow { 0, 0, 1280, 1024 };
    const Rect window { 320, 272, 640, 480 };
    EXPECT_EQ(logWindowFrame(window, log, narrow, std::nullopt), (Rect { 968, 272, 312, 600 }));
    EXPECT_EQ(logWindowFrame(window, log, narrow, Rect { 968, 272, 250, 300 }), (Rect { 0, 272, 312, 600 }));
}

// The Roster keeps clear of both the odds panel and the Log: with those right and left of the window
// it goes below, made as low as the room there allows.
TEST(LogWindowPlacementTest, ALaterToolWindowKeepsClearOfEveryOneShown)
{
    const Rect screen { 0, 0, 1920, 1080 };
    const Rect centred { 637, 286, 646, 508 };
    const std::array taken { Rect { 1291, 286, 300, 400 }, Rect { 129, 286, 500, 600 } };
    EXPECT_EQ(toolWindowFrame(centred, { 340, 460 }, screen, {}), (Rect { 1291, 286, 340, 460 }));
    EXPECT_EQ(toolWindowFrame(centred, { 340, 460 }, screen, std::span(taken).first(1)),
        (Rect { 289, 286, 340, 460 }));
    EXPECT_EQ(toolWindowFrame(centred, { 340, 460 }, screen, taken), (Rect { 637, 802, 340, 278 }));
}

// The own-dice dialog keeps its size and goes where it covers neither the window nor a tool window.
TEST(LogWindowPlacementTest, TheDiceDialogGoesBesideTheWindowClearOfTheToolWindows)
{
    struct Case {
        const char* name;
        std::vector<Rect> taken;
        Point expected;
    };
    const Rect screen { 0, 0, 1280, 1024 };
    const Rect window { 320, 200, 646, 508 };
    const Size dialog { 200, 160 };
    const Rect oddsRight { 974, 200, 250, 300 };
    const Rect logLeft { 8, 200, 304, 600 };
    for (const Case& c :
        {
            Case { "alone: right, top edges level", {}, { 974, 200 } },
            Case { "the odds panel there: below it, still right of the window", { oddsRight }, { 974, 508 } },
            Case { "a tall Log right: left", { Rect { 974, 100, 300, 900 } }, { 112, 200 } },
            Case { "both sides full: below the window",
                { Rect { 974, 0, 300, 1024 }, Rect { 0, 0, 312, 1024 } }, { 320, 716 } },
            Case { "odds right, Log left: below the odds panel", { oddsRight, logLeft }, { 974, 508 } },
        }) {
        SCOPED_TRACE(c.name);
        const Point placed = dialogPosition(window, dialog, screen, c.taken);
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
    }
    // No room clear of them: where the odds panel would go, kept on the screen.
    const std::array everywhere { screen };
    const Point fallback = dialogPosition(window, dialog, screen, everywhere);
    EXPECT_EQ(fallback.x, 974);
    EXPECT_EQ(fallback.y, 200);
}

constexpr std::array<std::string_view, 3> columns { "#", "Red", "Result" };

LogRowView row(int number, bool voided = false)
{
    const std::string text = std::to_string(number);
    return { { text, "5", "Level 2" }, "Roll " + text + ": red 5, Level 2", voided };
}

QWidget* logWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("logWindow"))
            return widget;
    }
    return nullptr;
}

constexpr std::array<std::string_view, 3> someItems { "0", "1", "2" };
constexpr std::array controls {
    ControlSpec { ControlId { 2 }, ControlKind::ComboBox, { 10, 40, 60, 100 }, "", someItems, {}, {} },
};

class LogWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 200, 150 });
        createControls(WindowId::Surface, controls);
        control<QComboBox>(ControlId { 2 })->setFocus();
        ASSERT_TRUE(processEventsUntil([] { return control<QComboBox>(ControlId { 2 })->hasFocus(); }));
    }

    QTableView* showLog(int rows)
    {
        std::vector<LogRowView> views;
        for (int number = 1; number <= rows; ++number)
            views.push_back(row(number));
        toolkit->setLogRows(columns, views);
        toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
        QWidget* log = logWidget();
        EXPECT_NE(log, nullptr);
        EXPECT_TRUE(processEventsUntil([log] { return log != nullptr && log->isVisible(); }));
        settle();
        return log != nullptr ? log->findChild<QTableView*>() : nullptr;
    }

    // The next event, or after three seconds the Log's own close request in its place, so that a
    // missing event fails the test rather than hanging it.
    Event nextEvent()
    {
        QTimer sentinel;
        sentinel.setSingleShot(true);
        QObject::connect(&sentinel, &QTimer::timeout, [] { logWidget()->close(); });
        sentinel.start(3000);
        return toolkit->waitForEvent();
    }

    static void expectFocusInTheWindow()
    {
        EXPECT_EQ(QApplication::activeWindow(), windowWidget(WindowId::Surface));
        EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
    }
};

TEST_F(LogWindowTest, ShowsAndFollowsNewRowsWithoutTakingTheFocus)
{
    QWidget* window = windowWidget(WindowId::Surface);
    const QRect windowFrame = window->frameGeometry();
    QTableView* table = showLog(40);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(logWidget()->windowTitle(), QStringLiteral("Log"));
    EXPECT_FALSE(logWidget()->frameGeometry().intersects(windowFrame)) << "beside the window";
    expectFocusInTheWindow();
    EXPECT_TRUE(table->currentIndex().isValid()) << "a current index, for Qt's accessible table";
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty()) << "which selects nothing";

    QScrollBar* scroll = table->verticalScrollBar();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "newest at the bottom";
    toolkit->appendLogRow(row(41));
    settle();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "follows a new row";
    expectFocusInTheWindow();

    // Scrolled up by the player, it stays where they left it.
    scroll->setValue(0);
    toolkit->appendLogRow(row(42));
    settle();
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(table->model()->rowCount(), 42);
    expectFocusInTheWindow();
}

TEST_F(LogWindowTest, AVoidRowIsStruckThroughAndEveryCellReadsTheWholeRow)
{
    QTableView* table = showLog(2);
    ASSERT_NE(table, nullptr);
    LogRowView voided = row(2, true);
    voided.cells[2] = "Level 2 (void: oops)";
    toolkit->replaceLogRow(1, voided);
    const QAbstractItemModel& model = *table->model();
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Result"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("Level 2 (void: oops)"));
    EXPECT_TRUE(model.index(1, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(model.index(0, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(model.index(0, column).data(Qt::AccessibleTextRole).toString(),
            QStringLiteral("Roll 1: red 5, Level 2"));
}

TEST_F(LogWindowTest, ThePlayersActionsInTheLogBecomeEventsInOrder)
{
    QTableView* table = showLog(3);
    ASSERT_NE(table, nullptr);
    // A click into the Log gives it the focus, and selects the row.
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 1)).center());
    Event selected = nextEvent();
    EXPECT_EQ(selected.kind, Event::Kind::SelectLogRow);
    EXPECT_EQ(selected.row, 1u);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
        table->visualRect(table->model()->index(2, 1)).center());
    nextEvent();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const Event copy = nextEvent();
    EXPECT_EQ(copy.kind, Event::Kind::CopyLogRows);
    EXPECT_EQ(copy.rows, (std::vector<std::size_t> { 1, 2 }));

    QTest::keyClick(table, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
    logWidget()->close();
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
    EXPECT_TRUE(logWidget()->isVisible()) << "the program decides, through setLogVisibility";

    toolkit->setClipboardText("#\tTime\n1\t21:14:03\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#\tTime\n1\t21:14:03\n"));
}

// "Start a verifiable session…", the salt typed into the dialog that shows the commitment, and "End
// and reveal" become events; the header shows what the program gives it, selectable.
TEST_F(LogWindowTest, TheVerifiableSessionsButtonsAndSaltDialogBecomeEvents)
{
    ASSERT_NE(showLog(1), nullptr);
    QWidget* log = logWidget();
    const auto button = [log](const QString& caption) -> QPushButton* {
        for (QPushButton* each : log->findChildren<QPushButton*>()) {
            if (each->text() == caption)
                return each;
        }
        return nullptr;
    };
    QPushButton* start = button(QStringLiteral("Start a verifiable session…"));
    QPushButton* reveal = button(QStringLiteral("End and reveal"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(reveal->isEnabled()) << "no session to end";
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(nextEvent().kind, Event::Kind::StartVerifiableSession);

    const std::string commitment = "5d41" + std::string(56, '0') + "e9c2";
    toolkit->showLogSession(
        { { "Session: verifiable, waiting for the opponent's salt", "Commitment: " + commitment }, true,
            true });
    toolkit->askForSalt({ commitment, verifiable::inGroupsOfFour(commitment), verifiable::saltRefusal });
    QDialog* dialog = nullptr;
    ASSERT_TRUE(processEventsUntil([&] {
        dialog = log->findChild<QDialog*>();
        return dialog != nullptr && dialog->isVisible();
    }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Verifiable session"));
    QLineEdit* shown = nullptr;
    QLineEdit* salt = nullptr;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        if (field->accessibleName() == QStringLiteral("Commitment"))
            shown = field;
        if (field->accessibleName() == QStringLiteral("Opponent's salt"))
            salt = field;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(salt, nullptr);
    // In groups of four to read aloud, copied whole.
    std::string aloud = "5d41 ";
    for (int group = 0; group < 14; ++group)
        aloud += "0000 ";
    EXPECT_EQ(shown->text().toStdString(), aloud + "e9c2");
    EXPECT_TRUE(shown->isReadOnly()) << "selectable and copyable, not editable";
    QPushButton* copy = nullptr;
    for (QPushButton* each : dialog->findChildren<QPushButton*>()) {
        if (each->text() == QStringLiteral("Copy"))
            copy = each;
    }
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), commitment);

    // A salt pasted with an invisible character keeps the dialog open, with the reason below it.
    QApplication::clipboard()->setText(QStringLiteral("Bruno,\u200b 26 December"));
    QTest::keyClick(salt, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(salt, Qt::Key_Return);
    QLabel* refusal = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->accessibleName() == QStringLiteral("Salt refused"))
            refusal = label;
    }
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(),
        QStringLiteral("U+200B, an invisible character, can't be told apart on the other side."));
    salt->clear();
    QTest::keyClicks(salt, QStringLiteral("Bruno, 26 December"));
    EXPECT_FALSE(refusal->isVisible()) << "gone once the salt is changed";
    QTest::keyClick(salt, Qt::Key_Return);
    // The first event is the salt taken: the one refused never came.
    const Event entered = nextEvent();
    EXPECT_EQ(entered.kind, Event::Kind::EnterSalt);
    EXPECT_EQ(entered.text, "Bruno, 26 December");

    toolkit->showLogSession(
        { { "Session: verifiable", "Commitment: " + commitment, "Salt: Bruno, 26 December" }, false, true });
    QTextEdit* header = nullptr;
    for (QTextEdit* text : log->findChildren<QTextEdit*>()) {
        if (text->toPlainText().startsWith(QStringLiteral("Session: verifiable")))
            header = text;
    }
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_TRUE(header->isReadOnly());
    EXPECT_TRUE(header->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(header->toPlainText().contains(QString::fromStdString(commitment)));
    EXPECT_EQ(header->accessibleName(), header->toPlainText());
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(reveal->isEnabled());
    QTest::mouseClick(reveal, Qt::LeftButton);
    EXPECT_EQ(nextEvent().kind, Event::Kind::RevealSession);
}

// Ctrl+L in the window while the salt dialog waits hides the Log: its dialog goes with it, and comes
// back with it, the salt typed so far kept.
TEST_F(LogWindowTest, TheSaltDialogGoesAndComesBackWithTheLog)
{
    ASSERT_NE(showLog(1), nullptr);
    QWidget* log = logWidget();
    toolkit->askForSalt({ std::string(64, 'a'), verifiable::inGroupsOfFour(std::string(64, 'a')), {} });
    QDialog* dialog = nullptr;
    ASSERT_TRUE(processEventsUntil([&] {
        dialog = log->findChild<QDialog*>();
        return dialog != nullptr && dialog->isVisible();
    }));
    QLineEdit* salt = nullptr;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        if (field->accessibleName() == QStringLiteral("Opponent's salt"))
            salt = field;
    }
    ASSERT_NE(salt, nullptr);
    QTest::keyClicks(salt, QStringLiteral("Bruno"));

    // The program's answer to Ctrl+L in the window.
    toolkit->setLogVisibility(Visibility::Hidden, WindowId::Surface);
    settle();
    EXPECT_FALSE(log->isVisible());
    EXPECT_FALSE(dialog->isVisible()) << "no dialog of a hidden Log stays on the screen";

    toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
    ASSERT_TRUE(processEventsUntil([&] { return log->isVisible() && dialog->isVisible(); }));
    EXPECT_EQ(salt->text(), QStringLiteral("Bruno"));
}

// A centred window leaves the Log a narrow side of the screen. Starting a session puts the commitment,
// 64 digits with no space, into the header: the Log keeps its width, and its header wraps the digits
// rather than pushing the Log over the window.
TEST_F(LogWindowTest, TheSessionsHeaderWrapsInANarrowLog)
{
    QWidget* window = windowWidget(WindowId::Surface);
    window->move(320, 272);
    ASSERT_TRUE(
        processEventsUntil([window] { return window->frameGeometry().topLeft() == QPoint(320, 272); }));
    ASSERT_NE(showLog(3), nullptr);
    QWidget* log = logWidget();
    const QRect before = log->frameGeometry();
    ASSERT_FALSE(before.intersects(window->frameGeometry()));

    const std::string commitment = "17027797ebe851acb3071657c65d4f7c88925aea0ca16d44ffd35575b3bdcce3";
    const std::string salt = "Bruno,26December,16:50,roughseas,turn14";
    toolkit->showLogSession(
        { { "Session: verifiable", "Commitment: " + commitment, "Salt: " + salt }, false, true });
    settle();
    EXPECT_EQ(log->frameGeometry(), before) << log->frameGeometry().width() << " wide";
    EXPECT_FALSE(log->frameGeometry().intersects(window->frameGeometry()));
    // Every line shown whole, none cut off below.
    QTextEdit* header = log->findChild<QTextEdit*>();
    ASSERT_NE(header, nullptr);
    EXPECT_GE(header->height(), qCeil(header->document()->size().height()));
    EXPECT_GT(header->document()->size().height(), 3 * header->fontMetrics().lineSpacing())
        << "the commitment takes two lines";
}

// "Start a verifiable session…" in a Log beside a centred window: the salt dialog, which may wait a
// while for the opponent's answer, covers neither the window nor the odds panel.
TEST_F(LogWindowTest, TheSaltDialogCoversNeitherTheWindowNorTheOddsPanel)
{
    QWidget* window = windowWidget(WindowId::Surface);
    window->move(320, 272);
    ASSERT_TRUE(
        processEventsUntil([window] { return window->frameGeometry().topLeft() == QPoint(320, 272); }));
    toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Surface);
    ASSERT_NE(showLog(3), nullptr);
    QWidget* log = logWidget();
    QWidget* odds = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("oddsPanel"))
            odds = widget;
    }
    ASSERT_NE(odds, nullptr);
    toolkit->askForSalt({ std::string(64, 'a'), verifiable::inGroupsOfFour(std::string(64, 'a')), {} });
    QDialog* dialog = nullptr;
    ASSERT_TRUE(processEventsUntil([&] {
        dialog = log->findChild<QDialog*>();
        return dialog != nullptr && dialog->isVisible();
    }));
    settle();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(window->screen()->availableGeometry().contains(frame));
    for (const QWidget* other : { window, odds }) {
        EXPECT_FALSE(frame.intersects(other->frameGeometry()))
            << other->objectName().toStdString() << "; the dialog at " << frame.x() << "," << frame.y() << " "
            << frame.width() << "x" << frame.height();
    }
}

TEST_F(LogWindowTest, CtrlLAndTheContextMenuInTheWindowsAskForTheLog)
{
    QWidget* window = windowWidget(WindowId::Surface);
    QTest::keyClick(window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleLog, ControlId {}, WindowId::Surface }));
    expectFocusInTheWindow();

    const QPoint background(600, 400);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    QApplication::sendEvent(window, &rightClick);
    QMenu* menu = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<QMenu*>(widget); shown != nullptr && shown->isVisible())
            menu = shown;
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Show log"));
    menu->actions().at(1)->trigger();
    menu->hide();
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleLog, ControlId {}, WindowId::Surface }));
}

// "Roll my own dice" is ticked as the program says, not by the click that asks: the click is an
// event in its turn, from the windows' menu and from the Log alike, and the Log's header names the
// dice in force.
TEST_F(LogWindowTest, RollMyOwnDiceIsAskedForFromTheMenuAndTheLogAndTickedAsTheProgramSays)
{
    QWidget* window = windowWidget(WindowId::Surface);
    ASSERT_NE(window, nullptr);
    auto openMenu = [window] {
        const QPoint background(600, 400);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
        QApplication::sendEvent(window, &rightClick);
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QMenu*>(widget); shown != nullptr && shown->isVisible())
                menu = shown;
        }
        return menu;
    };
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    QAction* entry = menu->actions().at(3);
    EXPECT_EQ(entry->text(), QStringLiteral("Roll my own dice"));
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(entry->shortcut().isEmpty());
    entry->trigger();
    menu->hide();
    EXPECT_EQ(
        toolkit->waitForEvent(), (Event { Event::Kind::ToggleOwnDice, ControlId {}, WindowId::Surface }));
    // Not ticked until the program answers.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().at(3)->isChecked());
    menu->hide();

    toolkit->showDiceSource(DiceSource::Own);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().at(3)->isChecked());
    menu->hide();

    toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
    QWidget* log = logWidget();
    ASSERT_NE(log, nullptr);
    auto* header = log->findChild<QLabel*>(QStringLiteral("logDiceSource"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), QStringLiteral("I roll my own dice"));
    auto* box = log->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_TRUE(box->isChecked()) << "the click asks; the program answers";
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOwnDice, ControlId {}, WindowId {} }));
    toolkit->showDiceSource(DiceSource::Keldra);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(header->text(), QStringLiteral("Keldra rolls the dice"));
}

} // namespace
} // namespace keldra::test
