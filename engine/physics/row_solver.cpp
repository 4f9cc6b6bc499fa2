// The solver's inner step, one constraint row between two bodies, four lanes at a time. The
// system's physics library is built without vector instructions on this platform, and its plain
// row step is most of the cost of every solver pass (about 130 instructions a row).

#include "engine/physics/internal/bullet_world.h"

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

inline void push(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return; // the fixed world
    const __m128 keepThree = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 amount = _mm_set1_ps(impulse);
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(lanes(normal), lanes(body.m_invMass)), amount),
                                     lanes(body.m_linearFactor));
    const __m128 turn = _mm_mul_ps(lanes(angular), _mm_mul_ps(amount, lanes(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats,
                  _mm_add_ps(lanes(body.m_deltaLinearVelocity), _mm_and_ps(linear, keepThree)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats,
                  _mm_add_ps(lanes(body.m_deltaAngularVelocity), _mm_and_ps(turn, keepThree)));
}

// The impulse that would meet the row, clamped between its limits, applied to both bodies; the
// change is returned (scaled as the library's own step scales it, for its residual).
template <bool Upper>
btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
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
    push(a, c.m_contactNormal1, c.m_angularComponentA, change);
    push(b, c.m_contactNormal2, c.m_angularComponentB, change);
    return change / c.m_jacDiagABInv;
}

} // namespace

#endif

btScalar Solver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                   btPersistentManifold** manifolds, int numManifolds,
                                                   btTypedConstraint** constraints, int numConstraints,
                                                   const btContactSolverInfo& info, btIDebugDraw* draw) {
#if defined(__SSE2__)
    // Set here, as the library picks its own row steps again when it sets up a group.
    m_resolveSingleConstraintRowGeneric = solveRow<true>;     // joints and friction
    m_resolveSingleConstraintRowLowerLimit = solveRow<false>; // contacts, which only push
#endif
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, draw);
}

} // namespace engine::physics_detail
