// SPDX-License-Identifier: MIT
#include "WindowTestSupport.h"
#include "app/DispatchTable.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <deque>
#include <vector>

namespace keldra {
namespace {

// Hands out faces in order, as dice the player rolled or a session's committed stream would.
class FaceList final : public RandomSource {
public:
    explicit FaceList(std::vector<int> faces)
        : m_faces(faces.begin(), faces.end())
    {
    }
    int uniform(int n) override
    {
        if (m_faces.empty()) {
            ADD_FAILURE() << "a draw beyond the faces given";
            return 0;
        }
        const int face = m_faces.front();
        m_faces.pop_front();
        EXPECT_LE(face - 1, n);
        ++m_used;
        return face - 1;
    }
    int used() const { return m_used; }

private:
    std::deque<int> m_faces;
    int m_used = 0;
};

// A roll given a source of its own draws every die and draw from it and none from the toolkit, and
// the window shows, plays and returns exactly what the same faces drawn from the toolkit give.
TEST(DrawSourceTest, ARollFromGivenDrawsMatchesTheSameFacesDrawnByTheToolkit)
{
    struct Row {
        const char* name;
        int rollButton;
        std::vector<int> optionsChosen;
        std::vector<int> faces;
    };
    const Row rows[] {
        // More faces than any roll draws, each one that a miss picture's 1..4 can take too.
        { "gunnery hit", 54, {}, { 4, 1, 4, 2, 4, 3, 1, 2 } },
        { "torpedo miss", 54, { 53 }, { 1, 4, 1, 1, 2, 3, 1, 2 } },
        { "air-to-air", 127, {}, { 4, 3, 2, 2, 3, 1, 4, 4 } },
        { "anti-submarine", 171, {}, { 4, 1, 3, 2, 1, 1, 2, 3 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BuiltWindows drawnByToolkit;
        BuiltWindows givenDraws;
        for (BuiltWindows* windows : { &drawnByToolkit, &givenDraws }) {
            for (const int option : row.optionsChosen) {
                windows->fake.userChooseOption(id(option));
                runHandler(windows->fake, id(option));
            }
            windows->fake.clearCallLog();
        }
        for (const int face : row.faces)
            drawnByToolkit.fake.queueDice({ face });
        const auto expected = runHandler(drawnByToolkit.fake, id(row.rollButton));

        FaceList faces(row.faces);
        const auto rolled = runHandler(givenDraws.fake, id(row.rollButton), nullptr, &faces);

        ASSERT_TRUE(rolled.has_value());
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(rolled->roll, expected->roll);
        EXPECT_EQ(rolled->inputs, expected->inputs);
        EXPECT_EQ(rolled->outcome, expected->outcome);
        EXPECT_EQ(givenDraws.fake.drawsMade(), 0);
        EXPECT_EQ(faces.used(), drawnByToolkit.fake.drawsMade());
        EXPECT_EQ(presentationLog(givenDraws.fake), presentationLog(drawnByToolkit.fake));
    }
}

TEST(DrawSourceTest, OnlyTheRollButtonsAreRollControls)
{
    for (int control = 0; control < 200; ++control) {
        const bool roll = control == 54 || control == 127 || control == 171;
        EXPECT_EQ(isRollControl(id(control)), roll) << control;
    }
}

} // namespace
} // namespace keldra
