#pragma once
// The six planes of a view volume, for skipping objects a view cannot see (the renderer's and
// Camera::Sight's).

#include "engine/core/math.h"

#include <array>

namespace engine {

struct Frustum {
    std::array<Vec4, 6> planes; // inward normals (xyz) and offsets (w), normalised

    // From a GL view-projection matrix (clip space -1..1).
    static Frustum of(const Mat4& viewProjection) {
        Frustum f;
        const Mat4 t = glm::transpose(viewProjection);
        f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : f.planes)
            p /= glm::length(Vec3(p));
        return f;
    }
    // False only when the sphere lies wholly outside.
    bool touchesSphere(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

} // namespace engine
