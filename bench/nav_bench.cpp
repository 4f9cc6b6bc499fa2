// Navigation: building the mesh of a 300 by 300 unit city block (a ground plane, streets with
// kerbs and 49 box buildings of mixed sizes) and one frame of a crowd of 50 walking agents on it.

#include "bench/bench_support.h"

#include "engine/data/scene_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"

#include <benchmark/benchmark.h>

namespace {

using nlohmann::json;

constexpr float BlockSize = 300;
constexpr int BlocksPerSide = 7; // building plots per side, streets between them
constexpr float Pitch = BlockSize / BlocksPerSide;
constexpr float StreetWidth = 10;

json surface(const std::string& name, json shape, float x, float y, float z) {
    return {{"name", name},
            {"position", {x, y, z}},
            {"components", {{"MeshShape", std::move(shape)}, {"NavSurface", json::object()}}}};
}

json box(float sx, float sy, float sz) {
    return {{"shape", "box"}, {"size", {sx, sy, sz}}};
}

float plotCentre(int i) {
    return -BlockSize / 2 + Pitch * (static_cast<float>(i) + 0.5f);
}

json cityBlock(int agents) {
    json objects = json::array();
    objects.push_back(surface("Ground", {{"shape", "plane"}, {"size", {BlockSize, 1, BlockSize}}}, 0, 0, 0));
    // Pavements: a kerb 0.15 high round each plot, a building standing on it.
    for (int i = 0; i < BlocksPerSide; ++i)
        for (int j = 0; j < BlocksPerSide; ++j) {
            const float x = plotCentre(i), z = plotCentre(j), plot = Pitch - StreetWidth;
            const std::string n = std::to_string(i) + "-" + std::to_string(j);
            objects.push_back(surface("Pavement " + n, box(plot, 0.15f, plot), x, 0.075f, z));
            const float w = plot - 6 - static_cast<float>((i * 7 + j * 3) % 5) * 2;
            const float d = plot - 6 - static_cast<float>((i * 3 + j * 5) % 4) * 2;
            const float h = 8 + static_cast<float>((i * 11 + j * 17) % 9) * 4;
            objects.push_back(surface("Building " + n, box(w, h, d), x, 0.15f + h / 2, z));
        }
    // Agents on the streets, one per street crossing along two sides.
    for (int a = 0; a < agents; ++a) {
        const float along = -BlockSize / 2 + Pitch * static_cast<float>(a % (BlocksPerSide + 1));
        const float across = -BlockSize / 2 + 3 + 0.8f * static_cast<float>(a / (BlocksPerSide + 1));
        objects.push_back({{"name", "Walker " + std::to_string(a)},
                           {"position", a % 2 ? json{along, 0, across} : json{across, 0, along}},
                           {"components", {{"NavAgent", json::object()}}}});
    }
    return {{"objects", std::move(objects)}};
}

// The mesh of the city block, built from its surfaces as at scene load.
void BM_NavMeshBuildCityBlock(benchmark::State& state) {
    bench::DataFolder folder;
    folder.write("scenes/City.json", cityBlock(0));
    auto e = bench::makeEngine(folder.path());
    if (!e->scenes().loadNow("City")) {
        state.SkipWithError("the city scene was not loaded");
        return;
    }
    engine::Navigation& nav = engine::Navigation::of(*e);
    for (auto _ : state)
        nav.rebuild();
    if (!nav.hasMesh()) state.SkipWithError("no mesh was built");
}
BENCHMARK(BM_NavMeshBuildCityBlock)->Unit(benchmark::kMillisecond);

// Loading the city block scene, its mesh built at load (baked:0) or read from a bake of the same
// scene in the data folder (baked:1). The previous load is cleared away untimed.
void BM_LoadCityBlock(benchmark::State& state) {
    const bool baked = state.range(0) != 0;
    bench::DataFolder folder;
    folder.write("scenes/City.json", cityBlock(0));
    folder.write("scenes/Empty.json", json{{"objects", json::array()}});
    auto e = bench::makeEngine(folder.path());
    engine::Navigation& nav = engine::Navigation::of(*e);
    if (baked) {
        std::string error;
        if (!e->scenes().loadNow("City") ||
            !nav.saveBake(folder.path() / "navmesh" / "City.navmesh", error)) {
            state.SkipWithError("the city block could not be baked");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Empty");
        state.ResumeTiming();
        e->scenes().loadNow("City");
    }
    const auto want = baked ? engine::Navigation::MeshSource::Baked : engine::Navigation::MeshSource::Built;
    if (nav.meshSource() != want) state.SkipWithError("the mesh did not come from where it should");
}
BENCHMARK(BM_LoadCityBlock)->ArgName("baked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of 50 agents walking across the block, each sent on again when it arrives.
void BM_CrowdUpdate50Agents(benchmark::State& state) {
    constexpr int Agents = 50;
    bench::DataFolder folder;
    folder.write("scenes/City.json", cityBlock(Agents));
    auto e = bench::makeEngine(folder.path());
    if (!e->scenes().loadNow("City")) {
        state.SkipWithError("the city scene was not loaded");
        return;
    }
    std::vector<engine::NavAgent*> agents = e->findComponents<engine::NavAgent>();
    auto sendOn = [](engine::NavAgent& a) {
        engine::Vec3 p = a.transform().position();
        a.setDestination({-p.x, 0, -p.z}); // to the mirror crossing, across the block
    };
    for (engine::NavAgent* a : agents)
        sendOn(*a);
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60); // paths planned, everyone under way
    for (auto _ : state) {
        e->frame(1.0 / 60);
        for (engine::NavAgent* a : agents)
            if (a->arrived()) sendOn(*a);
    }
    int walking = 0;
    for (engine::NavAgent* a : agents)
        walking += a->hasPath() ? 1 : 0;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

} // namespace
