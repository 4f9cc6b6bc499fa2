// The solver's passes over its rows, each row's step four lanes at a time. The system's physics
// library is built without vector instructions on this platform, and its plain row step (about
// 130 instructions a row, called through a pointer) was most of the cost of every pass. The
// passes give the library's results to the last bit with the same row step.

#include "engine/physics/internal/bullet_world.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

#if defined(__SSE2__)

namespace {

// Vectors hold three lanes; the fourth is not kept up by the library and may hold anything.
inline __m128 lanes(const btVector3& v) {
    return _mm_loadu_ps(v.m_floats);
}

inline float sumOfThree(__m128 v) {
    const __m128 xy = _mm_add_ss(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(v, v)));
}

// What the row asks of the bodies' velocity changes so far.
inline float rowVelocity(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    const __m128 sum =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(lanes(c.m_contactNormal1), lanes(a.m_deltaLinearVelocity)),
                              _mm_mul_ps(lanes(c.m_relpos1CrossNormal), lanes(a.m_deltaAngularVelocity))),
                   _mm_add_ps(_mm_mul_ps(lanes(c.m_contactNormal2), lanes(b.m_deltaLinearVelocity)),
                              _mm_mul_ps(lanes(c.m_relpos2CrossNormal), lanes(b.m_deltaAngularVelocity))));
    return sumOfThree(sum);
}

// Adds the row's impulse to a body's velocity changes. The library's row data already carry the
// bodies' freedom (the inverse mass holds the linear factors, the angular parts the angular ones),
// so, as in the library's own vector row step, they are not applied again: for factors of 0 and
// 1 the sums are the same to the last bit.
inline void push(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 amount) {
    if (!body.m_originalBody) return; // the fixed world
    const __m128 keepThree = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(lanes(normal), lanes(body.m_invMass)), amount);
    const __m128 turn = _mm_mul_ps(lanes(angular), amount);
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats,
                  _mm_add_ps(lanes(body.m_deltaLinearVelocity), _mm_and_ps(linear, keepThree)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats,
                  _mm_add_ps(lanes(body.m_deltaAngularVelocity), _mm_and_ps(turn, keepThree)));
}

// The impulse that would meet the row, clamped between its limits, applied to both bodies; the
// change is returned. Rows with no upper limit (contacts) skip its test.
template <bool Upper>
inline btScalar solveRow(btSolverBody* bodies, btSolverConstraint& c) {
    btSolverBody& a = bodies[c.m_solverBodyIdA];
    btSolverBody& b = bodies[c.m_solverBodyIdB];
    float change = c.m_rhs - c.m_appliedImpulse * c.m_cfm - rowVelocity(a, b, c) * c.m_jacDiagABInv;
    const float sum = c.m_appliedImpulse + change;
    if (sum < c.m_lowerLimit) {
        change = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (Upper && sum > c.m_upperLimit) {
        change = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    const __m128 amount = _mm_set1_ps(change);
    push(a, c.m_contactNormal1, c.m_angularComponentA, amount);
    push(b, c.m_contactNormal2, c.m_angularComponentB, amount);
    return change;
}

} // namespace

#endif

btScalar Solver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* draw) {
#if defined(__SSE2__)
    // The library's own pass in the orders this one does not keep.
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS))
#endif
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, draw);
#if defined(__SSE2__)
    // The same pass as the library's in its plain order: joint rows, then contacts, then their
    // friction and rolling friction, bounded by the contact's push. Our joints never take the
    // library's old per-joint solving, so its call for each joint is left out.
    if (m_tmpSolverBodyPool.size() == 0) return 0;
    btSolverBody* body = &m_tmpSolverBodyPool[0];
    // The library's residual is each change over the row's diagonal, squared, at its largest; it
    // only ever meets a threshold of 0 (the passes stop early once nothing changes), so the
    // largest square of the changes themselves serves.
    btScalar residual = 0;
    auto note = [&](btScalar change) { residual = std::max(residual, change * change); };
    const int joints = m_tmpSolverNonContactConstraintPool.size();
    for (int j = 0; j < joints; ++j) {
        btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < c.m_overrideNumSolverIterations) note(solveRow<true>(body, c));
    }
    if (iteration >= info.m_numIterations) return residual;
    const int contacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < contacts; ++j)
        note(solveRow<false>(body, m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]]));
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < frictions; ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        const btScalar push = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (push <= 0) continue;
        c.m_lowerLimit = -(c.m_friction * push);
        c.m_upperLimit = c.m_friction * push;
        note(solveRow<true>(body, c));
    }
    const int rolling = m_tmpSolverContactRollingFrictionConstraintPool.size();
    for (int j = 0; j < rolling; ++j) {
        btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const btScalar push = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (push <= 0) continue;
        const btScalar most = std::min(c.m_friction * push, c.m_friction);
        c.m_lowerLimit = -most;
        c.m_upperLimit = most;
        note(solveRow<true>(body, c));
    }
    return residual;
#endif
}

} // namespace engine::physics_detail
