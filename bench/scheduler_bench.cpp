// The frame cost of scheduled calls and routines at scale: each component keeps one going.
// With no interval every entry is due in every frame; with 1 s the entries are spread over the
// second, so about one in sixty is due per frame and the rest only wait.

#include "bench/bench_support.h"

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct BenchTicker : engine::Component {
    std::int64_t ticks = 0;

    engine::Routine tickEvery(float phase, float seconds) {
        if (phase > 0) co_await engine::waitSeconds(phase);
        while (true) {
            if (seconds > 0)
                co_await engine::waitSeconds(seconds);
            else
                co_await engine::nextFrame();
            ++ticks;
        }
    }
};
REGISTER_COMPONENT(BenchTicker);

enum class Driver { Scheduled, Routine };

void run(benchmark::State& state, Driver driver) {
    const auto count = static_cast<int>(state.range(0));
    const float interval = static_cast<float>(state.range(1)) / 1000.0f;
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    std::vector<BenchTicker*> tickers;
    for (int i = 0; i < count; ++i) {
        auto* t = e->createObject("Ticker " + std::to_string(i))->addComponent<BenchTicker>();
        const float phase = interval * static_cast<float>(i) / static_cast<float>(count);
        if (driver == Driver::Scheduled)
            t->scheduleRepeating("tick", phase, interval, [t] { ++t->ticks; });
        else
            t->startRoutine(t->tickEvery(phase, interval));
        tickers.push_back(t);
    }
    // A second of frames first, so that the spread-out entries are in their steady rhythm.
    for (int f = 0; f < 60; ++f)
        e->frame(1.0 / 60.0);
    std::int64_t before = 0;
    for (const BenchTicker* t : tickers)
        before += t->ticks;

    for (auto _ : state)
        e->frame(1.0 / 60.0);

    std::int64_t after = 0;
    for (const BenchTicker* t : tickers)
        after += t->ticks;
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["entries"] = count;
    const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["due_per_frame"] = static_cast<double>(after - before) / frames;
    state.counters["per_entry"] = bench::timePerItem(count);
}

void BM_ScheduledCalls(benchmark::State& state) {
    run(state, Driver::Scheduled);
}
void BM_Routines(benchmark::State& state) {
    run(state, Driver::Routine);
}

// The second argument is the interval in milliseconds; 0 is every frame.
BENCHMARK(BM_ScheduledCalls)
    ->ArgNames({"entries", "interval_ms"})
    ->ArgsProduct({{1000, 10000}, {0, 1000}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Routines)
    ->ArgNames({"entries", "interval_ms"})
    ->ArgsProduct({{1000, 10000}, {0, 1000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
