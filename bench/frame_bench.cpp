// The frame's own cost per component: components without hooks of their own on objects that
// do nothing else, so the frame only walks its lists. At 1/60 s a frame and the default 0.02 s
// physics step, five frames in six also walk the list for a physics step.

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    const auto perObject = static_cast<int>(state.range(1));
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject* o = e->createObject("Idle " + std::to_string(i));
        for (int c = 0; c < perObject; ++c)
            o->addComponent<bench::BenchMarker>();
    }
    e->frame(1.0 / 60.0); // the pending starts

    for (auto _ : state)
        e->frame(1.0 / 60.0);

    const auto components = static_cast<double>(objects) * perObject;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(components));
    state.counters["components"] = components;
    state.counters["per_component"] = bench::timePerItem(components);
}
BENCHMARK(BM_EmptyFrame)
    ->ArgNames({"objects", "each"})
    ->Args({10000, 1})
    ->Args({2500, 4})
    ->Args({1000, 10})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
