// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/Media.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

#include <array>
#include <string_view>

namespace keldra::test {
namespace {

// Reads the toolkit's controls back through Qt's accessibility interfaces and checks role, name,
// description, value and actions. The fixture opens a window and fills it from one table of
// control specs before each test. A test then changes a control through the toolkit and asks for
// its interface by control id, so what it compares is what a screen reader would be given. Control
// ids tie the table, the toolkit calls and the lookups together.
constexpr ControlId comboBoxId { 8 };
constexpr ControlId optionId { 52 };
constexpr ControlId fieldId { 59 };
constexpr ControlId pictureId { 63 };

// Each entry's text equals its index, so selecting entry 2 must read back as "2".
constexpr std::array<std::string_view, 3> items { "0", "1", "2" };

const ControlSpec controls[] {
    { comboBoxId, ControlKind::ComboBox, { 8, 80, 41, 190 }, {}, items, {}, {} },
    { optionId, ControlKind::OptionButton, { 482, 66, 129, 17 }, "Gunnery Combat?", {}, {}, {} },
    { ControlId { 53 }, ControlKind::OptionButton, { 482, 82, 129, 17 }, "Torpedo Combat?", {}, {}, {} },
    { fieldId, ControlKind::ResultField, { 526, 268, 41, 62 }, "0", {}, {}, {} },
    { pictureId, ControlKind::Picture, { 500, 145, 50, 50 }, {}, {}, {}, {} },
};

// What assistive technology reads of a control, through the interface Qt hands it.
class AccessibilityTest : public GuiTest {
protected:
    // The order matters: the base fixture comes first, then the window, then the controls that are
    // created in that window.
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        createControls(WindowId::Surface, controls);
    }

    // Gives null when the id has no widget. Qt keeps ownership of the interface it returns, so
    // callers must not delete it.
    static QAccessibleInterface* accessible(ControlId id)
    {
        QWidget* widget = controlWidget(id);
        return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    // A control without an interface yields a marker string, so a comparison fails with readable
    // text instead of dereferencing null.
    static QString text(ControlId id, QAccessible::Text kind)
    {
        QAccessibleInterface* interface = accessible(id);
        return interface != nullptr ? interface->text(kind) : QStringLiteral("<no interface>");
    }
};

TEST_F(AccessibilityTest, AComboBoxIsNamedByItsLabelWithItsSelectionAsValue)
{
    toolkit->setComboSelection(comboBoxId, 0);
    toolkit->setAccessibleName(comboBoxId, "FirePower Rating");
    toolkit->setAccessibleDescription(comboBoxId, "Gunnery combat, attacker modifiers");
    ASSERT_NE(accessible(comboBoxId), nullptr);
    EXPECT_EQ(accessible(comboBoxId)->role(), QAccessible::ComboBox);
    EXPECT_EQ(text(comboBoxId, QAccessible::Name), "FirePower Rating");
    EXPECT_EQ(text(comboBoxId, QAccessible::Description), "Gunnery combat, attacker modifiers");
    EXPECT_EQ(text(comboBoxId, QAccessible::Value), "0");

    // A second selection after the name was set shows that the value follows the selection while
    // the name stays put.
    toolkit->setComboSelection(comboBoxId, 2);
    EXPECT_EQ(text(comboBoxId, QAccessible::Name), "FirePower Rating") << "the selection is not the name";
    EXPECT_EQ(text(comboBoxId, QAccessible::Value), "2");
}

TEST_F(AccessibilityTest, AComboBoxWithoutANameIsNamedByItsSelection)
{
    // No accessible name is set here, so the text of entry 1 has to serve as the name.
    toolkit->setComboSelection(comboBoxId, 1);
    EXPECT_EQ(text(comboBoxId, QAccessible::Name), "1");
}

TEST_F(AccessibilityTest, AComboBoxOpensAndClosesItsListForAssistiveTechnology)
{
    QAccessibleInterface* box = accessible(comboBoxId);
    ASSERT_NE(box, nullptr);
    auto* comboBox = control<QComboBox>(comboBoxId);
    ASSERT_NE(comboBox, nullptr);
    // The list view is the box's single child, and looking that child up again must lead back to
    // index 0.
    ASSERT_EQ(box->childCount(), 1);
    EXPECT_EQ(box->child(0)->object(), comboBox->view());
    EXPECT_EQ(box->indexOfChild(box->child(0)), 0);

    QAccessibleActionInterface* actions = box->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_FALSE(box->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    // The list's visibility is awaited through the event loop instead of being read straight after
    // the action.
    EXPECT_TRUE(processEventsUntil([comboBox] { return comboBox->view()->isVisible(); }));
    EXPECT_TRUE(box->state().expanded);
    // The same action serves as a toggle: invoked while the list is open, it must close it.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(processEventsUntil([comboBox] { return !comboBox->view()->isVisible(); }));
}

TEST_F(AccessibilityTest, OptionButtonsReadAsRadioButtonsNamedByTheirCaptions)
{
    for (const ControlId id : { optionId, ControlId { 53 } }) {
        SCOPED_TRACE(toInt(id));
        ASSERT_NE(accessible(id), nullptr);
        EXPECT_EQ(accessible(id)->role(), QAccessible::RadioButton);
    }
    EXPECT_EQ(text(optionId, QAccessible::Name), "Gunnery Combat?");
}

TEST_F(AccessibilityTest, AResultFieldIsNamedWithItsTextAsValue)
{
    toolkit->setAccessibleName(fieldId, "DAMAGE LEVEL");
    toolkit->setText(fieldId, "3");
    EXPECT_EQ(text(fieldId, QAccessible::Name), "DAMAGE LEVEL");
    EXPECT_EQ(text(fieldId, QAccessible::Value), "3");
}

TEST_F(AccessibilityTest, APictureCarriesTheWordsOfThePictureItShows)
{
    const ImageId red5 { 71 };
    const ImageId blue2 { 74 };
    // This id gets words but no picture, and the next one a picture but no words, so the two
    // halves are tested apart.
    const ImageId unloaded { 69 };
    const ImageId undescribed { 72 };
    toolkit->describePicture(red5, "Red die: 5");
    loadPicture(red5, solidImage(4, 4, 0xFFFF0000));
    toolkit->describePicture(blue2, "Blue die: 2");
    loadPicture(blue2, solidImage(4, 4, 0xFF0000FF));
    toolkit->describePicture(unloaded, "Red die: 3");
    loadPicture(undescribed, solidImage(4, 4, 0xFF00FF00));

    struct Step {
        const char* name;
        ImageId shown;
        const char* words;
    };
    // The steps build on each other and must keep this order. Showing 69 after 74 has to leave
    // "Blue die: 2" rather than give "Red die: 3", and showing 72 then has to clear those words.
    const Step steps[] {
        { "a described picture", red5, "Red die: 5" },
        { "another", blue2, "Blue die: 2" },
        { "one that holds no picture keeps the last", unloaded, "Blue die: 2" },
        { "one without words leaves none", undescribed, "" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        toolkit->showPicture(pictureId, step.shown);
        EXPECT_EQ(accessible(pictureId)->role(), QAccessible::Graphic);
        EXPECT_EQ(text(pictureId, QAccessible::Name), step.words);
        EXPECT_EQ(text(pictureId, QAccessible::Description), step.words);
    }
}

} // namespace
} // namespace keldra::test
