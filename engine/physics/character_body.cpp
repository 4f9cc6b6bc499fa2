#include "engine/physics/character_body.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/segment_box.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

struct SweepHit {
    bool hit = false;
    float distance = 0; // how far the capsule may go, keeping the skin gap
    Vec3 normal{0};
    Vec3 point{0};
};

// Where a move ended and what it stood on there.
struct Landing {
    Vec3 at{0};
    SweepHit ground;
};

// The nearest solid thing the capsule meets, ignoring itself, the colliders its own object
// carries below it (a person's limbs move with it), triggers, and surfaces it is moving away from
// or along (it may start the sweep touching them).
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    const World& world;
    const btCollisionObject* self;
    const SceneObject& owner;
    btVector3 direction;

    CapsuleSweep(const World& w, const btVector3& from, const btVector3& to, const btCollisionObject* own,
                 const SceneObject& carrier, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), world(w), self(own), owner(carrier), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = World::entryOf(o);
        if (o == self || !e || e->trigger || !world.mayMeet(*e)) return false;
        const bool carried = !e->body && !e->parts.empty() && e->parts.front() &&
                             e->parts.front()->object().isDescendantOf(owner);
        return !carried;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// What the swept capsule's bounds meet, each cast against in turn. Boxes (the ground, walls,
// vehicles) are met through the distance from the capsule's core to the box, advanced along the
// motion as far as that distance allows; anything else through the library's own cast.
struct Candidates : btBroadphaseAabbCallback {
    CapsuleSweep& found;
    const btCapsuleShape& shape;
    const btTransform &start, &end;
    btVector3 motion;

    Candidates(CapsuleSweep& f, const btCapsuleShape& s, const btTransform& from, const btTransform& to,
               const btVector3& m)
        : found(f), shape(s), start(from), end(to), motion(m) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (found.m_closestHitFraction == 0 || !found.needsCollision(o->getBroadphaseHandle())) return true;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
            castAgainstBox(*o);
        else
            btCollisionWorld::objectQuerySingle(&shape, start, end, o, o->getCollisionShape(),
                                                o->getWorldTransform(), found, 0);
        return true;
    }

    // The distance between a box and a capsule moved along a line is convex in how far it has
    // moved: each step by the gap over the closing speed stops short of the touch, never past it.
    void castAgainstBox(const btCollisionObject& o) {
        constexpr btScalar Touching = 1e-4f; // world units
        const auto* box = static_cast<const btBoxShape*>(o.getCollisionShape());
        const btTransform& pose = o.getWorldTransform();
        const btTransform toBox = pose.inverseTimes(start);
        btVector3 tip(0, 0, 0);
        tip[shape.getUpAxis()] = shape.getHalfHeight();
        const btVector3 a = toBox(tip), b = toBox(-tip);
        const btVector3 along = pose.getBasis().transpose() * motion;
        const btVector3 half = box->getHalfExtentsWithMargin();
        btScalar moved = 0;
        for (int i = 0; i < 16 && moved < found.m_closestHitFraction; ++i) {
            const Nearest n = nearestOnBox(a + along * moved, b + along * moved, half);
            const btScalar closing = -n.normal.dot(along);
            if (closing <= 0) return; // going away or along: it comes no nearer
            const btScalar gap = n.distance - shape.getRadius();
            if (gap < Touching || i == 15) { // out of steps: stop where the cast has got to
                btCollisionWorld::LocalConvexResult hit(&o, nullptr, pose.getBasis() * n.normal,
                                                        pose(n.onBox), moved);
                found.addSingleResult(hit, true);
                return;
            }
            moved += gap / closing;
        }
    }
};

class Mover {
public:
    Mover(World& world, const Entry& self, const Quat& rotation, float skin)
        : world_(world), self_(self), turn_(toBt(rotation)), skin_(skin) {}

    SweepHit sweep(Vec3 from, Vec3 motion) const {
        const float length = glm::length(motion);
        if (length < 1e-6f) return {false, 0, Vec3(0), Vec3(0)};
        const Vec3 direction = motion / length;
        const SceneObject& carrier = self_.parts.front()->object();
        CapsuleSweep found(world_, toBt(from), toBt(from + motion), self_.object.get(), carrier,
                           toBt(direction));
        const auto* shape = static_cast<const btCapsuleShape*>(self_.shapes.front().shape.get());
        world_.bringUpGroupsNear(from, from + motion, shape->getHalfHeight() + shape->getRadius(), &carrier);
        const btTransform start(turn_, toBt(from)), end(turn_, toBt(from + motion));
        btVector3 low, high, lowThere, highThere;
        shape->getAabb(start, low, high);
        shape->getAabb(end, lowThere, highThere);
        low.setMin(lowThere);
        high.setMax(highThere);
        Candidates candidates(found, *shape, start, end, toBt(motion));
        world_.broadphase.aabbTest(low, high, candidates);
        if (!found.hasHit()) return {false, length, Vec3(0), Vec3(0)};
        return {true, std::max(found.m_closestHitFraction * length - skin_, 0.0f),
                math::normalizedOrZero(fromBt(found.m_hitNormalWorld)), fromBt(found.m_hitPointWorld)};
    }

