/*
 * Chooses the coarsest copy of a round mesh whose outline error stays within a tolerance in
 * pixels. DetailView::of takes what it needs from the camera once; meshFor then turns a world
 * radius into pixels, lessens it by haze and walks the `coarser` chain.
 */
#include "engine/render/level_of_detail.h"

#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Haze::amount(float distance) const {
    if (mode == 1) return std::clamp((distance - start) / std::max(end - start, 1e-4f), 0.0f, 1.0f);
    if (mode == 2) return 1 - std::exp(-(density * distance) * (density * distance));
    return 0;
}

DetailView DetailView::of(const Camera& camera, float tolerance, const Haze& haze) {
    const Camera::Lens lens = camera.lens();
    const float halfHeight = camera.screenSize().y * 0.5f;
    DetailView v;
    v.eye = camera.transform().position();
    v.forward = camera.transform().forward();
    v.perspective = !lens.orthographic;
    // At 720 pixels high, an orthographic size of 5 gives 72 pixels per unit; a 60 degree
    // perspective gives about 624 at depth 1.
    v.pixelsPerUnit = lens.orthographic ? halfHeight / lens.orthographicSize
                                        : halfHeight / std::tan(lens.fieldOfView * 0.5f * math::Deg2Rad);
    v.tolerance = tolerance;
    v.haze = haze;
    return v;
}

const GpuMesh* DetailView::meshFor(const GpuMesh* finest, Vec3 centre, float roundRadius) const {
    if (!finest->coarser) return finest;
    float pixels = roundRadius * pixelsPerUnit;
    if (perspective) {
        // Shapes toward the frame's edges show stretched along the line to its centre, by their
        // distance over their depth, on top of the shrinking with depth.
        const float depth = glm::dot(centre - eye, forward);
        if (depth <= roundRadius) return finest;
        pixels *= glm::length(centre - eye) / (depth * depth);
    }
    if (texel > 0) pixels = std::min(pixels, roundRadius / texel);
    pixels *= 1 - haze.amount(glm::length(centre - eye) - roundRadius);
    const GpuMesh* m = finest;
    // At 100 pixels of radius and a tolerance of 0.5, a copy with sag 0.004 passes (0.4) and one
    // with 0.015 stops the walk (1.5).
    while (m->coarser && m->coarser->sag * pixels <= tolerance)
        m = m->coarser;
    return m;
}

float worldRoundRadius(const GpuMesh& mesh, const Mat4& model) {
    float stretch = 0;
    for (int i = 0; i < 3; ++i)
        if (i != mesh.roundAxis) stretch = std::max(stretch, glm::length(Vec3(model[i])));
    return mesh.roundRadius * stretch;
}

} // namespace engine
