#pragma once
// A shooting range for the bullet and camera tests: a quiet engine on the game's data, builders
// for targets, and a stand-in for the rifle that fires the bullet template the way the rifle
// does (created at the muzzle with the view's rotation, its forward direction set, removed after
// the rifle's bullet lifetime).

#include "ballistics/as_bullet.h"
#include "ballistics/damage_manager.h"
#include "ballistics/hit_parts.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace range {

using engine::Vec3;

// A death handler that only writes down what it was handed.
class ProbeHandler : public DamageManager {
public:
    struct Call {
        int damage;
        Vec3 velosity;
        float distance;
        int suffix;
        std::int64_t step; // physics step it came in
    };
    std::vector<Call> calls;
    using DamageManager::ApplyDamage;
    void ApplyDamage(int damage, Vec3 velosity, float distance, int suffix) override;
};

// Takes the bullet's named messages.
class MessageProbe : public engine::Component {
public:
    std::vector<float> damage;
    int hits = 0;
    void ApplyDamage(float amount) { damage.push_back(amount); }
    void DoHit() { ++hits; }
};

inline constexpr float RifleBulletLifeTime = 5; // the rifle's own removal timer, seconds

// The rifle's bullet, fired as the rifle fires it. Throws when the template cannot make a
// bullet, which fails the test.
inline AS_Bullet* fireRifleBullet(engine::Engine& e, Vec3 muzzle, Vec3 direction, bool gravity = false) {
    engine::SceneObject* b =
        e.scenes().instantiate("Bullets/SniperBullet", muzzle, engine::math::lookRotation(direction));
    AS_Bullet* bullet = b ? b->getComponent<AS_Bullet>() : nullptr;
    auto* body = b ? b->getComponent<engine::RigidBody>() : nullptr;
    if (!bullet || !body) throw std::runtime_error("Bullets/SniperBullet made no bullet");
    body->useGravity = gravity;
    b->transform().setForward(direction);
    e.destroy(*b, RifleBulletLifeTime);
    return bullet;
}

struct Range : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);

    AS_Bullet* fire(Vec3 muzzle, Vec3 direction, bool gravity = false) {
        return fireRifleBullet(*e, muzzle, direction, gravity);
    }

    static std::string nameOf(const engine::Ref<engine::Collider>& c) {
        return c ? c->object().name() : "(gone)";
    }

    engine::BoxCollider* box(const std::string& name, Vec3 at, Vec3 size,
                             const std::string& tag = "Untagged") {
        engine::SceneObject* o = e->createObject(name);
        o->transform().setPosition(at);
        o->setTag(tag);
        auto* c = o->addComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }

    // A standing character: a death handler on the root, a body part and a head part above it.
    struct Character {
        engine::SceneObject* root;
        ProbeHandler* handler;
        Hit_Body* body;
        Hit_Head* head;
    };
    Character character(const std::string& name, Vec3 feet) {
        engine::SceneObject* root = e->createObject(name);
        root->transform().setPosition(feet);
        auto* handler = root->addComponent<ProbeHandler>();
        auto part = [&](const char* partName, float height, float radius, float length) {
            engine::SceneObject* o = e->createObject(partName, root);
            o->transform().setLocalPosition(Vec3(0, height, 0));
            auto* c = o->addComponent<engine::CapsuleCollider>();
            c->radius = radius;
            c->height = length;
            return o;
        };
        auto* body = part("Body", 1.1f, 0.3f, 1.2f)->addComponent<Hit_Body>();
        auto* head = part("Head", 1.8f, 0.15f, 0.3f)->addComponent<Hit_Head>();
        return {root, handler, body, head};
    }

    // Frames until `done` holds, at most `limit`; true when it held.
    template <class F>
    bool runUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            e->frame(1.0 / 60.0);
        }
        return done();
    }
};

} // namespace range
