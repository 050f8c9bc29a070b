// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/qt/OddsPanelPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <array>
#include <string_view>

namespace keldra::test {
namespace {

TEST(OddsPanelPlacementTest, RightOfTheWindowWhereTheScreenHasRoomElseLeftElseBelow)
{
    struct Case {
        const char* name;
        Rect window;
        Point expected;
    };
    const Rect screen { 0, 0, 1280, 1024 };
    const Size panel { 300, 400 };
    for (const Case& c :
        {
            Case { "centred on a wide screen: right, top edges level", { 320, 272, 646, 508 }, { 974, 272 } },
            Case { "exactly room on the right", { 326, 272, 646, 508 }, { 980, 272 } },
            Case { "one pixel short on the right: left", { 327, 272, 646, 508 }, { 19, 272 } },
            Case { "no room either side: below", { 200, 100, 900, 500 }, { 200, 608 } },
            Case { "low on the screen: moved up to stay on it", { 100, 800, 646, 508 }, { 754, 624 } },
        }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oddsPanelPosition(c.window, panel, screen), c.expected);
    }
}

constexpr std::array<std::string_view, 3> someItems { "0", "1", "2" };
constexpr std::array controls {
    ControlSpec { ControlId { 2 }, ControlKind::ComboBox, { 10, 40, 60, 100 }, "", someItems, {}, {} },
    ControlSpec { ControlId { 3 }, ControlKind::CheckBox, { 10, 70, 120, 24 }, "Night?", {}, {}, {} },
    ControlSpec { ControlId { 4 }, ControlKind::ResultField, { 10, 100, 60, 24 }, "3", {}, {}, {} },
};

OddsFigures someFigures(int level3Tenths, bool rolled)
{
    OddsSection damage { "Damage level", {}, { "Any damage: 81.5 %" } };
    for (int level = 0; level <= 4; ++level) {
        const int tenths = level == 3 ? level3Tenths : 100;
        damage.bars.push_back({ "Damage level " + std::to_string(level),
            std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %", tenths,
            rolled && level == 3 });
    }
    return { "Gunnery combat", { damage } };
}

QWidget* panelWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("oddsPanel"))
            return widget;
    }
    return nullptr;
}

QStringList barNames(QWidget* panel)
{
    QStringList names;
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->accessibleName().startsWith(QStringLiteral("Damage level")))
            names.push_back(child->accessibleName() + (child->accessibleDescription().isEmpty() ? "" : " / ")
                + child->accessibleDescription());
    }
    return names;
}

class OddsPanelWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 200, 150 });
        createControls(WindowId::Surface, controls);
        control<QComboBox>(ControlId { 2 })->setFocus();
        ASSERT_TRUE(processEventsUntil([] { return control<QComboBox>(ControlId { 2 })->hasFocus(); }));
    }

    QWidget* showPanel()
    {
        toolkit->showOddsFigures(someFigures(278, false));
        toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Surface);
        QWidget* panel = panelWidget();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(processEventsUntil([panel] { return panel != nullptr && panel->isVisible(); }));
        settle();
        return panel;
    }
};

TEST_F(OddsPanelWindowTest, ShowsBesideTheWindowWithoutTakingTheFocus)
{
    QWidget* window = windowWidget(WindowId::Surface);
    const QRect windowFrame = window->frameGeometry();
    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Odds"));
    // Where it goes on which screen is the placement's test; here it must not cover the window.
    EXPECT_FALSE(panel->frameGeometry().intersects(windowFrame)) << "beside the window";
    EXPECT_EQ(window->frameGeometry(), windowFrame) << "the window stays where it was";
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
    EXPECT_EQ(barNames(panel),
        (QStringList { "Damage level 0: 10.0 %", "Damage level 1: 10.0 %", "Damage level 2: 10.0 %",
            "Damage level 3: 27.8 %", "Damage level 4: 10.0 %" }));

    // An update in place: new figures and the rolled mark, still without the focus.
    toolkit->showOddsFigures(someFigures(9, true));
    settle();
    EXPECT_EQ(barNames(panel).at(3), QStringLiteral("Damage level 3: 0.9 % / Rolled"));
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());

    toolkit->setOddsPanelVisibility(Visibility::Hidden, WindowId::Surface);
    EXPECT_TRUE(processEventsUntil([panel] { return !panel->isVisible(); }));
}

TEST_F(OddsPanelWindowTest, CtrlDAndThePanelsCloseBoxAskForTheToggleAndChangeNothingElse)
{
    QWidget* window = windowWidget(WindowId::Surface);
    toolkit->setComboSelection(ControlId { 2 }, 1);
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface }));
    EXPECT_EQ(control<QComboBox>(ControlId { 2 })->currentIndex(), 1) << "the focused list kept its item";
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
    // A text field has keys of its own; Ctrl+D is not one it may keep.
    controlWidget(ControlId { 4 })->setFocus();
    ASSERT_TRUE(processEventsUntil([] { return controlWidget(ControlId { 4 })->hasFocus(); }));
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface }));

    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    panel->close();
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId {} }));
    EXPECT_TRUE(panel->isVisible()) << "the program decides, through setOddsPanelVisibility";
}

QMenu* openContextMenu(QWidget* window)
{
    const QPoint background(600, 400);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    QApplication::sendEvent(window, &rightClick);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible())
            return menu;
    }
    return nullptr;
}

TEST_F(OddsPanelWindowTest, TheBackgroundsContextMenuOffersToShowOrHideTheOdds)
{
    QWidget* window = windowWidget(WindowId::Surface);
    QMenu* menu = openContextMenu(window);
    ASSERT_NE(menu, nullptr);
    // "Show log" stands beside it.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Show odds"));
    menu->actions().front()->trigger();
    menu->hide();
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface }));

    showPanel();
    menu = openContextMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Hide odds"));
    menu->hide();
}

TEST_F(OddsPanelWindowTest, BarsAreDrawnAtTheScreensDensity)
{
    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* bar = nullptr;
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->accessibleName().startsWith(QStringLiteral("Damage level 3")))
            bar = child;
    }
    ASSERT_NE(bar, nullptr);
    const QPixmap drawn = bar->grab();
    // Drawn by the painter at the device's density, not a picture scaled up.
    EXPECT_EQ(drawn.devicePixelRatio(), bar->devicePixelRatioF());
    EXPECT_EQ(drawn.width(), qRound(bar->width() * bar->devicePixelRatioF()));
}

} // namespace
} // namespace keldra::test
