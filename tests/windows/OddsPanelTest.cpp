// SPDX-License-Identifier: MIT
#include "app/OddsPanel.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/WindowOdds.h"
#include "odds/OddsTable.h"

#include <functional>
#include <gtest/gtest.h>

namespace keldra {
namespace {

// The figures of the window's inputs as they stand, without any roll marked.
OddsFigures freshFigures(const FakeToolkit& fake, WindowId window)
{
    const RuleInputs inputs = windowRuleInputs(fake, window);
    return oddsFigures(window, ruleOf(inputs), computeOdds(inputs), std::nullopt);
}

std::vector<std::string> barTexts(const OddsFigures& figures)
{
    std::vector<std::string> texts;
    for (const OddsSection& section : figures.sections) {
        for (const OddsBar& bar : section.bars)
            texts.push_back(bar.name + ": " + bar.percent + (bar.rolled ? " rolled" : ""));
        for (const std::string& line : section.lines)
            texts.push_back(line);
    }
    return texts;
}

TEST(PercentTextTest, TenthsOfAPercentRoundedHalfUp)
{
    struct Case {
        Fraction fraction;
        const char* text;
    };
    for (const Case& c : { Case { Fraction(0, 1), "0.0 %" }, Case { Fraction(1, 1), "100.0 %" },
             Case { Fraction(1, 8), "12.5 %" }, Case { Fraction(1, 16), "6.3 %" },
             Case { Fraction(1, 2000), "0.1 %" }, Case { Fraction(1, 2001), "0.0 %" },
             Case { Fraction(5, 18), "27.8 %" }, Case { Fraction(1, 3), "33.3 %" },
             Case { Fraction(2, 3), "66.7 %" } }) {
        SCOPED_TRACE(c.fraction.text());
        EXPECT_EQ(percentText(c.fraction), c.text);
    }
}

class OddsPanelTest : public WindowsTest {
protected:
    // The user's action, then its one event handled as the program's loop handles it.
    void act(const std::function<void(FakeToolkit&)>& action)
    {
        action(m_fake);
        EXPECT_TRUE(handleEvent(m_fake, m_fake.waitForEvent(), m_odds, m_log));
    }
    void toggle(WindowId window = WindowId::Surface)
    {
        act([window](FakeToolkit& fake) { fake.userToggleOdds(window); });
    }

