// Trigger entries and contact begins: found in the manifolds after the step (or, for entries,
// reported by hand before it), delivered after every one of them was found, so that handlers may
// change the world freely.

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// A dynamic body's velocity as the step began: a body asleep then was still.
Vec3 velocityOf(const Entry& e, std::int64_t step) {
    if (!e.dynamic()) return fromBt(e.object->getLinearVelocity());
    return e.velocityStep == step ? e.velocityAtStepStart : Vec3(0);
}

bool stillIn(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a && b && a->isLive() && b->isLive();
}

// Each live component of the object, for as long as both colliders of the pair stay in.
template <class Call>
void eachComponent(SceneObject& o, const Ref<Collider>& a, const Ref<Collider>& b, Call call) {
    const auto& list = o.components();
    for (std::size_t i = 0; i < list.size() && stillIn(a, b); ++i) {
        Component& c = *list[i];
        if (c.isLive() && !c.isDestroying()) call(c);
    }
}

SceneObject& sideObject(Collider& collider, RigidBody* body) {
    return body ? body->object() : collider.object();
}

} // namespace

void World::collectEvents() {
    // Entries reported by hand since the last delivery came first: they happened before the step.
    events.clear();
    events.swap(reported);
    touchingNow.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const Entry* a = entryOf(m->getBody0());
        const Entry* b = entryOf(m->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        if (!trigger && !a->dynamic() && !b->dynamic()) continue;
        const std::uint64_t key = pairKey(a->serial, b->serial);
        const bool was = std::binary_search(touching.begin(), touching.end(), key);
        // Bullet leaves pairs of sleeping and fixed things as they were: so do their events.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) {
            if (was) touchingNow.push_back(key);
            continue;
        }

        int deepest = 0;
        for (int p = 1; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        // Points come before touching; a pair begins when it truly touches and lasts while its
        // nearest point is as near as Bullet's own reach (ours is longer, for the solver's sake).
        if (point.getDistance() > 0 && (!was || point.getDistance() > std::min(a->ownReach, b->ownReach)))
            continue;
        touchingNow.push_back(key);
        if (was) continue;

        Collider* ca = a->part(point.m_index0);
        Collider* cb = b->part(point.m_index1);
        if (!ca || !cb) continue;
        PairEvent& e = events.emplace_back();
        e.trigger = trigger;
        e.a = ca;
        e.b = cb;
        e.bodyA = a->body;
        e.bodyB = b->body;
        e.point = fromBt(point.getPositionWorldOnB());
        e.normal = fromBt(point.m_normalWorldOnB);
        e.velocityA = velocityOf(*a, steps);
        e.velocityB = velocityOf(*b, steps);
    }
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
    touching.swap(touchingNow);
}

bool World::reportEntry(Collider& collider, Collider& trigger) {
    if (!trigger.isTrigger || &collider == &trigger || !collider.isLive() || !trigger.isLive()) return false;
    refresh(); // builds colliders enabled since the last step
    const Entry* a = trigger.lone_;
    const Entry* b = collider.home_;
    if (!a || !b || !a->inWorld || !b->inWorld) return false;
    const std::uint64_t key = pairKey(a->serial, b->serial);
    const auto at = std::lower_bound(touching.begin(), touching.end(), key);
    if (at != touching.end() && *at == key) return false;
    touching.insert(at, key);
    PairEvent& e = reported.emplace_back();
    e.trigger = true;
    e.a = &trigger;
    e.b = &collider;
    return true;
}

void World::deliverEvents() {
    // Objects are freed only at the end of the frame, so the pointers below stay valid while
    // handlers run; the references tell whether a handler has taken a side out meanwhile.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PairEvent& e = events[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !stillIn(e.a, e.b)) continue;
        if (e.trigger) {
            eachComponent(a->object(), e.a, e.b, [&](Component& c) { HookCaller::triggerEnter(c, *b); });
            eachComponent(b->object(), e.a, e.b, [&](Component& c) { HookCaller::triggerEnter(c, *a); });
            continue;
        }
        RigidBody* bodyA = e.bodyA.get();
        RigidBody* bodyB = e.bodyB.get();
        const Collision onA{b, bodyB, e.point, e.normal, e.velocityA - e.velocityB};
        eachComponent(sideObject(*a, bodyA), e.a, e.b, [&](Component& c) { HookCaller::collision(c, onA); });
        const Collision onB{a, bodyA, e.point, -e.normal, e.velocityB - e.velocityA};
        eachComponent(sideObject(*b, bodyB), e.a, e.b, [&](Component& c) { HookCaller::collision(c, onB); });
    }
    events.clear();
}

} // namespace engine::physics_detail
