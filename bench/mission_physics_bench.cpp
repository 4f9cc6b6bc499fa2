// The physics load of a mission scene: 60 people walking with character bodies, 6 gunmen standing
// with theirs, and 20 vehicles whose colliders (three boxes each, no body) a path follower moves by
// their transform every frame, over a ground with buildings. One iteration is one headless frame
// of 1/60 s: every character's move (its sweeps through the world), the vehicles placed along
// their loop, and the physics step on the frames that have one.

#include "bench/bench_support.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec3;

// Drives the scene's movers every frame as the missions' walkers and path followers would.
struct MissionMovers : engine::Component {
    std::vector<engine::CharacterBody*> walkers, gunmen;
    std::vector<engine::SceneObject*> vehicles;
    float time = 0;

    void onFrame() override {
        const float dt = engine().time().delta();
        time += dt;
        constexpr float Gravity = 9.81f;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Each walks a circle of its own at a walking pace, pressed to the ground.
            const float heading = time * 0.25f + static_cast<float>(i);
            const Vec3 pace(std::cos(heading) * 1.4f, -Gravity * dt, std::sin(heading) * 1.4f);
            walkers[i]->move(Vec3(pace.x * dt, pace.y * dt, pace.z * dt));
        }
        for (engine::CharacterBody* g : gunmen)
            g->move(Vec3(0, -Gravity * dt * dt, 0));
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            // A ring road 70 units across, at 10 units a second.
            const float around = time * (10.0f / 70.0f) + static_cast<float>(i) * (6.2832f / 20.0f);
            vehicles[i]->transform().setPositionAndRotation(
                Vec3(std::cos(around) * 70, 0, std::sin(around) * 70),
                engine::math::lookRotation(Vec3(-std::sin(around), 0, std::cos(around))));
        }
    }
};

engine::CharacterBody* person(engine::Engine& e, const char* name, Vec3 at) {
    engine::SceneObject* o = e.createObject(name);
    o->transform().setPosition(at);
    auto* body = o->addComponent<engine::CharacterBody>();
    body->radius = 0.3f;
    body->height = 1.8f;
    body->center = Vec3(0, 0.9f, 0);
    return body;
}

void box(engine::SceneObject& o, Vec3 at, Vec3 size) {
    o.transform().setLocalPosition(at);
    o.addComponent<engine::BoxCollider>()->size = size;
}

std::unique_ptr<engine::Engine> missionScene() {
    auto e = bench::makeEngine({});
    box(*e->createObject("Ground"), Vec3(0, -0.5f, 0), Vec3(300, 1, 300));
    for (int i = 0; i < 16; ++i) // a block of buildings between the people and the road
        box(*e->createObject("Building"),
            Vec3(static_cast<float>(i % 4) * 24 - 36, 6 + static_cast<float>(i % 3) * 2,
                 static_cast<float>(i / 4) * 24 - 36),
            Vec3(8, 12 + static_cast<float>(i % 3) * 4, 8));
    auto* movers = e->createObject("Movers")->addComponent<MissionMovers>();
    for (int i = 0; i < 60; ++i) // in the streets between the buildings
        movers->walkers.push_back(
            person(*e, "Walker",
                   Vec3(static_cast<float>(i % 10) * 7 - 31, 0.02f, static_cast<float>(i / 10) * 12 - 30)));
    for (int i = 0; i < 6; ++i)
        movers->gunmen.push_back(person(*e, "Gunman", Vec3(static_cast<float>(i) * 9 - 22, 0.02f, 45)));
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* car = e->createObject("Vehicle");
        for (auto [at, size] : {std::pair{Vec3(0, 0.6f, 0), Vec3(1.8f, 0.8f, 4.2f)},
                                std::pair{Vec3(0, 1.35f, -0.3f), Vec3(1.6f, 0.7f, 2.2f)},
                                std::pair{Vec3(0, 0.45f, 2.2f), Vec3(1.9f, 0.3f, 0.2f)}}) {
            engine::SceneObject* part = e->createObject("Part");
            part->setParent(car);
            box(*part, at, size);
        }
        movers->vehicles.push_back(car);
    }
    for (int i = 0; i < 60; ++i) // every mover settled and moving
        e->frame(1.0 / 60.0);
    return e;
}

void BM_MissionPhysicsFrame(benchmark::State& state) {
    auto e = missionScene();
    for (auto _ : state)
        e->frame(1.0 / 60.0);
    state.counters["colliders"] = static_cast<double>(e->findComponents<engine::Collider>().size());
}
BENCHMARK(BM_MissionPhysicsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

REGISTER_COMPONENT(MissionMovers);
