// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "RealInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <string_view>

namespace keldra::test {
namespace {

// Checks the controls a window holds: which events they raise, what state they keep and how their
// Qt widgets are set up. Before each test the fixture opens the Surface window, creates the
// layout's controls in array order and lets the window settle. Tests set state through the toolkit
// and give clicks and keys through RealInput. They read the outcome from the event queue, the
// toolkit's getters or the Qt widget itself. Creation order matters throughout, because it decides
// which option buttons share a group.
constexpr ControlId checkBoxId { 20 };
constexpr ControlId comboBoxId { 21 };
constexpr ControlId firstGroupA { 22 };
constexpr ControlId firstGroupB { 23 };
constexpr ControlId separatingLabel { 24 };
constexpr ControlId secondGroupA { 25 };
constexpr ControlId secondGroupB { 26 };
constexpr ControlId pushButtonId { 27 };
constexpr ControlId resultFieldId { 28 };
constexpr ControlId labelId { 29 };
// Not part of the layout: one test creates this option button itself, in the Air window.
constexpr ControlId otherWindowOption { 30 };

// The combo box test relies on this order and count: it expects four items, with "BB/BC/HB" first
// and "DD/MG/LG/LA" at index 3.
constexpr std::array<std::string_view, 4> unitClasses { "BB/BC/HB", "CA/MN/MB", "CL/QS/MC/PO",
    "DD/MG/LG/LA" };

// Two runs of option buttons, split by a label, so two groups.
constexpr std::array layout {
    ControlSpec {
        checkBoxId, ControlKind::CheckBox, { 10, 10, 200, 20 }, "Long Lance [T93] Torpedo?", {}, {}, {} },
    ControlSpec { comboBoxId, ControlKind::ComboBox, { 10, 40, 110, 130 }, {}, unitClasses, {}, {} },
    ControlSpec {
        firstGroupA, ControlKind::OptionButton, { 250, 10, 150, 20 }, "Gunnery Combat?", {}, {}, {} },
    ControlSpec {
        firstGroupB, ControlKind::OptionButton, { 250, 35, 150, 20 }, "Torpedo Combat?", {}, {}, {} },
    ControlSpec { separatingLabel, ControlKind::Label, { 250, 60, 150, 20 }, "between", {}, {}, {} },
    ControlSpec { secondGroupA, ControlKind::OptionButton, { 250, 85, 150, 20 }, "Second A", {}, {}, {} },
    ControlSpec { secondGroupB, ControlKind::OptionButton, { 250, 110, 150, 20 }, "Second B", {}, {}, {} },
    ControlSpec { pushButtonId, ControlKind::PushButton, { 250, 200, 150, 30 }, "ROLL THE ATTACK!", {}, {},
        "Red die is attack roll, Blue die is defense roll" },
    ControlSpec { resultFieldId, ControlKind::ResultField, { 250, 250, 60, 30 }, {}, {}, {}, {} },
    ControlSpec { labelId, ControlKind::Label, { 10, 300, 120, 40 },
        "RANGE (HEXES): a caption too long for one line", {}, {}, {} },
};

// Gives the point in screen coordinates. A widget 200 wide and 20 high is clicked at (8, 10) from
// its corner; one only 10 wide is clicked at x = 5, so the point stays inside it. The control must
// already exist, because its widget is used without a check.
QPoint clickPointOf(ControlId id)
{
    QWidget* widget = controlWidget(id);
    // Near the left end: a check box or option button takes clicks only on its mark and
    // caption, and a short caption in a wide box leaves the middle empty.
    return widget->mapToGlobal(QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

class ControlTest : public GuiTest {
protected:
    // The window has to be open before controls can be created in it, and settling comes last so
    // that a test starts with the window and its controls in place.
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        createControls(WindowId::Surface, layout);
        settle(20);
    }

    void requireRealInput()
    {
        if (!input.isAvailable())
            GTEST_SKIP() << "the display has no XTest extension";
    }

    // Returns the next event in the queue, which is the click's only if nothing was queued before
    // it. Tests lean on this: a stray event from an earlier step comes out here in its place and
    // fails the comparison.
    Event clickAndWait(ControlId id)
    {
        input.click(clickPointOf(id));
        return toolkit->waitForEvent();
    }

    // Fixed to the Surface window, where the layout puts its controls; an event that names another
    // window compares as different.
    static Event controlEvent(ControlId id) { return { Event::Kind::Control, id, WindowId::Surface }; }

    RealInput input;
};

TEST_F(ControlTest, StateSetByTheProgramRaisesNoEvent)
{
    requireRealInput();
    toolkit->setCheckState(checkBoxId, CheckState::Checked);
    toolkit->setCheckState(firstGroupA, CheckState::Checked);
    // Both buttons are in one group, so this also unchecks the first. That indirect change must be
    // as silent as the direct one.
    toolkit->setCheckState(firstGroupB, CheckState::Checked);
    toolkit->setComboSelection(comboBoxId, 2);
    // Clearing drops the selection made just above, and the later insert and selection set it
    // anew, so losing and gaining a selection are both covered.
    toolkit->clearComboItems(comboBoxId);
    toolkit->insertComboItem(comboBoxId, 0, "0");
    toolkit->setComboSelection(comboBoxId, 0);
    toolkit->setText(resultFieldId, "3");
    toolkit->setEnabled(pushButtonId, Enablement::Disabled);
    // The button has to end up enabled, because the click that closes the test lands on it.
    toolkit->setEnabled(pushButtonId, Enablement::Enabled);
    settle();
    // Had any of the above raised an event, it would come out before the click's.
    EXPECT_EQ(clickAndWait(pushButtonId), controlEvent(pushButtonId));
}

TEST_F(ControlTest, EachUserActionRaisesOneEventOfItsControl)
{
    requireRealInput();
    // The state is read after each event, so two clicks must take the box from unchecked to
    // checked and back, with one event apiece.
    EXPECT_EQ(clickAndWait(checkBoxId), controlEvent(checkBoxId));
    EXPECT_EQ(toolkit->checkState(checkBoxId), CheckState::Checked);
    EXPECT_EQ(clickAndWait(checkBoxId), controlEvent(checkBoxId));
    EXPECT_EQ(toolkit->checkState(checkBoxId), CheckState::Unchecked);
    EXPECT_EQ(clickAndWait(pushButtonId), controlEvent(pushButtonId));
    // The combo box takes the arrow keys once it has the focus, as from Tab.
    toolkit->setComboSelection(comboBoxId, 1);
    controlWidget(comboBoxId)->setFocus();
    // Down moves the selection from 1 to 2 without the list being opened. Setting it to 1 raised
    // no event, so the one waited for next is the key's.
    input.press(Key::Down);
    EXPECT_EQ(toolkit->waitForEvent(), controlEvent(comboBoxId));
    EXPECT_EQ(toolkit->comboSelection(comboBoxId), 2);
}

TEST_F(ControlTest, ADisabledControlTakesNoClick)
{
    requireRealInput();
    toolkit->setEnabled(checkBoxId, Enablement::Disabled);
    input.click(clickPointOf(checkBoxId));
    // No event is expected, so there is none to wait for. These calls give the click time to
    // arrive; without them the state could be read too early and the test would pass for the wrong
    // reason.
    input.sync();
    settle();
    EXPECT_EQ(toolkit->checkState(checkBoxId), CheckState::Unchecked);
    EXPECT_FALSE(controlWidget(checkBoxId)->isEnabled());
    EXPECT_EQ(clickAndWait(pushButtonId), controlEvent(pushButtonId)) << "the disabled click was queued";
}

TEST_F(ControlTest, OptionButtonsCreatedOneAfterAnotherFormOneGroup)
{
    requireRealInput();
    toolkit->setCheckState(firstGroupA, CheckState::Checked);
    // If the label had not split the run, this call would uncheck the first group's button, and
    // the later check on it would fail.
    toolkit->setCheckState(secondGroupA, CheckState::Checked);

    EXPECT_EQ(clickAndWait(secondGroupB), controlEvent(secondGroupB));
    EXPECT_EQ(toolkit->checkState(secondGroupA), CheckState::Unchecked);
    EXPECT_EQ(toolkit->checkState(firstGroupA), CheckState::Checked) << "the label did not end the group";

    // The same check in the other direction: a choice in the first group must leave the second
    // group's choice alone.
    EXPECT_EQ(clickAndWait(firstGroupB), controlEvent(firstGroupB));
    EXPECT_EQ(toolkit->checkState(firstGroupA), CheckState::Unchecked);
    EXPECT_EQ(toolkit->checkState(secondGroupB), CheckState::Checked);

    // Choosing the option that is already chosen is still a click.
    EXPECT_EQ(clickAndWait(firstGroupB), controlEvent(firstGroupB));
    EXPECT_EQ(toolkit->checkState(firstGroupB), CheckState::Checked);
}

// A run of option buttons is one window's: creating one in another window neither ends the run
// nor joins it.
TEST_F(ControlTest, OptionButtonsOfAnotherWindowStayOutOfTheGroup)
{
    constexpr ControlId runStart { 31 };
    constexpr ControlId runEnd { 32 };
    // The window can stay hidden, because the test sets and reads state through the toolkit and
    // clicks nothing.
    openHiddenWindow(WindowId::Air);
    // The layout ends with a label, so this button begins a new run instead of joining the second
    // group.
    toolkit->createControl(WindowId::Surface,
        { runStart, ControlKind::OptionButton, { 450, 10, 100, 20 }, "Start", {}, {}, {} });
    toolkit->createControl(WindowId::Air,
        { otherWindowOption, ControlKind::OptionButton, { 10, 10, 100, 20 }, "Other", {}, {}, {} });
    toolkit->createControl(
        WindowId::Surface, { runEnd, ControlKind::OptionButton, { 450, 35, 100, 20 }, "End", {}, {}, {} });
    toolkit->setCheckState(runStart, CheckState::Checked);
    toolkit->setCheckState(otherWindowOption, CheckState::Checked);
    EXPECT_EQ(toolkit->checkState(runStart), CheckState::Checked);
    // Start loses its mark only if End joined its run, which shows that the button created in
    // between in the other window did not break it.
    toolkit->setCheckState(runEnd, CheckState::Checked);
    EXPECT_EQ(toolkit->checkState(runStart), CheckState::Unchecked);
    EXPECT_EQ(toolkit->checkState(otherWindowOption), CheckState::Checked);
}

TEST_F(ControlTest, TheProgramCanClearTheChosenOptionOfAGroup)
{
    toolkit->setCheckState(firstGroupA, CheckState::Checked);
    toolkit->setCheckState(firstGroupB, CheckState::Checked);
    EXPECT_EQ(toolkit->checkState(firstGroupA), CheckState::Unchecked);
    // Qt's own exclusive buttons ignore a request to uncheck the chosen one, so this state is not
    // something the widgets give by themselves. The earlier choice must not come back either.
    toolkit->setCheckState(firstGroupB, CheckState::Unchecked);
    EXPECT_EQ(toolkit->checkState(firstGroupB), CheckState::Unchecked);
    EXPECT_EQ(toolkit->checkState(firstGroupA), CheckState::Unchecked);
}

TEST_F(ControlTest, ComboBoxKeepsItemsInInsertionOrderAndNoSelectionUntilOneIsSet)
{
    auto* comboBox = control<QComboBox>(comboBoxId);
    ASSERT_NE(comboBox, nullptr);
    EXPECT_FALSE(comboBox->isEditable());
    // The box was created with four items, yet nothing is selected. A plain QComboBox would make
    // the first item added to an empty list the current one.
    EXPECT_EQ(toolkit->comboSelection(comboBoxId), -1);
    ASSERT_EQ(comboBox->count(), 4);
    EXPECT_EQ(comboBox->itemText(3), QStringLiteral("DD/MG/LG/LA"));

    toolkit->setComboSelection(comboBoxId, 3);
    // The selection follows the item, not the index: inserting at 0 moves the item chosen at 3 to
    // 4.
    toolkit->insertComboItem(comboBoxId, 0, "first");
    EXPECT_EQ(comboBox->itemText(0), QStringLiteral("first"));
    EXPECT_EQ(comboBox->itemText(1), QStringLiteral("BB/BC/HB"));
    EXPECT_EQ(toolkit->comboSelection(comboBoxId), 4) << "the selected item moved down with the insert";

    toolkit->clearComboItems(comboBoxId);
    EXPECT_EQ(comboBox->count(), 0);
    EXPECT_EQ(toolkit->comboSelection(comboBoxId), -1);
    // Inserting "b" and then "a" at 0 gives "ab"; index 2 then equals the count, so "c" is
    // appended and the list reads "abc".
    toolkit->insertComboItem(comboBoxId, 0, "b");
    toolkit->insertComboItem(comboBoxId, 0, "a");
    toolkit->insertComboItem(comboBoxId, 2, "c");
    EXPECT_EQ(toolkit->comboSelection(comboBoxId), -1) << "filling an empty list selected an item";
    EXPECT_EQ(comboBox->itemText(0) + comboBox->itemText(1) + comboBox->itemText(2), QStringLiteral("abc"));

    struct Case {
        int index;
        int selection;
    };
    // Three items are left, so 0 to 2 are valid and 3 is one past the end. Since 0 is selected
    // just before 3 is tried, the -1 shows that an index out of range clears the selection instead
    // of leaving the old one.
    for (const Case& select : { Case { 2, 2 }, Case { 0, 0 }, Case { 3, -1 }, Case { -1, -1 } }) {
        SCOPED_TRACE(select.index);
        toolkit->setComboSelection(comboBoxId, select.index);
        EXPECT_EQ(toolkit->comboSelection(comboBoxId), select.selection);
    }
}

TEST_F(ControlTest, ComboBoxGivenHeightBoundsItsOpenListNotItsBox)
{
    constexpr std::array<std::string_view, 11> range { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "10" };
    constexpr ControlId rangeId { 40 };
    constexpr int openHeight = 100;
    // The height of 100 covers the box and its open list together; the width of 41 applies to the
    // closed box as it stands.
    toolkit->createControl(WindowId::Surface,
        { rangeId, ControlKind::ComboBox, { 300, 300, 41, openHeight }, {}, range, {}, {} });
    auto* comboBox = control<QComboBox>(rangeId);
    ASSERT_NE(comboBox, nullptr);
    EXPECT_EQ(comboBox->geometry().topLeft(), QPoint(300, 300));
    EXPECT_EQ(comboBox->width(), 41);
    EXPECT_LT(comboBox->height(), 40) << "the closed box took the open height";
    // Most lists are never opened; building each with its box costs every start-up.
    EXPECT_EQ(comboBox->findChild<QAbstractItemView*>(), nullptr) << "the list was built before it opened";

    comboBox->showPopup();
    // The list opens in a top-level window of its own, and the view's window() leads to it.
    QWidget* list = comboBox->view()->window();
    ASSERT_TRUE(processEventsUntil([list] { return list->isVisible(); }));
    // Mapped to the screen because the list, as a top-level window, reports its geometry in screen
    // coordinates. Both rectangles are taken before the list is hidden.
    const QRect box(comboBox->mapToGlobal(QPoint(0, 0)), comboBox->size());
    const QRect listArea = list->geometry();
    comboBox->hidePopup();
    EXPECT_GE(listArea.top(), box.bottom()) << "the list lies over the box";
    // Eleven items don't fit: the list scrolls within the height, give or take its frame.
    EXPECT_LE(box.height() + listArea.height(), openHeight + 4);
    // A lower bound as well, so a list that opened almost flat fails: the total must lie between
    // 50 and 104.
    EXPECT_GE(box.height() + listArea.height(), openHeight / 2);
}

TEST_F(ControlTest, ResultFieldIsOneReadOnlyLineThatTakesTheFocusButNoTyping)
{
    requireRealInput();
    auto* field = control<QLineEdit>(resultFieldId);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(field->hasFrame());
    EXPECT_TRUE(field->alignment().testFlag(Qt::AlignLeft));
    toolkit->setText(resultFieldId, "12");
    input.click(clickPointOf(resultFieldId));
    // The key goes to whatever has the focus, so the field must have it first; otherwise unchanged
    // text would prove nothing.
    ASSERT_TRUE(processEventsUntil([field] { return field->hasFocus(); }));
    input.press(Key::Digit7);
    input.sync();
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(ControlTest, LabelIsLeftAlignedAndWrapsWithinABoxOfMoreThanOneLine)
{
    auto* label = control<QLabel>(labelId);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignLeft));
    EXPECT_EQ(label->geometry(), QRect(10, 300, 120, 40));
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    toolkit->setText(labelId, "0 Hits");
    EXPECT_EQ(label->text(), QStringLiteral("0 Hits"));
}

// A heading in a stand-in face is a few pixels wider than its box; wrapping would hide its last word.
TEST_F(ControlTest, LabelOfOneLineKeepsItsWordsOnThatLine)
{
    constexpr ControlId headingId { 41 };
    toolkit->createControl(WindowId::Surface,
        { headingId, ControlKind::Label, { 8, 0, 337, 25 }, "___________GUNNERY COMBAT__________", {},
            { "Arial Black", 12 }, {} });
    auto* heading = control<QLabel>(headingId);
    ASSERT_NE(heading, nullptr);
    // This box is 25 high, against 40 for the label that is expected to wrap.
    EXPECT_FALSE(heading->wordWrap());
    EXPECT_EQ(heading->geometry(), QRect(8, 0, 337, 25));
}

TEST_F(ControlTest, ControlsCarryTheirCaptionsAndTooltips)
{
    EXPECT_EQ(control<QRadioButton>(firstGroupA)->text(), QStringLiteral("Gunnery Combat?"));
    EXPECT_EQ(controlWidget(pushButtonId)->toolTip(),
        QStringLiteral("Red die is attack roll, Blue die is defense roll"));
    // The check box was given no tooltip text in the layout, so it must show none.
    EXPECT_TRUE(controlWidget(checkBoxId)->toolTip().isEmpty());
}

} // namespace
} // namespace keldra::test
