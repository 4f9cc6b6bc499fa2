// Loading a scene file of 2,000 objects: 1,000 roots, every fifth with five children. Every
// object has a name, a pose and a marker; every third a label too; some roots refer to others.

#include "bench/bench_support.h"

#include "engine/data/scene_manager.h"

#include <benchmark/benchmark.h>

namespace {

// With five children under each of the 200 roots whose index divides by 5, this makes 1,000 + 200
// * 5 = 2,000 objects.
constexpr int Roots = 1000;

// Builds the scene as JSON in memory. One counter, n, runs through roots and children in the order
// they are made, so the label pattern cuts across both levels.
nlohmann::json fieldScene() {
    nlohmann::json objects = nlohmann::json::array();
    int n = 0;
    auto entry = [&n](const std::string& name) {
        nlohmann::json e = bench::markedEntry(name, n);
        // Labels fall on multiples of 3 and are visible on even n: entry 3 gets a hidden one,
        // entry 6 a visible one.
        if (n % 3 == 0)
            e["components"]["BenchLabel"] = {
                {"text", name}, {"colour", {0.2, 0.4, 0.6}}, {"visible", n % 2 == 0}};
        ++n;
        return e;
    };
    for (int i = 0; i < Roots; ++i) {
        nlohmann::json root = entry("Post " + std::to_string(i));
        if (i % 10 == 0) root["id"] = "post-" + std::to_string(i);
        // Refers back to the root five places earlier, which has an id because its index divides
        // by 10: root 15 targets "@post-10".
        if (i % 10 == 5) root["components"]["BenchLink"] = {{"target", "@post-" + std::to_string(i - 5)}};
        if (i % 5 == 0) {
            root["children"] = nlohmann::json::array();
            for (int c = 0; c < 5; ++c)
                root["children"].push_back(entry("Piece " + std::to_string(c)));
        }
        objects.push_back(std::move(root));
    }
    return {{"objects", std::move(objects)}};
}

void BM_LoadScene(benchmark::State& state) {
    bench::DataFolder folder;
    folder.write("scenes/Field.json", fieldScene());
    folder.write("scenes/Empty.json", {{"objects", nlohmann::json::array()}});
    auto e = bench::makeEngine(folder.path());

    for (auto _ : state) {
        // The previous load's objects go outside the measurement.
        state.PauseTiming();
        e->scenes().loadNow("Empty");
        state.ResumeTiming();
        if (!e->scenes().loadNow("Field")) {
            state.SkipWithError("the scene was not loaded");
            break;
        }
    }

    std::size_t objects = 0;
    // Counted from the live scene left by the last load, so the per-object figures rest on what
    // was really created.
    for (const auto& root : e->activeScene().roots())
        objects += bench::countObjects(*root);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects));
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["per_object"] = bench::timePerItem(static_cast<double>(objects));
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

} // namespace