    OddsPanel m_odds;
    LogPanel m_log;
};

TEST_F(OddsPanelTest, HiddenAtStartThenCtrlDOpensItBesideTheVisibleWindowWithItsOdds)
{
    act([](FakeToolkit& fake) { fake.userSelect(ControlId { 8 }, 6); });
    EXPECT_FALSE(m_fake.isOddsPanelShown());
    EXPECT_TRUE(m_fake.oddsPanelLog().empty()) << "nothing is worked out while the panel is closed";

    act([](FakeToolkit& fake) { fake.userSelect(ControlId { 8 }, 0); });
    toggle();
    EXPECT_TRUE(m_fake.isOddsPanelShown());
    EXPECT_EQ(m_fake.oddsPanelBeside(), WindowId::Surface);
    EXPECT_EQ(m_fake.oddsPanelLog(), (std::vector<std::string> { "figures", "show 1" }));
    // Worked out by hand for the start state (see the odds library's tests): 5/27, 25/108, 1/6, 5/36
    // and 5/18, so any damage is 22/27.
    EXPECT_EQ(m_fake.oddsFigures().title, "Gunnery combat");
    EXPECT_EQ(barTexts(m_fake.oddsFigures()),
        (std::vector<std::string> { "Damage level 0: 18.5 %", "Damage level 1: 23.1 %",
            "Damage level 2: 16.7 %", "Damage level 3: 13.9 %", "Damage level 4: 27.8 %",
            "Any damage: 81.5 %" }));
    EXPECT_EQ(m_fake.oddsFigures().sections[0].bars[4].tenthsOfPercent, 278);

    toggle();
    EXPECT_FALSE(m_fake.isOddsPanelShown());
    // The panel's close box asks the same; it ends nothing.
    toggle();
    act([](FakeToolkit& fake) { fake.userToggleOdds(WindowId {}); });
    EXPECT_FALSE(m_fake.isOddsPanelShown());
    EXPECT_FALSE(m_fake.isShutDown());
}

struct Change {
    const char* name;
    std::function<void(FakeToolkit&)> action;
    WindowId window; // visible after the change
    const char* title;
    bool changesOdds = true;
};

void select(FakeToolkit& fake, int control, int index)
{
    fake.userSelect(ControlId { static_cast<std::int16_t>(control) }, index);
}
void tick(FakeToolkit& fake, int control)
{
    fake.userToggle(ControlId { static_cast<std::int16_t>(control) });
}
void choose(FakeToolkit& fake, int control)
{
    fake.userChooseOption(ControlId { static_cast<std::int16_t>(control) });
}
void press(FakeToolkit& fake, int control)
{
    fake.userPress(ControlId { static_cast<std::int16_t>(control) });
}

// Every kind of input of every mode of every window, the handlers that move selections, and the
// window switches; each change moves the odds but a forced altitude and the multiple-attack lists.
const std::vector<Change> changes {
    { "firepower", [](FakeToolkit& f) { select(f, 8, 9); }, WindowId::Surface, "Gunnery combat" },
    { "defense", [](FakeToolkit& f) { select(f, 16, 4); }, WindowId::Surface, "Gunnery combat" },
    { "night", [](FakeToolkit& f) { tick(f, 14); }, WindowId::Surface, "Gunnery combat" },
    { "custom modifier", [](FakeToolkit& f) { select(f, 61, 6); }, WindowId::Surface, "Gunnery combat" },
    { "torpedo mode", [](FakeToolkit& f) { choose(f, 53); }, WindowId::Surface, "Torpedo combat" },
    { "torpedoes fired", [](FakeToolkit& f) { select(f, 32, 3); }, WindowId::Surface, "Torpedo combat" },
    { "torpedo range 3", [](FakeToolkit& f) { select(f, 30, 3); }, WindowId::Surface, "Torpedo combat" },
    // The refill puts the range back to 0: the panel shows the odds after it, not before.
    { "Long Lance refill", [](FakeToolkit& f) { tick(f, 31); }, WindowId::Surface, "Torpedo combat" },
    { "line abreast", [](FakeToolkit& f) { tick(f, 49); }, WindowId::Surface, "Torpedo combat" },
    { "gunnery mode", [](FakeToolkit& f) { choose(f, 52); }, WindowId::Surface, "Gunnery combat" },
    { "to window 2", [](FakeToolkit& f) { press(f, 50); }, WindowId::Air, "Air-to-air combat" },
    { "attacker rating", [](FakeToolkit& f) { select(f, 81, 3); }, WindowId::Air, "Air-to-air combat" },
    { "night", [](FakeToolkit& f) { tick(f, 92); }, WindowId::Air, "Air-to-air combat" },
    { "anti-aircraft mode", [](FakeToolkit& f) { choose(f, 125); }, WindowId::Air, "Anti-aircraft combat" },
    { "battery rating", [](FakeToolkit& f) { select(f, 94, 3); }, WindowId::Air, "Anti-aircraft combat" },
    { "light battery", [](FakeToolkit& f) { select(f, 98, 1); }, WindowId::Air, "Anti-aircraft combat" },
    // A light battery can't fire high: the altitude goes back to medium, and the odds with it.
    { "high altitude, forced back", [](FakeToolkit& f) { select(f, 105, 2); }, WindowId::Air,
        "Anti-aircraft combat", false },
    { "air-to-surface mode", [](FakeToolkit& f) { choose(f, 126); }, WindowId::Air, "Air-to-surface combat" },
    { "six bombs", [](FakeToolkit& f) { select(f, 111, 5); }, WindowId::Air, "Air-to-surface combat" },
    { "high strike", [](FakeToolkit& f) { select(f, 113, 2); }, WindowId::Air, "Air-to-surface combat" },
    // Rockets force a low strike.
    { "rockets", [](FakeToolkit& f) { select(f, 110, 1); }, WindowId::Air, "Air-to-surface combat" },
    { "armor", [](FakeToolkit& f) { select(f, 149, 3); }, WindowId::Air, "Air-to-surface combat" },
    { "to window 3", [](FakeToolkit& f) { press(f, 123); }, WindowId::Misc, "Anti-submarine combat" },
    { "ASW rating", [](FakeToolkit& f) { select(f, 152, 3); }, WindowId::Misc, "Anti-submarine combat" },
    { "poor weather", [](FakeToolkit& f) { tick(f, 158); }, WindowId::Misc, "Anti-submarine combat" },
    { "a multiple-attack damage", [](FakeToolkit& f) { select(f, 162, 4); }, WindowId::Misc,
        "Anti-submarine combat", false },
    { "back to window 1", [](FakeToolkit& f) { press(f, 177); }, WindowId::Surface, "Gunnery combat" },
};

TEST_F(OddsPanelTest, FiguresFollowEveryInputChangeModeSwitchAndWindowSwitchWithinTheEvent)
{
    toggle();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const OddsFigures before = m_fake.oddsFigures();
        act(change.action);
        EXPECT_EQ(m_fake.oddsFigures().title, change.title);
        EXPECT_EQ(m_fake.oddsFigures(), freshFigures(m_fake, change.window));
        EXPECT_EQ(m_fake.oddsFigures() != before, change.changesOdds);
    }
    EXPECT_EQ(m_fake.oddsPanelBeside(), WindowId::Surface) << "the panel stays where it was opened";
}

TEST_F(OddsPanelTest, FiguresFollowEveryListAndCheckBoxOfEveryMode)
{
    struct Mode {
        const char* name;
        std::function<void(FakeToolkit&)> select;
        WindowId window;
    };
    const std::vector<Mode> modes {
        { "gunnery", [](FakeToolkit&) {}, WindowId::Surface },
        { "torpedo", [](FakeToolkit& f) { choose(f, 53); }, WindowId::Surface },
        { "air-to-air", [](FakeToolkit& f) { press(f, 50); }, WindowId::Air },
        { "anti-aircraft", [](FakeToolkit& f) { choose(f, 125); }, WindowId::Air },
        { "air-to-surface", [](FakeToolkit& f) { choose(f, 126); }, WindowId::Air },
        { "anti-submarine", [](FakeToolkit& f) { press(f, 123); }, WindowId::Misc },
    };
    toggle();
    for (const Mode& mode : modes) {
        if (mode.name != std::string("gunnery"))
            act(mode.select);
        int inputs = 0;
        int moved = 0;
        for (const ControlId id : m_fake.creationOrder()) {
            const auto& state = m_fake.control(id);
            if (state.window != mode.window || !m_fake.isEnabled(id)
                || (state.kind != ControlKind::ComboBox && state.kind != ControlKind::CheckBox))
                continue;
            SCOPED_TRACE(std::string(mode.name) + ", control " + std::to_string(toInt(id)));
            const OddsFigures before = m_fake.oddsFigures();
            if (state.kind == ControlKind::ComboBox)
                // One step, so that no input takes the odds to a certainty that hides the next.
                act([&](FakeToolkit& f) { f.userSelect(id, state.selection == 1 ? 0 : 1); });
            else
                act([&](FakeToolkit& f) { f.userToggle(id); });
            EXPECT_EQ(m_fake.oddsFigures(), freshFigures(m_fake, mode.window));
            ++inputs;
            moved += m_fake.oddsFigures() != before ? 1 : 0;
        }
        // Most inputs move the odds; those that don't (radar by day, the multiple-attack damages)
        // still leave the panel showing what the window holds.
        EXPECT_GE(moved, inputs / 2) << mode.name;
    }
}

TEST_F(OddsPanelTest, EachModeShowsItsOwnSections)
{
    struct Case {
        const char* name;
        std::function<void(FakeToolkit&)> action;
        std::vector<std::string> headings;
    };
    const std::vector<Case> cases {
        { "gunnery", [](FakeToolkit&) {}, { "Damage level" } },
        { "torpedo", [](FakeToolkit& f) { choose(f, 53); }, { "Damage level", "Hits" } },
        { "air-to-air", [](FakeToolkit& f) { press(f, 50); }, { "Damage level" } },
        { "anti-aircraft", [](FakeToolkit& f) { choose(f, 125); }, { "Damage level" } },
        { "air-to-surface", [](FakeToolkit& f) { choose(f, 126); }, { "Damage level", "Hits" } },
        { "window 3", [](FakeToolkit& f) { press(f, 123); },
            { "Damage level", "Detection", "Multiple attacks" } },
    };
    toggle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != std::string("gunnery"))
            act(c.action);
        std::vector<std::string> headings;
        for (const OddsSection& section : m_fake.oddsFigures().sections)
            headings.push_back(section.heading);
        EXPECT_EQ(headings, c.headings);
    }
    // At the start state the submarine is found on 5 of 6 differences (hand-worked: 5/6).
    EXPECT_EQ(
        m_fake.oddsFigures().sections[1].lines, (std::vector<std::string> { "Submarine detected: 83.3 %" }));
    EXPECT_EQ(m_fake.oddsFigures().sections[2].lines,
        (std::vector<std::string> { "Combines damage already known: no dice, so no odds." }));
}

