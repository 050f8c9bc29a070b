// SPDX-License-Identifier: MIT
// The roll log: recording a roll (its record, explanation and odds) as a press of a roll button
// does, the memory a row takes, and what a long evening's log costs when a row is voided, when it is
// saved and when it is opened again.
#include "rolllog/Journal.h"
#include "rolllog/LogFile.h"
#include "rolllog/LogText.h"
#include "rolllog/RollLog.h"
#include "toolkit/AtomicFile.h"
#include "toolkit/RandomSource.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Bytes taken from the heap and not yet given back, to weigh a row.
std::size_t bytesInUse = 0;

} // namespace

void* operator new(std::size_t size)
{
    // The size is kept in front of the block, so that delete knows what it gives back.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr)
        throw std::bad_alloc();
    *block = size;
    bytesInUse += size;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* memory) noexcept
{
    if (memory == nullptr)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(memory) - sizeof(std::max_align_t));
    bytesInUse -= *block;
    std::free(block);
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace keldra {
namespace {

class FastRandom final : public RandomSource {
public:
    explicit FastRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    int uniform(int n) override
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<int>(((m_state >> 32) * static_cast<std::uint64_t>(n + 1)) >> 32);
    }

    int between(int low, int high) { return low + uniform(high - low); }

private:
    std::uint64_t m_state;
};

// Presses of every rule with inputs over the controls' full ranges, as the windows make them.
std::vector<RolledAttack> presses(std::size_t count)
{
    FastRandom random(0x10c'5eedu);
    std::vector<RolledAttack> rolled(count);
    for (RolledAttack& press : rolled) {
        switch (random.between(0, 5)) {
        case 0:
            press.inputs = GunneryInputs { random.between(0, 10), random.between(0, 3), random.between(0, 20),
                random.between(0, 5), random.between(0, 2), 0, random.between(0, 1), 0, random.between(0, 1),
                0, random.between(0, 10), random.between(0, 5), random.between(0, 3), random.between(0, 6), 0,
                random.between(-3, 3) };
            break;
        case 1:
            press.inputs = TorpedoInputs { .range = random.between(0, 3),
                .torpedoesFired = random.between(1, 6),
                .torpedoDamage = random.between(0, 20),
                .defense = random.between(0, 10) };
            break;
        case 2:
            press.inputs = AirToAirInputs { random.between(0, 20), random.between(0, 10) };
            break;
        case 3:
            press.inputs = AntiAircraftInputs { random.between(0, 20), random.between(0, 1) };
            break;
        case 4:
            press.inputs = AirToSurfaceInputs { .weaponType = random.between(0, 2),
                .bombsOrAttacks = random.between(1, 12),
                .weaponDamage = random.between(0, 9),
                .defense = random.between(0, 10) };
            break;
        default:
            press.inputs = AntiSubmarineInputs { random.between(0, 10), random.between(0, 10) };
            break;
        }
        press.window = ruleWindow(ruleOf(press.inputs));
        press.roll = rollAttack(press.window, random);
        press.outcome = resolveRule(press.inputs, press.roll, random, &press.trace);
    }
    return rolled;
}

constexpr ClockTime evening { 1714763643, 7200 };

// A press of a roll button: the rule with its trace, then the log's record with its odds and the
// session's convolution step. Every press has inputs the log hasn't weighed yet.
void recordRollNewInputs(benchmark::State& state)
{
    const std::vector<RolledAttack> rolled = presses(4096);
    RollLog log;
    std::size_t index = 0;
    for (auto _ : state) {
        if (log.records().size() == 2000) {
            state.PauseTiming();
            log = RollLog {};
            state.ResumeTiming();
        }
        const RolledAttack& press = rolled[index++ % rolled.size()];
        RolledAttack traced = press;
        FastRandom draws(index);
        traced.trace = RuleTrace {};
        traced.outcome = resolveRule(traced.inputs, traced.roll, draws, &traced.trace);
        benchmark::DoNotOptimize(log.add(traced, evening));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same attack pressed again and again: its odds are weighed once.
void recordRollSameInputs(benchmark::State& state)
{
    const std::vector<RolledAttack> rolled = presses(1);
    RollLog log;
    for (auto _ : state) {
        if (log.records().size() == 2000) {
            state.PauseTiming();
            log = RollLog {};
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(log.add(rolled.front(), evening));
    }
    state.SetItemsProcessed(state.iterations());
}

// The heap a row takes in the log, its explanation and inputs included, over a log of `rows` rows.
void memoryPerRow(benchmark::State& state)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::vector<RolledAttack> rolled = presses(rows);
    for (auto _ : state) {
        const std::size_t before = bytesInUse;
        RollLog log;
        for (const RolledAttack& press : rolled)
            log.add(press, evening);
        state.counters["bytes_per_row"]
            = static_cast<double>(bytesInUse - before) / static_cast<double>(rows);
        benchmark::DoNotOptimize(log);
    }
}

RollLog longEvening(std::size_t rows)
{
    RollLog log;
    for (const RolledAttack& press : presses(rows))
        log.add(press, evening);
    return log;
}

// Voiding a row weighs the whole session again: one convolution step per row.
void voidARow(benchmark::State& state)
{
    RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    bool voided = false;
    for (auto _ : state) {
        voided = !voided;
        log.setVoid(log.records().size() / 2, voided, "mis-click");
        benchmark::DoNotOptimize(log.session().luck());
    }
}

void saveAsJson(benchmark::State& state)
{
    const RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(logJson(log.records()));
}

// The same text made as it was before, by building the JSON document and laying it out.
void saveAsJsonDocument(benchmark::State& state)
{
    const RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(logJsonDocument(log.records()));
}

// Saving as the Log's Save does, disk included: the text, then the atomic write (a temporary file
// beside the log, fsync, rename). The folder is the system's temporary folder, or $KELDRA_BENCH_DIR.
std::filesystem::path benchFolder()
{
    const char* folder = std::getenv("KELDRA_BENCH_DIR");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
}

enum class Form { Json, Csv, Report };

std::filesystem::path savedPath(Form form)
{
    switch (form) {
    case Form::Json:
        return benchFolder() / "keldra-bench-log.json";
    case Form::Csv:
        return benchFolder() / "keldra-bench-log.csv";
    case Form::Report:
        break;
    }
    return benchFolder() / "keldra-bench-log.txt";
}

std::string formText(Form form, std::span<const RollRecord> records)
{
    switch (form) {
    case Form::Json:
        return logJson(records);
    case Form::Csv:
        return csvText(records);
    case Form::Report:
        break;
    }
    return reportText(records);
}

void saveFile(benchmark::State& state, Form form)
{
    const RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    const std::filesystem::path path = savedPath(form);
    for (auto _ : state) {
        if (const auto failure = saveLogFile(path, log.records()))
            state.SkipWithError(failure->c_str());
    }
    state.SetBytesProcessed(
        state.iterations() * static_cast<std::int64_t>(formText(form, log.records()).size()));
    std::filesystem::remove(path);
}

// The floor: only writing the same bytes to the disk the same way, the text made beforehand.
void writeFloor(benchmark::State& state, Form form)
{
    const std::string text = formText(form, longEvening(static_cast<std::size_t>(state.range(0))).records());
    const std::filesystem::path path = savedPath(form);
    for (auto _ : state) {
        if (const auto failure
            = writeFileAtomically(path, text, NewFileAccess::AsUmaskAllows, MissingFolder::Refuse))
            state.SkipWithError(failure->reason.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    std::filesystem::remove(path);
}

// Opening resolves every roll again and weighs its odds, as an untrusted file must be: on every
// core, as Keldra opens a log.
void openJson(benchmark::State& state)
{
    const std::string json = logJson(longEvening(static_cast<std::size_t>(state.range(0))).records());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLogJson(json));
}

// The same in order on one thread, as opening was done before: the comparison for openJson.
void openJsonOneThread(benchmark::State& state)
{
    const std::string json = logJson(longEvening(static_cast<std::size_t>(state.range(0))).records());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLogJson(json, 1));
}

// What opening cannot share between cores: reading the text into the JSON document, and freeing it.
void openJsonDocumentOnly(benchmark::State& state)
{
    const std::string json = logJson(longEvening(static_cast<std::size_t>(state.range(0))).records());
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(json).size());
}

void copyAllRows(benchmark::State& state)
{
    const RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(copyText(log.records()));
}

// One roll appended to the journal as the Log records it: its JSON, its checked line, the write and
// the fsync that has it on the disk before the evening goes on. In the system's temporary folder,
// which may not be the disk the state folder is on.
void journalARoll(benchmark::State& state)
{
    const RollLog log = longEvening(64);
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("keldra-journal-bench-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    JournalWriter journal;
    if (JournalWriter::open(path, journal)) {
        state.SkipWithError("can't open the journal");
        return;
    }
    std::size_t index = 0;
    for (auto _ : state)
        journal.roll(log.records()[index++ % log.records().size()], std::nullopt);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// The start after a crash: the journal of an evening read back, each roll resolved again.
void recoverJournal(benchmark::State& state)
{
    const RollLog log = longEvening(static_cast<std::size_t>(state.range(0)));
    JournalEvening evening;
    evening.records = log.records();
    const std::string text = journalText(evening);
    for (auto _ : state)
        benchmark::DoNotOptimize(readJournal(text));
}

BENCHMARK(recordRollNewInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(recordRollSameInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoryPerRow)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(voidARow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAsJson)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAsJsonDocument)->Arg(10000)->Unit(benchmark::kMillisecond);
// Saving beside its floor, taking turns, in wall time: the disk's time is what they share.
BENCHMARK_CAPTURE(writeFloor, json, Form::Json)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(saveFile, json, Form::Json)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(writeFloor, csv, Form::Csv)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(saveFile, csv, Form::Csv)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(writeFloor, report, Form::Report)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(saveFile, report, Form::Report)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openJsonOneThread)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openJson)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openJsonDocumentOnly)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyAllRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(journalARoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(recoverJournal)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace keldra

BENCHMARK_MAIN();
