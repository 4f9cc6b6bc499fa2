// One death: a person of eleven bones struck dead is swapped for a ragdoll of eleven rigid
// bodies held by joints (made from its template, posed bone for bone like the person, the person
// put out of play), with the frame that follows it; and the later frame in which the dead
// person's object is destroyed; against the plain frame of the same world (500 colliders).

#include "ballistics/damage_manager.h"
#include "ballistics/hit_parts.h"
#include "bench/bench_support.h"
#include "engine/data/scene_manager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

struct Bone {
    const char* name;
    int parent; // index in Bones; -1: the root
    float x, y, z;
};
// A standing person's bones, positions relative to the parent.
constexpr std::array<Bone, 11> Bones{{
    {"Pelvis", -1, 0, 1.0f, 0},
    {"Spine", 0, 0, 0.3f, 0},
    {"Head", 1, 0, 0.38f, 0},
    {"UpperArmL", 1, -0.2f, 0.25f, 0},
    {"LowerArmL", 3, 0, -0.3f, 0},
    {"UpperArmR", 1, 0.2f, 0.25f, 0},
    {"LowerArmR", 5, 0, -0.3f, 0},
    {"ThighL", 0, -0.1f, -0.05f, 0},
    {"ShinL", 7, 0, -0.45f, 0},
    {"ThighR", 0, 0.1f, -0.05f, 0},
    {"ShinR", 9, 0, -0.45f, 0},
}};

// The bone tree; `ragdoll` gives every bone a body and a joint to its parent's, else a hit part.
nlohmann::json boneTree(int parent, bool ragdoll) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < static_cast<int>(Bones.size()); ++i) {
        const Bone& b = Bones[static_cast<std::size_t>(i)];
        if (b.parent != parent) continue;
        nlohmann::json components = {{"CapsuleCollider", {{"radius", 0.08}, {"height", 0.3}}}};
        if (ragdoll) {
            components["RigidBody"] = {{"mass", 5}};
            if (parent >= 0)
                components["HingeJoint"] = {{"connectedBody", std::string("@b") + std::to_string(parent)},
                                            {"axis", {1, 0, 0}}};
        } else {
            components["Hit_Body"] = nlohmann::json::object();
        }
        children.push_back({{"id", "b" + std::to_string(i)},
                            {"name", b.name},
                            {"position", {b.x, b.y, b.z}},
                            {"components", components},
                            {"children", boneTree(i, ragdoll)}});
    }
    return children;
}

struct Swap {
    bench::DataFolder folder;
    std::unique_ptr<engine::Engine> e;

    Swap() {
        folder.write("templates/Bench/Ragdoll.json", {{"name", "Ragdoll"}, {"children", boneTree(-1, true)}});
        folder.write("templates/Bench/Person.json",
                     {{"name", "Person"},
                      {"components", {{"DamageManager", {{"deadbody", {"Bench/Ragdoll"}}}}}},
                      {"children", boneTree(-1, false)}});
        e = bench::makeEngine(folder.path());
        bench::fillColliderBlock(*e);
    }
    // A new person, awake and started; null, with the benchmark skipped, when none came.
    DamageManager* person(benchmark::State& state) {
        engine::SceneObject* o =
            e->scenes().instantiate("Bench/Person", {5, 0, 5}, engine::math::lookRotation({0, 0, 1}));
        e->frame(1.0 / 60.0);
        DamageManager* handler = o ? o->getComponent<DamageManager>() : nullptr;
        if (!handler) state.SkipWithError("no person");
        return handler;
    }
    void settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            e->frame(1.0 / 60.0);
    }
};

void BM_RagdollSwap(benchmark::State& state) {
    Swap s;
    for (auto _ : state) {
        state.PauseTiming();
        DamageManager* handler = s.person(state);
        if (!handler) break;
        state.ResumeTiming();
        handler->ApplyDamage(100, {}, 50, 0);
        s.e->frame(1.0 / 60.0);
        state.PauseTiming();
        s.settle(5.2f); // the person and the ragdoll are gone again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RagdollSwap)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The same world's frame with the person standing: what the two above add to.
void BM_FrameWithPerson(benchmark::State& state) {
    Swap s;
    s.person(state);
    for (auto _ : state)
        s.e->frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithPerson)->Unit(benchmark::kMicrosecond);

void BM_DeadPersonRemoved(benchmark::State& state) {
    Swap s;
    constexpr double Frame = 1.0 / 60.0;
    for (auto _ : state) {
        state.PauseTiming();
        DamageManager* handler = s.person(state);
        if (!handler) break;
        engine::Ref<engine::SceneObject> person = &handler->object();
        const double killed = s.e->time().now();
        handler->ApplyDamage(100, {}, 50, 0);
        while (s.e->time().now() + Frame < killed + DamageManager::CharacterSeconds)
            s.e->frame(Frame);
        state.ResumeTiming();
        s.e->frame(Frame); // the person's second is up: its object is destroyed
        state.PauseTiming();
        if (person) {
            state.SkipWithError("the person outlived the timed frame");
            break;
        }
        s.settle(4.3f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeadPersonRemoved)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
