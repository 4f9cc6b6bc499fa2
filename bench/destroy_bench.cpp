// What destruction costs as a scene grows: unloading a scene of flat roots, and destroying many
// root objects in one frame, their components holding nothing, a repeating call or a routine.

#include "bench/bench_support.h"

#include "engine/core/routine.h"
#include "engine/data/scene_manager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct BenchHolder : engine::Component {
    engine::Routine idle() {
        while (true)
            co_await engine::waitSeconds(1);
    }
};
REGISTER_COMPONENT(BenchHolder);

void perObjectCounters(benchmark::State& state, std::int64_t objects) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["per_object"] = bench::timePerItem(static_cast<double>(objects));
}

void BM_UnloadScene(benchmark::State& state) {
    const auto roots = static_cast<int>(state.range(0));
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < roots; ++i)
        objects.push_back(bench::markedEntry("Post " + std::to_string(i), i));
    bench::DataFolder folder;
    folder.write("scenes/Flat.json", {{"objects", std::move(objects)}});
    folder.write("scenes/Empty.json", {{"objects", nlohmann::json::array()}});
    auto e = bench::makeEngine(folder.path());

    for (auto _ : state) {
        state.PauseTiming();
        if (!e->scenes().loadNow("Flat")) {
            state.SkipWithError("the scene was not loaded");
            break;
        }
        state.ResumeTiming();
        e->scenes().loadNow("Empty");
    }
    perObjectCounters(state, roots);
}
BENCHMARK(BM_UnloadScene)->ArgName("roots")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

enum class Holds { Nothing, Call, Routine };

// Each root is destroyed on its own, as gameplay code does, and the frame carries it out.
void BM_DestroyRoots(benchmark::State& state) {
    const auto roots = static_cast<int>(state.range(0));
    const auto holds = static_cast<Holds>(state.range(1));
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    std::vector<engine::SceneObject*> made;

    for (auto _ : state) {
        state.PauseTiming();
        made.clear();
        for (int i = 0; i < roots; ++i) {
            engine::SceneObject* o = e->createObject("Crate " + std::to_string(i));
            auto* h = o->addComponent<BenchHolder>();
            if (holds == Holds::Call) h->scheduleRepeating("tick", 1, 1, [] {});
            if (holds == Holds::Routine) h->startRoutine(h->idle());
            made.push_back(o);
        }
        state.ResumeTiming();
        for (engine::SceneObject* o : made)
            e->destroy(*o);
        e->frame(1.0 / 60.0);
    }
    perObjectCounters(state, roots);
}
// holds: 0 nothing, 1 a repeating call, 2 a routine.
BENCHMARK(BM_DestroyRoots)
    ->ArgNames({"roots", "holds"})
    ->ArgsProduct({{1000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace
