// Making a large object tree from a template: a root, 100 groups and 99 leaves in each group,
// so 10,000 descendants, every object carrying one marker with its fields set in the file.

#include "bench/bench_support.h"

#include "engine/core/math.h"
#include "engine/data/scene_manager.h"

#include <benchmark/benchmark.h>

namespace {

using engine::SceneObject;

constexpr int Groups = 100;
constexpr int LeavesPerGroup = 99;
constexpr int TreeObjects = 1 + Groups * (1 + LeavesPerGroup);
constexpr const char* SwarmPath = "Bench/Swarm";

nlohmann::json swarmTemplate() {
    nlohmann::json root = bench::markedEntry("Swarm", 0);
    root["children"] = nlohmann::json::array();
    int n = 1;
    for (int g = 0; g < Groups; ++g) {
        nlohmann::json group = bench::markedEntry("Group " + std::to_string(g), n++);
        group["children"] = nlohmann::json::array();
        for (int l = 0; l < LeavesPerGroup; ++l)
            group["children"].push_back(bench::markedEntry("Leaf " + std::to_string(l), n++));
        root["children"].push_back(std::move(group));
    }
    return root;
}

const engine::Vec3 Where{10, 0, 5};
const engine::Quat Facing = engine::math::fromEuler({0, 90, 0});

void perObjectCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * TreeObjects);
    state.counters["objects"] = TreeObjects;
    state.counters["per_object"] = bench::timePerItem(TreeObjects);
}

// The template has been read and checked already (the usual case); only building is measured.
void BM_InstantiateTemplate(benchmark::State& state) {
    bench::DataFolder folder;
    folder.write(std::string("templates/") + SwarmPath + ".json", swarmTemplate());
    auto e = bench::makeEngine(folder.path());
    SceneObject* first = e->scenes().instantiate(SwarmPath, Where, Facing);
    if (!first) {
        state.SkipWithError("the template was not made");
        return;
    }
    e->destroy(*first);
    e->frame(1.0 / 60.0);

    for (auto _ : state) {
        SceneObject* root = e->scenes().instantiate(SwarmPath, Where, Facing);
        state.PauseTiming();
        if (!root) {
            state.SkipWithError("the template was not made");
            break;
        }
        e->destroy(*root);
        e->frame(1.0 / 60.0);
        state.ResumeTiming();
    }
    perObjectCounters(state);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

// The first use of a template in a run also reads, parses and checks its file.
void BM_InstantiateTemplateFirstUse(benchmark::State& state) {
    bench::DataFolder folder;
    folder.write(std::string("templates/") + SwarmPath + ".json", swarmTemplate());
    for (auto _ : state) {
        state.PauseTiming();
        auto e = bench::makeEngine(folder.path());
        state.ResumeTiming();
        SceneObject* root = e->scenes().instantiate(SwarmPath, Where, Facing);
        state.PauseTiming();
        if (!root) {
            state.SkipWithError("the template was not made");
            break;
        }
        e.reset();
        state.ResumeTiming();
    }
    perObjectCounters(state);
}
BENCHMARK(BM_InstantiateTemplateFirstUse)->Unit(benchmark::kMillisecond);

} // namespace
