// SPDX-License-Identifier: MIT
// What a verifiable session costs: one roll button's draws (a few HMAC-SHA256 each), and the check of
// a whole revealed log as `keldra-cli verify` makes it.
#include "combat/AttackRoll.h"
#include "odds/Rule.h"
#include "verifiable/LogCheck.h"
#include "verifiable/RollDraws.h"
#include "verifiable/VerifiableSession.h"

#include <benchmark/benchmark.h>

namespace {

using namespace keldra;
using namespace keldra::verifiable;

const std::string salt = "Bruno, 26 December, 16:50, rough seas";

// A gunnery press in the first window: four dice, a chanceDie and a missPick, six MACs in all.
void gunneryRoll(benchmark::State& state)
{
    VerifiableSession session(Seed {});
    (void)session.enterSalt(salt);
    for (auto _ : state) {
        session.beginRoll();
        const AttackRoll roll = rollAttack(WindowId::Surface, session);
        benchmark::DoNotOptimize(resolveRule(GunneryInputs { .firepower = 8 }, roll, session));
    }
}
BENCHMARK(gunneryRoll);

// A log of gunnery rolls, each with its dice, draws and level as the session gave them.
RevealedLog playedLog(int rolls)
{
    RevealedLog log { commitmentOf(Seed {}), salt, Seed {}, {} };
    for (int i = 1; i <= rolls; ++i) {
        LoggedRoll logged;
        logged.number = static_cast<std::uint64_t>(i);
        logged.inputs = GunneryInputs { .firepower = 8 };
        RollDraws draws(log.seed, salt, logged.number);
        const AttackRoll roll = rollAttack(WindowId::Surface, draws);
        logged.level = resolveRule(logged.inputs, roll, draws).level;
        for (std::size_t d = 0; d < draws.draws().size(); ++d)
            (d < 4 ? logged.dice : logged.draws).push_back(draws.draws()[d].value + 1);
        log.rolls.push_back(logged);
    }
    return log;
}

// As many rolls as a long evening's play, and ten times that.
void checkRevealedLog(benchmark::State& state)
{
    const RevealedLog log = playedLog(static_cast<int>(state.range(0)));
    if (!checkLog(log).verified())
        state.SkipWithError("the log does not check out");
    for (auto _ : state)
        benchmark::DoNotOptimize(checkLog(log));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(checkRevealedLog)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
