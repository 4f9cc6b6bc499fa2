// The first four missions as shipped (Level1 to Level4, arguments 0 to 3). What they cost:
//   BM_LevelsALoad   loading the scene file with its templates (and its baked navigation mesh)
//   BM_LevelsAFrame  one headless frame of 1/60 s, with the logic, physics, navigation and
//                    animation shares of it as counters (milliseconds)
//   BM_LevelsADraw   one frame drawn from the player's first view at 1280 x 720 on whatever GL the
//                    video driver gives (SDL_VIDEODRIVER=offscreen: the software renderer), with
//                    the draw calls and triangles of that frame

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const std::array<const char*, 4> Levels = {"Level1", "Level2", "Level3", "Level4"};

const char* levelOf(const benchmark::State& state) {
    return Levels[static_cast<std::size_t>(state.range(0))];
}

void eachLevel(benchmark::internal::Benchmark* b) {
    b->ArgName("level");
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i)
        b->Arg(i);
}

void BM_LevelsALoad(benchmark::State& state) {
    auto e = bench::makeEngine({}); // the game's own data
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Loading"); // the level's objects go outside the measurement
        state.ResumeTiming();
        if (!e->scenes().loadNow(levelOf(state))) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    state.SetLabel(levelOf(state));
}
BENCHMARK(BM_LevelsALoad)->Apply(eachLevel)->Unit(benchmark::kMillisecond);

void BM_LevelsAFrame(benchmark::State& state) {
    auto e = bench::makeEngine({});
    if (!e->scenes().loadNow(levelOf(state))) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    bench::timeHeadlessFrames(state, *e);
    state.SetLabel(levelOf(state));
}
BENCHMARK(BM_LevelsAFrame)->Apply(eachLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelsADraw(benchmark::State& state) {
    auto e = bench::makeEngine({});
    engine::WindowOptions options;
    options.visible = false;
    auto& window = e->addModule<engine::Window>(*e, options);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    if (!e->scenes().loadNow(levelOf(state))) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        e->frame(1.0 / 60.0);
        window.present();
    }
    bench::timeDrawnFrames(state, *e, window, renderer);
    state.SetLabel(levelOf(state));
}
BENCHMARK(BM_LevelsADraw)->Apply(eachLevel)->Unit(benchmark::kMillisecond);

} // namespace
