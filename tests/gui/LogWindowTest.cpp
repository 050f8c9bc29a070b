// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "verifiable/SaltCheck.h"
#include "verifiable/Seed.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace keldra::test {
namespace {

// The headings, in the order of the cells that row() makes.
constexpr std::array<std::string_view, 3> columns { "#", "Red", "Result" };

// For example, row(1) has the cells "1", "5" and "Level 2" and the text "Roll 1: red 5, Level 2".
// `voided` sets only the flag; a test that wants other words in a cell changes them itself.
LogRowView row(int number, bool voided = false)
{
    const std::string text = std::to_string(number);
    return { { text, "5", "Level 2" }, "Roll " + text + ": red 5, Level 2", voided };
}

QWidget* logWidget()
{
    // A hidden Log is found too, so finding it does not mean that it shows; callers check
    // isVisible() for that.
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

// The menu or the dialog shown now, if any.
QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QInputDialog* shownVoidDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QInputDialog*>(widget);
            dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("Void roll"))
            return dialog;
    }
    return nullptr;
}

void typeInto(QWindow* window, const QString& text)
{
    for (const QChar letter : text)
        QTest::keyClick(window, letter.toLatin1());
}

// A player at the keyboard, given the row's menu: once it shows, Down and Return choose "Void roll…",
// then the reason goes into the dialog that asks for it, and Return. Keys that never reach them leave
// them open; after a few seconds the player gives up and closes them (not by input), so that such a
// fault fails the test rather than hanging it.
class RowMenuPlayer {
public:
    enum class Answers { AsTheyShow, Never };

    RowMenuPlayer(Answers answers, QString reason)
        : m_answers(answers)
        , m_reason(std::move(reason))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(20);
        m_since.start();
    }

    bool gaveUp() const { return m_gaveUp; }

private:
    void look()
    {
        QMenu* menu = shownMenu();
        QInputDialog* dialog = shownVoidDialog();
        if (m_since.elapsed() > 4000) {
            m_gaveUp = m_gaveUp || menu != nullptr || dialog != nullptr;
            if (menu != nullptr)
                menu->close();
            if (dialog != nullptr)
                dialog->reject();
            return;
        }
        if (m_answers == Answers::Never)
            return;
        // Each answer from a timer of its own: a key that opens a dialog waits in it, and this one
        // must keep looking meanwhile.
        if (menu != nullptr && !m_menuAnswered) {
            m_menuAnswered = true;
            QTimer::singleShot(0, [window = QPointer<QWindow>(menu->windowHandle())] {
                QTest::keyClick(window, Qt::Key_Down);
                QTest::keyClick(window, Qt::Key_Return);
            });
        } else if (dialog != nullptr && !m_dialogAnswered) {
            m_dialogAnswered = true;
            QTimer::singleShot(0, [window = QPointer<QWindow>(dialog->windowHandle()), reason = m_reason] {
                typeInto(window, reason);
                QTest::keyClick(window, Qt::Key_Return);
            });
        }
    }

    Answers m_answers;
    QString m_reason;
    QTimer m_poll;
    QElapsedTimer m_since;
    bool m_menuAnswered = false;
    bool m_dialogAnswered = false;
    bool m_gaveUp = false;
};

// Steps a player takes as what they answer shows: each step's action, from a timer of its own, once
// its condition holds. What is still open after a few seconds is closed (not by input), so that input
// that never reaches it fails the test rather than hanging it.
class Answers {
public:
    struct Step {
        std::function<bool()> shown;
        std::function<void()> answer;
    };

    explicit Answers(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(20);
        m_since.start();
    }

    bool gaveUp() const { return m_gaveUp; }

private:
    void look()
    {
        if (m_since.elapsed() > 4000) {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                m_gaveUp = true;
                popup->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_gaveUp = true;
                dialog->reject();
            }
            return;
        }
        if (m_next < m_steps.size() && m_steps[m_next].shown()) {
            QTimer::singleShot(0, m_steps[m_next].answer);
            ++m_next;
        }
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_poll;
    QElapsedTimer m_since;
    bool m_gaveUp = false;
};

class LogWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 200, 150 });
        createControls(WindowId::Surface, controls);
        control<QComboBox>(ControlId { 2 })->setFocus();
        // Focus arrives through the event loop, so the test must not begin before it is there.
        ASSERT_TRUE(processEventsUntil([] { return control<QComboBox>(ControlId { 2 })->hasFocus(); }));
    }

    // Fills the Log before showing it, and returns its table, or null where there is none. Rolls
    // count from 1 and model rows from 0, so roll 2 is in row 1.
    QTableView* showLog(int rows)
    {
        std::vector<LogRowView> views;
        for (int number = 1; number <= rows; ++number)
            views.push_back(row(number));
        toolkit->setLogRows(columns, views);
        toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
        QWidget* log = logWidget();
        EXPECT_NE(log, nullptr);
        // The null check inside the condition lets a missing Log end as a failed expectation after
        // the timeout, not as a crash.
        EXPECT_TRUE(processEventsUntil([log] { return log != nullptr && log->isVisible(); }));
        // Gives a late change of focus or scroll position time to happen before the tests look.
        settle();
        return log != nullptr ? log->findChild<QTableView*>() : nullptr;
    }

    // The next event, or after three seconds the Log's own close request in its place (the window's
    // without a Log), so that a missing event fails the test rather than hanging it.
    Event nextEvent()
    {
        QTimer sentinel;
        sentinel.setSingleShot(true);
        QObject::connect(&sentinel, &QTimer::timeout, [] {
            if (QWidget* log = logWidget())
                log->close();
            else
                windowWidget(WindowId::Surface)->close();
        });
        sentinel.start(3000);
        return toolkit->waitForEvent();
    }

    // Where a row's cell is in the Log's window, in which the window system gives a click.
    static QPoint rowInWindow(const QTableView& table, int row)
    {
        return table.viewport()->mapTo(logWidget(), table.visualRect(table.model()->index(row, 2)).center());
    }

    static void rightClickRow(const QTableView& table, int row)
    {
        QTest::mouseClick(logWidget()->windowHandle(), Qt::RightButton, {}, rowInWindow(table, row));
    }

    static Event voidEvent(std::size_t row, std::string reason)
    {
        Event event;
        event.kind = Event::Kind::VoidLogRow;
        event.row = row;
        event.text = std::move(reason);
        return event;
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
    // Taken before the Log appears, to compare with where the Log ends up.
    const QRect windowFrame = window->frameGeometry();
    QTableView* table = showLog(40);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(logWidget()->windowTitle(), QStringLiteral("Log"));
    EXPECT_FALSE(logWidget()->frameGeometry().intersects(windowFrame)) << "beside the window";
    expectFocusInTheWindow();
    EXPECT_TRUE(table->currentIndex().isValid()) << "a current index, for Qt's accessible table";
    // Qt keeps the current index and the selection apart, so one can be set while the other stays
    // empty.
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty()) << "which selects nothing";

    QScrollBar* scroll = table->verticalScrollBar();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "newest at the bottom";
    toolkit->appendLogRow(row(41));
    // The table lays out a new row in the event loop; until then the scroll bar could still have
    // its old range.
    settle();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "follows a new row";
    expectFocusInTheWindow();

    // Scrolled up by the player, it stays where they left it.
    scroll->setValue(0);
    toolkit->appendLogRow(row(42));
    settle();
    EXPECT_EQ(scroll->value(), 0);
    // 40 rows at first and two appended: the last one is in the model although the view did not
    // move to it.
    EXPECT_EQ(table->model()->rowCount(), 42);
    expectFocusInTheWindow();
}

