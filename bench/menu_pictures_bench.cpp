// Painting the main menu's pictures: every UIShape the main menu shows once it has opened, each
// painted afresh per iteration, as the first load in a run paints them. Later loads in the same
// run take them from the engine's cache and paint nothing.

#include "bench/bench_support.h"
#include "engine/data/scene_manager.h"
#include "ui/shape_painter.h"
#include "ui/ui_shape.h"

#include <benchmark/benchmark.h>

#include <tuple>
#include <vector>

namespace {

void BM_PaintMainMenuPictures(benchmark::State& state) {
    auto e = bench::makeEngine({}); // the game's own data folder
    e->scenes().loadNow("MainMenu");
    for (int i = 0; i < 120; ++i)
        e->frame(1.0 / 60.0); // the menu opens its panel
    std::vector<std::tuple<UIShapeKind, int, float>> pictures;
    for (const UIShape* s : e->findComponents<UIShape>(true)) {
        auto key = std::make_tuple(s->shape, s->size, s->radius);
        if (std::find(pictures.begin(), pictures.end(), key) == pictures.end()) pictures.push_back(key);
    }
    for (auto _ : state)
        for (const auto& [kind, size, radius] : pictures)
            benchmark::DoNotOptimize(paintShape(kind, size, radius));
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_PaintMainMenuPictures)->Unit(benchmark::kMillisecond);

} // namespace
