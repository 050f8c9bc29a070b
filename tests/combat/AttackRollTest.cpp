// SPDX-License-Identifier: MIT
#include "combat/AttackRoll.h"

#include "tests/combat/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Checks how many dice an attack draws and where each one lands. The surface and air windows draw
// four, the misc window only two. The scripted faces differ from one another, so two dice stored
// in swapped places would fail, and the recorded bounds give the number and kind of draws.
TEST(AttackRoll, SurfaceAndAirWindowsDrawFourDiceInOrder)
{
    for (const WindowId window : { WindowId::Surface, WindowId::Air }) {
        SCOPED_TRACE(toInt(window));
        ScriptedRandom random = ScriptedRandom::faces({ 2, 6, 1, 4 });

        const AttackRoll roll = rollAttack(window, random);

        EXPECT_EQ(roll, (AttackRoll { 2, 6, 1, 4 }));
        EXPECT_EQ(random.bounds(), (std::vector { dieBound, dieBound, dieBound, dieBound }));
    }
}

TEST(AttackRoll, MiscWindowDrawsOnlyTwoDice)
{
    ScriptedRandom random = ScriptedRandom::faces({ 5, 3 });

    const AttackRoll roll = rollAttack(WindowId::Misc, random);

    // The two damage dice stay 0, which isn't a face, because this window never draws them.
    EXPECT_EQ(roll, (AttackRoll { 5, 3, 0, 0 }));
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, dieBound }));
}

// Faces run from 1 to 6 and miss picks from 1 to 4.
TEST(AttackRoll, EveryFaceOfADieAndAMissPick)
{
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        ScriptedRandom random = ScriptedRandom::faces({ face });
        EXPECT_EQ(drawDie(random), face);
        EXPECT_EQ(random.bounds(), (std::vector { dieBound }));
    }
    for (int pick = 1; pick <= 4; ++pick) {
        SCOPED_TRACE(pick);
        ScriptedRandom random = ScriptedRandom::faces({ pick });
        EXPECT_EQ(drawMissPick(random), pick);
        EXPECT_EQ(random.bounds(), (std::vector { missPickBound }));
    }
}

} // namespace
} // namespace keldra
