// Contacts between a capsule and a box: limbs on the ground, on crates and on feet. The library
// meets this pair with its general convex search (several thousand instructions a test, and one
// point a step); a capsule is the set of spheres along a segment, and a sphere against a box has a
// plain answer, so here the nearest spheres are found along the segment and met directly.

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/segment_box.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

namespace engine::physics_detail {

namespace {

class CapsuleBox : public btActivatingCollisionAlgorithm {
public:
    CapsuleBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
               const btCollisionObjectWrapper* w1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(ci.m_manifold), swapped_(swapped) {
        const btCollisionObject* capsule = (swapped ? w1 : w0)->getCollisionObject();
        const btCollisionObject* box = (swapped ? w0 : w1)->getCollisionObject();
        if (!manifold_ && m_dispatcher->needsCollision(capsule, box)) {
            manifold_ = m_dispatcher->getNewManifold(capsule, box);
            ownsManifold_ = true;
        }
    }

    ~CapsuleBox() override {
        if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* capsuleWrap = swapped_ ? w1 : w0;
        const btCollisionObjectWrapper* boxWrap = swapped_ ? w0 : w1;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        result->setPersistentManifold(manifold_);

        const btTransform& boxPose = boxWrap->getWorldTransform();
        const btTransform toBox = boxPose.inverseTimes(capsuleWrap->getWorldTransform());
        btVector3 end(0, 0, 0);
        end[capsule->getUpAxis()] = capsule->getHalfHeight();
        const btVector3 a = toBox(end), b = toBox(-end);
        const btVector3 half = box->getHalfExtentsWithMargin();
        const btScalar radius = capsule->getRadius();
        const btScalar reach =
            manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

        auto meet = [&](const Nearest& n) {
            const btScalar gap = n.distance - radius;
            if (gap < reach) result->addContactPoint(boxPose.getBasis() * n.normal, boxPose(n.onBox), gap);
        };
        // Both ends, so that a capsule lying along a face rests on two points at once, and the
        // nearest sphere between them where that is nearer still (across an edge or a corner).
        const Nearest atA = nearestOnBox(a, half), atB = nearestOnBox(b, half);
        meet(atA);
        meet(atB);
        // Distance changes no faster than one unit per unit along the segment: when even that
        // cannot bring its middle within reach, there is nothing to search for.
        const btScalar length = (b - a).length();
        if ((atA.distance + atB.distance - length) / 2 > radius + reach) {
            if (ownsManifold_) result->refreshContactPoints();
            return;
        }
        const btScalar t = nearestAlong(a, b, half);
        if (t > 0.01f && t < 0.99f) {
            const Nearest between = nearestOnBox(a.lerp(b, t), half);
            constexpr btScalar Nearer = 0.002f; // world units
            if (between.distance < std::min(atA.distance, atB.distance) - Nearer) meet(between);
        }
        if (ownsManifold_) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
    }

    struct Make : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBox));
            return new (memory) CapsuleBox(ci, w0, w1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
    bool swapped_;
};

CapsuleBox::Make capsuleFirst, boxFirst;

} // namespace

void meetCapsulesAndBoxesDirectly(btCollisionDispatcher& dispatcher) {
    boxFirst.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

} // namespace engine::physics_detail
