// Which pairs of things the broad phase hands on to the contact tests, and how near they come
// before their contacts count.

#include "engine/physics/internal/bullet_world.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

const Entry* entryOf(const btBroadphaseProxy* proxy) {
    return World::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Null when the joint holds `from` to the world, since b is null then.
const Entry* otherEnd(const JointLink& l, const Entry& from) {
    return l.a == &from ? l.b : l.a;
}

} // namespace

// The threshold is only ever raised: a pair Bullet gives 0.01 gets 0.1, one it gives 0.3 keeps
// 0.3.
btPersistentManifold* Dispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
    m->setContactBreakingThreshold(std::max(m->getContactBreakingThreshold(), ContactReach));
    return m;
}

btScalar Dispatcher::ownReach(const btCollisionShape& shape) {
    return shape.getContactBreakingThreshold(gContactBreakingThreshold);
}

// Searches one or two joints out from a, and each joint on the way must keep its bodies apart. In
// a chain P-Q-R-S, P is kept from Q and R but may still meet S.
bool jointsKeepApart(const Entry& a, const Entry& b) {
    for (const JointLink* first : a.links) {
        if (!first->keepsApart) continue;
        const Entry* middle = otherEnd(*first, a);
        if (!middle) continue; // held to the world
        if (middle == &b) return true;
        for (const JointLink* second : middle->links)
            if (second->keepsApart && otherEnd(*second, *middle) == &b) return true;
    }
    return false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Entry* a = entryOf(p0);
    const Entry* b = entryOf(p1);
    // A path of joints needs a link at both ends, so a body without any skips the search. A proxy
    // without an entry is left to the masks alone.
    return !a || !b || a->links.empty() || b->links.empty() || !jointsKeepApart(*a, *b);
}

// The broad phase asks the filter only as a pair is formed, so pairs from before a joint was made
// have to be put to it again. Returning true from processOverlap has Bullet remove the pair.
void World::dropPairsKeptApart() {
    struct Drop : btOverlapCallback {
        const PairFilter& filter;
        explicit Drop(const PairFilter& f) : filter(f) {}
        bool processOverlap(btBroadphasePair& pair) override {
            return !filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop(pairFilter);
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
}

// Sets the bounds to what they already are: the forced update makes the broad phase look for
// overlaps again, so pairs the filter once refused can form. An entry outside the world has no
// proxy to update.
void World::findPairsAgain(Entry& e) {
    if (!e.inWorld) return;
    btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher);
}

} // namespace engine::physics_detail
