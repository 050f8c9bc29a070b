// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/ToolWindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <array>
#include <string_view>

namespace keldra::test {
namespace {

// Whether the screen has room for the panel on a side of the window: on a screen of twice the density
// a 1280x1024 screen is 640x512, which the window fills, and the panel can only cover it.
bool roomBeside(const QWidget& window, const QWidget& panel)
{
    // Frame rectangles take in the title bar and borders, which also need room on the screen.
    const QRect frame = window.frameGeometry();
    const QRect screen = window.screen()->availableGeometry();
    const QSize size = panel.frameGeometry().size();
    constexpr int gap = 8;
    // Both right edges are inclusive, so their difference is the exact number of free pixels. On a
    // screen from 0 to 1279, a frame ending at 999 leaves 280, or 272 after the gap, for the
    // panel's width. One side with enough room is enough.
    return screen.right() - frame.right() - gap >= size.width()
        || frame.left() - screen.left() - gap >= size.width()
        || screen.bottom() - frame.bottom() - gap >= size.height()
        || frame.top() - screen.top() - gap >= size.height();
}

// Index 1 has an item on either side, so a key that moved the selection up or down would show in
// the index.
constexpr std::array<std::string_view, 3> someItems { "0", "1", "2" };
constexpr std::array controls {
    ControlSpec { ControlId { 2 }, ControlKind::ComboBox, { 10, 40, 60, 100 }, "", someItems, {}, {} },
    ControlSpec { ControlId { 3 }, ControlKind::CheckBox, { 10, 70, 120, 24 }, "Night?", {}, {}, {} },
    ControlSpec { ControlId { 4 }, ControlKind::ResultField, { 10, 100, 60, 24 }, "3", {}, {}, {} },
};

// Builds one section with five bars and a summary line. Only level 3 varies: it takes the given
// tenths of a percent and the mark, while the other levels stay at 100 tenths. The summary line is
// fixed text and isn't worked out from the bars.
OddsFigures someFigures(int level3Tenths, bool rolled)
{
    OddsSection damage { "Damage level", "", {}, { { "Any damage: 81.5 %", "Any damage: 81.5 %", false } } };
    for (int level = 0; level <= 4; ++level) {
        const int tenths = level == 3 ? level3Tenths : 100;
        // Whole percents and the remaining tenth are split by integer arithmetic, so no rounding
        // comes in: 278 gives 27 and 8, "27.8 %", and 9 gives 0 and 9, "0.9 %".
        const std::string percent = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
        // The percentage is passed twice, first as the text to draw and then as the text to be
        // read aloud; here they are equal. Bars are added in level order, so a bar's index is its
        // level.
        damage.bars.push_back(
            { "Damage level " + std::to_string(level), percent, percent, tenths, rolled && level == 3 });
    }
    return { "Gunnery combat", "Chance of each damage level as set now; 0 is no damage", { damage } };
}

// A torpedo salvo's figures after a roll of one hit: a tiny chance, an impossible one and marks
// on a bar of each section, and an anti-submarine section's lines with the detection marked.
OddsFigures markedFigures()
{
    // The 0 for level 3 never reaches the panel, because that bar is replaced next.
    OddsFigures figures = someFigures(0, false);
    // Drawn and spoken texts differ here, so a reading test can tell which of them was used. The
    // value is 1 and not 0, which is what separates this bar from the impossible one below.
    figures.sections[0].bars[3] = { "Damage level 3", "< 0.1 %", "less than 0.1 %", 1, false };
    figures.sections[0].bars[4] = { "Damage level 4", "0 %", "0 %", 0, false };
    figures.sections[0].bars[1].rolled = true;
    OddsSection hits { "Hits", "Torpedoes that hit, of 2 fired", {}, {} };
    hits.bars.push_back({ "Hits 0", "91.7 %", "91.7 %", 917, false });
    hits.bars.push_back({ "Hits 1", "8.3 %", "8.3 %", 83, true });
    hits.bars.push_back({ "Hits 2", "0 %", "0 %", 0, false });
    figures.sections.push_back(hits);
    // A section may have lines and no bars; a line carries its own mark as its last field. This
    // section is the third, and tests reach it as index 2.
    figures.sections.push_back({ "Detection", "", {},
        { { "Submarine detected: 83.3 %", "Submarine detected: 83.3 %", false },
            { "Submarine not detected: 16.7 %", "Submarine not detected: 16.7 %", true } } });
    return figures;
}

// What a screen reader finds in the panel, in order: each named thing, and " / Rolled" after it
// where it says so.
QStringList panelReading(QWidget* panel)
{
    // The order is that in which findChildren walks the object tree, so comparing the whole list
    // also checks the order of the panel's children.
    QStringList reading;
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        // An accessible name takes precedence over a label's text, so a named label is listed
        // once. An unnamed visible label adds its text even when that is empty, so a blank label
        // would show up as an extra entry.
        if (child->isVisible() && !child->accessibleName().isEmpty())
            reading.push_back(child->accessibleName()
                + (child->accessibleDescription().isEmpty() ? "" : " / " + child->accessibleDescription()));
        else if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && label->isVisible())
            reading.push_back(label->text());
    }
    return reading;
}