TEST_F(OddsPanelTest, ARollMarksItsLevelWhileTheWindowHoldsTheRolledInputs)
{
    act([](FakeToolkit& f) { press(f, 123); });
    toggle(WindowId::Misc);
    // A red 6 on a blue 1 always finds the submarine; what the draws after it give is left to the rule.
    m_fake.queueDice({ 6, 1, 1, 1, 1, 1 });
    act([](FakeToolkit& f) { press(f, 171); });
    const int level = std::stoi(m_fake.text(ControlId { 183 }));
    const auto rolledBars = [&] {
        std::vector<std::string> rolled;
        for (const OddsBar& bar : m_fake.oddsFigures().sections[0].bars) {
            if (bar.rolled)
                rolled.push_back(bar.name);
        }
        return rolled;
    };
    EXPECT_EQ(rolledBars(), (std::vector<std::string> { "Damage level " + std::to_string(level) }));

    act([](FakeToolkit& f) { tick(f, 159); });
    EXPECT_TRUE(rolledBars().empty()) << "other inputs, other odds: the roll was not of these";
    act([](FakeToolkit& f) { tick(f, 159); });
    EXPECT_EQ(rolledBars().size(), 1u);
    act([](FakeToolkit& f) { press(f, 177); });
    EXPECT_TRUE(rolledBars().empty()) << "window 1 has rolled nothing";
}

