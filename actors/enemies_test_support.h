#pragma once
// Mission scenes with enemies in them: the referee, the counters and the player of a mission
// test, and builders for a gunman, a counter-sniper and things that move into their way.

#include "actors/enemy_bullet.h"
#include "engine/anim/animation.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "tests/mission_test_support.h"

#include <cstddef>
#include <string>
#include <vector>

namespace enemies_testing {

using engine::Vec3;

struct EnemiesTest : mission_testing::MissionTest {
    // Reports of a loss the referee has heard so far: each lowers its fail-screen delay by a frame.
    int lossReports() const { return static_cast<int>((FailDelay - referee->delaytimer) * 60 + 0.5f); }
    std::size_t bullets() const { return e->findComponents<EnemyBullet>().size(); }

    // The people's skeleton with its clips, standing at `at`, and a muzzle 1.4 up.
    engine::SceneObject* model(const std::string& name, Vec3 at, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = testing_support::the(e->scenes().instantiate(
            "Characters/HumanoidRig", at, engine::math::lookRotation({0, 0, 1}), parent));
        o.setName(name);
        e->createObject("Muzzle", &o)->transform().setLocalPosition({0, 1.4f, 0.5f});
        return &o;
    }
    engine::Animation& animationOf(engine::SceneObject* o) const {
        return testing_support::the(o->getComponent<engine::Animation>());
    }
    // A box moved by its transform, as walkers and vehicles move, so that triggers meet it.
    engine::BoxCollider* mover(const std::string& name, Vec3 at) {
        engine::SceneObject* o = e->createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<engine::BoxCollider>();
    }

    static constexpr float FailDelay = 3; // the referee's fail-screen delay at start
};

} // namespace enemies_testing
