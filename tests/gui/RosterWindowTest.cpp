// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <string_view>

namespace keldra::test {
namespace {

// Shows the Roster window beside a game window and checks it from outside, through its child
// widgets and the events the toolkit hands back. The fixture opens the Surface window with a
// focused combo box, and showRoster fills and shows the Roster and returns its list. The tests
// then click or type, and read each resulting event with nextEvent or waitForEvent. Widgets are
// looked up by object name, type or caption, so renaming them breaks these lookups.
QWidget* topLevel(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName)
            return widget;
    }
    return nullptr;
}

QWidget* rosterWidget() { return topLevel(QStringLiteral("rosterWindow")); }

// Captions are compared without the '&' that marks a keyboard mnemonic, so callers give the plain
// text. The text is a copy, so the button keeps its mnemonic. Callers use the result unchecked:
// the caption has to match exactly.
QPushButton* button(const QString& text)
{
    for (QPushButton* found : rosterWidget()->findChildren<QPushButton*>()) {
        if (found->text().remove(QLatin1Char('&')) == text)
            return found;
    }
    return nullptr;
}

constexpr std::array<std::string_view, 3> someItems { "0", "1", "2" };
constexpr std::array controls {
    ControlSpec { ControlId { 2 }, ControlKind::ComboBox, { 10, 40, 60, 100 }, "", someItems, {}, {} },
};

// The two flags differ on purpose: Hood (true, true) can be attacker and target, Bismarck (false,
// true) only target. The button checks below rest on that difference.
const RosterView anOrder { "Gunnery: 2 units",
    { { "Hood", "Ship", true, true }, { "Bismarck", "Ship", false, true } }, { "Hood", "Bismarck" },
    { "Hood", "Bismarck" }, "" };

class RosterWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 200, 150 });
        createControls(WindowId::Surface, controls);
        control<QComboBox>(ControlId { 2 })->setFocus();
        // Focus arrives through the event loop, so it is awaited here. Tests that later expect the
        // combo box to have kept the focus need it to be there first.
        ASSERT_TRUE(processEventsUntil([] { return control<QComboBox>(ControlId { 2 })->hasFocus(); }));
    }

    QListWidget* showRoster()
    {
        toolkit->showRoster(anOrder);
        toolkit->setRosterVisibility(Visibility::Shown, WindowId::Surface);
        QWidget* roster = rosterWidget();
        // EXPECT, because ASSERT can't be used in a function that returns a value. The null checks
        // below let the caller's own ASSERT end the test.
        EXPECT_NE(roster, nullptr);
        EXPECT_TRUE(processEventsUntil([roster] { return roster != nullptr && roster->isVisible(); }));
        settle();
        return roster != nullptr ? roster->findChild<QListWidget*>() : nullptr;
    }

    // The next event, or after three seconds the Roster's own close request in its place, so that a
    // missing event fails the test rather than hanging it.
    Event nextEvent()
    {
        // A local timer: it stops when this function returns, so an event that comes in time
        // leaves no late close behind for the next call.
        QTimer sentinel;
        sentinel.setSingleShot(true);
        QObject::connect(&sentinel, &QTimer::timeout, [] { rosterWidget()->close(); });
        sentinel.start(3000);
        return toolkit->waitForEvent();
    }
};

TEST_F(RosterWindowTest, ShowsBesideTheWindowsAndTheLogWithoutTakingTheFocus)
{
    // The Log goes up before the Roster, so the Roster has to find a place clear of both the
    // window and the Log.
    toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
    QWidget* log = topLevel(QStringLiteral("logWindow"));
    ASSERT_TRUE(processEventsUntil([log] { return log->isVisible(); }));
    QListWidget* list = showRoster();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rosterWidget()->windowTitle(), QStringLiteral("Roster"));
    EXPECT_FALSE(
        rosterWidget()->frameGeometry().intersects(windowWidget(WindowId::Surface)->frameGeometry()));
    EXPECT_FALSE(rosterWidget()->frameGeometry().intersects(log->frameGeometry()));
    EXPECT_EQ(QApplication::activeWindow(), windowWidget(WindowId::Surface));
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Bismarck"));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Units"));
}

