// The twelve missions of the main flow as shipped, "Level1" to "Level12", the level by its number:
//   BM_LevelLoad   loading the scene file with its templates and its baked navigation mesh
//   BM_LevelFrame  one headless frame of 1/60 s after 30 frames, before the first shot, with the
//                  logic, physics, navigation and animation shares of it as counters (milliseconds)
//   BM_LevelDraw   one frame drawn from the player's first view at 1280 x 720 on whatever GL the
//                  video driver gives (SDL_VIDEODRIVER=offscreen: the software renderer), with the
//                  draw calls and triangles of that frame

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

bool load(engine::Engine& e, benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    state.SetLabel(scene);
    if (e.scenes().loadNow(scene)) return true;
    state.SkipWithError("the level did not load");
    return false;
}

void eachLevel(benchmark::internal::Benchmark* b) {
    b->ArgName("level")->DenseRange(1, 12);
}

void BM_LevelLoad(benchmark::State& state) {
    auto e = bench::makeEngine({}); // the game's own data
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Loading"); // the level's objects go outside the measurement
        state.ResumeTiming();
        if (!load(*e, state)) break;
    }
    const engine::Navigation& nav = engine::Navigation::of(*e);
    state.counters["baked_mesh"] = nav.meshSource() == engine::Navigation::MeshSource::Baked ? 1 : 0;
}
BENCHMARK(BM_LevelLoad)->Apply(eachLevel)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    auto e = bench::makeEngine({});
    if (!load(*e, state)) return;
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    bench::timeHeadlessFrames(state, *e);
}
BENCHMARK(BM_LevelFrame)->Apply(eachLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelDraw(benchmark::State& state) {
    auto e = bench::makeEngine({});
    engine::WindowOptions options;
    options.visible = false;
    auto& window = e->addModule<engine::Window>(*e, options);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    if (!load(*e, state)) return;
    for (int i = 0; i < 30; ++i) {
        e->frame(1.0 / 60.0);
        window.present();
    }
    bench::timeDrawnFrames(state, *e, window, renderer);
}
BENCHMARK(BM_LevelDraw)->Apply(eachLevel)->Unit(benchmark::kMillisecond);

} // namespace