QWidget* childNamed(QWidget* panel, const QString& accessibleName)
{
    // The name must match in full, including the percentage, but without the mark, which is held
    // in the description. Hidden children are found too, and the result is null when there is no
    // match.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->accessibleName() == accessibleName)
            return child;
    }
    return nullptr;
}

// How many pixels of the bar's track, along its middle row, have the bar's fill colour.
int filledPixels(QWidget* bar)
{
    // The image is in device pixels: at twice the density, a bar 100 wide gives 200 columns to
    // count.
    const QImage image = bar->grab().toImage();
    // The comparison is exact, so a pixel in which the fill is blended with another colour isn't
    // counted.
    const QColor fill = bar->palette().color(QPalette::Highlight);
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, image.height() / 2) == fill ? 1 : 0;
    return count;
}

QWidget* panelWidget()
{
    // The panel is a top-level window of its own, not a child of the window it stands beside, so
    // it is looked up by object name. It is found whether shown or hidden.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("oddsPanel"))
            return widget;
    }
    return nullptr;
}

QStringList barNames(QWidget* panel)
{
    // The section's heading is also "Damage level", but it is a label read by its text and has no
    // accessible name, so it stays out. The bars come in level order, which lets a test use the
    // level as an index.
    QStringList names;
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->accessibleName().startsWith(QStringLiteral("Damage level")))
            names.push_back(child->accessibleName() + (child->accessibleDescription().isEmpty() ? "" : " / ")
                + child->accessibleDescription());
    }
    return names;
}

// Each test starts with the Surface window open, its three controls made and the focus in the
// combo box, so that a test can tell whether the panel took the focus away.
class OddsPanelWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface, { 200, 150 });
        createControls(WindowId::Surface, controls);
        control<QComboBox>(ControlId { 2 })->setFocus();
        // Focus arrives only once the window is active, which takes some turns of the event loop.
        // A failure here keeps the test's body from running.
        ASSERT_TRUE(processEventsUntil([] { return control<QComboBox>(ControlId { 2 })->hasFocus(); }));
    }

    QWidget* showPanel()
    {
        // Figures are set before the panel is shown, so it has its content and size when it is
        // placed.
        toolkit->showOddsFigures(someFigures(278, false));
        toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Surface);
        QWidget* panel = panelWidget();
        // A fatal assertion can't be used in a function that returns a value, so a null panel is
        // reported here and returned; callers that use the pointer assert on it themselves.
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(processEventsUntil([panel] { return panel != nullptr && panel->isVisible(); }));
        settle();
        return panel;
    }
};

TEST_F(OddsPanelWindowTest, ShowsBesideTheWindowWithoutTakingTheFocus)
{
    QWidget* window = windowWidget(WindowId::Surface);
    // Taken before the panel appears, to compare with the frame afterwards.
    const QRect windowFrame = window->frameGeometry();
    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Odds"));
    // Where it goes on which screen is the placement's test; here it must not cover the window.
    if (roomBeside(*window, *panel)) {
        EXPECT_FALSE(panel->frameGeometry().intersects(windowFrame)) << "beside the window";
    }
    EXPECT_TRUE(window->screen()->availableGeometry().contains(panel->frameGeometry()))
        << "whole on the screen";
    EXPECT_EQ(window->frameGeometry(), windowFrame) << "the window stays where it was";
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(control<QComboBox>(ControlId { 2 })->hasFocus());
    EXPECT_EQ(barNames(panel),
        (QStringList { "Damage level 0: 10.0 %", "Damage level 1: 10.0 %", "Damage level 2: 10.0 %",
            "Damage level 3: 27.8 %", "Damage level 4: 10.0 %" }));

    // An update in place: new figures and the rolled mark, still without the focus.
    toolkit->showOddsFigures(someFigures(9, true));
    settle();
    // The pointer from the first showing is still used: the second set of figures changed the same
    // panel, and 9 tenths reads as 0.9 %.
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
    // The key is sent to the native window, not to a chosen widget, so Qt routes it by focus and
    // shortcuts as it would a real key press.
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
    // A close from the panel itself carries the default window id, unlike the shortcut, which
    // names the window it was pressed in.
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId {} }));
    // The close request only becomes an event; the panel stays up until it is told to hide.
    EXPECT_TRUE(panel->isVisible()) << "the program decides, through setOddsPanelVisibility";
}

