// The bank street, the docks, the bank forecourt and the night rooftops (Level9 to Level12) as
// shipped, one benchmark each, the level by its number:
//   BM_LevelsCLoad   loading the scene file with its templates and its baked navigation mesh
//   BM_LevelsCFrame  one headless frame of 1/60 s before the first shot, with the logic,
//                    physics, navigation and animation shares of it as counters (milliseconds)
//   BM_LevelsCDraw   one frame drawn from the player's first view at 1280 x 720 on whatever GL
//                    the video driver gives (SDL_VIDEODRIVER=offscreen: the software renderer),
//                    with the draw calls and triangles of that frame

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string sceneOf(const benchmark::State& state) {
    return "Level" + std::to_string(state.range(0));
}

bool load(engine::Engine& e, benchmark::State& state) {
    if (e.scenes().loadNow(sceneOf(state))) return true;
    state.SkipWithError("the level did not load");
    return false;
}

void BM_LevelsCLoad(benchmark::State& state) {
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
BENCHMARK(BM_LevelsCLoad)->ArgName("level")->DenseRange(9, 12)->Unit(benchmark::kMillisecond);

void BM_LevelsCFrame(benchmark::State& state) {
    auto e = bench::makeEngine({});
    if (!load(*e, state)) return;
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    bench::timeHeadlessFrames(state, *e);
}
BENCHMARK(BM_LevelsCFrame)->ArgName("level")->DenseRange(9, 12)->Unit(benchmark::kMicrosecond);

void BM_LevelsCDraw(benchmark::State& state) {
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
BENCHMARK(BM_LevelsCDraw)->ArgName("level")->DenseRange(9, 12)->Unit(benchmark::kMillisecond);

} // namespace