TEST_F(LogWindowTest, AVoidRowIsStruckThroughAndEveryCellReadsTheWholeRow)
{
    QTableView* table = showLog(2);
    ASSERT_NE(table, nullptr);
    // Starts as an ordinary roll 2 with the flag set; then the result cell gets the reason for the
    // voiding.
    LogRowView voided = row(2, true);
    voided.cells[2] = "Level 2 (void: oops)";
    // The index counts from 0, so this replaces the second row, roll 2.
    toolkit->replaceLogRow(1, voided);
    const QAbstractItemModel& model = *table->model();
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Result"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("Level 2 (void: oops)"));
    EXPECT_TRUE(model.index(1, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    // The row above must keep its plain font. A model that gives no font for it passes too, as an
    // empty value turns into a default QFont.
    EXPECT_FALSE(model.index(0, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    // Whatever cell a screen reader lands on, it gets the text of the whole roll and not just that
    // cell.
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
    // Counted from 0: the click was on the second row.
    EXPECT_EQ(selected.row, 1u);
    // With Ctrl held, the click adds the third row to the selection instead of replacing it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
        table->visualRect(table->model()->index(2, 1)).center());
    // Takes the event of the second click out of the queue; otherwise it would be read as the copy
    // below.
    nextEvent();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const Event copy = nextEvent();
    EXPECT_EQ(copy.kind, Event::Kind::CopyLogRows);
    // Both selected rows, counted from 0 and from the top down.
    EXPECT_EQ(copy.rows, (std::vector<std::size_t> { 1, 2 }));

    QTest::keyClick(table, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
    // The close box only asks, with the same event as the shortcut; the Log stays up until the
    // program hides it.
    logWidget()->close();
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
    EXPECT_TRUE(logWidget()->isVisible()) << "the program decides, through setLogVisibility";

    toolkit->setClipboardText("#\tTime\n1\t21:14:03\n");
    // Tabs and line ends must come through unchanged, as they separate the cells and rows.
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

// The line about the last evening: set while the Log is closed, it doesn't open it, and it is there
// when the player opens the Log; its two buttons become events, and it goes when emptied.
TEST_F(LogWindowTest, TheLastEveningsLineWaitsForTheLogAndItsButtonsBecomeEvents)
{
    toolkit->showLogNotice({ "The last evening ended unexpectedly: 19 rolls are back in the Log.",
        "Keep them", "Start afresh", false });
    settle();
    EXPECT_TRUE(logWidget() == nullptr || !logWidget()->isVisible()) << "the line opens no Log";
    expectFocusInTheWindow();
    ASSERT_NE(showLog(1), nullptr);
    QWidget* log = logWidget();
    const auto button = [log](const QString& caption) -> QPushButton* {
        for (QPushButton* each : log->findChildren<QPushButton*>()) {
            if (each->text() == caption)
                return each;
        }
        return nullptr;
    };
    QLabel* line = nullptr;
    for (QLabel* each : log->findChildren<QLabel*>()) {
        if (each->text().startsWith(QStringLiteral("The last evening")))
            line = each;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    QPushButton* keep = button(QStringLiteral("Keep them"));
    QPushButton* afresh = button(QStringLiteral("Start afresh"));
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(afresh, nullptr);
    QTest::mouseClick(afresh, Qt::LeftButton);
    Event answered = nextEvent();
    EXPECT_EQ(answered.kind, Event::Kind::AnswerLogNotice);
    EXPECT_EQ(answered.row, 1u);
    QTest::mouseClick(keep, Qt::LeftButton);
    answered = nextEvent();
    EXPECT_EQ(answered.kind, Event::Kind::AnswerLogNotice);
    EXPECT_EQ(answered.row, 0u);
    toolkit->showLogNotice({});
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(keep->isVisible());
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

// A right click on a row not selected: the press selects it, the program takes the selection, and only
// then the row's menu opens, taking the player's keys.
TEST_F(LogWindowTest, RightClickOnAnUnselectedRowOpensItsMenuOnceTheSelectionIsTaken)
{
    QTableView* table = showLog(3);
    ASSERT_NE(table, nullptr);
    RowMenuPlayer player(RowMenuPlayer::Answers::AsTheyShow, QStringLiteral("oops"));
    rightClickRow(*table, 1);
    EXPECT_EQ(shownMenu(), nullptr) << "the menu opened before the program took the selection";
    const Event selected = nextEvent();
    EXPECT_EQ(selected.kind, Event::Kind::SelectLogRow);
    EXPECT_EQ(selected.row, 1u);
    EXPECT_EQ(nextEvent(), voidEvent(1, "oops"));
    EXPECT_FALSE(player.gaveUp()) << "the row's menu or its dialog took no key";
}

// The keyboard's Menu key in the table opens the menu of the row the keyboard is on.
TEST_F(LogWindowTest, TheMenuKeyOpensTheMenuOfTheCurrentRow)
{
    QTableView* table = showLog(3);
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(logWidget()->windowHandle(), Qt::LeftButton, {}, rowInWindow(*table, 2));
    EXPECT_EQ(nextEvent().row, 2u);
    logWidget()->activateWindow();
    ASSERT_TRUE(processEventsUntil([] {
        return QApplication::focusWidget() != nullptr
            && qobject_cast<QTableView*>(QApplication::focusWidget());
    }));

    RowMenuPlayer player(RowMenuPlayer::Answers::AsTheyShow, QStringLiteral("misread"));
    // What the window system gives the window for the Menu key.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QCoreApplication::sendEvent(logWidget()->windowHandle(), &menuKey);
    EXPECT_EQ(nextEvent(), voidEvent(2, "misread"));
    EXPECT_FALSE(player.gaveUp()) << "the row's menu or its dialog took no key";
}

// During a roll the player right-clicks a row not selected, chooses "Void roll…" from the keyboard,
// types the reason and Return, then Ctrl+L: all of it is held while the roll plays, and applied after
// it in the order given, the menu and the dialog each taking the keys given after they were asked for.
TEST_F(LogWindowTest, RightClickOnARowDuringARollIsAppliedAfterItInOrder)
{
    QTableView* table = showLog(3);
    ASSERT_NE(table, nullptr);
    RowMenuPlayer watchdog(RowMenuPlayer::Answers::Never, {});
    QTimer::singleShot(50, [table] {
        QWindow* log = logWidget()->windowHandle();
        rightClickRow(*table, 1);
        QTest::keyClick(log, Qt::Key_Down);
        QTest::keyClick(log, Qt::Key_Return);
        typeInto(log, QStringLiteral("ok"));
        QTest::keyClick(log, Qt::Key_Return);
        QTest::keyClick(log, Qt::Key_L, Qt::ControlModifier);
    });
    toolkit->pause(400);
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty()) << "the click was applied during the roll";
    EXPECT_EQ(shownMenu(), nullptr);

    const Event selected = nextEvent();
    EXPECT_EQ(selected.kind, Event::Kind::SelectLogRow);
    EXPECT_EQ(selected.row, 1u);
    EXPECT_EQ(nextEvent(), voidEvent(1, "ok"));
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
    EXPECT_FALSE(watchdog.gaveUp()) << "the row's menu or its dialog was left waiting";
}

// The windows' context menu, asked for by a right click during a roll and answered from the keyboard
// before it showed: it opens after the roll, takes those keys in order and raises its entry's event.
TEST_F(LogWindowTest, TheWindowsMenuAskedForDuringARollTakesTheKeysGivenAfterIt)
{
    QWindow* window = windowWidget(WindowId::Surface)->windowHandle();
    Answers watchdog({});
    QTimer::singleShot(50, [window] {
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(600, 400));
        // Up from the top goes round to the last entry, "Roll my own dice".
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Return);
    });
    toolkit->pause(300);
    EXPECT_EQ(shownMenu(), nullptr) << "the menu opened during the roll";
    EXPECT_EQ(nextEvent(), (Event { Event::Kind::ToggleOwnDice, ControlId {}, WindowId::Surface }));
    EXPECT_EQ(shownMenu(), nullptr);
    EXPECT_FALSE(watchdog.gaveUp()) << "the menu was left open";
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

// "Roll my own dice" changed without a click (a screen reader's Toggle or Press action on the
// accessibility bus, Space on the box) asks the program just as a click does, and stays as the
// program says.
TEST_F(LogWindowTest, RollMyOwnDiceToggledThroughTheAccessibilityBusAsksTheProgram)
{
    toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
    QWidget* log = logWidget();
    ASSERT_NE(log, nullptr);
    auto* box = log->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(processEventsUntil([box] { return box->isVisible(); }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    const std::array<std::pair<const char*, std::function<void()>>, 3> ways { {
        { "the Toggle action",
            [accessible] {
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } },
        { "the Press action",
            [accessible] {
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } },
        { "the box toggled", [box] { box->toggle(); } },
    } };
    for (const bool own : { false, true }) {
        for (const auto& [name, toggle] : ways) {
            SCOPED_TRACE(std::string(name) + (own ? ", own dice in force" : ", Keldra's dice in force"));
            toolkit->showDiceSource(own ? DiceSource::Own : DiceSource::Keldra);
            toggle();
            EXPECT_EQ(nextEvent(), (Event { Event::Kind::ToggleOwnDice, ControlId {}, WindowId {} }));
            EXPECT_EQ(box->isChecked(), own) << "ticked before the program answered";
            toolkit->showDiceSource(own ? DiceSource::Keldra : DiceSource::Own);
            EXPECT_EQ(box->isChecked(), !own);
            // The program's own answer asks nothing: the next event is the Log's close box.
            log->close();
            EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleLog);
        }
    }
}

// A message and the player's own dice, which the program waits on, come while input given during a roll
// is still held: each takes its keys, the dice dialog's fields their context menu too, and the held
// input follows them in its order.
TEST_F(LogWindowTest, AMessageAndTheDiceDialogTakeTheirInputWhileInputIsHeld)
{
    QWindow* window = windowWidget(WindowId::Surface)->windowHandle();
    const auto holdInput = [this, window] {
        QTimer::singleShot(50, [window] {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(600, 400));
            QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
        });
        toolkit->pause(200);
    };
    const auto modal = [] { return QApplication::activeModalWidget(); };
    const auto keyToModal = [modal](Qt::Key key) {
        return [modal, key] {
            if (QWidget* shown = modal())
                QTest::keyClick(shown->windowHandle(), key);
        };
    };

    {
        SCOPED_TRACE("a message");
        holdInput();
        Answers player({ { [modal] { return qobject_cast<QMessageBox*>(modal()) != nullptr; },
            keyToModal(Qt::Key_Return) } });
        toolkit->messageBox("Keldra", "The roster could not be read.");
        EXPECT_FALSE(player.gaveUp()) << "the message took no key";
        EXPECT_EQ(nextEvent(), (Event { Event::Kind::ToggleLog, ControlId {}, WindowId::Surface }));
    }
    {
        SCOPED_TRACE("the player's own dice");
        // Its shortcuts work in the window once it is the active one again, which with no window
        // manager only asking makes it.
        windowWidget(WindowId::Surface)->activateWindow();
        ASSERT_TRUE(waitUntilActive(WindowId::Surface));
        holdInput();
        const auto field = [modal] { return modal() != nullptr ? modal()->focusWidget() : nullptr; };
        Answers player({
            // A right click in the first field: its own menu, which Escape closes.
            { [field] { return qobject_cast<QLineEdit*>(field()) != nullptr; },
                [field, modal] {
                    QTest::mouseClick(modal()->windowHandle(), Qt::RightButton, {},
                        field()->mapTo(modal(), field()->rect().center()));
                } },
            { [] { return QApplication::activePopupWidget() != nullptr; },
                [] { QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape); } },
            { [] { return QApplication::activePopupWidget() == nullptr; },
                [modal] {
                    typeInto(modal()->windowHandle(), QStringLiteral("52"));
                    QTest::keyClick(modal()->windowHandle(), Qt::Key_Return);
                } },
        });
        const std::optional<EnteredDice> entered = toolkit->askForDice(
            WindowId::Surface, { "Gunnery combat: your dice", { "Red (attack)", "Blue (defence)" } });
        EXPECT_FALSE(player.gaveUp()) << "the dialog or its field's menu took no key";
        EXPECT_EQ(entered, (EnteredDice { { 5, 2 } }));
        EXPECT_EQ(nextEvent(), (Event { Event::Kind::ToggleLog, ControlId {}, WindowId::Surface }));
    }
}

} // namespace
} // namespace keldra::test