QMenu* openContextMenu(QWidget* window)
{
    // Well clear of the controls, which all lie in the window's upper left corner, so the click
    // lands on the background.
    const QPoint background(600, 400);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    // sendEvent delivers at once, so the menu is already open when the search below starts.
    QApplication::sendEvent(window, &rightClick);
    // Any visible menu is taken, so a caller has to hide one menu before opening the next, or the
    // old one could be returned.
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
    // "Show log", "Show roster" and "Roll my own dice" stand beside it.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Show odds"));
    // The entry names its shortcut, drawn beside it and said by a screen reader.
    EXPECT_TRUE(menu->actions().front()->isShortcutVisibleInContextMenu());
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(menu)->child(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Show odds"));
    EXPECT_EQ(entry->text(QAccessible::Accelerator), QKeySequence(Qt::CTRL | Qt::Key_D).toString());
    menu->actions().front()->trigger();
    // Triggering an action from code doesn't close its menu, so it is hidden by hand before the
    // next one is opened.
    menu->hide();
    EXPECT_EQ(toolkit->waitForEvent(), (Event { Event::Kind::ToggleOdds, ControlId {}, WindowId::Surface }));

    showPanel();
    // The menu is opened anew, now with the panel visible, and its first entry must have changed
    // its wording to match.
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
        // Matched by its beginning, because the name goes on with the percentage.
        if (child->accessibleName().startsWith(QStringLiteral("Damage level 3")))
            bar = child;
    }
    ASSERT_NE(bar, nullptr);
    const QPixmap drawn = bar->grab();
    // Drawn by the painter at the device's density, not a picture scaled up.
    EXPECT_EQ(drawn.devicePixelRatio(), bar->devicePixelRatioF());
    // A pixmap's width counts device pixels, the widget's logical ones: a bar 150 wide at a
    // density of 1.5 must give 225.
    EXPECT_EQ(drawn.width(), qRound(bar->width() * bar->devicePixelRatioF()));
}

TEST_F(OddsPanelWindowTest, LegendsMarkedLinesAndTheTinyAndTheImpossibleReadAsTheyShow)
{
    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    // The panel is already up with a single section; these figures have three, so it must take on
    // a new shape while visible.
    toolkit->showOddsFigures(markedFigures());
    settle();
    EXPECT_EQ(panelReading(panel),
        (QStringList { "Gunnery combat", "Chance of each damage level as set now; 0 is no damage",
            "Damage level", "Damage level 0: 10.0 %", "Damage level 1: 10.0 % / Rolled",
            "Damage level 2: 10.0 %", "Damage level 3: less than 0.1 %", "Damage level 4: 0 %",
            "Any damage: 81.5 %", "Hits", "Torpedoes that hit, of 2 fired", "Hits 0: 91.7 %",
            "Hits 1: 8.3 % / Rolled", "Hits 2: 0 %", "Detection", "Submarine detected: 83.3 %",
            "Submarine not detected: 16.7 % / Rolled", "Keldra rolls the dice" }));

    // The eye tells them apart too: a sliver of bar for what can happen, none for what can't.
    QWidget* tiny = childNamed(panel, QStringLiteral("Damage level 3: less than 0.1 %"));
    QWidget* impossible = childNamed(panel, QStringLiteral("Damage level 4: 0 %"));
    ASSERT_NE(tiny, nullptr);
    ASSERT_NE(impossible, nullptr);
    // A tenth of a percent of a bar 200 pixels wide is 0.2 of a pixel, which plain rounding would
    // draw as nothing.
    EXPECT_GE(filledPixels(tiny), 1);
    EXPECT_EQ(filledPixels(impossible), 0);

    // The marked line is drawn bold with the bars' marker; the other is not.
    auto* marked = qobject_cast<QLabel*>(childNamed(panel, QStringLiteral("Submarine not detected: 16.7 %")));
    auto* unmarked = qobject_cast<QLabel*>(childNamed(panel, QStringLiteral("Submarine detected: 83.3 %")));
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(unmarked, nullptr);
    EXPECT_TRUE(marked->font().bold());
    EXPECT_FALSE(unmarked->font().bold());
    // The mark is in the font and the description, and the label's text stays as given.
    EXPECT_EQ(marked->text(), QStringLiteral("Submarine not detected: 16.7 %"));

    // An update of the same shape takes the marks off in place.
    OddsFigures unmarkedFigures = markedFigures();
    // These are the three marks that markedFigures sets: the level 1 bar, the one-hit bar and the
    // line for no detection.
    unmarkedFigures.sections[0].bars[1].rolled = false;
    unmarkedFigures.sections[1].bars[1].rolled = false;
    unmarkedFigures.sections[2].lines[1].rolled = false;
    toolkit->showOddsFigures(unmarkedFigures);
    settle();
    EXPECT_FALSE(panelReading(panel).join('\n').contains(QStringLiteral("Rolled")));
    // This label was looked up before the update, so the check also relies on the panel keeping
    // its labels when the shape is unchanged.
    EXPECT_FALSE(marked->font().bold());
}

