// SPDX-License-Identifier: MIT
#include "combat/OutcomePresenter.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "combat/ResultPanel.h"
#include "combat/RollWatcher.h"
#include "tests/combat/CombatTestSupport.h"
#include "toolkit/Media.h"
#include "toolkit/fake/FakeToolkit.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace keldra {
namespace {

using Log = std::vector<std::string>;

// All three windows are set up for every test, so a step that lands on another window's control
// can be noticed.
constexpr ResultPanel panels[] = { surfaceResultPanel, airResultPanel, miscResultPanel };

// The three windows with only their result controls, in the state the window builders leave them.
class Presenter : public testing::Test {
protected:
    // Runs anew for each test, since googletest builds a fresh fixture object every time.
    Presenter()
    {
        for (const ResultPanel& panel : panels) {
            m_toolkit.openWindow(panel.window, {}, { 640, 480 }, "", Visibility::Shown);
            create(panel.window, panel.redDie, ControlKind::Picture, "");
            create(panel.window, panel.blueDie, ControlKind::Picture, "");
            // The hits field is optional: the misc panel has none, so its outcomes must not carry
            // a ShowHits step.
            if (panel.hitsField)
                create(panel.window, *panel.hitsField, ControlKind::ResultField, "0");
            create(panel.window, panel.levelField, ControlKind::ResultField, "0");
            create(panel.window, panel.targetPicture, ControlKind::Picture, "");
            // Only a panel with a detection label gets one, and it starts disabled with the text
            // for no detection, the same look that a NotDetected step gives it.
            if (panel.detectionLabel) {
                create(panel.window, *panel.detectionLabel, ControlKind::Label, "SUB NOT DETECTED");
                m_toolkit.setEnabled(*panel.detectionLabel, Enablement::Disabled);
            }
        }
        // EXPECT is needed here because googletest's fatal ASSERT macros can't be used in a
        // constructor.
        EXPECT_FALSE(m_toolkit.openAudio().happened());
        // Drops the setup calls, so that a test can compare the whole log with just the calls it
        // causes.
        m_toolkit.clearCallLog();
    }

    void create(WindowId window, ControlId id, ControlKind kind, std::string_view caption)
    {
        ControlSpec controlSpec;
        controlSpec.id = id;
        controlSpec.kind = kind;
        controlSpec.caption = caption;
        m_toolkit.createControl(window, controlSpec);
    }

    // Every result control's text and picture, to show that a press touched no other window.
    std::vector<std::string> stateOf(const ResultPanel& panel) const
    {
        std::vector<std::string> state;
        for (const ControlId id : { panel.redDie, panel.blueDie, panel.levelField, panel.targetPicture }) {
            // A control without a picture is written as "none", which keeps it distinct from every
            // picture number.
            const auto shown = m_toolkit.picture(id);
            state.push_back(m_toolkit.text(id) + "/" + (shown ? std::to_string(toInt(*shown)) : "none"));
        }
        if (panel.hitsField)
            state.push_back(m_toolkit.text(*panel.hitsField));
        return state;
    }