TEST_F(RosterWindowTest, ThePlayersActionsBecomeEventsInOrder)
{
    QListWidget* list = showRoster();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(button(QStringLiteral("Set as attacker"))->isEnabled()) << "nothing selected";
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_FALSE(button(QStringLiteral("Set as attacker"))->isEnabled()) << "Bismarck is no attacker here";
    EXPECT_TRUE(button(QStringLiteral("Set as target"))->isEnabled());
    button(QStringLiteral("Set as target"))->click();
    Event event = nextEvent();
    EXPECT_EQ(event.kind, Event::Kind::SetRosterTarget);
    EXPECT_EQ(event.row, 1u);

    // Double-click and Enter set the attacker where the unit is one; Shift+Enter the target.
    QTest::mouseDClick(rosterWidget()->windowHandle(), Qt::LeftButton, {},
        list->viewport()->mapTo(rosterWidget(), list->visualItemRect(list->item(0)).center()));
    event = nextEvent();
    EXPECT_EQ(event.kind, Event::Kind::SetRosterAttacker);
    EXPECT_EQ(event.row, 0u);
    // The double-click left row 0, Hood, current, and the key presses act on that row.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(nextEvent().kind, Event::Kind::SetRosterAttacker);
    QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
    event = nextEvent();
    EXPECT_EQ(event.kind, Event::Kind::SetRosterTarget);
    EXPECT_EQ(event.row, 0u);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(nextEvent().kind, Event::Kind::DeleteRosterUnit);

    auto* filter = rosterWidget()->findChild<QLineEdit*>();
    QTest::keyClicks(filter, QStringLiteral("Bi"));
    // Each keystroke gives its own event with the whole filter text so far: "B", then "Bi".
    EXPECT_EQ(nextEvent(), (Event { Event::Kind::FilterRoster, {}, {}, 0, {}, "B" }));
    EXPECT_EQ(nextEvent(), (Event { Event::Kind::FilterRoster, {}, {}, 0, {}, "Bi" }));

    // The program's new list keeps the unit selected where it still holds it.
    toolkit->showRoster(
        { "Gunnery: 1 of 2 units", { { "Hood", "Ship", true, true } }, {}, {}, "Undo delete" });
    // The list pointer dates from before the second showRoster, so the toolkit must refill the
    // same widget, not replace it. Hood was selected among two units and is still selected as the
    // only one.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentItem(), list->item(0));
    EXPECT_TRUE(button(QStringLiteral("Undo delete"))->isEnabled());
    button(QStringLiteral("Undo delete"))->click();
    EXPECT_EQ(nextEvent().kind, Event::Kind::UndoRosterDelete);

    QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleRoster);
    // Closing the window only asks: it gives the same event as Ctrl+R, and the window stays up
    // until the program hides it.
    rosterWidget()->close();
    EXPECT_EQ(nextEvent().kind, Event::Kind::ToggleRoster);
    EXPECT_TRUE(rosterWidget()->isVisible()) << "the program decides, through setRosterVisibility";
}

// A player on the keyboard tabs from the filter down the window: row by row, left to right, as the
// buttons stand.
TEST_F(RosterWindowTest, TabGoesThroughTheButtonsInTheOrderTheyStand)
{
    QListWidget* list = showRoster();
    ASSERT_NE(list, nullptr);
    auto* filter = rosterWidget()->findChild<QLineEdit*>();
    QStringList order;
    // The focus chain is a ring, so the walk starts at the filter and ends on coming back to it or
    // on leaving the window. The body runs before the test, or the loop would stop at once.
    QWidget* next = filter;
    do {
        // Enabled state isn't asked, so buttons that are disabled while nothing is selected still
        // count in the order.
        if (next->isVisible() && (next->focusPolicy() & Qt::TabFocus) != 0) {
            const auto* pushButton = qobject_cast<QPushButton*>(next);
            order.push_back(
                pushButton != nullptr ? pushButton->text().remove(QLatin1Char('&')) : next->accessibleName());
        }
        next = next->nextInFocusChain();
    } while (next != filter && next->window() == rosterWidget());
    // toStdString gives UTF-8, which the "…" in the expected captions has to match.
    EXPECT_EQ(order.join(QStringLiteral(", ")).toStdString(),
        "Filter, Units, Set as attacker, Set as target, Save attacker as…, Save target as…, Rename…, "
        "Delete, Undo delete, Import…, Export…");
}

TEST_F(RosterWindowTest, CtrlRInTheWindowsAsksForTheRoster)
{
    QWidget* window = windowWidget(WindowId::Surface);
    // The key goes to the window's handle and not to a chosen widget, so it takes the window's own
    // key handling while the combo box has the focus. The event must name the window it was
    // pressed in.
    QTest::keyClick(window->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(
        toolkit->waitForEvent(), (Event { Event::Kind::ToggleRoster, ControlId {}, WindowId::Surface }));
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
}

} // namespace
} // namespace keldra::test
