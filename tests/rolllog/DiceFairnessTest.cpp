// SPDX-License-Identifier: MIT
#include "rolllog/DiceFairness.h"

#include "rolllog/LogText.h"
#include "tests/DecimalCommaLocale.h"
#include "tests/rolllog/RollLogTestSupport.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// The p values were worked out apart from the program, from the closed form of the chi-square
// distribution with five degrees of freedom: Q(x) = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) (1 + x/3).
TEST(DiceFairness, VerdictOnMadeUpCounts)
{
    struct Case {
        const char* name;
        std::array<int, 6> counts;
        Fairness verdict;
        double chiSquare;
        double p;
        const char* text;
    };
    const Case cases[] {
        { "perfectly even", { 10, 10, 10, 10, 10, 10 }, Fairness::NothingUnusual, 0.0, 1.0,
            "nothing unusual" },
        { "a little uneven", { 14, 6, 10, 10, 10, 10 }, Fairness::NothingUnusual, 3.2, 0.669183,
            "nothing unusual" },
        { "just short of unlikely", { 20, 5, 5, 10, 10, 10 }, Fairness::NothingUnusual, 15.0, 0.010362,
            "nothing unusual" },
        { "just unlikely", { 20, 4, 6, 10, 10, 10 }, Fairness::Unlikely, 15.2, 0.009541,
            "unlikely with fair dice, p = 0.0095" },
        // Two significant digits would round it to 0.01, a figure that isn't unlikely.
        { "a hair below one in a hundred", { 21, 10, 10, 11, 11, 3 }, Fairness::Unlikely, 166.0 / 11.0,
            0.00998088, "unlikely with fair dice, p = 0.00998" },
        { "too many ones", { 21, 4, 6, 10, 10, 9 }, Fairness::Unlikely, 17.4, 0.0038005,
            "unlikely with fair dice, p = 0.0038" },
        { "loaded", { 30, 5, 5, 5, 5, 10 }, Fairness::Unlikely, 50.0, 1.3858e-9,
            "unlikely with fair dice, p < 0.001" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FairnessTest test = testFairness(FaceCounts { c.counts });
        EXPECT_EQ(test.verdict, c.verdict);
        EXPECT_NEAR(test.chiSquare, c.chiSquare, 1e-9);
        EXPECT_NEAR(test.p, c.p, c.p * 1e-4);
        EXPECT_EQ(fairnessText(test), c.text);
    }
}

// The windowed program runs in the system's locale: a German one writes "0,0095" with printf.
TEST(DiceFairness, ThePValueKeepsItsPointOnASystemWithADecimalComma)
{
    const test::DecimalCommaLocale german;
    if (!german.isSet())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    EXPECT_EQ(fairnessText(testFairness(FaceCounts { { 20, 4, 6, 10, 10, 10 } })),
        "unlikely with fair dice, p = 0.0095");
    EXPECT_EQ(fairnessText(testFairness(FaceCounts { { 21, 10, 10, 11, 11, 3 } })),
        "unlikely with fair dice, p = 0.00998");
}

TEST(DiceFairness, TooFewDiceToTell)
{
    // 29 dice, all ones: as uneven as it gets, but too few for the test to say so.
    EXPECT_EQ(testFairness(FaceCounts { { 29, 0, 0, 0, 0, 0 } }).verdict, Fairness::TooFewToTell);
    EXPECT_EQ(fairnessText(testFairness(FaceCounts { { 29, 0, 0, 0, 0, 0 } })), "too few rolls to tell");
    EXPECT_EQ(testFairness(FaceCounts { { 30, 0, 0, 0, 0, 0 } }).verdict, Fairness::Unlikely);
}

TEST(DiceFairness, CountsEachColourOfTheRollsThatCount)
{
    std::vector<RollRecord> rolls {
        recorded(GunneryInputs {}, { 6, 1, 2, 3 }, { 1, 1 }),
        recorded(AntiSubmarineInputs {}, { 6, 2 }, { 1 }),
        recorded(GunneryInputs {}, { 5, 5, 4, 4 }, { 1, 1 }),
    };
    rolls[2].voided = true;
    const DiceCounts dice = countDice(rolls);
    EXPECT_EQ(dice.red, (FaceCounts { { 0, 0, 0, 0, 0, 2 } }));
    EXPECT_EQ(dice.blue, (FaceCounts { { 1, 1, 0, 0, 0, 0 } }));
    // Window 3 draws no damage dice.
    EXPECT_EQ(dice.damage, (FaceCounts { { 0, 1, 1, 0, 0, 0 } }));
    EXPECT_EQ(diceLines(dice),
        (std::vector<std::string> { "Red dice: too few rolls to tell (2 dice)",
            "Blue dice: too few rolls to tell (2 dice)", "Damage dice: too few rolls to tell (2 dice)" }));
}

} // namespace
} // namespace keldra

