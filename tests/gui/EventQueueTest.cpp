// SPDX-License-Identifier: MIT
#include "toolkit/qt/EventQueue.h"

#include "GuiTestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

// The queue on its own, on plain widgets: input is fed to the windows through Qt's window system
// interface, the way the platform delivers it, so every step is exact and nothing waits on time.
namespace keldra::test {
namespace {

constexpr ControlId firstBox { 1 };
constexpr ControlId secondBox { 2 };
constexpr ControlId button { 3 };
constexpr ControlId otherWindowButton { 4 };

// A top-level window whose close requests, like the program's, go to the queue.
class QueueWindow : public QWidget {
public:
    QueueWindow(EventQueue& queue, WindowId id)
        : m_queue(queue)
        , m_id(id)
    {
        setFixedSize(300, 200);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        m_queue.push(Event { Event::Kind::Close, ControlId {}, m_id });
    }

private:
    EventQueue& m_queue;
    WindowId m_id;
};

class EventQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QueueWindow>(queue, WindowId::Surface);
        other = std::make_unique<QueueWindow>(queue, WindowId::Air);
        boxA = addControl(new QCheckBox(QStringLiteral("A"), window.get()), firstBox, WindowId::Surface, 10);
        boxB = addControl(new QCheckBox(QStringLiteral("B"), window.get()), secondBox, WindowId::Surface, 40);
        pushButton
            = addControl(new QPushButton(QStringLiteral("Go"), window.get()), button, WindowId::Surface, 70);
        // Where window 1's button is, window 2 has one of its own.
        otherButton = addControl(
            new QPushButton(QStringLiteral("Other"), other.get()), otherWindowButton, WindowId::Air, 70);
        window->move(100, 100);
        other->move(100, 100);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename Button> Button* addControl(Button* control, ControlId id, WindowId windowId, int y)
    {
        control->setGeometry(10, y, 120, 24);
        QObject::connect(control, &QAbstractButton::clicked, [this, id, windowId] {
            queue.push(Event { Event::Kind::Control, id, windowId });
        });
        return control;
    }

    // A click near the left end of a control, given to its window as the window system gives it.
    static void click(QAbstractButton* control)
    {
        const QPoint point = control->geometry().topLeft() + QPoint(8, control->height() / 2);
        QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {}, point);
    }

    static Event controlEvent(ControlId id, WindowId windowId = WindowId::Surface)
    {
        return { Event::Kind::Control, id, windowId };
    }

    // Stands in for a hung wait: if nothing comes within the time, a close of window 2 does.
    void armWatchdog()
    {
        QTimer::singleShot(3000, other.get(), [this] {
            queue.push(Event { Event::Kind::Close, {}, WindowId::Air });
        });
    }

    EventQueue queue;
    std::unique_ptr<QueueWindow> window;
    std::unique_ptr<QueueWindow> other;
    QCheckBox* boxA = nullptr;
    QCheckBox* boxB = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* otherButton = nullptr;
};

TEST_F(EventQueueTest, InputWhileTheProgramWaitsIsAppliedAtOnce)
{
    click(boxA);
    EXPECT_EQ(queue.heldInputCount(), 0u);
    EXPECT_TRUE(boxA->isChecked());
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
}

// Two clicks and a press given while the program still has an event to take: each wait applies
// only as much held input as makes the next event, so each handler sees the controls as they
// were when its own input was given.
TEST_F(EventQueueTest, HeldInputIsAppliedOneEventPerWait)
{
    click(boxA);
    click(boxB);
    click(pushButton);
    EXPECT_FALSE(boxB->isChecked()) << "a click reached a control while an event was queued";
    const std::size_t held = queue.heldInputCount();
    EXPECT_GE(held, 4u);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    EXPECT_FALSE(boxB->isChecked());
    EXPECT_EQ(queue.heldInputCount(), held);

    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
    EXPECT_TRUE(boxB->isChecked());
    EXPECT_GT(queue.heldInputCount(), 0u) << "the button's click was applied with the box's";

    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    EXPECT_EQ(queue.heldInputCount(), 0u);
}

// The handler of the first held click enables the control of the second, which then takes it.
TEST_F(EventQueueTest, AClickOnAControlThatAnEarlierHeldClickEnablesIsNotLost)
{
    boxB->setEnabled(false);
    click(pushButton);
    click(boxA);
    click(boxB);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    boxB->setEnabled(true);
    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
    EXPECT_TRUE(boxB->isChecked());
}

