// The path followers' cost: 200 BezierMovers on one closed path of 12 waypoints, each moved one
// frame (about 16 path points each: the bisection's 14, the point reached and the one it faces).
// Measured as the movers' own step and as the whole frame they run in.

#include "actors/ai_way_points.h"
#include "actors/bezier_mover.h"
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int Movers = 200;
constexpr int Waypoints = 12;

// A ring of waypoints, radius 60, slightly uneven so no two segments are alike, and movers spread
// round it at speeds from 1 to 10.
std::vector<BezierMover*> fillRoute(engine::Engine& e) {
    engine::SceneObject* route = e.createObject("Route");
    auto* list = route->addComponent<AIWayPoints>();
    for (int k = 0; k < Waypoints; ++k) {
        const float a = engine::math::Pi * 2 * static_cast<float>(k) / Waypoints;
        const float r = 60 + 8 * std::sin(3 * a);
        engine::SceneObject* corner = e.createObject("Waypoint", route);
        corner->transform().setPosition({r * std::sin(a), 0, r * std::cos(a)});
        list->waypoints.emplace_back(corner);
    }
    std::vector<BezierMover*> movers;
    for (int n = 0; n < Movers; ++n) {
        auto* m = e.createObject("Mover")->addComponent<BezierMover>();
        m->waypointscontainer = route;
        m->tangentLengths = 6;
        m->speed = 1 + static_cast<float>(n % 10);
        m->time = static_cast<float>(n) * Waypoints / Movers;
        movers.push_back(m);
    }
    for (int f = 0; f < 10; ++f)
        e.frame(1.0 / 60.0); // on the path, and the frame time is 1/60 from here on
    return movers;
}

void BM_BezierMovers200(benchmark::State& state) {
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    std::vector<BezierMover*> movers = fillRoute(*e);
    for (auto _ : state) {
        for (BezierMover* m : movers)
            m->Move();
        benchmark::DoNotOptimize(movers.front()->time);
    }
    state.SetItemsProcessed(state.iterations() * Movers);
    state.counters["per_mover"] = bench::timePerItem(Movers);
}
BENCHMARK(BM_BezierMovers200)->Unit(benchmark::kMicrosecond);

void BM_BezierMovers200Frame(benchmark::State& state) {
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    fillRoute(*e);
    for (auto _ : state)
        e->frame(1.0 / 60.0);
    state.counters["per_mover"] = bench::timePerItem(Movers);
}
BENCHMARK(BM_BezierMovers200Frame)->Unit(benchmark::kMicrosecond);

} // namespace