TEST_F(OddsPanelWindowTest, FollowsTheWindowItStandsBesideWhenItIsMovedOrAnotherIsShown)
{
    QWidget* window = windowWidget(WindowId::Surface);
    QWidget* panel = showPanel();
    ASSERT_NE(panel, nullptr);
    // Asks the placement code itself where the panel belongs, given the window's frame, its
    // screen's free area and the panel's present size. The test thus checks that the panel
    // follows, not the placement rules.
    const auto expectedPosition = [&](const QWidget* beside) {
        const QRect frame = beside->frameGeometry();
        const QRect screen = beside->screen()->availableGeometry();
        const std::array screens { Rect { screen.x(), screen.y(), screen.width(), screen.height() } };
        const Rect at
            = placeToolWindow({ screens, { frame.x(), frame.y(), frame.width(), frame.height() }, {} },
                { panel->frameGeometry().width(), panel->frameGeometry().height() });
        return QPoint(at.x, at.y);
    };
    // Polls, because a window's move and the panel's answer to it arrive through the event loop.
    // The expected place is worked out again at each try.
    const auto besideOf = [&](const QWidget* beside) {
        return processEventsUntil(
            [&] { return panel->frameGeometry().topLeft() == expectedPosition(beside); });
    };
    ASSERT_TRUE(besideOf(window));

    struct Move {
        const char* name;
        QPoint to;
    };
    for (const Move& move : { Move { "down and right", { 260, 300 } },
             // Too near the right edge for the panel: it goes to the window's left.
             Move { "to the right edge", { 1280 - clientSize.width - 20, 120 } },
             Move { "back", { 100, 80 } } }) {
        SCOPED_TRACE(move.name);
        window->move(move.to);
        EXPECT_TRUE(besideOf(window))
            << "panel at " << panel->frameGeometry().x() << "," << panel->frameGeometry().y();
        // On a screen with no room on any side the panel may cover the window, so overlap is
        // checked only where it can be avoided.
        if (roomBeside(*window, *panel)) {
            EXPECT_FALSE(panel->frameGeometry().intersects(window->frameGeometry()));
        }
        EXPECT_EQ(QApplication::activeWindow(), window) << "the panel never takes the focus";
    }

    // Another window shown in its own place: the panel goes beside it, and stays there.
    openShownWindow(WindowId::Air, { 400, 400 });
    toolkit->setWindowVisibility(WindowId::Surface, Visibility::Hidden);
    // The panel is already shown; the same call with another window id moves it over to that
    // window.
    toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Air);
    QWidget* other = windowWidget(WindowId::Air);
    EXPECT_TRUE(besideOf(other));
    window->move(500, 100);
    // Gives a wrong reaction time to happen. Without it the next check could pass at once, before
    // the move had been handled.
    settle();
    EXPECT_TRUE(besideOf(other)) << "a hidden window's move leaves the panel alone";
    EXPECT_EQ(other->frameGeometry().topLeft(), QPoint(400, 400)) << "the window stays where it was";
}

} // namespace
} // namespace keldra::test