    // Stands in for the real toolkit. It records calls in order and keeps its own clock, so pauses
    // can be measured from nowMs().
    FakeToolkit m_toolkit;
};

// The red die shows picture 66 + face and the blue one 72 + face, so the two ranges, 67 to 72 and
// 73 to 78, never overlap.
TEST_F(Presenter, ShowDiceShowsBothFacesOnTheWindowsDieControls)
{
    m_toolkit.loadEveryAsset();
    for (const ResultPanel& panel : panels) {
        for (int attackDie = 1; attackDie <= 6; ++attackDie) {
            // Pairing 1 with 6, 2 with 5 and so on covers every face of both dice in six rounds,
            // and the two faces always differ, so swapped dice would show.
            const int defenseDie = 7 - attackDie;
            SCOPED_TRACE(testing::Message()
                << "window " << toInt(panel.window) << ", dice " << attackDie << " and " << defenseDie);
            // The log is compared whole in every round, so the calls of the round before must go.
            m_toolkit.clearCallLog();

            showDice(m_toolkit, panel, { attackDie, defenseDie, 0, 0 });

            const int red = 66 + attackDie;
            const int blue = 72 + defenseDie;
            EXPECT_EQ(m_toolkit.callLog(),
                (Log { "showPicture " + std::to_string(toInt(panel.redDie)) + " " + std::to_string(red),
                    "showPicture " + std::to_string(toInt(panel.blueDie)) + " " + std::to_string(blue) }));
            EXPECT_EQ(m_toolkit.picture(panel.redDie), picture(red));
            EXPECT_EQ(m_toolkit.picture(panel.blueDie), picture(blue));
        }
    }
}

// Each cue becomes two calls, the sound and then its pause, while a shown number or picture is one
// call. Five steps with two cues therefore give seven calls.
TEST_F(Presenter, SurfaceStepsLandOnWindowOneInOrder)
{
    m_toolkit.loadEveryAsset();
    // Snapshots of the other two windows, compared at the end to show that they kept their state.
    const auto airBefore = stateOf(airResultPanel);
    const auto miscBefore = stateOf(miscResultPanel);
    const CombatOutcome outcome { 2, 2, std::nullopt,
        { Cue { sounds::torpedoLaunch, 600 }, ShowHits { 2 }, Cue { sounds::torpedoHit, 1000 },
            ShowTarget { picture(214) }, ShowLevel { 2 } } };

    presentOutcome(m_toolkit, surfaceResultPanel, outcome);

    EXPECT_EQ(m_toolkit.callLog(),
        (Log { "playSound 8", "pause 600", "setText 56 \"2\"", "playSound 7", "pause 1000",
            "showPicture 60 214", "setText 59 \"2\"" }));
    EXPECT_EQ(m_toolkit.text(ControlId { 56 }), "2");
    EXPECT_EQ(m_toolkit.text(ControlId { 59 }), "2");
    EXPECT_EQ(m_toolkit.picture(ControlId { 60 }), picture(214));
    EXPECT_EQ(stateOf(airResultPanel), airBefore);
    EXPECT_EQ(stateOf(miscResultPanel), miscBefore);
}

// Here the hits come before the first sound, unlike the torpedo steps on the surface window; the
// presenter follows the order of the steps and imposes none of its own.
TEST_F(Presenter, AirStepsLandOnWindowTwoInOrder)
{
    m_toolkit.loadEveryAsset();
    const auto surfaceBefore = stateOf(surfaceResultPanel);
    const auto miscBefore = stateOf(miscResultPanel);
    const CombatOutcome outcome { 1, 3, std::nullopt,
        { ShowHits { 3 }, Cue { sounds::bombHit, 800 }, ShowTarget { picture(188) }, ShowLevel { 1 } } };

    presentOutcome(m_toolkit, airResultPanel, outcome);

    EXPECT_EQ(m_toolkit.callLog(),
        (Log {
            "setText 135 \"3\"", "playSound 12", "pause 800", "showPicture 121 188", "setText 138 \"1\"" }));
    EXPECT_EQ(m_toolkit.text(ControlId { 135 }), "3");
    EXPECT_EQ(m_toolkit.text(ControlId { 138 }), "1");
    EXPECT_EQ(m_toolkit.picture(ControlId { 121 }), picture(188));
    EXPECT_EQ(stateOf(surfaceResultPanel), surfaceBefore);
    EXPECT_EQ(stateOf(miscResultPanel), miscBefore);
}

// One detection step makes two calls, the text and then the enabled state. The four leading spaces
// are part of the text and must match.
TEST_F(Presenter, DetectionSetsTheLabelTextThenItsLook)
{
    m_toolkit.loadEveryAsset();
    const auto surfaceBefore = stateOf(surfaceResultPanel);
    const auto airBefore = stateOf(airResultPanel);
    const ControlId label { 184 };

    presentOutcome(m_toolkit, miscResultPanel,
        { 3, std::nullopt, Detection::Detected,
            { ShowTarget { picture(206) }, Cue { sounds::depthChargeHit, 800 }, ShowLevel { 3 },
                ShowDetection { Detection::Detected } } });

    EXPECT_EQ(m_toolkit.callLog(),
        (Log { "showPicture 172 206", "playSound 10", "pause 800", "setText 183 \"3\"",
            "setText 184 \"    SUB DETECTED\"", "setEnabled 184 1" }));
    EXPECT_EQ(m_toolkit.text(label), "    SUB DETECTED");
    EXPECT_TRUE(m_toolkit.isEnabled(label));

    // Presents a second outcome on the same label without a reset, to show that a detected look is
    // fully undone by the next attack that finds nothing.
    m_toolkit.clearCallLog();
    presentOutcome(m_toolkit, miscResultPanel,
        { 0, std::nullopt, Detection::NotDetected,
            { ShowTarget { picture(212) }, Cue { sounds::sonar, 600 }, ShowLevel { 0 },
                ShowDetection { Detection::NotDetected } } });

    EXPECT_EQ(m_toolkit.callLog(),
        (Log { "showPicture 172 212", "playSound 6", "pause 600", "setText 183 \"0\"",
            "setText 184 \"SUB NOT DETECTED\"", "setEnabled 184 0" }));
    EXPECT_EQ(m_toolkit.text(label), "SUB NOT DETECTED");
    EXPECT_FALSE(m_toolkit.isEnabled(label));
    EXPECT_EQ(m_toolkit.picture(ControlId { 172 }), picture(212));
    EXPECT_EQ(stateOf(surfaceResultPanel), surfaceBefore);
    EXPECT_EQ(stateOf(airResultPanel), airBefore);
}

// Notes what it is told, and where among the toolkit's calls.
class RecordingWatcher final : public RollWatcher {
public:
    // Keeps a reference, so the toolkit must outlive the watcher.
    explicit RecordingWatcher(const FakeToolkit& toolkit)
        : m_toolkit(toolkit)
    {
    }