namespace keldra {
namespace {

// Only the inputs' rule, the dice and where they came from count here.
RollRecord diceOf(const RuleInputs& inputs, AttackRoll roll, DiceSource source)
{
    RollRecord record;
    record.inputs = inputs;
    record.window = ruleWindow(ruleOf(inputs));
    record.roll = roll;
    record.diceSource = source;
    return record;
}

// The player's own dice are judged apart from Keldra's: the red and blue of an own-dice roll, and
// its damage dice where the rule reads them; a damage die the rule doesn't read was drawn by Keldra.
TEST(DiceFairness, ThePlayersOwnDiceAreCountedAndJudgedApartFromKeldras)
{
    const std::vector<RollRecord> rolls {
        diceOf(GunneryInputs {}, { 6, 1, 2, 3 }, DiceSource::Keldra),
        diceOf(GunneryInputs {}, { 4, 4, 5, 5 }, DiceSource::Own),
        diceOf(TorpedoInputs {}, { 3, 2, 1, 6 }, DiceSource::Own),
        diceOf(AntiSubmarineInputs {}, { 6, 2, 0, 0 }, DiceSource::Own),
    };
    const DiceCounts dice = countDice(rolls);
    EXPECT_EQ(dice.red, (FaceCounts { { 0, 0, 0, 0, 0, 1 } }));
    EXPECT_EQ(dice.blue, (FaceCounts { { 1, 0, 0, 0, 0, 0 } }));
    EXPECT_EQ(dice.damage, (FaceCounts { { 0, 1, 1, 0, 2, 0 } }));
    EXPECT_EQ(dice.ownRed, (FaceCounts { { 0, 0, 1, 1, 0, 1 } }));
    EXPECT_EQ(dice.ownBlue, (FaceCounts { { 0, 2, 0, 1, 0, 0 } }));
    EXPECT_EQ(dice.ownDamage, (FaceCounts { { 1, 0, 0, 0, 0, 1 } }));
    EXPECT_EQ(diceLines(dice),
        (std::vector<std::string> { "Keldra's red dice: too few rolls to tell (1 die)",
            "Keldra's blue dice: too few rolls to tell (1 die)",
            "Keldra's damage dice: too few rolls to tell (4 dice)",
            "your own red die: 3 rolls, too few rolls to tell",
            "your own blue die: 3 rolls, too few rolls to tell",
            "your own damage dice: 2 dice, too few rolls to tell" }));

    // Forty torpedo rolls of the player's own dice: two damage dice each, counted as dice.
    std::vector<RollRecord> torpedoes;
    for (int roll = 0; roll < 40; ++roll) {
        const int face = roll % 6 + 1;
        torpedoes.push_back(diceOf(TorpedoInputs {}, { face, 7 - face, face, 7 - face }, DiceSource::Own));
    }
    EXPECT_EQ(diceLines(countDice(torpedoes)).back(), "your own damage dice: 80 dice, nothing unusual");

    // 41 rolls of a fair-looking own red die: the verdict the player asked for, and no line for the
    // dice that nobody rolled (Keldra's, and the player's damage dice).
    std::vector<RollRecord> evening;
    for (int roll = 0; roll < 41; ++roll) {
        const int face = roll % 6 + 1;
        evening.push_back(diceOf(AntiSubmarineInputs {}, { face, 7 - face, 0, 0 }, DiceSource::Own));
    }
    EXPECT_EQ(diceLines(countDice(evening)),
        (std::vector<std::string> {
            "your own red die: 41 rolls, nothing unusual", "your own blue die: 41 rolls, nothing unusual" }));
}

} // namespace
} // namespace keldra