    // Goes along motion, and along what it meets, a few times over. Level slides treat every
    // surface met as an upright wall, so walls neither lift nor sink the capsule.
    Vec3 slide(Vec3 at, Vec3 motion, bool level) const {
        for (int bounce = 0; bounce < 4; ++bounce) {
            const float length = glm::length(motion);
            if (length < 1e-5f) break;
            const Vec3 direction = motion / length;
            const SweepHit h = sweep(at, motion);
            at += direction * h.distance;
            if (!h.hit) break;
            Vec3 n = h.normal;
            if (level) n = math::normalizedOrZero(Vec3(n.x, 0, n.z));
            if (n == Vec3(0)) break;
            const Vec3 rest = direction * (length - h.distance);
            motion = rest - n * glm::dot(rest, n);
            if (level) motion.y = 0;
        }
        return at;
    }

    // The whole move: up by the step height, along, then down onto what is below.
    Landing travel(Vec3 at, Vec3 displacement, float stepHeight) const {
        const Vec3 level(displacement.x, 0, displacement.z);
        // Up by the step height first, so that a ledge below it is passed over rather than met.
        float lift = 0;
        if (glm::length(level) > 1e-6f && stepHeight > 0) {
            lift = sweep(at, math::Up * stepHeight).distance;
            at.y += lift;
        }
        if (displacement.y > 0) at = slide(at, Vec3(0, displacement.y, 0), false);
        at = slide(at, level, true);

        // Then down by the lift and the fall, looking a little further to find the ground.
        const float drop = lift + std::max(-displacement.y, 0.0f);
        const SweepHit ground = sweep(at, -math::Up * (drop + 2 * skin_ + 1e-3f));
        at.y -= ground.hit ? ground.distance : drop;
        return {at, ground};
    }

private:
    World& world_;
    const Entry& self_;
    btQuaternion turn_;
    float skin_;
};

} // namespace

Collider::Shape CharacterBody::shape() const {
    return {.kind = Shape::Kind::Capsule, .radius = radius, .height = height, .direction = 1};
}

void CharacterBody::onEnable() {
    auto atLeast = [&](const char* field, float& value, float low, float fallback) {
        if (value >= low && std::isfinite(value)) return;
        engine().log().fail("CharacterBody on '{}': {} {} is below {}, used {}", object().name(), field,
                            value, low, fallback);
        value = fallback;
    };
    atLeast("stepOffset", stepOffset, 0, 0.3f);
    atLeast("contactGap", contactGap, 0, 0.02f);
    atLeast("maxSlope", maxSlope, 0, 45);
    maxSlope = std::min(maxSlope, 90.0f);
    Collider::onEnable();
}

void CharacterBody::move(Vec3 displacement) {
    Transform& t = transform();
    const float dt = engine().time().delta();
    World* world = isLive() ? &PhysicsWorld::of(engine()).internals() : nullptr;
    if (world) world->refresh();
    Entry* self = world ? World::loneEntry(*this) : nullptr;
    if (!self || !self->object) {
        // Not in the world: nothing to meet.
        t.setPosition(t.position() + displacement);
        grounded_ = false;
        velocity_ = dt > 0 ? displacement / dt : Vec3(0);
        return;
    }

    const Quat rotation = t.rotation();
    const Vec3 start = t.position() + math::rotate(rotation, self->offset);
    const Mover mover(*world, *self, rotation, contactGap);
    Landing end = mover.travel(start, displacement, stepOffset);
    const float minUp = std::cos(maxSlope * math::Deg2Rad) - 1e-4f;
    // The round foot first meets a ledge at its edge, which faces up only partly. It is a step
    // when that edge is no higher than stepOffset above the feet; anything else met that way
    // is too steep to stand on, and the step up is undone.
    const auto* capsule = static_cast<const btCapsuleShape*>(self->shapes.front().shape.get());
    const float feet = start.y - capsule->getHalfHeight() - capsule->getRadius();
    const bool onLedge = end.ground.hit && end.ground.point.y <= feet + stepOffset + contactGap;
    if (end.ground.normal.y < minUp && !onLedge && end.at.y > start.y + 1e-4f)
        end = mover.travel(start, displacement, 0);
    grounded_ = end.ground.hit && end.ground.normal.y >= minUp;
    const Vec3 at = end.at;

    const Vec3 moved = at - start;
    t.setPosition(t.position() + moved);
    world->syncEntry(*self);
    velocity_ = dt > 0 ? moved / dt : Vec3(0);
}

REGISTER_COMPONENT(CharacterBody,
                   BASE(Collider),
                   FIELD(radius),
                   FIELD(height),
                   FIELD(stepOffset),
                   FIELD(maxSlope),
                   FIELD(contactGap));

} // namespace engine
