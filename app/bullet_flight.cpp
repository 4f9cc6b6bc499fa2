#include "app/bullet_flight.h"

#include "actors/attackers_sniper.h"
#include "ballistics/as_bullet.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec3;

// A falling path is checked in this many straight pieces; a straight one in one.
constexpr int CurvePieces = 8;
// How far past the aim point the path is checked: a person's depth.
constexpr float PastTheAim = 1.0f;

// The value a template gives a component's field, looked for in the template and the ones it
// starts from; null when none gives it.
const nlohmann::json* templateValue(const engine::ProtoObject& entry, std::string_view component,
                                    std::string_view field) {
    for (const engine::ProtoComponent& c : entry.components) {
        if (!c.type || c.type->name() != component) continue;
        for (const engine::ProtoField& value : c.values)
            if (value.field && value.field->name == field) return &value.value;
    }
    if (entry.base && !entry.base->roots.empty())
        return templateValue(entry.base->roots.front(), component, field);
    return nullptr;
}

template <class T>
T valueOr(const engine::ProtoObject* root, std::string_view component, std::string_view field, T fallback) {
    const nlohmann::json* value = root ? templateValue(*root, component, field) : nullptr;
    return value ? value->get<T>() : fallback;
}

} // namespace

BulletFlight::BulletFlight(engine::Engine& e, const engine::TemplateRef& bullets) : e_(e) {
    const auto& bullet = static_cast<const AS_Bullet&>(*engine::ComponentRegistry::of<AS_Bullet>().sample());
    const auto& body =
        static_cast<const engine::RigidBody&>(*engine::ComponentRegistry::of<engine::RigidBody>().sample());
    std::string error;
    const engine::Prototype* made =
        bullets.empty() ? nullptr : e.assets().templatePrototype(bullets.path, error);
    const engine::ProtoObject* root = made && !made->roots.empty() ? &made->roots.front() : nullptr;
    speed_ = valueOr(root, "AS_Bullet", "MuzzleVelocity", bullet.MuzzleVelocity);
    if (valueOr(root, "RigidBody", "useGravity", body.useGravity))
        gravity_ = engine::PhysicsWorld::of(e).gravity();
    passedTags_ = valueOr(root, "AS_Bullet", "IgnoreTag", bullet.IgnoreTag);
}

Vec3 BulletFlight::at(Vec3 muzzle, Vec3 direction, float seconds) const {
    return muzzle + direction * (speed_ * seconds) + gravity_ * (0.5f * seconds * seconds);
}

Vec3 BulletFlight::aimPoint(Vec3 muzzle, Vec3 point, Vec3 velocity, float delay, float& flight) const {
    flight = speed_ > 0 ? engine::math::distance(muzzle, point) / speed_ : 0;
    Vec3 aim = point;
    // Each round puts the meeting point where the person is when the bullet gets there; three
    // settle it to far below a centimetre at rifle speeds.
    for (int round = 0; round < 3; ++round) {
        aim = point + velocity * (delay + flight) - gravity_ * (0.5f * flight * flight);
        flight = speed_ > 0 ? engine::math::distance(muzzle, aim) / speed_ : 0;
    }
    return aim;
}

bool BulletFlight::clearShot(Vec3 muzzle, Vec3 direction, float seconds, const engine::SceneObject& target,
                             bool leading) const {
    if (!(speed_ > 0)) return false;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(e_);
    const std::uint32_t struck = static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru);
    const bool straight = engine::math::length(gravity_) == 0;
    const int pieces = straight ? 1 : CurvePieces;
    // A shot at a standing person must meet him; a led one meets a walker who is not there yet,
    // so only what lies before the meeting point counts (a wall behind him is no obstacle).
    const float total = leading ? seconds : seconds + PastTheAim / speed_;
    auto belongsToTarget = [&](const engine::SceneObject& o) {
        return &o == &target || o.isDescendantOf(target);
    };
    Vec3 from = muzzle;
    for (int piece = 1; piece <= pieces; ++piece) {
        const Vec3 to = at(muzzle, direction, total * static_cast<float>(piece) / static_cast<float>(pieces));
        const float length = engine::math::distance(from, to);
        world.castRayAll(hits_, from, to - from, length, engine::layers::All, engine::TriggerHits::Include);
        for (const engine::RayHit& hit : hits_) {
            if (!hit.collider || !hit.object) continue;
            if (hit.collider->isTrigger) {
                const AttackersSniper* watcher = hit.object->getComponent<AttackersSniper>();
                if (watcher && watcher->enemy.get() != &target) return false;
                continue;
            }
            if ((struck & engine::layers::bit(hit.object->layer())) == 0) continue;
            if (std::find(passedTags_.begin(), passedTags_.end(), hit.object->tag()) != passedTags_.end())
                continue;
            return belongsToTarget(*hit.object);
        }
        from = to;
    }
    return leading;
}
