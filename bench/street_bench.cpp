// The street mission at the size of a busy day: the scene as shipped, topped up to 60 passers-by
// wandering the navigation mesh, 20 vehicles on the traffic loops and 6 gunmen walking in and
// shooting. What it costs:
//   BM_StreetLoad   loading the scene file with its templates and its navigation mesh, the
//                   shipped scene as it is: with the build's bake (baked:1) or building the mesh
//                   (baked:0)
//   BM_StreetFrame  one headless frame of 1/60 s of the busy street, with the logic, physics,
//                   navigation and animation shares of it as counters (milliseconds)
//   BM_StreetDraw   one frame drawn from the player's first view at 1280 x 720 on whatever GL the
//                   video driver gives (SDL_VIDEODRIVER=offscreen: the software renderer), with
//                   the draw calls and triangles of that frame

#include "actors/attackers.h"
#include "actors/bezier_mover.h"
#include "actors/characters_ai.h"
#include "actors/mover.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using engine::Vec3;

constexpr int Walkers = 60, Vehicles = 20, Gunmen = 6;
const std::array<const char*, 4> VehicleTemplates = {"Vehicles/Saloon", "Vehicles/Van", "Vehicles/PoliceCar",
                                                     "Vehicles/Motorbike"};

// Where the extra walkers start: the square's lawns of paving, the far pavement, the avenues.
Vec3 walkerSpot(int n) {
    const std::array<Vec3, 6> areas = {Vec3(-30, 0.15f, 60),  Vec3(10, 0.15f, 150), Vec3(-20, 0.15f, 215),
                                       Vec3(-80, 0.15f, 262), Vec3(63, 0.15f, 120), Vec3(-63, 0.15f, 180)};
    const Vec3 base = areas[static_cast<std::size_t>(n) % areas.size()];
    return base + Vec3(static_cast<float>(n % 5) * 2.5f, 0, static_cast<float>(n / 6 % 5) * 2.5f);
}

template <class T>
int count(engine::Engine& e) {
    return static_cast<int>(e.findComponents<T>().size());
}

// The street with its population topped up; every start has run.
std::unique_ptr<engine::Engine> busyStreet(benchmark::State& state) {
    auto e = bench::makeEngine({}); // the game's own data
    if (!e->scenes().loadNow("Street")) {
        state.SkipWithError("the street did not load");
        return e;
    }
    engine::SceneManager& scenes = e->scenes();
    for (int n = count<Characters_AI>(*e); n < Walkers; ++n) {
        const std::array<const char*, 3> roles = {"Characters/Bystander", "Characters/Woman",
                                                  "Characters/Police"};
        engine::SceneObject* p = scenes.instantiate(roles[static_cast<std::size_t>(n) % roles.size()],
                                                    walkerSpot(n), engine::Quat(1, 0, 0, 0));
        auto* agent = p->addComponent<engine::NavAgent>();
        agent->speed = 1.3f;
        agent->radius = 0.35f;
        p->addComponent<Characters_AI>()->wanderRadius = 16;
    }
    // More traffic: the loops' own vehicles again, further along.
    std::vector<BezierMover*> traffic;
    for (BezierMover* m : e->findComponents<BezierMover>())
        if (const engine::SceneObject* group = m->object().parent(); group && group->name() == "Traffic")
            traffic.push_back(m);
    const int shipped = static_cast<int>(traffic.size());
    for (int n = shipped; n < Vehicles && shipped > 0; ++n) {
        const BezierMover& model = *traffic[static_cast<std::size_t>(n % shipped)];
        engine::SceneObject* copy =
            scenes.instantiate(VehicleTemplates[static_cast<std::size_t>(n) % VehicleTemplates.size()],
                               model.transform().position(), model.transform().rotation());
        if (!copy) {
            state.SkipWithError("a vehicle template is missing");
            return e;
        }
        auto* m = copy->addComponent<BezierMover>();
        m->waypointscontainer = model.waypointscontainer;
        m->tangentLengths = model.tangentLengths;
        m->speed = model.speed;
        m->time = model.time + 0.45f + static_cast<float>(n) * 0.29f;
    }
    for (int n = count<Attackers>(*e); n < Gunmen; ++n)
        scenes.instantiate("Actors/AttackingGunman", Vec3(static_cast<float>(n) * 9 - 30, 0.15f, 60),
                           engine::Quat(1, 0, 0, 0));
    // The gunmen come at once, as after the first shot.
    for (Attackers* a : e->findComponents<Attackers>())
        a->setEnabled(true);
    for (Mover* m : e->findComponents<Mover>())
        m->setEnabled(true);
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    state.counters["walkers"] = count<Characters_AI>(*e);
    int vehicles = 0;
    for (BezierMover* m : e->findComponents<BezierMover>())
        vehicles += m->waypointscontainer && m->waypointscontainer->name().rfind("Traffic", 0) == 0;
    state.counters["vehicles"] = vehicles;
    state.counters["gunmen"] = count<Attackers>(*e);
    state.counters["colliders"] = count<engine::Collider>(*e);
    return e;
}

void BM_StreetLoad(benchmark::State& state) {
    auto e = bench::makeEngine({});
    engine::Navigation& nav = engine::Navigation::of(*e);
    nav.useBakes(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Loading"); // the street's objects go outside the measurement
        state.ResumeTiming();
        if (!e->scenes().loadNow("Street")) {
            state.SkipWithError("the street did not load");
            break;
        }
    }
    state.counters["baked_mesh"] = nav.meshSource() == engine::Navigation::MeshSource::Baked ? 1 : 0;
}
BENCHMARK(BM_StreetLoad)->ArgName("baked")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StreetFrame(benchmark::State& state) {
    auto e = busyStreet(state);
    bench::timeHeadlessFrames(state, *e);
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond);

void BM_StreetDraw(benchmark::State& state) {
    auto e = bench::makeEngine({});
    engine::WindowOptions options;
    options.visible = false;
    auto& window = e->addModule<engine::Window>(*e, options);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    if (!e->scenes().loadNow("Street")) {
        state.SkipWithError("the street did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        e->frame(1.0 / 60.0);
        window.present();
    }
    bench::timeDrawnFrames(state, *e, window, renderer);
}
BENCHMARK(BM_StreetDraw)->Unit(benchmark::kMillisecond);

} // namespace
