// SPDX-License-Identifier: MIT
#include "app/OddsPanel.h"

#include "WindowTestSupport.h"
#include "app/EventLoop.h"
#include "app/LogPanel.h"
#include "app/WindowOdds.h"
#include "odds/OddsTable.h"
#include "odds/PercentText.h"

#include <functional>
#include <gtest/gtest.h>

namespace keldra {
namespace {

// The figures of the window's inputs as they stand, without any roll marked.
OddsFigures freshFigures(const FakeToolkit& fake, WindowId window)
{
    const RuleInputs inputs = windowRuleInputs(fake, window);
    return oddsFigures(window, inputs, computeOdds(inputs), std::nullopt);
}

std::vector<std::string> barTexts(const OddsFigures& figures)
{
    std::vector<std::string> texts;
    for (const OddsSection& section : figures.sections) {
        for (const OddsBar& bar : section.bars)
            texts.push_back(bar.name + ": " + bar.percent + (bar.rolled ? " rolled" : ""));
        for (const OddsLine& line : section.lines)
            texts.push_back(line.text + (line.rolled ? " rolled" : ""));
    }
    return texts;
}

// The names of the marked bars and the texts of the marked lines.
std::vector<std::string> marks(const OddsFigures& figures)
{
    std::vector<std::string> marked;
    for (const OddsSection& section : figures.sections) {
        for (const OddsBar& bar : section.bars) {
            if (bar.rolled)
                marked.push_back(bar.name);
        }
        for (const OddsLine& line : section.lines) {
            if (line.rolled)
                marked.push_back(line.text);
        }
    }
    return marked;
}

const OddsSection* sectionHeaded(const OddsFigures& figures, std::string_view heading)
{
    for (const OddsSection& section : figures.sections) {
        if (section.heading == heading)
            return &section;
    }
    return nullptr;
}

TEST(PercentTextTest, TenthsOfAPercentRoundedHalfUpAndOnlyTheCertainReadAsNoneOrAll)
{
    struct Case {
        Fraction fraction;
        const char* shown;
        const char* spoken;
    };
    for (const Case& c : {
             Case { Fraction(0, 1), "0 %", "0 %" },
             Case { Fraction(1, 1), "100 %", "100 %" },
             Case { Fraction(1, 8), "12.5 %", "12.5 %" },
             Case { Fraction(1, 16), "6.3 %", "6.3 %" },
             Case { Fraction(1, 2000), "0.1 %", "0.1 %" },
             // Rounds to 0.0, but it can happen.
             Case { Fraction(1, 2001), "< 0.1 %", "less than 0.1 %" },
             Case { Fraction(1, 7776), "< 0.1 %", "less than 0.1 %" },
             Case { Fraction(1997, 2000), "99.9 %", "99.9 %" },
             // 99.95 % rounds half up to 100.0, but it may fail.
             Case { Fraction(1999, 2000), "> 99.9 %", "more than 99.9 %" },
             Case { Fraction(5, 18), "27.8 %", "27.8 %" },
             Case { Fraction(1, 3), "33.3 %", "33.3 %" },
             Case { Fraction(2, 3), "66.7 %", "66.7 %" },
         }) {
        SCOPED_TRACE(c.fraction.text());
        EXPECT_EQ(percentText(c.fraction), c.shown);
        EXPECT_EQ(spokenPercentText(c.fraction), c.spoken);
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
    EXPECT_EQ(m_fake.oddsFigures().legend, "Chance of each damage level as set now; 0 is no damage");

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
        EXPECT_EQ(m_fake.oddsPanelBeside(), change.window) << "the panel goes beside the window shown";
    }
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
    // At the start state the submarine is found on 5 of 6 differences (hand-worked: 5/6), and
    // missed on the sixth.
    const OddsSection* detection = sectionHeaded(m_fake.oddsFigures(), "Detection");
    ASSERT_NE(detection, nullptr);
    EXPECT_EQ(barTexts({ "", "", { *detection } }),
        (std::vector<std::string> { "Submarine detected: 83.3 %", "Submarine not detected: 16.7 %" }));
    EXPECT_EQ(detection->lines[1].spokenText, "Submarine not detected: 16.7 %");
    EXPECT_EQ(m_fake.oddsFigures().sections[2].lines.at(0).text,
        "Combines damage already known: no dice, so no odds.");
}

TEST_F(OddsPanelTest, TheLegendSaysWhatTheFiguresAreAndWhatTheHitsCount)
{
    struct Case {
        const char* name;
        std::function<void(FakeToolkit&)> action; // none: the start state
        const char* hitsLegend; // empty: no hits section
        int mostHits;
    };
    // In order: each case starts from the one before.
    const std::vector<Case> cases {
        { "gunnery", nullptr, "", 0 },
        { "one torpedo", [](FakeToolkit& f) { choose(f, 53); }, "Torpedoes that hit, of 1 fired", 1 },
        { "six torpedoes", [](FakeToolkit& f) { select(f, 32, 5); }, "Torpedoes that hit, of 6 fired", 6 },
        { "air-to-air", [](FakeToolkit& f) { press(f, 50); }, "", 0 },
        { "one bomb", [](FakeToolkit& f) { choose(f, 126); }, "Bombs that hit, of 1 dropped", 1 },
        // The rule's ladder scores 3 hits at most, however many bombs fall.
        { "twelve bombs", [](FakeToolkit& f) { select(f, 111, 11); },
            "Bombs that hit, of 12 dropped (3 at most)", 3 },
        { "twelve rocket attacks", [](FakeToolkit& f) { select(f, 110, 1); },
            "Rocket attacks that hit, of 12 (3 at most)", 3 },
        { "two rocket attacks", [](FakeToolkit& f) { select(f, 111, 1); }, "Rocket attacks that hit, of 2",
            2 },
        { "two gun attacks", [](FakeToolkit& f) { select(f, 110, 2); }, "Gun attacks that hit, of 2", 2 },
        { "anti-submarine", [](FakeToolkit& f) { press(f, 123); }, "", 0 },
    };
    toggle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.action)
            act(c.action);
        const OddsFigures& figures = m_fake.oddsFigures();
        EXPECT_EQ(figures.legend, "Chance of each damage level as set now; 0 is no damage");
        const OddsSection* hits = sectionHeaded(figures, "Hits");
        if (std::string_view(c.hitsLegend).empty()) {
            EXPECT_EQ(hits, nullptr);
            continue;
        }
        ASSERT_NE(hits, nullptr);
        EXPECT_EQ(hits->legend, c.hitsLegend);
        ASSERT_EQ(hits->bars.size(), static_cast<std::size_t>(c.mostHits + 1));
        for (int count = 0; count <= c.mostHits; ++count)
            EXPECT_EQ(hits->bars[static_cast<std::size_t>(count)].name, "Hits " + std::to_string(count));
    }
}

