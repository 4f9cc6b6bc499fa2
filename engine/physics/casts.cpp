/*
 * Answers ray and sphere casts against the physics world, for the nearest hit or for all of them
 * in order. A request is first turned into a Segment, and an invalid one ends the cast before the
 * world is touched. The world is then refreshed and readied along the path, and Bullet runs the
 * test, asking a CastFilter twice: once per object in the broad phase, and again when a hit is
 * reported. The collectors turn accepted hits into RayHits, and the fraction they return tells
 * Bullet how far it still needs to look.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

// A cast from an origin along a unit direction, or nothing when the request makes no sense.
struct Segment {
    Vec3 from{0}, direction{0};
    float length = 0;
    bool valid = false;

    Segment(Vec3 origin, Vec3 towards, float maxDistance) {
        const float size = glm::length(towards);
        // Written as negated comparisons so that NaN fails too. A zero or infinite direction, or a
        // distance of zero or less, leaves valid false.
        if (!(size > 1e-12f) || !std::isfinite(size) || !(maxDistance > 0)) return;
        from = origin;
        direction = towards / size;
        length = std::min(maxDistance, PhysicsWorld::MaxCastDistance);
        valid = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
    }
    btVector3 start() const { return toBt(from); }
    btVector3 end() const { return toBt(from + direction * length); }
};

// Which colliders a cast may stop at.
struct CastFilter {
    const World& world;
    std::uint32_t layerMask;
    bool triggers;

    bool accepts(const Entry& e, const Collider& c) const {
        if (e.trigger && !triggers) return false;
        return (layerMask & layers::bit(c.object().layer())) != 0;
    }
    // Broad phase: lone colliders are judged at once; bodies part by part as they are met.
    bool mayMeet(const btBroadphaseProxy* proxy) const {
        const Entry* e = World::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!e || !world.mayMeet(*e)) return false;
        // A body's parts may sit on different layers, so it passes here and meets judges the part
        // that was hit.
        if (e->body) return true;
        const Collider* c = e->firstMember();
        return c && accepts(*e, *c);
    }
    Collider* meets(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
        Collider* c = World::colliderHit(object, info);
        return c && accepts(*World::entryOf(object), *c) ? c : nullptr;
    }
};

RayHit makeHit(Collider& c, const btCollisionObject* object, Vec3 point, Vec3 normal, float distance) {
    RayHit hit;
    hit.point = point;
    hit.normal = math::normalizedOrZero(normal);
    hit.distance = distance;
    hit.collider = &c;
    hit.object = &c.object();
    hit.body = World::entryOf(object)->body;
    return hit;
}

// Bullet reports some normals in the hit object's own axes; those are turned by its rotation only,
// since a direction has no position.
Vec3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return fromBt(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

// Ray results: the nearest only, or every one met into the caller's list.
struct RayCollector : btCollisionWorld::RayResultCallback {
    CastFilter filter;
    const Segment& ray;
    // The caller sets one of these two before the test: without all, each accepted hit is written
    // through nearest.
    RayHit* nearest = nullptr;
    std::vector<RayHit>* all = nullptr;

    // The exact caster: the default one misses thin shapes by up to a centimetre.
    RayCollector(CastFilter f, const Segment& r) : filter(f), ray(r) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayMeet(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.meets(r.m_collisionObject, r.m_localShapeInfo);
        // Giving back the fraction unchanged lets the ray pass through a collider the filter turns
        // down.
        if (!c) return m_closestHitFraction;
        // Fractions run from 0 to 1 along the segment: 0.25 of a 20 unit ray is 5 units.
        const float distance = r.m_hitFraction * ray.length;
        RayHit hit =
            makeHit(*c, r.m_collisionObject, ray.from + ray.direction * distance,
                    worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), distance);
        // hasHit reads this field, so castRay would report a miss without it.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction; // keeps looking along the whole segment
        }
        *nearest = hit;
        // Shortens the search to this hit, so a later one replaces it only when nearer.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    CastFilter filter;
    const Segment& sweep;
    RayHit& nearest;

    SweepCollector(CastFilter f, const Segment& s, RayHit& hit) : filter(f), sweep(s), nearest(hit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayMeet(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.meets(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        // Despite its name, Bullet gives m_hitPointLocal in world space for a sweep.
        nearest = makeHit(*c, r.m_hitCollisionObject, fromBt(r.m_hitPointLocal),
                          worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                          r.m_hitFraction * sweep.length);
        // hasHit for a sweep checks that this fraction is below 1, so no object needs to be
        // stored.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

} // namespace

bool PhysicsWorld::castRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance,
                           std::uint32_t layerMask, TriggerHits triggers) {
    const Segment ray(origin, direction, maxDistance);
    if (!ray.valid) return false;
    world_->refresh();
    // A ray has no width, hence the margin of 0; castSphere passes its radius.
    world_->bringUpGroupsNear(ray.from, ray.from + ray.direction * ray.length, 0);
    RayCollector collector({*world_, layerMask, triggers == TriggerHits::Include}, ray);
    collector.nearest = &hit;
    world_->dynamics.rayTest(ray.start(), ray.end(), collector);
    // On a miss hit keeps whatever it held, as only an accepted hit writes to it.
    return collector.hasHit();
}

std::vector<RayHit> PhysicsWorld::castRayAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t layerMask, TriggerHits triggers) {
    std::vector<RayHit> hits;
    castRayAll(hits, origin, direction, maxDistance, layerMask, triggers);
    return hits;
}

void PhysicsWorld::castRayAll(std::vector<RayHit>& hits, Vec3 origin, Vec3 direction, float maxDistance,
                              std::uint32_t layerMask, TriggerHits triggers) {
    // Cleared before the request is checked, so an invalid cast also leaves the list empty.
    hits.clear();
    const Segment ray(origin, direction, maxDistance);
    if (!ray.valid) return;
    world_->refresh();
    world_->bringUpGroupsNear(ray.from, ray.from + ray.direction * ray.length, 0);
    RayCollector collector({*world_, layerMask, triggers == TriggerHits::Include}, ray);
    collector.all = &hits;
    world_->dynamics.rayTest(ray.start(), ray.end(), collector);
    // The broad phase meets objects in tree order, not along the ray.
    std::sort(hits.begin(), hits.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::castSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance,
                              std::uint32_t layerMask, TriggerHits triggers) {
    // Zero, negative and NaN radii are cast as a plain ray.
    if (!(radius > 0)) return castRay(origin, direction, hit, maxDistance, layerMask, triggers);
    const Segment sweep(origin, direction, maxDistance);
    if (!sweep.valid) return false;
    world_->refresh();
    world_->bringUpGroupsNear(sweep.from, sweep.from + sweep.direction * sweep.length, radius);
    btSphereShape ball(radius);
    SweepCollector collector({*world_, layerMask, triggers == TriggerHits::Include}, sweep, hit);
    // No rotation at either end, as a ball looks the same however it is turned.
    const btQuaternion level(0, 0, 0, 1);
    world_->dynamics.convexSweepTest(&ball, btTransform(level, sweep.start()),
                                     btTransform(level, sweep.end()), collector);
    return collector.hasHit();
}

} // namespace engine
