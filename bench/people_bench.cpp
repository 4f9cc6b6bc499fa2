// The missions' people as a scene has them: 40 of the shipped roles in view of one camera, some
// walking on the spot, some idling, the gunmen aiming, each with its twelve hit-part colliders on
// the bones the clips move, so the physics world carries every collider along with its bone every
// step. One iteration is one headless frame of 1/60 s (logic, physics at its fixed step,
// animation). And the swap a kill makes: the dead body created, posed like the character and
// the character put away.

#include "ballistics/damage_manager.h"
#include "bench/bench_support.h"
#include "engine/anim/animation.h"
#include "engine/core/transform.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using engine::Vec3;

const std::array<const char*, 6> Roles = {"Bystander", "Woman", "Target", "Police", "Gunman", "Driver"};

std::unique_ptr<engine::Engine> crowd(int people) {
    auto e = bench::makeEngine({}); // the game's own data folder, for the people and their clips
    engine::SceneObject* eye = e->createObject("Eye");
    eye->addComponent<engine::Camera>()->fieldOfView = 20;
    eye->transform().setPositionAndRotation(Vec3(0, 12, -40), engine::math::lookRotation(Vec3(0, -0.1f, 1)));
    for (int i = 0; i < people; ++i) {
        const std::string role = Roles[static_cast<std::size_t>(i) % Roles.size()];
        engine::SceneObject* p = e->scenes().instantiate(
            "Characters/" + role,
            Vec3(static_cast<float>(i % 10) * 2.5f - 11, 0, 60 + static_cast<float>(i / 10) * 3),
            engine::math::lookRotation(Vec3(0, 0, -1)));
        if (auto* animation = p ? p->getComponent<engine::Animation>() : nullptr;
            animation && i % 3 == 0 && role != "Gunman" && role != "Driver")
            animation->play("walk");
    }
    for (int i = 0; i < 10; ++i)
        e->frame(1.0 / 60.0); // the starts, and every animation's first look
    return e;
}

void BM_FortyPeopleFrame(benchmark::State& state) {
    auto e = crowd(40);
    for (auto _ : state)
        e->frame(1.0 / 60.0);
    state.counters["colliders"] = static_cast<double>(e->findComponents<engine::Collider>().size());
    state.counters["per_person"] = bench::timePerItem(40);
}
BENCHMARK(BM_FortyPeopleFrame)->Unit(benchmark::kMicrosecond);

void BM_RoleRagdollSwap(benchmark::State& state) {
    auto e = crowd(0);
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneObject* p = e->scenes().instantiate("Characters/Target", Vec3(0, 0, 60),
                                                         engine::math::lookRotation(Vec3(0, 0, -1)));
        e->frame(1.0 / 60.0);
        auto* handler = p->getComponent<DamageManager>();
        state.ResumeTiming();
        handler->ApplyDamage(100, Vec3(0), 60, 2);
        state.PauseTiming();
        for (int i = 0; i < 330; ++i) // until the body and the character are gone
            e->frame(1.0 / 30.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoleRagdollSwap)->Unit(benchmark::kMicrosecond)->Iterations(30);

} // namespace