TEST_F(OddsPanelTest, EveryRowFromNoneToTheMostTheInputsAllowAndTheImpossibleToldFromTheTiny)
{
    // Three torpedoes at a target of defense 10 and speed 6: the hits are red - blue - 3, so a red 5
    // on a blue 1 hits once (2/36), a red 6 on a blue 1 twice (1/36) and no roll three times. Only
    // two hits can do damage, and only with a 6 on a 1 of the damage dice and a 6 of the chance
    // die: 1/36 x 1/36 x 1/6 = 1/7776 for level 1, and levels 2 to 4 can't happen.
    toggle();
    act([](FakeToolkit& f) { choose(f, 53); });
    act([](FakeToolkit& f) { select(f, 32, 2); });
    act([](FakeToolkit& f) { select(f, 39, 10); });
    act([](FakeToolkit& f) { select(f, 43, 6); });
    EXPECT_EQ(barTexts(m_fake.oddsFigures()),
        (std::vector<std::string> { "Damage level 0: > 99.9 %", "Damage level 1: < 0.1 %",
            "Damage level 2: 0 %", "Damage level 3: 0 %", "Damage level 4: 0 %", "Any damage: < 0.1 %",
            "Hits 0: 91.7 %", "Hits 1: 5.6 %", "Hits 2: 2.8 %", "Hits 3: 0 %" }));
    const OddsSection& damage = m_fake.oddsFigures().sections.at(0);
    // The tiny chance keeps a sliver of bar and is said in words; the impossible one has none.
    EXPECT_EQ(damage.bars[1].tenthsOfPercent, 1);
    EXPECT_EQ(damage.bars[1].spokenPercent, "less than 0.1 %");
    EXPECT_EQ(damage.bars[2].tenthsOfPercent, 0);
    EXPECT_EQ(damage.bars[2].spokenPercent, "0 %");
    EXPECT_EQ(damage.bars[0].tenthsOfPercent, 999);
    EXPECT_EQ(damage.bars[0].spokenPercent, "more than 99.9 %");
    EXPECT_EQ(damage.lines[0].spokenText, "Any damage: less than 0.1 %");

    // Six fired at the same target: still no more than two can hit, but all six rows show.
    act([](FakeToolkit& f) { select(f, 32, 5); });
    const OddsSection* hits = sectionHeaded(m_fake.oddsFigures(), "Hits");
    ASSERT_NE(hits, nullptr);
    std::vector<std::string> texts;
    for (const OddsBar& bar : hits->bars)
        texts.push_back(bar.name + ": " + bar.percent);
    // Red - blue + 6 - 6: one hit on a difference of 1 (5/36), ..., five on 5 (1/36).
    EXPECT_EQ(texts,
        (std::vector<std::string> { "Hits 0: 58.3 %", "Hits 1: 13.9 %", "Hits 2: 11.1 %", "Hits 3: 8.3 %",
            "Hits 4: 5.6 %", "Hits 5: 2.8 %", "Hits 6: 0 %" }));
}

