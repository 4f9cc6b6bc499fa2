// The twist limit of a cone and twist joint. Bullet measures twist as the turn left once the
// swing (the shortest turn of one twist axis onto the other) is taken out, but pushes against it
// about the connected body's twist axis alone. Once the joint swings far, that push also turns
// the limb about its own length, where a limb is light to turn, so the limit overshoots: the
// limb then spins back and forth against the limit and its neighbours and never rests. The twist
// changes as fast about either body's twist axis and not at all about the swing axis, so the
// push here goes along the sum of the two twist axes, scaled to meet the twist's own rate.

#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

void ConeTwist::getInfo1(btConstraintInfo1* info) {
    btConeTwistConstraint::getInfo1(info);
    rows_ = info->m_numConstraintRows;
}

void ConeTwist::getInfo2(btConstraintInfo2* info) {
    btConeTwistConstraint::getInfo2(info);
    if (!getSolveTwistLimit() || rows_ < 4) return;
    const btVector3 twistOfA =
        getRigidBodyA().getWorldTransform().getBasis() * getAFrame().getBasis().getColumn(0);
    const btVector3 twistOfB =
        getRigidBodyB().getWorldTransform().getBasis() * getBFrame().getBasis().getColumn(0);
    const btScalar together = 1 + twistOfA.dot(twistOfB);
    if (together < btScalar(0.1)) return; // swung nearly about: the sum has no direction
    // The twist row is the last; Bullet's push is along B's twist axis, either way round.
    const int row = (rows_ - 1) * info->rowskip;
    btScalar* j1 = info->m_J1angularAxis + row;
    btScalar* j2 = info->m_J2angularAxis + row;
    const btVector3 bullets(j1[0], j1[1], j1[2]);
    const btScalar way = bullets.dot(twistOfB) < 0 ? -1 : 1;
    const btVector3 push = (bullets + way * twistOfA) / together;
    for (int k = 0; k < 3; ++k) {
        j1[k] = push[k];
        j2[k] = -push[k];
    }
}

} // namespace engine::physics_detail
