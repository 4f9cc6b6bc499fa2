#pragma once
// Private to engine/physics: how near a segment (a capsule's core) comes to a box, in the box's
// own frame, for the capsule's contacts and sweeps.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

// The nearest point of the box (half-extents `half`, in its own frame) to p, and which way
// p lies from it. A point inside is pushed out through its nearest face.
struct Nearest {
    btVector3 onBox;
    btVector3 normal;  // from the box toward p, in the box's frame
    btScalar distance; // negative inside
};

inline Nearest nearestOnBox(const btVector3& p, const btVector3& half) {
    const btVector3 clamped(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                            std::clamp(p.z(), -half.z(), half.z()));
    const btVector3 out = p - clamped;
    const btScalar apart = out.length();
    if (apart > SIMD_EPSILON) return {clamped, out / apart, apart};
    int axis = 0;
    btScalar room = half[0] - std::abs(p[0]);
    for (int i = 1; i < 3; ++i)
        if (half[i] - std::abs(p[i]) < room) {
            room = half[i] - std::abs(p[i]);
            axis = i;
        }
    btVector3 normal(0, 0, 0);
    normal[axis] = p[axis] < 0 ? -1 : 1;
    btVector3 onFace = p;
    onFace[axis] = normal[axis] * half[axis];
    return {onFace, normal, -room};
}

inline btScalar squaredOutside(const btVector3& p, const btVector3& half) {
    const btVector3 clamped(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                            std::clamp(p.z(), -half.z(), half.z()));
    return (p - clamped).length2();
}

// Where along the segment from a to b the distance to the box is least: that distance is convex
// along a line, so a golden-section search finds it.
inline btScalar nearestAlong(const btVector3& a, const btVector3& b, const btVector3& half) {
    constexpr btScalar Golden = 0.618034f;
    btScalar low = 0, high = 1;
    btScalar left = high - Golden, right = low + Golden;
    btScalar atLeft = squaredOutside(a.lerp(b, left), half), atRight = squaredOutside(a.lerp(b, right), half);
    for (int i = 0; i < 14; ++i) { // to a third of a per cent of the segment
        if (atLeft <= atRight) {
            high = right;
            right = left;
            atRight = atLeft;
            left = high - Golden * (high - low);
            atLeft = squaredOutside(a.lerp(b, left), half);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + Golden * (high - low);
            atRight = squaredOutside(a.lerp(b, right), half);
        }
    }
    return (low + high) / 2;
}

// The sphere of the segment nearest the box.
inline Nearest nearestOnBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    const Nearest atA = nearestOnBox(a, half), atB = nearestOnBox(b, half);
    const Nearest between = nearestOnBox(a.lerp(b, nearestAlong(a, b, half)), half);
    const Nearest& end = atA.distance <= atB.distance ? atA : atB;
    return between.distance < end.distance ? between : end;
}

} // namespace engine::physics_detail