// A roll's window: its roll button and the result fields the panel's marks stand for.
struct RollingWindow {
    const char* name;
    std::vector<std::function<void(FakeToolkit&)>> setUp;
    WindowId window;
    int rollButton;
    int redDie;
    int levelField;
    std::optional<int> hitsField;
    bool detection;
    // Two presses with different results: the dice faces, then the faces of the rule's own draws.
    std::vector<int> firstFaces;
    std::vector<int> secondFaces;
};

const std::vector<RollingWindow> rollingWindows {
    { "gunnery", {}, WindowId::Surface, 54, 63, 59, std::nullopt, false, { 6, 1, 6, 1, 6, 1 },
        { 1, 6, 1, 6, 1, 1 } },
    { "torpedo", { [](FakeToolkit& f) { choose(f, 53); } }, WindowId::Surface, 54, 63, 59, 56, false,
        { 6, 1, 6, 1, 6 }, { 1, 6, 1, 6 } },
    { "air-to-surface", { [](FakeToolkit& f) { press(f, 50); }, [](FakeToolkit& f) { choose(f, 126); } },
        WindowId::Air, 127, 139, 138, 135, false, { 6, 1, 6, 1, 6, 6, 1 }, { 1, 6, 1, 6, 1, 1 } },
    { "anti-submarine, found then not", { [](FakeToolkit& f) { press(f, 123); } }, WindowId::Misc, 171, 179,
        183, std::nullopt, true, { 6, 1, 1 }, { 1, 6 } },
    { "anti-submarine, not found then found", { [](FakeToolkit& f) { press(f, 123); } }, WindowId::Misc, 171,
        179, 183, std::nullopt, true, { 1, 6 }, { 6, 1, 1 } },
};

// The windows and the panel as the program's loop drives them, one user action at a time.
struct Session {
    void act(const std::function<void(FakeToolkit&)>& action)
    {
        action(fake);
        EXPECT_TRUE(handleEvent(fake, fake.waitForEvent(), odds, log));
    }

    BuiltWindows windows;
    FakeToolkit& fake = windows.fake;
    OddsPanel odds;
    LogPanel log;
};

// The marks that the window's result fields call for, as they stand.
std::vector<std::string> marksShownBy(const FakeToolkit& fake, const RollingWindow& rolling)
{
    std::vector<std::string> expected { "Damage level " + fake.text(id(rolling.levelField)) };
    if (rolling.hitsField)
        expected.push_back("Hits " + fake.text(id(*rolling.hitsField)));
    if (rolling.detection) {
        // The label is enabled only while it reads "    SUB DETECTED".
        const OddsSection* section = sectionHeaded(fake.oddsFigures(), "Detection");
        expected.push_back(
            section != nullptr ? section->lines.at(fake.isEnabled(id(184)) ? 0 : 1).text : "no detection");
    }
    return expected;
}

std::size_t indexOf(const std::vector<std::string>& log, std::size_t from, const std::string& prefix)
{
    for (std::size_t index = from; index < log.size(); ++index) {
        if (log[index].starts_with(prefix))
            return index;
    }
    ADD_FAILURE() << "no " << prefix << " in the call log";
    return log.size();
}

