// Handing the solver its islands. Bullet gathers an island's joints by searching every joint of
// the world from the start, once for each island: with a hundred joints and fifty islands awake
// (each crate alone is one) that search cost as much as setting up the joints themselves. The
// joints are sorted by island as Bullet sorts them, so here each island's run is found by a
// binary search; islands are batched for the solver as Bullet batches them.

#include "engine/physics/internal/bullet_world.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

int islandOf(const btTypedConstraint* c) {
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
        return islandOf(a) < islandOf(b);
    }
};

} // namespace

void SolverIslands::setup(btConstraintSolver& s, btDispatcher& d, const btContactSolverInfo& i,
                          btTypedConstraint** sorted, int count) {
    solver = &s;
    dispatcher = &d;
    info = &i;
    joints = sorted;
    jointCount = count;
}

void SolverIslands::processIsland(btCollisionObject** bodiesOf, int numBodies,
                                  btPersistentManifold** manifoldsOf, int numManifolds, int islandId) {
    if (islandId < 0) { // islands not split: everything at once
        solver->solveGroup(bodiesOf, numBodies, manifoldsOf, numManifolds, joints, jointCount, *info, nullptr,
                           dispatcher);
        return;
    }
    btTypedConstraint** end = joints + jointCount;
    btTypedConstraint** first =
        std::partition_point(joints, end, [&](const btTypedConstraint* c) { return islandOf(c) < islandId; });
    btTypedConstraint** last =
        std::partition_point(first, end, [&](const btTypedConstraint* c) { return islandOf(c) == islandId; });
    if (info->m_minimumSolverBatchSize <= 1) {
        solver->solveGroup(bodiesOf, numBodies, manifoldsOf, numManifolds, first == last ? nullptr : first,
                           static_cast<int>(last - first), *info, nullptr, dispatcher);
        return;
    }
    for (int i = 0; i < numBodies; ++i)
        bodies.push_back(bodiesOf[i]);
    for (int i = 0; i < numManifolds; ++i)
        manifolds.push_back(manifoldsOf[i]);
    for (btTypedConstraint** c = first; c != last; ++c)
        constraints.push_back(*c);
    if (constraints.size() + manifolds.size() > info->m_minimumSolverBatchSize) solveBatch();
}

void SolverIslands::solveBatch() {
    solver->solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(),
                       manifolds.size() ? &manifolds[0] : nullptr, manifolds.size(),
                       constraints.size() ? &constraints[0] : nullptr, constraints.size(), *info, nullptr,
                       dispatcher);
    bodies.resize(0);
    manifolds.resize(0);
    constraints.resize(0);
}

void Simulation::solveConstraints(btContactSolverInfo& info) {
    sortedJoints_.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i)
        sortedJoints_[i] = m_constraints[i];
    sortedJoints_.quickSort(ByIsland());
    islands_.setup(*m_constraintSolver, *getDispatcher(), info,
                   sortedJoints_.size() ? &sortedJoints_[0] : nullptr, sortedJoints_.size());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands_);
    islands_.solveBatch();
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

} // namespace engine::physics_detail