// A session through all three windows with rolls, switches and every kind of input.
void playSession(FakeToolkit& fake)
{
    for (const Change& change : changes)
        change.action(fake);
    fake.queueDice({ 5, 2, 4, 3, 2, 2, 2, 2 });
    press(fake, 54);
    press(fake, 50);
    fake.queueDice({ 3, 3, 2, 2, 2, 2, 2, 2 });
    press(fake, 127);
    press(fake, 123);
    fake.queueDice({ 4, 4, 3, 3, 3, 3 });
    press(fake, 171);
}

TEST(OddsPanelIsolationTest, TheWindowsDoExactlyTheSameWithThePanelOpenOrClosed)
{
    BuiltWindows closedWindows;
    FakeToolkit& closed = closedWindows.fake;
    playSession(closed);
    runEventLoop(closed);

    BuiltWindows openWindows;
    FakeToolkit& open = openWindows.fake;
    open.userToggleOdds(WindowId::Surface);
    playSession(open);
    runEventLoop(open);

    EXPECT_TRUE(closed.oddsPanelLog().empty());
    EXPECT_TRUE(open.isOddsPanelShown());
    EXPECT_GE(open.oddsPanelLog().size(), 5u) << "the panel followed the session";
    EXPECT_EQ(open.callLog(), closed.callLog());
    EXPECT_EQ(open.soundsPlayed(), closed.soundsPlayed());
    EXPECT_EQ(open.pauses(), closed.pauses());
    EXPECT_EQ(open.drawsLeft(), closed.drawsLeft());
}

} // namespace
} // namespace keldra
