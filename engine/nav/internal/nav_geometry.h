#pragma once
// Private to engine/nav. The world-space geometry a navigation mesh is built from.

#include "engine/core/math.h"

#include <array>
#include <vector>

namespace engine {

class Engine;

// An upright solid block: a box standing square to the vertical. Handed over whole rather than as
// its twelve triangles, so its inside is solid (no floor is found within it) and every column under
// its footprint is filled in one step.
struct NavBlock {
    std::array<Vec2, 4> footprint; // world x, z of the corners, in order round the edge
    float bottom = 0, top = 0;     // world y
};

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per vertex, world units
    std::vector<int> triangles;  // three vertex indices per triangle, counter-clockwise from outside
    std::vector<NavBlock> blocks;
    Vec3 min{0, 0, 0}, max{0, 0, 0};

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty() && blocks.empty(); }
};

// The meshes of every enabled NavSurface on an active object of the loaded scenes, each placed by
// its object's world transform; upright boxes become blocks. A surface without a MeshShape is left
// out with a log line.
NavGeometry gatherNavGeometry(const Engine& e);

} // namespace engine