TEST(OddsPanelRollTest, APressClearsTheLastMarksBeforeTheNewDiceAndTheLevelBringsTheNewOnes)
{
    for (const RollingWindow& rolling : rollingWindows) {
        SCOPED_TRACE(rolling.name);
        Session session;
        FakeToolkit& fake = session.fake;
        for (const auto& action : rolling.setUp)
            session.act(action);
        session.act([&](FakeToolkit& f) { f.userToggleOdds(rolling.window); });
        ASSERT_TRUE(fake.isOddsPanelShown());

        for (const std::vector<int>* faces : { &rolling.firstFaces, &rolling.secondFaces }) {
            const std::size_t shownBefore = fake.oddsFiguresShown().size();
            const std::size_t pressedAt = fake.callLog().size();
            std::vector<std::string> held = marks(fake.oddsFigures());
            for (const int face : *faces)
                fake.queueDice({ face });
            session.act([&](FakeToolkit& f) { press(f, rolling.rollButton); });
            ASSERT_EQ(fake.drawsLeft(), 0u);

            const std::vector<std::string>& log = fake.callLog();
            const std::size_t dice
                = indexOf(log, pressedAt, "showPicture " + std::to_string(rolling.redDie) + " ");
            const std::size_t level
                = indexOf(log, pressedAt, "setText " + std::to_string(rolling.levelField) + " ");
            const std::vector<std::string> rolled = marksShownBy(fake, rolling);
            EXPECT_EQ(marks(fake.oddsFigures()), rolled) << "the level, hits and detection of the roll";

            // Call by call, what the panel holds: the figures it was given last before that call.
            const auto& shown = fake.oddsFiguresShown();
            std::size_t next = shownBefore;
            for (std::size_t call = pressedAt; call <= log.size(); ++call) {
                while (next < shown.size() && shown[next].callsBefore <= call)
                    held = marks(shown[next++].figures);
                const std::string what = call < log.size() ? log[call] : "the end of the press";
                // From the new dice to the new level the old level is still up: no marks.
                if (call >= dice && call <= level) {
                    EXPECT_TRUE(held.empty()) << "before " << what;
                }
                if (call == level + 1) {
                    EXPECT_EQ(held, rolled) << "right after the level, before " << what;
                }
            }
        }
    }
}

TEST_F(OddsPanelTest, MarksOfAllThreeKindsStandWhileTheWindowHoldsTheRolledInputs)
{
    act([](FakeToolkit& f) { press(f, 123); });
    // Rolled with the panel closed, and marked once it opens.
    // A red 6 on a blue 1 always finds the submarine; the draw after it picks a miss picture.
    m_fake.queueDice({ 6, 1, 1 });
    act([](FakeToolkit& f) { press(f, 171); });
    toggle(WindowId::Misc);
    const std::vector<std::string> rolled { "Damage level " + m_fake.text(ControlId { 183 }),
        sectionHeaded(m_fake.oddsFigures(), "Detection")->lines.at(0).text };
    EXPECT_EQ(marks(m_fake.oddsFigures()), rolled);

    act([](FakeToolkit& f) { tick(f, 159); });
    EXPECT_TRUE(marks(m_fake.oddsFigures()).empty()) << "other inputs, other odds: the roll was not of these";
    act([](FakeToolkit& f) { tick(f, 159); });
    EXPECT_EQ(marks(m_fake.oddsFigures()), rolled);
    act([](FakeToolkit& f) { press(f, 177); });
    EXPECT_TRUE(marks(m_fake.oddsFigures()).empty()) << "window 1 has rolled nothing";

    // Hits too, in window 1: a red 6 on a blue 1 sends the one torpedo home.
    act([](FakeToolkit& f) { choose(f, 53); });
    m_fake.queueDice({ 6, 1, 6, 1, 6 });
    act([](FakeToolkit& f) { press(f, 54); });
    EXPECT_EQ(marks(m_fake.oddsFigures()),
        (std::vector<std::string> { "Damage level " + m_fake.text(ControlId { 59 }), "Hits 1" }));
    act([](FakeToolkit& f) { press(f, 51); });
    EXPECT_EQ(marks(m_fake.oddsFigures()), rolled) << "window 3 kept its roll";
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
