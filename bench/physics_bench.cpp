// The physics world's costs: casting every-hit rays through a scene of 500 colliders (with a
// count of the heap allocations each cast makes once warm), and one world step with 100 boxes
// and 10 ragdolls falling into a heap.

#include "bench/bench_support.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// ---- allocation counting: every global new in this program, and Bullet's own allocator ----

namespace {
std::atomic<std::int64_t> allocations{0};
} // namespace

// These are the replaceable global forms: memory from the malloc below is given back with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

// Bullet allocates through its own hook rather than new; the hook is declared here by hand so
// that no Bullet header reaches the benchmarks.
void btAlignedAllocSetCustom(void* (*allocate)(std::size_t), void (*release)(void*));

namespace {

void* countedAllocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(countedAllocate, std::free);
    return true;
}();

using engine::Vec3;

void BM_RaycastAll500Colliders(benchmark::State& state) {
    bench::DataFolder folder;
    auto e = bench::makeEngine(folder.path());
    bench::fillColliderBlock(*e);
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);
    e->frame(1.0 / 60.0);

    // Low sight lines across the block, as shots and line-of-sight checks go.
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1024; ++i)
        rays.emplace_back(Vec3(e->random().range(-100.0f, 100.0f), e->random().range(1.0f, 10.0f), -100),
                          Vec3(e->random().range(-0.5f, 0.5f), e->random().range(-0.05f, 0.05f), 1));
    std::vector<engine::RayHit> hits;
    auto cast = [&](std::size_t i) {
        const auto& [from, towards] = rays[i % rays.size()];
        world.castRayAll(hits, from, towards, 300);
    };
    for (std::size_t i = 0; i < 2048; ++i)
        cast(i); // warm-up: the list and Bullet's stacks grow

    // Counted apart from the timed loop, which allocates a little of its own at start and end.
    constexpr std::size_t Counted = 100000;
    const std::int64_t before = allocations.load();
    for (std::size_t i = 0; i < Counted; ++i)
        cast(i);
    const std::int64_t made = allocations.load() - before;

    std::size_t next = 0;
    std::int64_t met = 0;
    for (auto _ : state) {
        cast(next++);
        met += static_cast<std::int64_t>(hits.size());
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_cast"] = static_cast<double>(met) / static_cast<double>(state.iterations());
    state.counters["allocs_in_100k_casts"] = static_cast<double>(made);
}
BENCHMARK(BM_RaycastAll500Colliders)->Unit(benchmark::kMicrosecond);

// 100 boxes in a 10 x 10 grid of columns and 10 ragdolls over a ground slab.
std::vector<engine::RigidBody*> fillHeap(engine::Engine& e) {
    e.createObject("Ground")->addComponent<engine::BoxCollider>()->size = Vec3(100, 1, 100);
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject* o = e.createObject("Crate");
        o->transform().setPosition(Vec3(static_cast<float>(i % 10) * 1.2f - 6,
                                        1 + static_cast<float>(i / 10) * 0.3f,
                                        static_cast<float>(i / 10) * 1.2f - 6));
        o->addComponent<engine::BoxCollider>()->size = Vec3(0.8f);
        o->addComponent<engine::RigidBody>();
    }
    for (int i = 0; i < 10; ++i)
        e.scenes().instantiate("Ragdolls/Humanoid", Vec3(static_cast<float>(i) * 2 - 10, 1, 8),
                               engine::Quat(1, 0, 0, 0));
    return e.findComponents<engine::RigidBody>();
}

// The heap falling and settling; every 150 steps (three seconds) the bodies are put back,
// untimed. Kept awake, every body is woken after each step (untimed), so that none sleeps.
void stepHeap(benchmark::State& state, bool keepAwake) {
    auto e = bench::makeEngine({}); // the game's own data folder, for the ragdoll template
    std::vector<engine::RigidBody*> bodies = fillHeap(*e);
    std::vector<std::pair<Vec3, engine::Quat>> start;
    for (engine::RigidBody* b : bodies)
        start.emplace_back(b->transform().position(), b->transform().rotation());
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);
    const float step = e->time().fixedStep();

    int sinceReset = 0;
    std::int64_t awake = 0;
    for (auto _ : state) {
        if (++sinceReset == 150) {
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->transform().setPositionAndRotation(start[i].first, start[i].second);
                bodies[i]->setVelocity(Vec3(0));
                bodies[i]->setAngularVelocity(Vec3(0));
            }
            sinceReset = 0;
            state.ResumeTiming();
        }
        world.stepWorld(step);
        world.afterWorldStep();
        state.PauseTiming();
        for (engine::RigidBody* b : bodies) {
            awake += b->asleep() ? 0 : 1;
            if (keepAwake) b->wake();
        }
        state.ResumeTiming();
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
    state.counters["awake"] = static_cast<double>(awake) / static_cast<double>(state.iterations());
}

void BM_WorldStep100BodiesAnd10Ragdolls(benchmark::State& state) {
    stepHeap(state, false);
}
BENCHMARK(BM_WorldStep100BodiesAnd10Ragdolls)->Unit(benchmark::kMicrosecond);

void BM_WorldStep100BodiesAnd10RagdollsAwake(benchmark::State& state) {
    stepHeap(state, true);
}
BENCHMARK(BM_WorldStep100BodiesAnd10RagdollsAwake)->Unit(benchmark::kMicrosecond);

// 210 crates resting apart on the ground, asleep, and the casts scene's 499 fixed colliders
// beside them: what a step costs when nothing moves.
void BM_WorldStepSleepingBodies(benchmark::State& state) {
    auto e = bench::makeEngine({});
    bench::fillColliderBlock(*e); // from -100 to 100 on x and z; the crates stand beyond it
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < 210; ++i) {
        engine::SceneObject* o = e->createObject("Crate");
        o->transform().setPosition(
            Vec3(static_cast<float>(i % 15) * 2 - 15, 0.4f, static_cast<float>(i / 15) * 2 + 110));
        o->addComponent<engine::BoxCollider>()->size = Vec3(0.8f);
        bodies.push_back(o->addComponent<engine::RigidBody>());
    }
    e->createObject("Far ground")->transform().setPosition(Vec3(0, -0.5f, 125));
    e->find("Far ground")->addComponent<engine::BoxCollider>()->size = Vec3(60, 1, 40);
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);
    const float step = e->time().fixedStep();
    auto asleep = [&] {
        int count = 0;
        for (engine::RigidBody* b : bodies)
            count += b->asleep() ? 1 : 0;
        return count;
    };
    for (int i = 0; i < 1000 && asleep() < static_cast<int>(bodies.size()); ++i) {
        world.stepWorld(step);
        world.afterWorldStep();
    }
    const int sleeping = asleep();
    for (auto _ : state) {
        world.stepWorld(step);
        world.afterWorldStep();
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
    state.counters["asleep"] = sleeping;
}
BENCHMARK(BM_WorldStepSleepingBodies)->Unit(benchmark::kMicrosecond);

} // namespace
