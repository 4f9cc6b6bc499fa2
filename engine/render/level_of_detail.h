#pragma once
// How finely a view draws round shapes (private to the renderer). Spheres, cylinders and capsules
// come as a chain of meshes, each with half the segments of the last (GpuMesh::coarser); a view
// draws an object with the coarsest one whose outline stays within `tolerance` pixels of the true
// curve, so near shapes keep every segment and a tree a few pixels high sends a handful of
// triangles. Fog fades an outline's contrast with everything behind it, so a misplaced edge
// pixel in the haze counts for that much less.

#include "engine/core/math.h"
#include "engine/render/geometry_cache.h"

namespace engine {

class Camera;

// The fog of the mesh shader's fogAmount: 0 off, 1 linear from start to end, 2 exponential squared.
struct Haze {
    int mode = 0;
    float start = 0, end = 0, density = 0;
    float amount(float distance) const; // 0 clear .. 1 fog colour only
};

struct DetailView {
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float pixelsPerUnit = 0; // pixels a world unit spans (perspective: one unit ahead of the eye)
    bool perspective = true;
    float tolerance = 0.5f; // pixels the outline may fall inside the curve
    float texel = 0;        // world units a pixel of the target covers at the most; 0: no limit
    Haze haze;

    // What `camera` sees, drawn into a frame of its screen size.
    static DetailView of(const Camera& camera, float tolerance, const Haze& haze);

    const GpuMesh* meshFor(const GpuMesh* finest, Vec3 centre, float roundRadius) const;
};

// The radius of a mesh's curved sides once drawn with `model`, world units; 0 when it has none.
float worldRoundRadius(const GpuMesh& mesh, const Mat4& model);

} // namespace engine
