// SPDX-License-Identifier: MIT
// A resolution must not touch the heap: the outcome and its steps are held inline, and so is the trace
// of its terms when one is asked for. This file replaces the global operator new of the test program to count
// allocations around each call.
#include "combat/AirToAir.h"
#include "combat/AirToSurface.h"
#include "combat/AntiAircraft.h"
#include "combat/AntiSubmarine.h"
#include "combat/AttackRoll.h"
#include "combat/Gunnery.h"
#include "combat/MultipleAttackDamage.h"
#include "combat/RuleTrace.h"
#include "combat/Torpedo.h"
#include "toolkit/RandomSource.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

std::size_t allocationCount = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace keldra {
namespace {

// Cycles through every value of each range without allocating anything itself.
class CyclingRandom final : public RandomSource {
public:
    int uniform(int n) override { return m_next++ % (n + 1); }

private:
    int m_next = 0;
};

TEST(Resolution, AllocatesNothing)
{
    CyclingRandom random;
    // The largest outcome, six torpedoes that all hit for no damage, among the rest.
    const TorpedoInputs sixDuds { .torpedoesFired = 6, .defense = 10, .tps = 2 };
    const AttackRoll roll { 6, 1, 1, 6 };
    CombatOutcome outcomes[8];
    int net = 0;

    const std::size_t before = allocationCount;
    outcomes[0] = resolveGunnery({}, roll, random);
    outcomes[1] = resolveTorpedo(sixDuds, roll, random);
    outcomes[2] = resolveAirToAir({}, roll, random);
    outcomes[3] = resolveAntiAircraft({}, roll, random);
    outcomes[4] = resolveAirToSurface({}, roll, random);
    outcomes[5] = resolveAntiSubmarine({}, roll, random);
    outcomes[6] = resolveAntiSubmarine({ .aswRating = 10 }, roll, random);
    const AttackRoll rolled = rollAttack(WindowId::Surface, random);
    outcomes[7] = resolveGunnery({}, rolled, random);
    net = combineAttackDamage({ 10, 10, 10, 10, 10 });
    const std::size_t after = allocationCount;

    EXPECT_EQ(after, before);
    EXPECT_EQ(outcomes[1].steps.size(), 15u);
    EXPECT_EQ(net, 18);
}

TEST(Resolution, WithItsTraceAllocatesNothing)
{
    CyclingRandom random;
    // The longest trace: bombs that hit, then the damage ladder.
    const AirToSurfaceInputs bombs { .bombsOrAttacks = 12, .weaponDamage = 9 };
    const AttackRoll roll { 6, 1, 6, 1 };
    RuleTrace traces[6];
    CombatOutcome outcomes[6];

    const std::size_t before = allocationCount;
    outcomes[0] = resolveGunnery({}, roll, random, &traces[0]);
    outcomes[1] = resolveTorpedo({ .torpedoesFired = 6 }, roll, random, &traces[1]);
    outcomes[2] = resolveAirToAir({}, roll, random, &traces[2]);
    outcomes[3] = resolveAntiAircraft({}, roll, random, &traces[3]);
    outcomes[4] = resolveAirToSurface(bombs, roll, random, &traces[4]);
    outcomes[5] = resolveAntiSubmarine({}, roll, random, &traces[5]);
    const std::size_t after = allocationCount;

    EXPECT_EQ(after, before);
    EXPECT_EQ(traces[4].size(), 28u);
}

} // namespace
} // namespace keldra