TEST_F(EventQueueTest, KeysAreHeldAndAppliedInOrderWithTheClicks)
{
    // The click gives the button the focus; Shift+Tab goes back to box B and Space ticks it.
    click(pushButton);
    QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(boxB->isChecked());

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
    EXPECT_TRUE(boxB->isChecked());
    EXPECT_EQ(window->focusWidget(), boxB);
}

// A dialog the program waits on within a handler (the player's own dice) takes the keys typed into
// it though input for the windows is still held; that input keeps its turn for after it.
TEST_F(EventQueueTest, AModalDialogTheProgramWaitsOnTakesItsInputWhileTheWindowsInputIsHeld)
{
    click(pushButton);
    click(boxA);
    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    const std::size_t held = queue.heldInputCount();
    ASSERT_GT(held, 0u) << "box A's click waits behind the button's handler";

    QDialog dialog(window.get());
    auto* field = new QLineEdit(&dialog);
    field->setFocus();
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_5);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_2);
    EXPECT_EQ(field->text(), QStringLiteral("52"));
    EXPECT_EQ(queue.heldInputCount(), held);
    EXPECT_FALSE(boxA->isChecked());
    dialog.accept();

    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    EXPECT_TRUE(boxA->isChecked());
}

// The list of a combo box in such a dialog opens over it: it takes its click too, though it is a window
// of its own, and the windows' input still waits.
TEST_F(EventQueueTest, AListOpenedInADialogTheProgramWaitsOnTakesItsClickWhileTheWindowsInputIsHeld)
{
    click(pushButton);
    click(boxA);
    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    const std::size_t held = queue.heldInputCount();
    ASSERT_GT(held, 0u);

    QDialog dialog(window.get());
    auto* list = new QComboBox(&dialog);
    list->addItems({ QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2") });
    list->setGeometry(10, 10, 80, 24);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    list->showPopup();
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QPoint item = list->view()->viewport()->mapTo(
        popup, list->view()->visualRect(list->model()->index(2, 0)).center());
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, item);
    EXPECT_TRUE(processEventsUntil([list] { return list->currentIndex() == 2; }))
        << "the list's click was held behind the windows' input";
    EXPECT_EQ(queue.heldInputCount(), held);
    dialog.accept();

    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
}

TEST_F(EventQueueTest, ACloseRequestWaitsItsTurnBehindEarlierInput)
{
    click(boxA);
    click(pushButton);
    window->windowHandle()->close();
    click(boxB);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));
    EXPECT_EQ(queue.waitForEvent(), (Event { Event::Kind::Close, ControlId {}, WindowId::Surface }));
    EXPECT_FALSE(boxB->isChecked());
    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
}

// A shortcut or a menu entry raises its event as soon as it is given. Given while earlier input is
// held, it takes its turn behind that input and ahead of later input; given while the program
// waits with nothing held, it comes at once.
TEST_F(EventQueueTest, ACommandTakesItsTurnAmongTheInputGivenAroundIt)
{
    const Event toggle { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface };
    click(boxA);
    click(boxB);
    queue.pushCommand(toggle);
    click(pushButton);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
    EXPECT_EQ(queue.waitForEvent(), toggle);
    EXPECT_EQ(queue.waitForEvent(), controlEvent(button));

    queue.pushCommand(toggle);
    EXPECT_EQ(queue.heldInputCount(), 0u);
    EXPECT_EQ(queue.waitForEvent(), toggle);
}

TEST_F(EventQueueTest, InputGivenDuringAPauseIsHeldUntilTheNextWait)
{
    QTimer::singleShot(50, window.get(), [this] { click(boxB); });
    queue.pause(300);
    EXPECT_FALSE(boxB->isChecked());
    EXPECT_GT(queue.heldInputCount(), 0u);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(secondBox));
    EXPECT_TRUE(boxB->isChecked());
}

// A click on window 1's button, then window 1 hidden and window 2 shown in its place by the
// handler of an earlier event: the click lands where it was given on the screen, in window 2.
TEST_F(EventQueueTest, InputForAWindowHiddenSinceGoesToTheWindowNowInItsPlace)
{
    click(boxA);
    click(pushButton);

    armWatchdog();
    EXPECT_EQ(queue.waitForEvent(), controlEvent(firstBox));
    window->hide();
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    EXPECT_EQ(queue.waitForEvent(), controlEvent(otherWindowButton, WindowId::Air));
}

} // namespace
} // namespace keldra::test