    void diceShowing(WindowId window) override { note("dice", window); }
    void levelShown(WindowId window, const CombatOutcome& outcome) override
    {
        note("level " + std::to_string(outcome.level), window);
    }

    // One line per notification in the order received; tests compare it whole, so an extra or
    // missing call fails.
    Log told;

private:
    // The size of the call log at this moment gives the position: "after 9 calls" means that nine
    // toolkit calls came before the notification and any others follow it.
    void note(const std::string& what, WindowId window)
    {
        told.push_back(what + " in window " + std::to_string(toInt(window)) + " after "
            + std::to_string(m_toolkit.callLog().size()) + " calls");
    }

    // Const, so the watcher can read the log but can't add calls to it.
    const FakeToolkit& m_toolkit;
};

// In the second case the dice take 2 calls, the picture 1, the sonar 2 and the level 1, so the
// watcher hears of the level after 6 calls, ahead of the two calls for the detection label.
TEST_F(Presenter, AWatcherIsToldBeforeTheDiceAndRightAfterTheLevelAndChangesNothing)
{
    struct Case {
        const char* name;
        const ResultPanel& panel;
        CombatOutcome outcome;
        Log told;
    };
    const Case cases[] {
        { "torpedo hits", surfaceResultPanel,
            { 2, 2, std::nullopt,
                { Cue { sounds::torpedoLaunch, 600 }, ShowHits { 2 }, Cue { sounds::torpedoHit, 1000 },
                    ShowTarget { picture(214) }, ShowLevel { 2 } } },
            // The dice are 2 calls, the launch 2, the hits 1, the hit 2, the picture 1, the level 1.
            { "dice in window 1 after 0 calls", "level 2 in window 1 after 9 calls" } },
        // The detection follows the level at once, with nothing in between that pauses.
        { "a submarine not found", miscResultPanel,
            { 0, std::nullopt, Detection::NotDetected,
                { ShowTarget { picture(212) }, Cue { sounds::sonar, 600 }, ShowLevel { 0 },
                    ShowDetection { Detection::NotDetected } } },
            { "dice in window 3 after 0 calls", "level 0 in window 3 after 6 calls" } },
    };
    m_toolkit.loadEveryAsset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_toolkit.clearCallLog();
        // The first run has no watcher and supplies the log that the watched run must reproduce.
        showDice(m_toolkit, c.panel, { 3, 4, 1, 1 });
        presentOutcome(m_toolkit, c.panel, c.outcome);
        const Log unwatched = m_toolkit.callLog();

        // The watcher's positions count from the start of the log, so it must be empty again
        // before the second run.
        m_toolkit.clearCallLog();
        RecordingWatcher watcher(m_toolkit);
        showDice(m_toolkit, c.panel, { 3, 4, 1, 1 }, &watcher);
        presentOutcome(m_toolkit, c.panel, c.outcome, &watcher);
        EXPECT_EQ(m_toolkit.callLog(), unwatched);
        EXPECT_EQ(watcher.told, c.told);
    }
}

