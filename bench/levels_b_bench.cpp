// Level5 to Level8 (the market, the ring road, the park, the freight yard) as shipped, each:
//   BM_LevelsBLoad   loading the scene with its templates and its baked navigation mesh
//   BM_LevelsBFrame  one headless frame of 1/60 s, with its logic, physics and navigation shares
//                    as counters (milliseconds)
//   BM_LevelsBDraw   one frame drawn from the player's first view at 1280 x 720 on whatever GL the
//                    video driver gives, with the draw calls and triangles of that frame

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

const std::array<const char*, 4> Scenes = {"Level5", "Level6", "Level7", "Level8"};

const char* sceneOf(const benchmark::State& state) {
    return Scenes[static_cast<std::size_t>(state.range(0))];
}

void BM_LevelsBLoad(benchmark::State& state) {
    auto e = bench::makeEngine({});
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Loading"); // the level's objects go outside the measurement
        state.ResumeTiming();
        if (!e->scenes().loadNow(sceneOf(state))) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    state.SetLabel(sceneOf(state));
}
BENCHMARK(BM_LevelsBLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_LevelsBFrame(benchmark::State& state) {
    auto e = bench::makeEngine({});
    if (!e->scenes().loadNow(sceneOf(state))) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    e->measureFrames(true);
    const auto* nav = e->module<engine::Navigation>();
    double logic = 0, physics = 0, navigation = 0;
    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        const engine::FrameTimes& t = e->frameTimes();
        logic += t.logic + t.input + t.cleanup;
        physics += t.physics;
        for (const auto& m : t.lateByModule)
            if (m.module == nav) navigation += m.seconds;
    }
    const double ms = 1000.0 / static_cast<double>(state.iterations());
    state.counters["logic_ms"] = logic * ms;
    state.counters["physics_ms"] = physics * ms;
    state.counters["nav_ms"] = navigation * ms;
    state.SetLabel(sceneOf(state));
}
BENCHMARK(BM_LevelsBFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_LevelsBDraw(benchmark::State& state) {
    auto e = bench::makeEngine({});
    engine::WindowOptions options;
    options.visible = false;
    auto& window = e->addModule<engine::Window>(*e, options);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    if (!e->scenes().loadNow(sceneOf(state))) {
        state.SkipWithError("the level did not load");
        return;
    }
    bench::timeDrawnFrames(state, *e, window, renderer);
    state.SetLabel(sceneOf(state));
}
BENCHMARK(BM_LevelsBDraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
