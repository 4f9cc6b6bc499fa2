// A crowd of 200 idle people (the shipped humanoid rig playing its idle clip) in a headless
// frame, with one camera turned towards them or away. `culled:0` samples every pose whatever
// the camera sees, as every animation did before unseen ones were skipped; `culled:1` skips the
// poses of those no camera sees. After each frame the world matrix of every shape is read, as a
// windowed frame's drawing does, so that transforms are kept up to date as they would be.

#include "bench/bench_support.h"
#include "engine/anim/animation.h"
#include "engine/core/mesh_shape.h"
#include "engine/core/transform.h"
#include "engine/data/scene_manager.h"
#include "engine/render/camera.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Vec3;

void BM_IdlePeople(benchmark::State& state) {
    const bool inView = state.range(0) != 0;
    const bool culled = state.range(1) != 0;
    auto e = bench::makeEngine({}); // the game's own data folder, for the rig and its clips
    engine::SceneObject* eye = e->createObject("Eye");
    eye->addComponent<engine::Camera>();
    eye->transform().setPositionAndRotation(
        Vec3(0, 1.7f, -5),
        engine::math::lookRotation(inView ? engine::math::Forward : -engine::math::Forward));
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject* person = e->scenes().instantiate(
            "Characters/HumanoidRig",
            Vec3(static_cast<float>(i % 20) * 2 - 19, 0, 10 + static_cast<float>(i / 20) * 2),
            engine::Quat(1, 0, 0, 0));
        if (auto* animation = person ? person->getComponent<engine::Animation>() : nullptr)
            animation->animateWhenHidden = !culled;
    }
    std::vector<engine::Transform*> shapes;
    for (engine::MeshShape* shape : e->findComponents<engine::MeshShape>())
        shapes.push_back(&shape->transform());
    for (int i = 0; i < 10; ++i)
        e->frame(1.0 / 60.0); // the starts, and every animation's first look

    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        for (const engine::Transform* t : shapes)
            benchmark::DoNotOptimize(t->localToWorld());
    }
    state.counters["per_person"] = bench::timePerItem(200);
}
BENCHMARK(BM_IdlePeople)
    ->ArgNames({"in_view", "culled"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