// Pauses run on the fake toolkit's clock, so the 4400 ms cost no real waiting and the start times
// can be compared exactly.
TEST_F(Presenter, PausesAdvanceTheClockByTheirSumAndEachSoundStartsAfterThePauseBefore)
{
    m_toolkit.loadEveryAsset();
    const Cue launch { sounds::torpedoLaunch, 600 };
    const Cue hit { sounds::torpedoHit, 1000 };

    presentOutcome(m_toolkit, surfaceResultPanel,
        { 2, 2, std::nullopt,
            { launch, launch, launch, launch, ShowHits { 2 }, hit, hit, ShowTarget { picture(214) },
                ShowLevel { 2 } } });

    // Four launches 600 ms apart, then two hits 1000 ms apart: 4 x 600 + 2 x 1000.
    EXPECT_EQ(m_toolkit.nowMs(), 4400);
    using Play = FakeToolkit::SoundPlay;
    // The first hit starts at 4 x 600 = 2400, so the ShowHits step between the launches and the
    // hits takes no time. The pause after the last sound counts toward the clock but starts
    // nothing.
    EXPECT_EQ(m_toolkit.soundsPlayed(),
        (std::vector<Play> { { sounds::torpedoLaunch, 0 }, { sounds::torpedoLaunch, 600 },
            { sounds::torpedoLaunch, 1200 }, { sounds::torpedoLaunch, 1800 }, { sounds::torpedoHit, 2400 },
            { sounds::torpedoHit, 3400 } }));
}

TEST_F(Presenter, MissingPicturesAndSoundsChangeNothingButStillPause)
{
    // Only the picture already shown and the guns sound are loaded.
    m_toolkit.markPictureLoaded(picture(189));
    // An empty sound is enough, since only whether it is loaded matters here, not its samples.
    m_toolkit.loadSound(sounds::guns, PcmSound {});
    // Control 63 starts with a picture and 64 with none, so the checks cover both a picture that
    // is kept and a control that stays empty.
    m_toolkit.showPicture(ControlId { 60 }, picture(189));
    m_toolkit.showPicture(ControlId { 63 }, picture(189));
    m_toolkit.clearCallLog();

    // Two sixes ask for pictures 72 and 78, and neither is loaded.
    showDice(m_toolkit, surfaceResultPanel, { 6, 6, 1, 1 });
    presentOutcome(m_toolkit, surfaceResultPanel,
        { 1, std::nullopt, std::nullopt,
            { Cue { sounds::guns, 1300 }, Cue { sounds::gunHit, 800 }, ShowTarget { picture(188) },
                ShowLevel { 1 } } });

    EXPECT_EQ(m_toolkit.picture(ControlId { 60 }), picture(189));
    EXPECT_EQ(m_toolkit.picture(ControlId { 63 }), picture(189));
    EXPECT_EQ(m_toolkit.picture(ControlId { 64 }), std::nullopt);
    // The gunHit sound isn't loaded, so it leaves no entry, and playback goes on with the next
    // step.
    EXPECT_EQ(m_toolkit.soundsPlayed(), (std::vector<FakeToolkit::SoundPlay> { { sounds::guns, 0 } }));
    // 1300 + 800: the pause of the cue without a loaded sound still counts, which keeps the timing
    // independent of the assets.
    EXPECT_EQ(m_toolkit.nowMs(), 2100);
    // Texts need no asset.
    EXPECT_EQ(m_toolkit.text(ControlId { 59 }), "1");
}

// The extremes of int are included because INT_MIN has no positive counterpart, so writing it by
// negating the value first would overflow.
TEST_F(Presenter, NumbersAreWrittenAsPlainDecimals)
{
    struct Case {
        int value;
        std::string text;
    };
    const Case cases[] = {
        { 0, "0" },
        { 4, "4" },
        { 12, "12" },
        { -3, "-3" },
        { INT_MAX, "2147483647" },
        { INT_MIN, "-2147483648" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The outcome's own level and hits are 0 while the steps carry the value, so the texts
        // must come from the steps.
        presentOutcome(m_toolkit, surfaceResultPanel,
            { 0, 0, std::nullopt, { ShowHits { c.value }, ShowLevel { c.value } } });
        EXPECT_EQ(m_toolkit.text(ControlId { 56 }), c.text);
        EXPECT_EQ(m_toolkit.text(ControlId { 59 }), c.text);
    }
}

#ifndef NDEBUG
using PresenterDeathTest = Presenter;

// The fixture's alias gives the suite a name ending in DeathTest, which googletest runs ahead of
// the other suites.
TEST_F(PresenterDeathTest, StepsForControlsThePanelLacksAssert)
{
    // The misc panel has no hits field to write to.
    EXPECT_DEATH(presentOutcome(m_toolkit, miscResultPanel, { 0, 0, std::nullopt, { ShowHits { 1 } } }), "");
    // The surface panel has no detection label, so a detection step can't be shown there.
    EXPECT_DEATH(presentOutcome(m_toolkit, surfaceResultPanel,
                     { 0, std::nullopt, Detection::Detected, { ShowDetection { Detection::Detected } } }),
        "");
}
#endif

} // namespace
} // namespace keldra
