// The cost of a preference save: what the main thread pays for handing one change of the
// profile (the brawn count and its time stamp) to the store, and a whole save that waits until
// the change is on disk. The store's file sits in a temporary folder on the machine's disk.

#include "bench/bench_support.h"

#include "engine/platform/pref_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The two keys one brawn change writes.
void change(engine::PrefStore& store, int n) {
    store.setInt("TestBrawns", n % 10);
    store.setString("TestBrawnsTime", "2026-12-25 03:" + std::to_string(10 + n % 50) + ":00");
}

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// Times save() alone, or save() and flush() (the whole save, until it is on disk: the writer's
// transaction with its syncs, the hand-over and the wake-up), one sample per save.
void timeSaves(benchmark::State& state, bool flushed) {
    testing_support::TempFolder folder;
    engine::Log log;
    log.setQuiet(true);
    engine::PrefStore store(folder.path() / "prefs.db", log);
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        change(store, ++n);
        Clock::time_point start = Clock::now();
        store.save();
        if (flushed && !store.flush()) state.SkipWithError("the save did not reach the disk");
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, micros);
}

void BM_PrefSaveOnMainThread(benchmark::State& state) {
    timeSaves(state, false);
}
BENCHMARK(BM_PrefSaveOnMainThread);

void BM_PrefSaveFlushed(benchmark::State& state) {
    timeSaves(state, true);
}
BENCHMARK(BM_PrefSaveFlushed);

} // namespace
